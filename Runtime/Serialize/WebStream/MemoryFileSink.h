#pragma once
// Writes a stream's contained files into the "mem:/" file system. Every path is bound to the
// registry's memory file system itself, never looked up in the mount list, so a name can only
// ever land in memory, and only below the stream's folder. Each file is made with room for its
// whole size before its first byte is written.
#include <string>
#include "Runtime/Serialize/FileSystem/File.h"
#include "Runtime/Serialize/WebStream/WebStreamEntrySink.h"

class MemoryFileSink : public WebStreamEntrySink
{
public:
    MemoryFileSink() = default;
    ~MemoryFileSink() override;
    MemoryFileSink(const MemoryFileSink&) = delete;
    MemoryFileSink& operator=(const MemoryFileSink&) = delete;

    // Paths that do not name a memory file ("mem:") are refused by every operation.
    bool Exists(const std::string& path) override;
    bool CreateFolder(const std::string& path) override;
    WriteResult WriteEntry(const std::string& folder, const std::string& name, uint32_t size, uint32_t offset,
                           const void* bytes, uint32_t length, bool finished) override;
    void CloseEntry(const std::string& folder, const std::string& name) override;
    bool AcquireFolderLock(const std::string& folder) override;
    void ReleaseFolderLock(const std::string& folder) override;
    bool Delete(const std::string& path) override;

private:
    WriteResult OpenEntry(const std::string& folder, const std::string& path, uint32_t size);
    void CloseOpenFile();

    File m_OpenFile;
    std::string m_OpenPath;
    File m_Lock;
    std::string m_LockFolder;
};
