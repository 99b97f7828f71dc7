#pragma once
// The one allocator interface every animation runtime record is made through: on the engine
// heap, inside a caller's block, or in a chain of blocks thrown away at once.
#include <cstdint>

namespace strovan
{
namespace memory
{
class Allocator
{
public:
    virtual ~Allocator() = default;
    // At least size bytes at a power-of-two alignment, or null.
    virtual void* Allocate(uint32_t size, uint32_t alignment) = 0;
    virtual void Deallocate(void* pointer) = 0;
};

// x rounded up to the power-of-two alignment a.
inline uintptr_t AlignUp(uintptr_t x, uintptr_t a)
{
    return x + ((a - 1) & (0 - x));
}
} // namespace memory
} // namespace strovan
