#include "Platform/GIKit/GeoMemory.h"
#include <atomic>
#include <cstdlib>

namespace Geo
{
namespace
{
void* DefaultAllocate(size_t size, size_t alignment, void*)
{
    // aligned_alloc wants a size that is a multiple of the alignment.
    const size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (rounded < size)
        return nullptr;
    return std::aligned_alloc(alignment, rounded);
}

void DefaultRelease(void* pointer, void*)
{
    std::free(pointer);
}

GeoAllocator g_Allocator = {DefaultAllocate, DefaultRelease, nullptr};
} // namespace

GeoAllocator SetGeoAllocator(const GeoAllocator* allocator)
{
    const GeoAllocator previous = g_Allocator;
    if (allocator && allocator->allocate && allocator->release)
        g_Allocator = *allocator;
    else
        g_Allocator = {DefaultAllocate, DefaultRelease, nullptr};
    return previous;
}

void* GeoAlignedMalloc(size_t size, size_t alignment)
{
    if (size == 0)
        return nullptr;
    if (alignment < alignof(void*))
        alignment = alignof(void*);
    return g_Allocator.allocate(size, alignment, g_Allocator.context);
}

void GeoAlignedFree(void* pointer)
{
    if (pointer)
        g_Allocator.release(pointer, g_Allocator.context);
}
} // namespace Geo
