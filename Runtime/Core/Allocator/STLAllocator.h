#pragma once
// A standard-library allocator that takes its storage from the memory manager under a label.
#include <cstddef>
#include "Runtime/Core/Allocator/Memory.h"

template <class T, MemoryLabel Label>
class STLAllocator
{
public:
    typedef T value_type;
    template <class U>
    struct rebind
    {
        typedef STLAllocator<U, Label> other;
    };

    STLAllocator() noexcept = default;
    template <class U>
    STLAllocator(const STLAllocator<U, Label>&) noexcept
    {
    }

    T* allocate(size_t count)
    {
        constexpr size_t minimum = kDefaultMemoryAlignment;
        constexpr size_t alignment = alignof(T) > minimum ? alignof(T) : minimum;
        return static_cast<T*>(AllocateWithLabel(count * sizeof(T), Label, alignment, __FILE__, __LINE__));
    }
    void deallocate(T* pointer, size_t) noexcept { FreeWithLabel(pointer, Label); }

    template <class U>
    bool operator==(const STLAllocator<U, Label>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const STLAllocator<U, Label>&) const noexcept
    {
        return false;
    }
};
