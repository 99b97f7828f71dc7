#pragma once
// Writes a stream's contained files into a folder on the local disk (the download cache's
// temporary folders). Contained files and folders are kept out of device backups.
#include <string>
#include "Runtime/Serialize/DownloadCache/CacheFiles.h"
#include "Runtime/Serialize/WebStream/WebStreamEntrySink.h"

class CacheFolderSink : public WebStreamEntrySink
{
public:
    CacheFolderSink() = default;
    ~CacheFolderSink() override;

    bool Exists(const std::string& path) override;
    bool CreateFolder(const std::string& path) override;
    WriteResult WriteEntry(const std::string& folder, const std::string& name, uint32_t size, uint32_t offset,
                           const void* bytes, uint32_t length, bool finished) override;
    void CloseEntry(const std::string& folder, const std::string& name) override;
    bool AcquireFolderLock(const std::string& folder) override;
    void ReleaseFolderLock(const std::string& folder) override;
    bool Delete(const std::string& path) override;

private:
    void CloseOpenFile();

    CacheLockFile m_Lock;
    int m_OpenDescriptor = -1;
    std::string m_OpenPath;
};
