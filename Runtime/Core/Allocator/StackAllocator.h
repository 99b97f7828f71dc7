#pragma once
// One thread's temporary memory: a block used last-in-first-out. A request that does not fit
// overflows to the TempJobAlloc allocator; at a quiet frame end the block grows to the peak.
#include <cstdint>
#include "Runtime/Core/Allocator/BaseAllocator.h"

class StackAllocator : public BaseAllocator
{
public:
    StackAllocator(size_t blockSize, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool DeallocateIfOwned(void* pointer) override;
    bool Owns(const void* pointer) const override;
    size_t SizeOf(const void* pointer) const override;
    void EndFrame(bool cleanup) override;

    // Replaces the block by one of the given size; only while the stack is empty.
    bool ResizeBlock(size_t blockSize);

    size_t GetBlockSize() const { return m_BlockSize; }
    bool IsEmpty() const { return m_LastAllocation == nullptr; }
    uint64_t OverflowBytesInUse() const { return m_OverflowBytes; }
    uint64_t PeakOverflowBytes() const { return m_PeakOverflowBytes; }

    // Header in front of each user pointer: the previous allocation (pointer-sized), then
    // (requested size << 1) | freed bit.
    enum : size_t
    {
        kHeaderSize = sizeof(void*) + sizeof(uint32_t)
    };
    // Sizes the 32-bit size word can hold.
    static constexpr size_t kMaxRequestSize = 0x7FFFFFFFu;

private:
    bool InBlock(const void* pointer) const
    {
        uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        uintptr_t block = reinterpret_cast<uintptr_t>(m_Block);
        return m_Block != nullptr && address >= block + kHeaderSize && address < block + m_BlockSize;
    }
    bool IsLive(const void* pointer) const;
    void Pop();
    BaseAllocator* OverflowAllocator() const;

    char* m_Block;
    uint32_t m_BlockSize;
    void* m_LastAllocation;
    uint64_t m_OverflowBytes;
    uint64_t m_PeakOverflowBytes;
};
