#include "Runtime/Serialize/WebStream/FileStream.h"
#include "Runtime/Core/Utilities/CRC32.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Serialize/WebStream/WebStreamMessages.h"

FileStream::FileStream(uint32_t expectedChecksum) : m_ExpectedChecksum(expectedChecksum), m_Checksum(0)
{
}

FileStream::~FileStream() = default;

void FileStream::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    WebStreamFileEntry entry;
    entry.name = name;
    entry.startOffset = start;
    entry.endOffset = end;
    m_Entries.push_back(std::move(entry));
}

void FileStream::BeginChecksum()
{
    if (m_ExpectedChecksum != 0)
        m_Checksum = CRC32Begin();
}

void FileStream::UpdateChecksum(const void* data, uint32_t length)
{
    if (m_ExpectedChecksum != 0)
        m_Checksum = CRC32Update(m_Checksum, data, length);
}

bool FileStream::VerifyChecksum()
{
    if (m_ExpectedChecksum == 0)
        return true;
    uint32_t calculated = CRC32Finish(m_Checksum);
    if (calculated == m_ExpectedChecksum)
        return true;
    FormatString(m_ErrorText, kWebStreamCrcMismatchFormat, m_ExpectedChecksum, calculated);
    return false;
}
