#include "Runtime/Serialize/TolerantObjectRead.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/CacheReaderBase.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TypeTree.h"

size_t ReadObjectLayoutTolerant(Object& object, const TypeTree& storedTree, CacheReaderBase& cacher,
                                size_t start, size_t size, uint32_t flags)
{
    // The pass finds fields by walking the stored tree over the data, in any order: it
    // needs the object's bytes at hand, not a forward cursor.
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    if (!bytes.resize_uninitialized(size))
        return size + 1;
    ReadFromCacheBlocks(cacher, bytes.data(), start, size);
    TolerantReadTransfer transfer(bytes.data(), size, storedTree.Root(), flags, object.GetMemoryLabel());
    transfer.SetSourceName(cacher.GetPathName());
    object.VirtualRedirectTransfer(transfer);
    return transfer.HasFailed() ? size + 1 : size;
}
