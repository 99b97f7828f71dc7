#pragma once
// The stream the kit reads its serialised objects through; the host implements it over its
// own files. Counts are in elements; a failed or short transfer clears IsOk for good.
#include <cstddef>
#include <cstdint>

namespace Geo
{
class IGeoStream
{
public:
    virtual ~IGeoStream() {}
    virtual size_t Write(const void* source, size_t elementSize, size_t count) = 0;
    virtual size_t Read(void* destination, size_t elementSize, size_t count) = 0;
    virtual int64_t Tell() = 0;
    // Absolute offset; past the end is allowed, the next read fails.
    virtual bool Seek(int64_t position) = 0;
    virtual bool IsEndOfStream() = 0;
    virtual bool IsOk() = 0;
};
} // namespace Geo
