#include "Runtime/Serialize/WebStream/UncompressedFileStreamDiskCache.h"

UncompressedFileStreamDiskCache::UncompressedFileStreamDiskCache(uint32_t expectedChecksum,
                                                                 const std::string& cacheName,
                                                                 const uint32_t version[4])
    : UncompressedFileStream(expectedChecksum, nullptr)
{
    m_Target.cacheName = cacheName;
    for (int i = 0; i < 4; ++i)
        m_Target.version[i] = version[i];
    m_Writer.SetSink(&m_DiskSink);
}

UncompressedFileStreamDiskCache::~UncompressedFileStreamDiskCache()
{
    // Only an unfinished folder is still there; it goes while the sink still exists.
    m_Writer.DiscardFolder();
}

bool UncompressedFileStreamDiskCache::CreateFolder()
{
    return CreateDiskCacheStreamFolder(*this, m_Writer, m_Target, GetExpectedLength());
}

bool UncompressedFileStreamDiskCache::Complete()
{
    return CompleteDiskCacheStreamFolder(*this, m_Writer, m_Target);
}
