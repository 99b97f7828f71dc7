#pragma once
// Allocations cut in sequence from a caller's block; null once the block is full.
#include "Runtime/Animation/Controller/Allocator.h"

namespace strovan
{
namespace memory
{
class InPlaceAllocator : public Allocator
{
public:
    InPlaceAllocator(void* base, uint32_t size);
    void* Allocate(uint32_t size, uint32_t alignment) override;
    void Deallocate(void*) override {}

private:
    uintptr_t m_Cursor;
    uintptr_t m_Base;
    uint32_t m_Size;
};
} // namespace memory
} // namespace strovan
