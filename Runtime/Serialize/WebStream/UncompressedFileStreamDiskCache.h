#pragma once
// An "OrvexRaw" container written into a new folder of the download cache.
#include "Runtime/Serialize/DownloadCache/CacheFolderSink.h"
#include "Runtime/Serialize/WebStream/DiskCacheStreamFolder.h"
#include "Runtime/Serialize/WebStream/UncompressedFileStream.h"

class UncompressedFileStreamDiskCache : public UncompressedFileStream
{
public:
    UncompressedFileStreamDiskCache(uint32_t expectedChecksum, const std::string& cacheName,
                                    const uint32_t version[4]);
    ~UncompressedFileStreamDiskCache() override;

    int GetKind() const override { return kUncompressedFileStreamDiskCache; }

protected:
    bool Complete() override;
    bool CreateFolder() override;

private:
    DiskCacheTarget m_Target;
    CacheFolderSink m_DiskSink;
};
