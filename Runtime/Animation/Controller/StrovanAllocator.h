#pragma once
// The animation runtime's allocator over the engine heap, under one memory label.
#include "Runtime/Animation/Controller/Allocator.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"

namespace strovan
{
namespace memory
{
class StrovanAllocator : public Allocator
{
public:
    explicit StrovanAllocator(MemoryLabel label) : m_Label(label) {}
    void* Allocate(uint32_t size, uint32_t alignment) override;
    void Deallocate(void* pointer) override;
    MemoryLabel GetLabel() const { return m_Label; }

private:
    MemoryLabel m_Label;
};
} // namespace memory
} // namespace strovan
