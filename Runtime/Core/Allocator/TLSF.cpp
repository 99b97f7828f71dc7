#include "Runtime/Core/Allocator/TLSF.h"
#include <cstdint>
#include <cstdio>
#include <cstring>
#include "Runtime/Core/Allocator/PoolPoisoning.h"

namespace
{
// Block headers and free-list links sit in memory the heap above keeps poisoned for its users
// in sanitizer builds: the pool's own reads and writes of them go unchecked.
#if defined(ORVEX_POOL_POISONING)
#define ORVEX_POOL_ACCESS __attribute__((no_sanitize("address"), noinline))
#else
#define ORVEX_POOL_ACCESS inline
#endif
typedef uint32_t __attribute__((may_alias, aligned(1))) PoolWordType;

ORVEX_POOL_ACCESS uint32_t ReadPoolWord(const char* address)
{
    return *reinterpret_cast<const PoolWordType*>(address);
}

ORVEX_POOL_ACCESS void WritePoolWord(char* address, uint32_t value)
{
    *reinterpret_cast<PoolWordType*>(address) = value;
}

constexpr uint32_t kAlignSizeLog2 = 2;
constexpr uint32_t kAlignSize = 1u << kAlignSizeLog2;
constexpr uint32_t kSecondLevelLog2 = 5;
constexpr uint32_t kSecondLevelCount = 1u << kSecondLevelLog2;
constexpr uint32_t kFirstLevelMax = 30;
constexpr uint32_t kFirstLevelShift = kSecondLevelLog2 + kAlignSizeLog2;
constexpr uint32_t kFirstLevelCount = kFirstLevelMax - kFirstLevelShift + 1;
constexpr uint32_t kSmallBlockSize = 1u << kFirstLevelShift;

// A block at offset b: [b] previous physical block (valid only while that block is free; it is
// that block's last word), [b+4] size | flags, then the payload; a free block keeps its free-list
// links in the first two payload words.
constexpr uint32_t kFreeBit = 1;
constexpr uint32_t kPrevFreeBit = 2;
constexpr uint32_t kHeaderOverhead = 4;
constexpr uint32_t kPayloadOffset = 8;
constexpr uint32_t kBlockHeaderBytes = 16;
constexpr uint32_t kBlockSizeMin = kBlockHeaderBytes - 4;
constexpr uint32_t kBlockSizeMax = 1u << kFirstLevelMax;
constexpr uint32_t kPoolOverhead = 2 * kHeaderOverhead;

// Offset 0 is the null block that empty lists point to.
constexpr uint32_t kNull = 0;

struct Control
{
    uint32_t nullBlock[4];
    uint32_t firstLevelBitmap;
    uint32_t secondLevelBitmap[kFirstLevelCount];
    uint32_t blocks[kFirstLevelCount][kSecondLevelCount];
};
static_assert(sizeof(Control) == kTlsfControlSize, "control layout");
static_assert(kTlsfMinPoolSize == kTlsfControlSize + kPoolOverhead + kBlockSizeMin, "min pool");
static_assert(kTlsfMaxPoolSize == kTlsfControlSize + kPoolOverhead + kBlockSizeMax, "max pool");

inline int HighestBit(uint32_t value) { return 31 - __builtin_clz(value); }
inline int LowestBit(uint32_t value) { return __builtin_ctz(value); }
inline size_t AlignUp(size_t value, size_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }

class Pool
{
public:
    explicit Pool(tlsf_t tlsf) : m_Base(static_cast<char*>(tlsf)) {}

    Control& GetControl() { return *reinterpret_cast<Control*>(m_Base); }

    uint32_t Word(uint32_t offset) const { return ReadPoolWord(m_Base + offset); }
    void SetWord(uint32_t offset, uint32_t value) { WritePoolWord(m_Base + offset, value); }

    uint32_t Size(uint32_t block) const { return Word(block + 4) & ~(kFreeBit | kPrevFreeBit); }
    void SetSize(uint32_t block, uint32_t size)
    {
        SetWord(block + 4, size | (Word(block + 4) & (kFreeBit | kPrevFreeBit)));
    }
    bool IsFree(uint32_t block) const { return (Word(block + 4) & kFreeBit) != 0; }
    bool IsPrevFree(uint32_t block) const { return (Word(block + 4) & kPrevFreeBit) != 0; }
    void SetFlag(uint32_t block, uint32_t flag, bool on)
    {
        uint32_t word = Word(block + 4);
        SetWord(block + 4, on ? (word | flag) : (word & ~flag));
    }
    bool IsLast(uint32_t block) const { return Size(block) == 0; }

    uint32_t PrevPhysical(uint32_t block) const { return Word(block); }
    uint32_t NextPhysical(uint32_t block) const { return block + kPayloadOffset + Size(block) - kHeaderOverhead; }
    // Records the block as its physical successor's predecessor and answers the successor.
    uint32_t LinkNext(uint32_t block)
    {
        uint32_t next = NextPhysical(block);
        SetWord(next, block);
        return next;
    }
    uint32_t NextFree(uint32_t block) const { return Word(block + 8); }
    uint32_t PrevFree(uint32_t block) const { return Word(block + 12); }

    char* PointerOf(uint32_t block) const { return m_Base + block + kPayloadOffset; }
    uint32_t BlockOf(const void* pointer) const
    {
        return static_cast<uint32_t>(static_cast<const char*>(pointer) - m_Base) - kPayloadOffset;
    }

    void MarkFree(uint32_t block)
    {
        uint32_t next = LinkNext(block);
        SetFlag(next, kPrevFreeBit, true);
        SetFlag(block, kFreeBit, true);
    }
    void MarkUsed(uint32_t block)
    {
        SetFlag(NextPhysical(block), kPrevFreeBit, false);
        SetFlag(block, kFreeBit, false);
    }

    static void MappingInsert(uint32_t size, uint32_t& firstLevel, uint32_t& secondLevel)
    {
        if (size < kSmallBlockSize)
        {
            firstLevel = 0;
            secondLevel = size / (kSmallBlockSize / kSecondLevelCount);
        }
        else
        {
            int highest = HighestBit(size);
            secondLevel = (size >> (highest - kSecondLevelLog2)) ^ kSecondLevelCount;
            firstLevel = static_cast<uint32_t>(highest) - (kFirstLevelShift - 1);
        }
    }
    // Rounds the size up to the next list so that any block found there is large enough.
    static void MappingSearch(uint32_t size, uint32_t& firstLevel, uint32_t& secondLevel)
    {
        if (size >= kSmallBlockSize)
            size += (1u << (HighestBit(size) - kSecondLevelLog2)) - 1;
        MappingInsert(size, firstLevel, secondLevel);
    }

    uint32_t FindSuitable(uint32_t& firstLevel, uint32_t& secondLevel)
    {
        Control& control = GetControl();
        uint32_t secondMap = control.secondLevelBitmap[firstLevel] & (~0u << secondLevel);
        if (secondMap == 0)
        {
            uint32_t firstMap = firstLevel + 1 < 32 ? control.firstLevelBitmap & (~0u << (firstLevel + 1)) : 0;
            if (firstMap == 0)
                return kNull;
            firstLevel = static_cast<uint32_t>(LowestBit(firstMap));
            secondMap = control.secondLevelBitmap[firstLevel];
        }
        secondLevel = static_cast<uint32_t>(LowestBit(secondMap));
        return control.blocks[firstLevel][secondLevel];
    }

    void RemoveFree(uint32_t block, uint32_t firstLevel, uint32_t secondLevel)
    {
        Control& control = GetControl();
        uint32_t prev = PrevFree(block);
        uint32_t next = NextFree(block);
        SetWord(next + 12, prev);
        SetWord(prev + 8, next);
        if (control.blocks[firstLevel][secondLevel] == block)
        {
            control.blocks[firstLevel][secondLevel] = next;
            if (next == kNull)
            {
                control.secondLevelBitmap[firstLevel] &= ~(1u << secondLevel);
                if (control.secondLevelBitmap[firstLevel] == 0)
                    control.firstLevelBitmap &= ~(1u << firstLevel);
            }
        }
    }
    void RemoveFree(uint32_t block)
    {
        uint32_t firstLevel, secondLevel;
        MappingInsert(Size(block), firstLevel, secondLevel);
        RemoveFree(block, firstLevel, secondLevel);
    }

    void InsertFree(uint32_t block)
    {
        Control& control = GetControl();
        uint32_t firstLevel, secondLevel;
        MappingInsert(Size(block), firstLevel, secondLevel);
        uint32_t current = control.blocks[firstLevel][secondLevel];
        SetWord(block + 8, current);
        SetWord(block + 12, kNull);
        SetWord(current + 12, block);
        control.blocks[firstLevel][secondLevel] = block;
        control.firstLevelBitmap |= 1u << firstLevel;
        control.secondLevelBitmap[firstLevel] |= 1u << secondLevel;
    }

    bool CanSplit(uint32_t block, uint32_t size) const { return Size(block) >= kBlockHeaderBytes + size; }

    // Cuts the block after size payload bytes; the remainder becomes a free block (its
    // predecessor flag is left to the caller) and answers it.
    uint32_t Split(uint32_t block, uint32_t size)
    {
        uint32_t remaining = block + size + kHeaderOverhead;
        uint32_t remainingSize = Size(block) - (size + kHeaderOverhead);
        SetWord(remaining + 4, remainingSize);
        SetSize(block, size);
        MarkFree(remaining);
        return remaining;
    }

    uint32_t Absorb(uint32_t previous, uint32_t block)
    {
        SetSize(previous, Size(previous) + Size(block) + kHeaderOverhead);
        LinkNext(previous);
        return previous;
    }
    uint32_t MergePrevious(uint32_t block)
    {
        if (IsPrevFree(block))
        {
            uint32_t previous = PrevPhysical(block);
            RemoveFree(previous);
            block = Absorb(previous, block);
        }
        return block;
    }
    uint32_t MergeNext(uint32_t block)
    {
        uint32_t next = NextPhysical(block);
        if (IsFree(next))
        {
            RemoveFree(next);
            block = Absorb(block, next);
        }
        return block;
    }

    // Gives the tail of a free block back to the pool.
    void TrimFree(uint32_t block, uint32_t size)
    {
        if (CanSplit(block, size))
        {
            uint32_t remaining = Split(block, size);
            LinkNext(block);
            SetFlag(remaining, kPrevFreeBit, true);
            InsertFree(remaining);
        }
    }
    // Gives the tail of a used block back to the pool, merging it with a free successor.
    void TrimUsed(uint32_t block, uint32_t size)
    {
        if (CanSplit(block, size))
        {
            uint32_t remaining = Split(block, size);
            SetFlag(remaining, kPrevFreeBit, false);
            remaining = MergeNext(remaining);
            InsertFree(remaining);
        }
    }
    // Splits off the first size bytes as a free block and answers the block behind it.
    uint32_t TrimFreeLeading(uint32_t block, uint32_t size)
    {
        uint32_t remaining = block;
        if (CanSplit(block, size))
        {
            remaining = Split(block, size - kHeaderOverhead);
            SetFlag(remaining, kPrevFreeBit, true);
            LinkNext(block);
            InsertFree(block);
        }
        return remaining;
    }

    uint32_t LocateFree(uint32_t size)
    {
        if (size == 0)
            return kNull;
        uint32_t firstLevel, secondLevel;
        MappingSearch(size, firstLevel, secondLevel);
        if (firstLevel >= kFirstLevelCount)
            return kNull;
        uint32_t block = FindSuitable(firstLevel, secondLevel);
        if (block != kNull)
            RemoveFree(block, firstLevel, secondLevel);
        return block;
    }

    void* PrepareUsed(uint32_t block, uint32_t size)
    {
        if (block == kNull)
            return nullptr;
        TrimFree(block, size);
        MarkUsed(block);
        return PointerOf(block);
    }

    uint32_t FirstBlock() const { return kTlsfControlSize - kHeaderOverhead; }

private:
    char* m_Base;
};

// Request size in blocks terms; 0 for a request the pool cannot serve.
uint32_t AdjustRequestSize(size_t size, size_t alignment)
{
    if (size == 0 || size >= kBlockSizeMax)
        return 0;
    size_t aligned = AlignUp(size, alignment);
    if (aligned >= kBlockSizeMax)
        return 0;
    return static_cast<uint32_t>(aligned < kBlockSizeMin ? kBlockSizeMin : aligned);
}

void PrintBlock(void* pointer, size_t size, int used, void*)
{
    std::printf("\t%p %s size: %x (%p)\n", pointer, used ? "used" : "free", static_cast<unsigned>(size),
                static_cast<void*>(static_cast<char*>(pointer) - kPayloadOffset));
}
}

tlsf_t tlsf_create_with_pool(void* memory, size_t bytes)
{
    size_t rounded = bytes & ~size_t(kAlignSize - 1);
    if (memory == nullptr || rounded < kTlsfMinPoolSize || rounded > kTlsfMaxPoolSize)
    {
        std::printf("tlsf_create: Pool size must be between %u and %u bytes.\n", unsigned(kTlsfMinPoolSize),
                    unsigned(kTlsfMaxPoolSize));
        return nullptr;
    }
    std::memset(memory, 0, kTlsfControlSize);
    Pool pool(memory);
    uint32_t poolBytes = static_cast<uint32_t>(rounded - kTlsfControlSize - kPoolOverhead);
    // A block of exactly 2^30 bytes would belong to a first-level list past the last one; the
    // largest pools leave their last 4 bytes unused instead.
    if (poolBytes >= kBlockSizeMax)
        poolBytes = kBlockSizeMax - kAlignSize;
    // The first block's predecessor word overlaps the control structure and is never read:
    // the first block has no predecessor.
    uint32_t block = pool.FirstBlock();
    pool.SetWord(block + 4, poolBytes | kFreeBit);
    pool.InsertFree(block);
    uint32_t sentinel = pool.LinkNext(block);
    pool.SetWord(sentinel + 4, kPrevFreeBit);
    return memory;
}

void* tlsf_memalign(tlsf_t tlsf, size_t alignment, size_t bytes)
{
    Pool pool(tlsf);
    uint32_t adjust = AdjustRequestSize(bytes, kAlignSize);
    if (adjust == 0)
        return nullptr;
    if (alignment <= kAlignSize)
        return pool.PrepareUsed(pool.LocateFree(adjust), adjust);

    // Room for the request, the alignment and a free block in front of it.
    uint32_t withGap = AdjustRequestSize(size_t(adjust) + alignment + kBlockHeaderBytes, alignment);
    if (withGap == 0)
        return nullptr;
    uint32_t block = pool.LocateFree(withGap);
    if (block == kNull)
        return nullptr;
    uintptr_t start = reinterpret_cast<uintptr_t>(pool.PointerOf(block));
    uintptr_t aligned = AlignUp(start, alignment);
    size_t gap = aligned - start;
    if (gap != 0 && gap < kBlockHeaderBytes)
    {
        // Too small a gap for a free block of its own: move on to the next aligned address.
        size_t remain = kBlockHeaderBytes - gap;
        size_t offset = remain > alignment ? remain : alignment;
        aligned = AlignUp(aligned + offset, alignment);
        gap = aligned - start;
    }
    if (gap != 0)
        block = pool.TrimFreeLeading(block, static_cast<uint32_t>(gap));
    return pool.PrepareUsed(block, adjust);
}

void tlsf_free(tlsf_t tlsf, void* pointer)
{
    if (pointer == nullptr)
        return;
    Pool pool(tlsf);
    uint32_t block = pool.BlockOf(pointer);
    pool.MarkFree(block);
    block = pool.MergePrevious(block);
    block = pool.MergeNext(block);
    pool.InsertFree(block);
}

bool tlsf_resize_in_place(tlsf_t tlsf, void* pointer, size_t bytes)
{
    Pool pool(tlsf);
    uint32_t block = pool.BlockOf(pointer);
    uint32_t adjust = AdjustRequestSize(bytes, kAlignSize);
    if (adjust == 0)
        return false;
    uint32_t current = pool.Size(block);
    if (adjust > current)
    {
        uint32_t next = pool.NextPhysical(block);
        if (!pool.IsFree(next) || size_t(adjust) > size_t(current) + pool.Size(next) + kHeaderOverhead)
            return false;
        pool.MergeNext(block);
        pool.MarkUsed(block);
    }
    pool.TrimUsed(block, adjust);
    return true;
}

size_t tlsf_block_size(const void* pointer)
{
    const uint32_t word = ReadPoolWord(static_cast<const char*>(pointer) - kHeaderOverhead);
    return word & ~(kFreeBit | kPrevFreeBit);
}

int tlsf_check(tlsf_t tlsf)
{
    Pool pool(tlsf);
    Control& control = pool.GetControl();
    int status = 0;
    auto test = [&status](bool condition) {
        if (!condition)
            --status;
    };
    for (uint32_t i = 0; i < kFirstLevelCount; ++i)
    {
        for (uint32_t j = 0; j < kSecondLevelCount; ++j)
        {
            bool firstMapped = (control.firstLevelBitmap & (1u << i)) != 0;
            uint32_t secondList = control.secondLevelBitmap[i];
            bool secondMapped = (secondList & (1u << j)) != 0;
            uint32_t block = control.blocks[i][j];
            if (!firstMapped)
                test(!secondMapped);
            if (!secondMapped)
            {
                test(block == kNull);
                continue;
            }
            test(secondList != 0);
            test(block != kNull);
            while (block != kNull)
            {
                test(pool.IsFree(block));
                test(!pool.IsPrevFree(block));
                uint32_t next = pool.NextPhysical(block);
                test(!pool.IsFree(next));
                test(pool.IsPrevFree(next));
                test(pool.Size(block) >= kBlockSizeMin);
                uint32_t firstLevel, secondLevel;
                Pool::MappingInsert(pool.Size(block), firstLevel, secondLevel);
                test(firstLevel == i && secondLevel == j);
                block = pool.NextFree(block);
            }
        }
    }
    return status;
}

void tlsf_walk_pool(tlsf_t tlsf, tlsf_walker walker, void* user)
{
    Pool pool(tlsf);
    if (walker == nullptr)
        walker = PrintBlock;
    uint32_t block = pool.FirstBlock();
    while (!pool.IsLast(block))
    {
        walker(pool.PointerOf(block), pool.Size(block), !pool.IsFree(block), user);
        block = pool.NextPhysical(block);
    }
}
