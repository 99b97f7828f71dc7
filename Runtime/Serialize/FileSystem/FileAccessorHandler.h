#pragma once
// The file operations on an entry. Every answer is success as bool, or a size; nothing logs.
#include <cstdint>
#include "Runtime/Serialize/FileSystem/FileSystemTypes.h"

class FileEntry;

class FileAccessorHandler
{
public:
    virtual ~FileAccessorHandler() = default;

    // Stores the handle, file system and accessor in the entry. Flags are passed through unread.
    virtual bool Open(FileEntry& entry, FileOpenMode mode, uint32_t flags) = 0;
    // Afterwards the file position is just behind the bytes read.
    virtual bool ReadAt(FileEntry& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* read) = 0;
    virtual bool Read(FileEntry& entry, uint64_t size, void* buffer, uint64_t* read) = 0;
    virtual bool WriteAt(FileEntry& entry, uint64_t position, uint64_t size, const void* buffer,
                         uint64_t* written) = 0;
    virtual bool Write(FileEntry& entry, uint64_t size, const void* buffer, uint64_t* written) = 0;
    // True when nothing was open.
    virtual bool Close(FileEntry& entry) = 0;
    virtual bool Seek(FileEntry& entry, int64_t offset, FileSeekOrigin origin) = 0;
    virtual uint64_t Position(FileEntry& entry) = 0;
    virtual bool SetLength(FileEntry& entry, uint64_t size) = 0;
    // 0 when the file does not exist.
    virtual uint64_t Size(FileEntry& entry) = 0;
};
