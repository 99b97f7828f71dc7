#include "Runtime/Serialize/WebStream/UncompressedFileStream.h"
#include <algorithm>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Serialize/WebStream/CompressedFileStream.h"
#include "Runtime/Serialize/WebStream/MemoryFolderName.h"
#include "Runtime/Serialize/WebStream/WebStreamMessages.h"

UncompressedFileStream::UncompressedFileStream(uint32_t expectedChecksum, WebStreamEntrySink* sink)
    : FileStream(expectedChecksum), m_Writer(*this, CreateFolderOf)
{
    m_Writer.SetSink(sink != nullptr ? sink : &m_MemorySink);
}

UncompressedFileStream::~UncompressedFileStream()
{
    m_Writer.DiscardFolder();
}

bool UncompressedFileStream::CreateFolderOf(FileStream& stream, ContainedFileWriter&)
{
    return static_cast<UncompressedFileStream&>(stream).CreateFolder();
}

bool UncompressedFileStream::CreateFolder()
{
    return AssignMemoryFolder(m_Writer, m_Entries, m_ErrorText);
}

void UncompressedFileStream::WriteData(const uint8_t* data, uint32_t length)
{
    m_Writer.Write(data, length, GetProcessedLength(), m_ExpectedLength);
}

void UncompressedFileStream::Feed(const uint8_t* data, uint32_t length)
{
    if (m_Aborted || !m_ErrorText.empty())
        return;
    if (GetProcessedLength() > m_ExpectedLength)
    {
        std::string message;
        FormatString(message, kWebStreamMoreThanExpectedFormat, static_cast<int>(GetProcessedLength()),
                     static_cast<int>(m_ExpectedLength));
        ErrorString(message.c_str());
        return;
    }
    while (length > 0 && m_ErrorText.empty())
    {
        uint32_t chunk = std::min(length, kWebStreamDecodeChunkSize);
        WriteData(data, chunk);
        m_ProcessedCount.fetch_add(chunk, std::memory_order_relaxed);
        data += chunk;
        length -= chunk;
    }
}

void UncompressedFileStream::Finish()
{
    if (m_Aborted || !m_ErrorText.empty())
        return;
    if (!VerifyChecksum())
        return;
    Complete();
}
