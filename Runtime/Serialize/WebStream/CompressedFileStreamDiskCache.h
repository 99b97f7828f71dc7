#pragma once
// An "OrvexWeb" container written into a new folder of the download cache.
#include "Runtime/Serialize/DownloadCache/CacheFolderSink.h"
#include "Runtime/Serialize/WebStream/CompressedFileStreamMemory.h"
#include "Runtime/Serialize/WebStream/DiskCacheStreamFolder.h"

class CompressedFileStreamDiskCache : public CompressedFileStreamMemory
{
public:
    CompressedFileStreamDiskCache(uint32_t expectedChecksum, const std::string& cacheName, const uint32_t version[4]);
    ~CompressedFileStreamDiskCache() override;

    int GetKind() const override { return kCompressedFileStreamDiskCache; }

protected:
    bool Complete() override;
    bool CreateFolder() override;

private:
    DiskCacheTarget m_Target;
    CacheFolderSink m_DiskSink;
};
