// In address-sanitizer builds the engine's own allocators poison what nobody holds, so a use
// after free inside a pool is reported. Elsewhere there is nothing to check.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "Runtime/Core/Allocator/DynamicHeapAllocator.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/OrvexDefaultAllocator.h"
#include "Runtime/Core/Allocator/PoolPoisoning.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/Core/Allocator/ThreadsafeLinearAllocator.h"
#include "Runtime/Core/Containers/MemoryPool.h"

namespace
{
#if defined(ORVEX_POOL_POISONING)
bool Poisoned(const void* address)
{
    return __asan_address_is_poisoned(address) != 0;
}
#else
bool Poisoned(const void*)
{
    return false;
}
#endif

constexpr size_t kSize = 40;

// Each case owns one allocator: allocate hands out kSize bytes, release gives them back.
struct PoolCase
{
    std::string name;
    std::function<void*()> allocate;
    std::function<void(void*)> release;
    // Whether memory past the first block, never handed out, is poisoned too.
    bool unusedPoisoned;
};

std::vector<PoolCase> Cases(MemoryPool& pool, DynamicHeapAllocator<LowLevelAllocator>& heap, StackAllocator& stack,
                            ThreadsafeLinearAllocator& linear, OrvexDefaultAllocator<LowLevelAllocator>& small)
{
    return {
        {"block pool", [&] { return pool.Allocate(); }, [&](void* p) { pool.Deallocate(p); }, true},
        {"heap", [&] { return heap.Allocate(kSize, 16); }, [&](void* p) { heap.Deallocate(p); }, true},
        {"temporary stack", [&] { return stack.Allocate(kSize, 16); }, [&](void* p) { stack.Deallocate(p); }, true},
        // Its blocks' headers are written anywhere, so only what was handed out and freed is marked.
        {"linear", [&] { return linear.Allocate(kSize, 16); }, [&](void* p) { linear.Deallocate(p); }, false},
        {"small blocks", [&] { return small.Allocate(kSize, 16); }, [&](void* p) { small.Deallocate(p); }, true},
    };
}
} // namespace

TEST(PoolPoisoning, FreedAndUnusedBlocksArePoisonedAndHandedOutOnesAreNot)
{
#if !defined(ORVEX_POOL_POISONING)
    GTEST_SKIP() << "not an address-sanitizer build";
#endif
    MemoryPool pool(false, "test", int(kSize), 4096, kMemDefault);
    DynamicHeapAllocator<LowLevelAllocator> heap(64 * 1024, 0, true, "test");
    StackAllocator stack(64 * 1024, "test");
    ThreadsafeLinearAllocator linear(64 * 1024, 4, "test");
    OrvexDefaultAllocator<LowLevelAllocator> small("test");
    for (const PoolCase& c : Cases(pool, heap, stack, linear, small))
    {
        SCOPED_TRACE(c.name);
        char* block = static_cast<char*>(c.allocate());
        ASSERT_NE(nullptr, block);
        std::memset(block, 0x5A, kSize);
        EXPECT_FALSE(Poisoned(block));
        EXPECT_FALSE(Poisoned(block + kSize - 1));
        if (c.unusedPoisoned)
        {
            EXPECT_TRUE(Poisoned(block + 64 + 16)) << "memory never handed out";
        }

        c.release(block);
        EXPECT_TRUE(Poisoned(block)) << "a freed block";
        EXPECT_TRUE(Poisoned(block + 16));

        // Handed out again, the block is usable whole.
        char* again = static_cast<char*>(c.allocate());
        ASSERT_NE(nullptr, again);
        EXPECT_FALSE(Poisoned(again));
        EXPECT_FALSE(Poisoned(again + kSize - 1));
        std::memset(again, 0x3C, kSize);
        c.release(again);
    }
}

// A read of a freed pool block is reported as a use after poisoning, the proof that the marks
// reach the sanitizer's checks.
TEST(PoolPoisoningDeathTest, ReadingAFreedPoolBlockIsReported)
{
#if !defined(ORVEX_POOL_POISONING)
    GTEST_SKIP() << "not an address-sanitizer build";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            MemoryPool pool(false, "test", int(kSize), 4096, kMemDefault);
            volatile char* block = static_cast<volatile char*>(pool.Allocate());
            pool.Deallocate(const_cast<char*>(block));
            std::printf("%d\n", block[8]);
        },
        "use-after-poison");
}
