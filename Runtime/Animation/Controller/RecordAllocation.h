#pragma once
// Default-constructed runtime records and arrays made through an animation allocator; null
// when it refuses. Records are 16-byte aligned so float4 members are.
#include <cstddef>
#include <cstdint>
#include <new>
#include "Runtime/Animation/Controller/Allocator.h"

namespace strovan
{
namespace memory
{
template <class T> T* NewArray(Allocator& allocator, size_t count)
{
    if (count == 0 || count > UINT32_MAX / sizeof(T))
        return nullptr;
    void* block = allocator.Allocate(uint32_t(sizeof(T) * count), alignof(T) < 16 ? 16 : uint32_t(alignof(T)));
    if (block == nullptr)
        return nullptr;
    T* items = static_cast<T*>(block);
    for (size_t i = 0; i < count; ++i)
        new (items + i) T();
    return items;
}

template <class T> T* New(Allocator& allocator)
{
    return NewArray<T>(allocator, 1);
}
} // namespace memory
} // namespace strovan
