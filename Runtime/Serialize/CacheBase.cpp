#include <algorithm>
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/CacheReaderBase.h"
#include "Runtime/Serialize/CacheWriterBase.h"

uint8_t* CacheReaderBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}

uint8_t* CacheWriterBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}

void ReadFromCacheBlocks(CacheReaderBase& cacher, void* destination, size_t position, size_t size)
{
    if (size == 0)
        return;
    uint8_t* out = static_cast<uint8_t*>(destination);
    const size_t blockSize = cacher.GetCacheSize();
    const size_t end = position + size;
    for (size_t block = position / blockSize; block <= (end - 1) / blockSize; ++block)
    {
        uint8_t* begin = nullptr;
        uint8_t* blockEnd = nullptr;
        cacher.LockCacheBlock(block, &begin, &blockEnd);
        const size_t blockStart = block * blockSize;
        const size_t from = std::max(position, blockStart);
        const size_t to = std::min(end, blockStart + blockSize);
        const size_t held = begin != nullptr && blockEnd > begin ? size_t(blockEnd - begin) : 0;
        // Bytes of the block that the cacher holds, then zeros for what it lacks.
        const size_t available = from - blockStart < held ? std::min(to, blockStart + held) - from : 0;
        if (available != 0)
            std::memcpy(out + (from - position), begin + (from - blockStart), available);
        if (available < to - from)
            std::memset(out + (from - position) + available, 0, to - from - available);
        cacher.UnlockCacheBlock(block);
    }
}

void DeleteCacheReader(CacheReaderBase* reader)
{
    if (reader == nullptr)
        return;
    // The allocation begins at the most derived object, wherever this base lies in it.
    void* allocation = dynamic_cast<void*>(reader);
    reader->~CacheReaderBase();
    FreeWithLabel(allocation, kMemFile);
}
