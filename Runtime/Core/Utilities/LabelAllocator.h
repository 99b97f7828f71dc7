#pragma once
// Standard-library allocator that takes its storage from the memory manager under a
// fixed memory label, for standard containers and strings inside the engine.
#include <cstddef>
#include <new>
#include "Runtime/Core/Allocator/Memory.h"

template <class T, MemoryLabel Label> struct LabelAllocator
{
    typedef T value_type;

    template <class U> struct rebind
    {
        typedef LabelAllocator<U, Label> other;
    };

    LabelAllocator() noexcept = default;
    template <class U> LabelAllocator(const LabelAllocator<U, Label>&) noexcept {}

    T* allocate(size_t count)
    {
        const size_t minimum = kDefaultMemoryAlignment;
        const size_t alignment = alignof(T) > minimum ? alignof(T) : minimum;
        void* memory = AllocateWithLabel(count * sizeof(T), Label, alignment, __FILE__, __LINE__);
        if (memory == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* pointer, size_t) noexcept { FreeWithLabelNoThrow(pointer, Label); }

    template <class U> bool operator==(const LabelAllocator<U, Label>&) const noexcept { return true; }
    template <class U> bool operator!=(const LabelAllocator<U, Label>&) const noexcept { return false; }
};
