#pragma once
// The LZMA-coded data section of an "OrvexWeb" container: 5 property bytes, the decoded
// length (8 bytes, little-endian, low 32 bits used), then the coded data. Decodes into one
// fixed output buffer and hands each decoded chunk to WriteDecoded.
#include <atomic>
#include "Runtime/Serialize/WebStream/FileStream.h"

struct CompressedFileStreamDecoder;

// Decoded bytes per step.
constexpr uint32_t kWebStreamDecodeChunkSize = 262144;
// Largest dictionary a download may ask for; containers use 8 MiB.
constexpr uint32_t kMaxWebStreamLzmaDictionarySize = 64u * 1024u * 1024u;

class CompressedFileStream : public FileStream
{
public:
    explicit CompressedFileStream(uint32_t expectedChecksum);
    ~CompressedFileStream() override;

    void Feed(const uint8_t* data, uint32_t length) override;
    void Abort() override;
    uint32_t GetExpectedLength() const override { return m_DecodedLength; }
    uint32_t GetProcessedLength() const override { return m_DecodedCount.load(std::memory_order_relaxed); }

protected:
    // The output buffer holds length decoded bytes; the decoded count is still their offset.
    virtual void WriteDecoded(uint32_t length) = 0;
    const uint8_t* GetOutputBuffer() const { return m_Output; }
    bool IsAborted() const { return m_Aborted; }
    void FreeDecoder();

private:
    bool ParseLzmaHeader(const uint8_t*& data, uint32_t& length);
    void DecodeLzmaPiece(const uint8_t* data, uint32_t length);

    bool m_DecoderReady = false;
    CompressedFileStreamDecoder* m_Decoder = nullptr;
    uint32_t m_DecodedLength = 0;
    // Written by the decoding thread, read by the per-frame level update.
    std::atomic<uint32_t> m_DecodedCount{0};
    uint8_t* m_Output = nullptr;
    bool m_Aborted = false;
};
