#include "Runtime/Animation/Controller/InPlaceAllocator.h"

namespace strovan
{
namespace memory
{
InPlaceAllocator::InPlaceAllocator(void* base, uint32_t size)
    : m_Cursor(reinterpret_cast<uintptr_t>(base)), m_Base(reinterpret_cast<uintptr_t>(base)), m_Size(size)
{
}

void* InPlaceAllocator::Allocate(uint32_t size, uint32_t alignment)
{
    const uintptr_t aligned = AlignUp(m_Cursor, alignment);
    // Compared as distances from the base, so no sum can wrap.
    const uintptr_t offset = aligned - m_Base;
    if (aligned < m_Cursor || offset > m_Size || size > m_Size - offset)
        return nullptr;
    m_Cursor = aligned + size;
    return reinterpret_cast<void*>(aligned);
}
} // namespace memory
} // namespace strovan
