#include "Runtime/Animation/Controller/StrovanAllocator.h"
#include "Runtime/Core/Allocator/Memory.h"

namespace strovan
{
namespace memory
{
void* StrovanAllocator::Allocate(uint32_t size, uint32_t alignment)
{
    return AllocateWithLabel(size, m_Label, alignment, __FILE__, __LINE__);
}

void StrovanAllocator::Deallocate(void* pointer)
{
    if (pointer != nullptr)
        FreeWithLabel(pointer, m_Label);
}
} // namespace memory
} // namespace strovan
