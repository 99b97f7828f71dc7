// The global operator new and delete of the engine: label NewDelete through the memory manager.
// A failed allocation is reported by the manager and answered with null.
#include <cstddef>
#include <new>
#include "Runtime/Core/Allocator/Memory.h"

// Called by the manager so that this object is part of every link that uses it, also where a
// runtime library (a sanitizer) offers its own operator new first.
void LinkEngineOperatorNew() {}

namespace
{
inline void* NewWithLabel(size_t size, size_t alignment, const char* file)
{
    return AllocateWithLabel(size, kMemNewDelete, alignment, file, 0);
}
}

void* operator new(size_t size) { return NewWithLabel(size ? size : 4, kDefaultMemoryAlignment, "Overloaded New"); }
void* operator new[](size_t size)
{
    return NewWithLabel(size ? size : 4, kDefaultMemoryAlignment, "Overloaded New[]");
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return NewWithLabel(size, kDefaultMemoryAlignment, "Overloaded New");
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return NewWithLabel(size, kDefaultMemoryAlignment, "Overloaded New[]");
}
void* operator new(size_t size, std::align_val_t alignment)
{
    return NewWithLabel(size ? size : 4, static_cast<size_t>(alignment), "Overloaded New");
}
void* operator new[](size_t size, std::align_val_t alignment)
{
    return NewWithLabel(size ? size : 4, static_cast<size_t>(alignment), "Overloaded New[]");
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return NewWithLabel(size, static_cast<size_t>(alignment), "Overloaded New");
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return NewWithLabel(size, static_cast<size_t>(alignment), "Overloaded New[]");
}

void operator delete(void* pointer) noexcept { FreeWithLabel(pointer, kMemNewDelete); }
void operator delete[](void* pointer) noexcept { FreeWithLabel(pointer, kMemNewDelete); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { FreeWithLabel(pointer, kMemNewDelete); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { FreeWithLabel(pointer, kMemNewDelete); }
void operator delete(void* pointer, size_t) noexcept { FreeWithLabel(pointer, kMemNewDelete); }
void operator delete[](void* pointer, size_t) noexcept { FreeWithLabel(pointer, kMemNewDelete); }
void operator delete(void* pointer, std::align_val_t) noexcept { FreeWithLabel(pointer, kMemNewDelete); }
void operator delete[](void* pointer, std::align_val_t) noexcept { FreeWithLabel(pointer, kMemNewDelete); }
void operator delete(void* pointer, size_t, std::align_val_t) noexcept { FreeWithLabel(pointer, kMemNewDelete); }
void operator delete[](void* pointer, size_t, std::align_val_t) noexcept { FreeWithLabel(pointer, kMemNewDelete); }
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    FreeWithLabel(pointer, kMemNewDelete);
}
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    FreeWithLabel(pointer, kMemNewDelete);
}
