#pragma once
// Small integer handles with a version: handle = index | version << 24. Index 0 is never
// handed out, so 0 means "no handle". A stale handle (its slot freed or reused) is invalid.
#include <cstdint>
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/dynamic_array.h"

class HandleAllocator
{
public:
    explicit HandleAllocator(MemoryLabel label);
    ~HandleAllocator();

    HandleAllocator(const HandleAllocator&) = delete;
    HandleAllocator& operator=(const HandleAllocator&) = delete;

    // A new handle, or 0 when every index is taken.
    uint32_t Allocate();
    // The 24-bit index of a new handle, or 0 when every index is taken.
    uint32_t AllocateIndex();
    // Takes a handle or a bare index that is in use; anything else is refused with an error.
    void Free(uint32_t handleOrIndex);
    // Frees every handle in use.
    void FreeAll();
    bool IsValid(uint32_t handle) const;

private:
    void Release(uint32_t index);

    dynamic_array<uint32_t> m_Slots;
    int32_t m_FreeHead;
};
