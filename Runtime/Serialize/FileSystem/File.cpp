#include "Runtime/Serialize/FileSystem/File.h"
#include <string>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Serialize/FileSystem/FileAccessor.h"
#include "Runtime/Serialize/FileSystem/FileEntry.h"

File::File() : m_Entry(nullptr), m_Accessor(nullptr), m_Position(0) {}

File::~File() { Close(); }

void File::Release()
{
    ORVEX_DELETE(m_Accessor, kMemFile);
    ORVEX_DELETE(m_Entry, kMemFile);
    m_Accessor = nullptr;
    m_Entry = nullptr;
}

bool File::Open(const char* path, FileOpenMode mode, uint32_t flags)
{
    FileEntry entry(path);
    return Open(entry, mode, flags);
}

bool File::Open(const FileEntry& entry, FileOpenMode mode, uint32_t flags)
{
    if (m_Accessor != nullptr)
        m_Accessor->Close();
    Release();
    m_Position = 0;

    m_Entry = ORVEX_NEW(FileEntry, kMemFile)(entry);
    m_Accessor = ORVEX_NEW(FileAccessor, kMemFile)();
    int attempts = (flags & kRetryOpen) != 0 ? kOpenAttempts : 1;
    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        if (attempt != 0)
            Thread::Sleep(0.2);
        if (m_Accessor->Open(*m_Entry, mode, 0))
            return true;
    }
    Close();
    return false;
}

uint64_t File::Read(uint64_t position, void* buffer, uint32_t size)
{
    uint64_t read = 0;
    if (m_Accessor == nullptr || !m_Accessor->ReadAt(position, size, buffer, &read))
        read = 0;
    m_Position = position + read;
    return read;
}

bool File::Write(const void* buffer, uint32_t size)
{
    uint64_t written = 0;
    bool succeeded = m_Accessor != nullptr && m_Accessor->Write(size, buffer, &written);
    m_Position += written;
    return succeeded && written == size;
}

bool File::Write(uint64_t position, const void* buffer, uint32_t size)
{
    uint64_t written = 0;
    bool succeeded = m_Accessor != nullptr && m_Accessor->WriteAt(position, size, buffer, &written);
    m_Position = position + written;
    return succeeded && written == size;
}

bool File::Close()
{
    bool closed = true;
    if (m_Accessor != nullptr && !m_Accessor->Close())
    {
        std::string message = std::string("Closing file ") + (m_Entry != nullptr ? m_Entry->path : "");
        DebugLogMessage(message.c_str(), 0, __FILE__, __LINE__, kLogModeError);
        closed = false;
    }
    Release();
    return closed;
}
