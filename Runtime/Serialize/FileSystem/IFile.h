#pragma once
// An open file of a file system that keeps its own file objects.
#include <cstdint>
#include "Runtime/Serialize/FileSystem/FileSystemTypes.h"

class IFile
{
public:
    virtual ~IFile() = default;
    virtual bool IsOpen() const = 0;
    virtual bool Close() = 0;
    virtual bool ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* read) = 0;
    virtual bool Read(uint64_t size, void* buffer, uint64_t* read) = 0;
    virtual bool WriteAt(uint64_t position, uint64_t size, const void* buffer, uint64_t* written) = 0;
    virtual bool Write(uint64_t size, const void* buffer, uint64_t* written) = 0;
    virtual bool Seek(int64_t offset, FileSeekOrigin origin) = 0;
    virtual uint64_t Position() const = 0;
    virtual bool SetLength(uint64_t size) = 0;
    virtual uint64_t Size() const = 0;
};
