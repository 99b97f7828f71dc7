#pragma once
// Allocations cut in sequence from a chain of large blocks that are only freed together
// (Reset or destruction). Blocks are 16-byte aligned, under the memory label Animation.
#include <cstddef>
#include "Runtime/Animation/Controller/Allocator.h"

namespace strovan
{
namespace memory
{
class ChainedAllocator : public Allocator
{
public:
    struct Block
    {
        Block* next;
        uintptr_t dataStart;
        uint32_t capacity;
    };

    explicit ChainedAllocator(uint32_t blockSize) : m_BlockSize(blockSize) {}
    ~ChainedAllocator() override { Reset(); }
    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;

    void* Allocate(uint32_t size, uint32_t alignment) override;
    void Deallocate(void*) override {}
    // Frees every block.
    void Reset();
    // Continues the chain in a block that holds byteCount bytes, so that a following run
    // of allocations of that total lands in one block. False when the heap refuses it.
    bool Reserve(uint32_t byteCount);

    const Block* GetHead() const { return m_Head; }
    const Block* GetTail() const { return m_Tail; }
    uint32_t GetBlockSize() const { return m_BlockSize; }
    // The end of what the tail block has handed out.
    uintptr_t GetCursor() const { return m_Cursor; }

private:
    bool AppendBlock(uint64_t capacity);

    Block* m_Head = nullptr;
    Block* m_Tail = nullptr;
    uintptr_t m_Cursor = 0;
    uint32_t m_BlockSize;
};
} // namespace memory
} // namespace strovan
