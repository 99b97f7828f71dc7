#pragma once
// An open-file handle for one user, over the accessor handler of its own entry.
#include <cstdint>
#include "Runtime/Serialize/FileSystem/FileEntry.h"

class FileAccessor
{
public:
    FileAccessor();
    // Closes the file when it was opened.
    virtual ~FileAccessor();
    FileAccessor(const FileAccessor&) = delete;
    FileAccessor& operator=(const FileAccessor&) = delete;

    bool Open(const FileEntry& entry, FileOpenMode mode, uint32_t flags);
    bool OpenPath(const char* path, FileOpenMode mode, uint32_t flags);
    bool Read(uint64_t size, void* buffer, uint64_t* read);
    bool ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* read);
    bool Write(uint64_t size, const void* buffer, uint64_t* written);
    bool WriteAt(uint64_t position, uint64_t size, const void* buffer, uint64_t* written);
    bool Seek(int64_t offset, FileSeekOrigin origin);
    uint64_t Size();
    // True when never opened; closing twice is harmless.
    bool Close();

    FileEntry& Entry() { return m_Entry; }
    bool IsOpen() const { return m_IsOpen; }

private:
    FileEntry m_Entry;
    bool m_IsOpen;
};
