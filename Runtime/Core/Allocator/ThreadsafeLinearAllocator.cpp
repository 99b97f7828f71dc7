#include "Runtime/Core/Allocator/ThreadsafeLinearAllocator.h"
#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include "Runtime/Core/Allocator/AllocatorAlignment.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Allocator/PoolPoisoning.h"

namespace
{
constexpr uint32_t kOverflowLocation = 1;
constexpr size_t kMaxRequestSize = 0x7FFFFFFFu;

inline uint32_t HeaderWord(const void* user, int word)
{
    uint32_t value;
    std::memcpy(&value, static_cast<const char*>(user) - ThreadsafeLinearAllocator::kHeaderSize + 4 * word,
                sizeof(value));
    return value;
}
inline std::atomic_ref<uint32_t> Marker(const void* user)
{
    return std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(const_cast<char*>(static_cast<const char*>(user)) - 4));
}
}

ThreadsafeLinearAllocator::ThreadsafeLinearAllocator(uint32_t blockSize, int maxBlocks, const char* name)
    : BaseAllocator(name), m_Blocks(nullptr), m_CurrentBlock(-1), m_BlockCount(0), m_OverflowCount(0),
      m_BlockSize(std::min<uint32_t>(blockSize, 0x7FFFFFFFu)),
      m_MaxBlocks(std::clamp(maxBlocks, 0, int(kMaxBlockCount)))
{
    m_Blocks = static_cast<LinearBlock*>(LowLevelAllocator::Malloc(sizeof(LinearBlock) * std::max(m_MaxBlocks, 1)));
    if (m_Blocks == nullptr)
    {
        m_MaxBlocks = 0;
        return;
    }
    for (int i = 0; i < m_MaxBlocks; ++i)
    {
        m_Blocks[i].memory = nullptr;
        new (&m_Blocks[i].usedBytes) std::atomic<int32_t>(0);
        new (&m_Blocks[i].liveAllocations) std::atomic<int32_t>(0);
    }
    if (m_MaxBlocks > 0)
    {
        m_Blocks[0].memory = static_cast<char*>(LowLevelAllocator::Malloc(m_BlockSize));
        if (m_Blocks[0].memory != nullptr)
        {
            m_BlockCount.store(1);
            m_CurrentBlock.store(0);
        }
    }
}

ThreadsafeLinearAllocator::~ThreadsafeLinearAllocator()
{
    Mutex::AutoLock lock(m_Mutex);
    int count = m_BlockCount.load();
    for (int i = 0; i < count; ++i)
    {
        UnpoisonPoolMemory(m_Blocks[i].memory, m_BlockSize);
        LowLevelAllocator::Free(m_Blocks[i].memory);
    }
    LowLevelAllocator::Free(m_Blocks);
    m_Blocks = nullptr;
    m_BlockCount.store(0);
    m_CurrentBlock.store(-1);
    m_OverflowAllocations.Clear();
}

void* ThreadsafeLinearAllocator::WriteHeader(char* raw, size_t size, size_t alignment, uint32_t location)
{
    uintptr_t start = reinterpret_cast<uintptr_t>(raw) + kHeaderSize;
    char* user = reinterpret_cast<char*>((start + alignment - 1) & ~uintptr_t(alignment - 1));
    uint32_t words[3] = {static_cast<uint32_t>(size), static_cast<uint32_t>((user - raw) << 9) | location,
                         kLiveMarker};
    std::memcpy(user - kHeaderSize, words, sizeof(words));
    return user;
}

void ThreadsafeLinearAllocator::ReplaceBlock(int exhausted)
{
    int count = m_BlockCount.load();
    for (int i = 0; i < count; ++i)
    {
        if (i != exhausted && m_Blocks[i].liveAllocations.load() == 0)
        {
            // Reset before publishing: a thread that sees the new index also sees the reset.
            // Its freed allocations' marks go with it, as the headers are written anywhere again.
            UnpoisonPoolMemory(m_Blocks[i].memory, m_BlockSize);
            m_Blocks[i].usedBytes.store(0);
            int expected = exhausted;
            m_CurrentBlock.compare_exchange_strong(expected, i);
            return;
        }
    }
    if (count < m_MaxBlocks)
    {
        char* memory = static_cast<char*>(LowLevelAllocator::Malloc(m_BlockSize));
        if (memory != nullptr)
        {
            m_Blocks[count].memory = memory;
            m_Blocks[count].usedBytes.store(0);
            m_Blocks[count].liveAllocations.store(0);
            m_BlockCount.fetch_add(1);
            int expected = exhausted;
            m_CurrentBlock.compare_exchange_strong(expected, count);
            return;
        }
    }
    int expected = exhausted;
    m_CurrentBlock.compare_exchange_strong(expected, -1);
}

void ThreadsafeLinearAllocator::ReleaseLive(int index)
{
    if (m_Blocks[index].liveAllocations.fetch_sub(1) != 1 || m_CurrentBlock.load() != -1)
        return;
    Mutex::AutoLock lock(m_Mutex);
    if (m_CurrentBlock.load() == -1 && m_Blocks[index].liveAllocations.load() == 0)
    {
        UnpoisonPoolMemory(m_Blocks[index].memory, m_BlockSize);
        m_Blocks[index].usedBytes.store(0);
        m_CurrentBlock.store(index);
    }
}

void* ThreadsafeLinearAllocator::Allocate(size_t size, size_t alignment)
{
    // Overflow pointers are recorded by granule, so every pointer starts one.
    alignment = RoundUpAlignment(alignment);
    if (size > kMaxRequestSize || alignment > kMaxRequestSize)
        return nullptr;
    size_t need = size + alignment + kHeaderSize - 1;
    if (need < m_BlockSize)
    {
        for (;;)
        {
            int index = m_CurrentBlock.load();
            if (index == -1)
                break;
            LinearBlock& block = m_Blocks[index];
            block.liveAllocations.fetch_add(1);
            // The block may have been replaced (and be about to be reset) since the index was read.
            if (m_CurrentBlock.load() != index)
            {
                ReleaseLive(index);
                continue;
            }
            int32_t total = block.usedBytes.fetch_add(static_cast<int32_t>(need)) + static_cast<int32_t>(need);
            if (total <= static_cast<int32_t>(m_BlockSize))
                return WriteHeader(block.memory + total - need, size, alignment,
                                   (static_cast<uint32_t>(index) << 1) & 0x1FE);
            ReleaseLive(index);
            Mutex::AutoLock lock(m_Mutex);
            if (m_CurrentBlock.load() == index)
                ReplaceBlock(index);
        }
    }
    return AllocateOverflow(size, alignment, need);
}

void* ThreadsafeLinearAllocator::AllocateOverflow(size_t size, size_t alignment, size_t need)
{
    m_OverflowCount.fetch_add(1);
    char* raw = static_cast<char*>(AllocateWithLabelAndOptions(need, 16, kMemTempOverflow, kAllocateOptionNone,
                                                               __FILE__, __LINE__));
    if (raw == nullptr)
    {
        m_OverflowCount.fetch_sub(1);
        return nullptr;
    }
    void* user = WriteHeader(raw, size, alignment, kOverflowLocation);
    {
        Mutex::AutoLock lock(m_Mutex);
        if (m_OverflowAllocations.Insert(user))
            return user;
    }
    FreeWithLabel(raw, kMemTempOverflow);
    m_OverflowCount.fetch_sub(1);
    return nullptr;
}

int ThreadsafeLinearAllocator::BlockIndexOf(const void* pointer) const
{
    const char* address = static_cast<const char*>(pointer);
    // Every user pointer starts a 16-byte granule.
    if ((reinterpret_cast<uintptr_t>(pointer) & 15) != 0)
        return -1;
    int count = m_BlockCount.load();
    for (int i = 0; i < count; ++i)
    {
        const char* memory = m_Blocks[i].memory;
        if (address >= memory + kHeaderSize && address < memory + m_BlockSize)
            return i;
    }
    return -1;
}

bool ThreadsafeLinearAllocator::IsLiveInBlock(const void* pointer, int index) const
{
    uint32_t location = HeaderWord(pointer, 1);
    return Marker(pointer).load() == kLiveMarker && (location & kOverflowLocation) == 0 &&
           ((location >> 1) & 0xFF) == static_cast<uint32_t>(index);
}

bool ThreadsafeLinearAllocator::DeallocateIfOwned(void* pointer)
{
    if (pointer == nullptr)
        return true;
    int index = BlockIndexOf(pointer);
    if (index >= 0)
    {
        uint32_t location = HeaderWord(pointer, 1);
        if ((location & kOverflowLocation) != 0 || ((location >> 1) & 0xFF) != static_cast<uint32_t>(index))
            return false;
        // Claiming the marker makes a repeated or racing free of the same pointer a no-op.
        uint32_t expected = kLiveMarker;
        if (!Marker(pointer).compare_exchange_strong(expected, kFreedMarker))
            return false;
        // Only the user bytes: the header keeps answering a repeated free.
        PoisonPoolMemory(pointer, HeaderWord(pointer, 0));
        ReleaseLive(index);
        return true;
    }
    if (m_OverflowCount.load() < 1)
        return false;
    {
        Mutex::AutoLock lock(m_Mutex);
        if (!m_OverflowAllocations.Remove(pointer))
            return false;
    }
    Marker(pointer).store(kFreedMarker);
    char* raw = static_cast<char*>(pointer) - (HeaderWord(pointer, 1) >> 9);
    FreeWithLabel(raw, kMemTempOverflow);
    m_OverflowCount.fetch_sub(1);
    return true;
}

void ThreadsafeLinearAllocator::Deallocate(void* pointer) { DeallocateIfOwned(pointer); }

bool ThreadsafeLinearAllocator::Owns(const void* pointer) const
{
    if (pointer == nullptr)
        return false;
    int index = BlockIndexOf(pointer);
    if (index >= 0)
        return IsLiveInBlock(pointer, index);
    if (m_OverflowCount.load() < 1)
        return false;
    Mutex::AutoLock lock(m_Mutex);
    return m_OverflowAllocations.Contains(pointer);
}

size_t ThreadsafeLinearAllocator::SizeOf(const void* pointer) const
{
    if (!Owns(pointer))
        return 0;
    return HeaderWord(pointer, 0);
}

void* ThreadsafeLinearAllocator::Reallocate(void* pointer, size_t size, size_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    alignment = RoundUpAlignment(alignment);
    if (!Owns(pointer))
        return nullptr;
    size_t oldSize = HeaderWord(pointer, 0);
    if (oldSize >= size && IsAlignedTo(pointer, alignment))
        return pointer;
    return this->MoveToNewBlock(pointer, oldSize, size, alignment);
}

size_t ThreadsafeLinearAllocator::UsedBytes() const
{
    size_t total = 0;
    int count = m_BlockCount.load();
    for (int i = 0; i < count; ++i)
    {
        if (m_Blocks[i].liveAllocations.load() > 0)
            total += std::min<uint32_t>(static_cast<uint32_t>(std::max(m_Blocks[i].usedBytes.load(), 0)), m_BlockSize);
    }
    return total;
}

size_t ThreadsafeLinearAllocator::ReservedBytes() const
{
    return static_cast<size_t>(m_BlockCount.load()) * m_BlockSize;
}
