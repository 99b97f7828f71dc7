#pragma once
// The directory at the start of a container's uncompressed data: a file count, then per file
// its name, offset and size.
#include <cstdint>

class FileStream;

enum WebStreamDirectoryResult
{
    kWebStreamDirectoryComplete = 0,
    // Not all of it has arrived; the caller tries again with more data.
    kWebStreamDirectoryIncomplete,
    // It can never be read, however much more arrives.
    kWebStreamDirectoryInvalid,
};

// The largest directory a stream collects; any container beyond it is refused.
constexpr uint32_t kMaxWebStreamDirectorySize = 16u * 1024u * 1024u;

// Rebuilds the stream's entry array from the first length bytes of the uncompressed data,
// under its entry lock. Anything but complete sets the stream's error text to the
// directory message.
WebStreamDirectoryResult ParseWebStreamDirectory(FileStream& stream, const uint8_t* data, uint32_t length);
