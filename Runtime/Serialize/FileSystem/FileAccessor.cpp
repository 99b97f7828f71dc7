#include "Runtime/Serialize/FileSystem/FileAccessor.h"
#include "Runtime/Serialize/FileSystem/FileAccessorHandler.h"

FileAccessor::FileAccessor() : m_IsOpen(false) {}

FileAccessor::~FileAccessor()
{
    if (m_IsOpen)
        Close();
}

bool FileAccessor::Open(const FileEntry& entry, FileOpenMode mode, uint32_t flags)
{
    m_Entry.Assign(entry);
    m_Entry.file = nullptr;
    m_IsOpen = true;
    if (m_Entry.accessor == nullptr)
        return false;
    return m_Entry.accessor->Open(m_Entry, mode, flags);
}

bool FileAccessor::OpenPath(const char* path, FileOpenMode mode, uint32_t flags)
{
    FileEntry entry(path);
    return Open(entry, mode, flags);
}

bool FileAccessor::Read(uint64_t size, void* buffer, uint64_t* read)
{
    return m_Entry.accessor != nullptr && m_Entry.accessor->Read(m_Entry, size, buffer, read);
}

bool FileAccessor::ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* read)
{
    return m_Entry.accessor != nullptr && m_Entry.accessor->ReadAt(m_Entry, position, size, buffer, read);
}

bool FileAccessor::Write(uint64_t size, const void* buffer, uint64_t* written)
{
    return m_Entry.accessor != nullptr && m_Entry.accessor->Write(m_Entry, size, buffer, written);
}

bool FileAccessor::WriteAt(uint64_t position, uint64_t size, const void* buffer, uint64_t* written)
{
    return m_Entry.accessor != nullptr && m_Entry.accessor->WriteAt(m_Entry, position, size, buffer, written);
}

bool FileAccessor::Seek(int64_t offset, FileSeekOrigin origin)
{
    return m_Entry.accessor != nullptr && m_Entry.accessor->Seek(m_Entry, offset, origin);
}

uint64_t FileAccessor::Size() { return m_Entry.accessor != nullptr ? m_Entry.accessor->Size(m_Entry) : 0; }

bool FileAccessor::Close()
{
    if (!m_IsOpen)
        return true;
    if (m_Entry.accessor == nullptr)
        return true;
    return m_Entry.accessor->Close(m_Entry);
}
