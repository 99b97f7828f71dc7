#include "Runtime/Serialize/WebStream/CompressedFileStream.h"
#include <lzma/LzmaDec.h>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Serialize/WebStream/LzmaAllocator.h"
#include "Runtime/Serialize/WebStream/WebStreamMessages.h"

namespace
{
void* AllocateForDecoder(void*, size_t size)
{
    return LzmaAllocate(size);
}

void FreeForDecoder(void*, void* address)
{
    LzmaFree(address);
}

ISzAlloc s_DecoderAllocator = {AllocateForDecoder, FreeForDecoder};

// Property bytes, then the 8-byte decoded length.
constexpr uint32_t kLzmaBlockHeaderSize = LZMA_PROPS_SIZE + 8;
} // namespace

struct CompressedFileStreamDecoder
{
    CLzmaDec state;
};

CompressedFileStream::CompressedFileStream(uint32_t expectedChecksum) : FileStream(expectedChecksum)
{
}

CompressedFileStream::~CompressedFileStream()
{
    FreeDecoder();
}

void CompressedFileStream::FreeDecoder()
{
    if (m_Decoder != nullptr)
    {
        LzmaDec_Free(&m_Decoder->state, &s_DecoderAllocator);
        ORVEX_DELETE(m_Decoder, kMemFile);
        m_Decoder = nullptr;
    }
    if (m_Output != nullptr)
    {
        ORVEX_FREE(kMemFile, m_Output);
        m_Output = nullptr;
    }
    m_DecoderReady = false;
}

bool CompressedFileStream::ParseLzmaHeader(const uint8_t*& data, uint32_t& length)
{
    if (length < kLzmaBlockHeaderSize)
    {
        FormatString(m_ErrorText, kWebStreamLzmaHeaderShortFormat, static_cast<int>(length),
                     static_cast<int>(kLzmaBlockHeaderSize));
        return false;
    }
    const uint8_t* props = data;
    int code = SZ_OK;
    CLzmaProps decoded;
    code = LzmaProps_Decode(&decoded, props, LZMA_PROPS_SIZE);
    // The dictionary size comes from the download: refuse one no container needs before
    // anything is allocated for it.
    if (code == SZ_OK && decoded.dicSize > kMaxWebStreamLzmaDictionarySize)
        code = SZ_ERROR_UNSUPPORTED;
    if (code == SZ_OK)
    {
        m_Decoder = ORVEX_NEW(CompressedFileStreamDecoder, kMemFile)();
        LzmaDec_Construct(&m_Decoder->state);
        code = LzmaDec_Allocate(&m_Decoder->state, props, LZMA_PROPS_SIZE, &s_DecoderAllocator);
    }
    if (code == SZ_OK)
    {
        m_Output = static_cast<uint8_t*>(ORVEX_MALLOC_NULL(kMemFile, kWebStreamDecodeChunkSize, 16));
        if (m_Output == nullptr)
            code = SZ_ERROR_MEM;
    }
    if (code != SZ_OK)
    {
        FreeDecoder();
        FormatString(m_ErrorText, kWebStreamLzmaPropsFormat, code, props[0], props[1], props[2], props[3],
                     props[4]);
        return false;
    }
    LzmaDec_Init(&m_Decoder->state);
    m_DecodedLength = uint32_t(data[5]) | (uint32_t(data[6]) << 8) | (uint32_t(data[7]) << 16) |
                      (uint32_t(data[8]) << 24);
    m_DecoderReady = true;
    data += kLzmaBlockHeaderSize;
    length -= kLzmaBlockHeaderSize;
    return true;
}

void CompressedFileStream::DecodeLzmaPiece(const uint8_t* data, uint32_t length)
{
    while (m_ErrorText.empty())
    {
        uint32_t remaining = m_DecodedLength - GetProcessedLength();
        ELzmaFinishMode finish = LZMA_FINISH_ANY;
        SizeT outputLength = kWebStreamDecodeChunkSize;
        if (remaining <= kWebStreamDecodeChunkSize)
        {
            outputLength = remaining;
            finish = LZMA_FINISH_END;
        }
        SizeT inputLength = length;
        ELzmaStatus status;
        SRes result =
            LzmaDec_DecodeToBuf(&m_Decoder->state, m_Output, &outputLength, data, &inputLength, finish, &status);
        if (result != SZ_OK)
        {
            m_ErrorText = kWebStreamDecompressionError;
            return;
        }
        data += inputLength;
        length -= static_cast<uint32_t>(inputLength);
        if (outputLength == 0)
            return;
        WriteDecoded(static_cast<uint32_t>(outputLength));
        m_DecodedCount.fetch_add(static_cast<uint32_t>(outputLength), std::memory_order_relaxed);
    }
}

void CompressedFileStream::Feed(const uint8_t* data, uint32_t length)
{
    if (m_Aborted || !m_ErrorText.empty())
        return;
    if (!m_DecoderReady && !ParseLzmaHeader(data, length))
        return;
    DecodeLzmaPiece(data, length);
}

void CompressedFileStream::Abort()
{
    m_Aborted = true;
    FreeDecoder();
}
