#pragma once
// The engine's allocation entry points. Every engine heap allocation names a memory
// label and its site; the memory manager routes it to the label's allocator.
#include <cstddef>
#include <new>
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Allocator/StackTop.h"

enum AllocateOptions
{
    kAllocateOptionNone = 0,
    // Answer null on failure without any report.
    kAllocateOptionReturnNullIfOutOfMemory = 1,
};

enum
{
    kDefaultMemoryAlignment = 16
};

void* AllocateWithLabelAndOptions(size_t size, size_t alignment, MemoryLabel label, int options,
                                  const char* file, int line);
void* ReallocateWithLabel(void* pointer, size_t size, size_t alignment, MemoryLabel label, int options,
                          const char* file, int line);
void FreeWithLabelNoThrow(void* pointer, MemoryLabel label) noexcept;
// The entry points below for a label other than TempAlloc, which call sites naming such a label
// reach directly.
void* AllocateWithNonTempLabel(size_t size, size_t alignment, MemoryLabel label, int options, const char* file,
                               int line);
void FreeWithNonTempLabel(void* pointer, MemoryLabel label);
// The entry points below without their inline part.
void* AllocateWithLabelOutOfLine(size_t size, MemoryLabel label, size_t alignment, const char* file, int line);
void FreeWithLabelOutOfLine(void* pointer, MemoryLabel label);

// A TempAlloc request named as such where it is made (the label and an alignment up to the default
// known to the compiler) is bumped or popped on the calling thread's stack in the caller itself;
// everything else, and whatever the stack cannot take that way, goes out of line.
__attribute__((always_inline)) inline void* AllocateWithLabel(size_t size, MemoryLabel label, size_t alignment, const char* file, int line)
{
    if (__builtin_constant_p(label) && label == kMemTempAlloc && __builtin_constant_p(alignment) &&
        alignment <= kDefaultMemoryAlignment)
    {
        if (void* pointer = AllocateOnThreadStack(size))
            return pointer;
    }
    else if (__builtin_constant_p(label) && label != kMemTempAlloc)
        return AllocateWithNonTempLabel(size, alignment, label, kAllocateOptionNone, file, line);
    return AllocateWithLabelOutOfLine(size, label, alignment, file, line);
}

__attribute__((always_inline)) inline void FreeWithLabel(void* pointer, MemoryLabel label)
{
    if (__builtin_constant_p(label) && label == kMemTempAlloc && FreeOnThreadStack(pointer))
        return;
    if (__builtin_constant_p(label) && label != kMemTempAlloc)
        FreeWithNonTempLabel(pointer, label);
    else
        FreeWithLabelOutOfLine(pointer, label);
}

#define ORVEX_MALLOC(label, size) AllocateWithLabel((size), (label), kDefaultMemoryAlignment, __FILE__, __LINE__)
#define ORVEX_MALLOC_ALIGNED(label, size, align) AllocateWithLabel((size), (label), (align), __FILE__, __LINE__)
#define ORVEX_MALLOC_NULL(label, size, align)                                                                  \
    AllocateWithLabelAndOptions((size), (align), (label), kAllocateOptionReturnNullIfOutOfMemory, __FILE__,    \
                                __LINE__)
#define ORVEX_REALLOC(label, pointer, size)                                                                    \
    ReallocateWithLabel((pointer), (size), kDefaultMemoryAlignment, (label), kAllocateOptionNone, __FILE__,    \
                        __LINE__)
#define ORVEX_FREE(label, pointer) FreeWithLabel((pointer), (label))

// Object construction under a label: ORVEX_NEW(Type, label)(constructor arguments).
#define ORVEX_NEW(type, label)                                                                                 \
    new (AllocateWithLabel(sizeof(type), (label), alignof(type) > 16 ? alignof(type) : 16, __FILE__, __LINE__)) type

template <class T>
inline void DeleteWithLabel(T* object, MemoryLabel label)
{
    if (object == nullptr)
        return;
    object->~T();
    FreeWithLabel(const_cast<void*>(static_cast<const void*>(object)), label);
}
#define ORVEX_DELETE(object, label) DeleteWithLabel((object), (label))
