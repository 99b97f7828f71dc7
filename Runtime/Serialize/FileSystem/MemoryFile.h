#pragma once
// One open memory file: a reference to the shared data, a mode and a position.
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Serialize/FileSystem/IFile.h"

class MemoryFileData;

class MemoryFile : public IFile
{
public:
    // Takes a reference on the data; null data makes an empty file of its own.
    MemoryFile(MemoryFileData* data, FileOpenMode mode, MemoryLabel label);
    ~MemoryFile() override;
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool IsOpen() const override { return m_Data != nullptr; }
    bool Close() override;
    bool ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* read) override;
    bool Read(uint64_t size, void* buffer, uint64_t* read) override;
    bool WriteAt(uint64_t position, uint64_t size, const void* buffer, uint64_t* written) override;
    bool Write(uint64_t size, const void* buffer, uint64_t* written) override;
    // An offset from the end counts back from the end.
    bool Seek(int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position() const override { return m_Position; }
    bool SetLength(uint64_t size) override;
    uint64_t Size() const override;

    MemoryFileData* Data() const { return m_Data; }

private:
    MemoryFileData* m_Data;
    FileOpenMode m_Mode;
    MemoryLabel m_Label;
    uint64_t m_Position;
};
