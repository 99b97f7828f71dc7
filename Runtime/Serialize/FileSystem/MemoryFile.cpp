#include "Runtime/Serialize/FileSystem/MemoryFile.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Serialize/FileSystem/MultiBlocksMemoryFileData.h"

MemoryFile::MemoryFile(MemoryFileData* data, FileOpenMode mode, MemoryLabel label)
    : m_Data(data), m_Mode(mode), m_Label(label), m_Position(0)
{
    if (m_Data != nullptr)
        m_Data->AddRef();
    else
        m_Data = ORVEX_NEW(MultiBlocksMemoryFileData, label)(label);
}

MemoryFile::~MemoryFile() { Close(); }

bool MemoryFile::Close()
{
    if (m_Data != nullptr)
        m_Data->Release(m_Label);
    m_Data = nullptr;
    return true;
}

bool MemoryFile::ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* read)
{
    if (m_Data == nullptr || (m_Mode != kFileRead && m_Mode != kFileReadWrite))
        return false;
    uint64_t count = m_Data->Read(position, size, buffer);
    m_Position = position + count;
    if (read != nullptr)
        *read = count;
    return true;
}

bool MemoryFile::Read(uint64_t size, void* buffer, uint64_t* read) { return ReadAt(m_Position, size, buffer, read); }

bool MemoryFile::WriteAt(uint64_t position, uint64_t size, const void* buffer, uint64_t* written)
{
    if (m_Data == nullptr || m_Mode == kFileRead)
        return false;
    uint64_t count = m_Data->Write(position, size, buffer);
    m_Position = position + count;
    if (written != nullptr)
        *written = count;
    return true;
}

bool MemoryFile::Write(uint64_t size, const void* buffer, uint64_t* written)
{
    return WriteAt(m_Position, size, buffer, written);
}

bool MemoryFile::Seek(int64_t offset, FileSeekOrigin origin)
{
    uint64_t size = Size();
    int64_t target;
    if (origin == kSeekEnd)
        target = static_cast<int64_t>(size) - offset;
    else if (origin == kSeekCurrent)
        target = static_cast<int64_t>(m_Position) + offset;
    else
        target = offset;
    // A target before the start is refused like one beyond the end.
    if (target < 0 || static_cast<uint64_t>(target) > size)
        return false;
    m_Position = static_cast<uint64_t>(target);
    return true;
}

bool MemoryFile::SetLength(uint64_t size)
{
    if (m_Data == nullptr || m_Mode == kFileRead)
        return false;
    m_Data->SetLength(size);
    return true;
}

uint64_t MemoryFile::Size() const { return m_Data != nullptr ? m_Data->Size() : 0; }
