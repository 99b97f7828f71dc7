#pragma once
// The download-cache side of the disk-cache file streams: a temporary folder to write into,
// then the finished folder moved into the cache and indexed.
#include <cstdint>
#include <string>

class FileStream;
class ContainedFileWriter;

struct DiskCacheTarget
{
    std::string cacheName;
    uint32_t version[4] = {0, 0, 0, 0};
};

// Makes room for expectedLength bytes and creates a new temporary folder as the writer's
// folder; false with the stream's error text set.
bool CreateDiskCacheStreamFolder(FileStream& stream, ContainedFileWriter& writer, const DiskCacheTarget& target,
                                 uint32_t expectedLength);
// Writes "__info", moves the folder into the cache and indexes it; false with the error text.
bool CompleteDiskCacheStreamFolder(FileStream& stream, ContainedFileWriter& writer, const DiskCacheTarget& target);
