#pragma once
// The engine's allocation entry points. Every engine heap allocation names a memory
// label and its site; the memory manager routes it to the label's allocator.
#include <cstddef>
#include <new>
#include "Runtime/Core/Allocator/MemoryLabels.h"

enum AllocateOptions
{
    kAllocateOptionNone = 0,
    // Answer null on failure without any report.
    kAllocateOptionReturnNullIfOutOfMemory = 1,
};

void* AllocateWithLabel(size_t size, MemoryLabel label, size_t alignment, const char* file, int line);
void* AllocateWithLabelAndOptions(size_t size, size_t alignment, MemoryLabel label, int options,
                                  const char* file, int line);
void* ReallocateWithLabel(void* pointer, size_t size, size_t alignment, MemoryLabel label, int options,
                          const char* file, int line);
void FreeWithLabel(void* pointer, MemoryLabel label);
void FreeWithLabelNoThrow(void* pointer, MemoryLabel label) noexcept;

enum
{
    kDefaultMemoryAlignment = 16
};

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
