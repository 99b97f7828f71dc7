#pragma once
// The kit's allocator hook: every object, block and image the kit or its host makes for the kit
// goes through it. The default is the C library's aligned allocation.
#include <cstddef>

namespace Geo
{
struct GeoAllocator
{
    void* (*allocate)(size_t size, size_t alignment, void* context);
    void (*release)(void* pointer, void* context);
    void* context;
};

// Installs a hook (null restores the default); answers the hook it replaces.
GeoAllocator SetGeoAllocator(const GeoAllocator* allocator);
// Null for a size of 0 or when the hook refuses.
void* GeoAlignedMalloc(size_t size, size_t alignment);
void GeoAlignedFree(void* pointer);
} // namespace Geo

#include <new>
#include <utility>

namespace Geo
{
// Objects made and destroyed through the hook; null when the hook refuses.
template <class T, class... Arguments>
T* GeoNew(Arguments&&... arguments)
{
    void* storage = GeoAlignedMalloc(sizeof(T), alignof(T) > 16 ? alignof(T) : 16);
    return storage ? new (storage) T(std::forward<Arguments>(arguments)...) : nullptr;
}

template <class T>
void GeoDelete(T* object)
{
    if (object)
    {
        object->~T();
        GeoAlignedFree(object);
    }
}
} // namespace Geo
