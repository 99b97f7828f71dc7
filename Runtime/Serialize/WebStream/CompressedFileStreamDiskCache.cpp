#include "Runtime/Serialize/WebStream/CompressedFileStreamDiskCache.h"

CompressedFileStreamDiskCache::CompressedFileStreamDiskCache(uint32_t expectedChecksum, const std::string& cacheName,
                                                             const uint32_t version[4])
    : CompressedFileStreamMemory(expectedChecksum, nullptr)
{
    m_Target.cacheName = cacheName;
    for (int i = 0; i < 4; ++i)
        m_Target.version[i] = version[i];
    m_Writer.SetSink(&m_DiskSink);
}

CompressedFileStreamDiskCache::~CompressedFileStreamDiskCache()
{
    // Only an unfinished folder is still there; it goes while the sink still exists.
    m_Writer.DiscardFolder();
}

bool CompressedFileStreamDiskCache::CreateFolder()
{
    return CreateDiskCacheStreamFolder(*this, m_Writer, m_Target, GetExpectedLength());
}

bool CompressedFileStreamDiskCache::Complete()
{
    return CompleteDiskCacheStreamFolder(*this, m_Writer, m_Target);
}
