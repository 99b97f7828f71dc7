#include <gtest/gtest.h>
#include <cstdlib>
#include <random>
#include <vector>
#include "Runtime/Core/Allocator/TLSF.h"
#include "tests/Runtime/Core/Allocator/AllocatorTestSupport.h"

namespace
{
const char kPoolSizeMessage[] = "tlsf_create: Pool size must be between 3208 and 1073745020 bytes.\n";

struct PoolMemory
{
    explicit PoolMemory(size_t bytes) : bytes(bytes), memory(std::malloc(bytes)) {}
    ~PoolMemory() { std::free(memory); }
    size_t bytes;
    void* memory;
};

struct WalkTotals
{
    size_t usedBlocks = 0;
    size_t freeBlocks = 0;
    size_t bytes = 0;
};
void CountBlock(void*, size_t size, int used, void* user)
{
    WalkTotals& totals = *static_cast<WalkTotals*>(user);
    (used ? totals.usedBlocks : totals.freeBlocks)++;
    totals.bytes += size + 4;
}
}

TEST(TLSF, PoolSizeBounds)
{
    struct Case
    {
        size_t bytes;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {0, false},           {3204, false},           {3207, false}, {3208, true},
        {3211, true},         {65536, true},           {1048576, true}, {1073745020, true},
        {1073745023, true},   {1073745024, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.bytes);
        PoolMemory pool(std::max<size_t>(test.bytes, 1));
        ASSERT_NE(pool.memory, nullptr);
        ConsoleCapture capture;
        tlsf_t tlsf = tlsf_create_with_pool(pool.memory, test.bytes);
        std::string output = capture.Stop();
        if (test.accepted)
        {
            EXPECT_EQ(tlsf, pool.memory);
            EXPECT_EQ(output, "");
            EXPECT_EQ(tlsf_check(tlsf), 0);
            // The whole pool is one free block, and it can be handed out.
            WalkTotals totals;
            tlsf_walk_pool(tlsf, CountBlock, &totals);
            EXPECT_EQ(totals.freeBlocks, 1u);
            EXPECT_LE(totals.bytes, (test.bytes & ~size_t(3)) - kTlsfControlSize - 4);
            void* block = tlsf_memalign(tlsf, 4, 12);
            EXPECT_NE(block, nullptr);
            tlsf_free(tlsf, block);
            EXPECT_EQ(tlsf_check(tlsf), 0);
        }
        else
        {
            EXPECT_EQ(tlsf, nullptr);
            EXPECT_EQ(output, kPoolSizeMessage);
        }
    }
}

TEST(TLSF, SmallestPoolHoldsOneSmallestBlock)
{
    PoolMemory pool(kTlsfMinPoolSize);
    tlsf_t tlsf = tlsf_create_with_pool(pool.memory, pool.bytes);
    ASSERT_NE(tlsf, nullptr);
    void* block = tlsf_memalign(tlsf, 4, 12);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(tlsf_block_size(block), 12u);
    EXPECT_EQ(tlsf_memalign(tlsf, 4, 1), nullptr);
    tlsf_free(tlsf, block);
    EXPECT_NE(tlsf_memalign(tlsf, 4, 12), nullptr);
    EXPECT_EQ(tlsf_check(tlsf), 0);
}

TEST(TLSF, RefusesEmptyAndHugeRequests)
{
    PoolMemory pool(65536);
    tlsf_t tlsf = tlsf_create_with_pool(pool.memory, pool.bytes);
    ASSERT_NE(tlsf, nullptr);
    for (size_t bytes : {size_t(0), size_t(1) << 30, (size_t(1) << 30) + 1, size_t(1) << 40, size_t(70000)})
        EXPECT_EQ(tlsf_memalign(tlsf, 16, bytes), nullptr) << bytes;
    EXPECT_EQ(tlsf_check(tlsf), 0);
}

TEST(TLSF, BlockSizesFollowTheGranularity)
{
    PoolMemory pool(65536);
    tlsf_t tlsf = tlsf_create_with_pool(pool.memory, pool.bytes);
    ASSERT_NE(tlsf, nullptr);
    struct Case
    {
        size_t request, blockSize;
    };
    const std::vector<Case> cases = {{1, 12}, {12, 12}, {13, 16}, {100, 100}, {127, 128}, {1001, 1004}};
    for (const Case& test : cases)
    {
        void* block = tlsf_memalign(tlsf, 4, test.request);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(tlsf_block_size(block), test.blockSize) << test.request;
        tlsf_free(tlsf, block);
    }
    EXPECT_EQ(tlsf_check(tlsf), 0);
}

TEST(TLSF, AlignedRequests)
{
    PoolMemory pool(1 << 20);
    tlsf_t tlsf = tlsf_create_with_pool(pool.memory, pool.bytes);
    ASSERT_NE(tlsf, nullptr);
    std::vector<void*> blocks;
    for (int round = 0; round < 3; ++round)
    {
        for (size_t alignment : {4u, 8u, 16u, 32u, 64u, 256u, 4096u})
        {
            for (size_t size : {1u, 12u, 33u, 200u, 5000u})
            {
                void* block = tlsf_memalign(tlsf, alignment, size);
                ASSERT_NE(block, nullptr);
                EXPECT_TRUE(IsAligned(block, alignment)) << alignment;
                EXPECT_GE(tlsf_block_size(block), size);
                FillPattern(block, size, static_cast<uint8_t>(size));
                blocks.push_back(block);
            }
        }
        ASSERT_EQ(tlsf_check(tlsf), 0);
    }
    for (size_t i = 0; i < blocks.size(); i += 2)
        tlsf_free(tlsf, blocks[i]);
    ASSERT_EQ(tlsf_check(tlsf), 0);
    for (size_t i = 1; i < blocks.size(); i += 2)
        tlsf_free(tlsf, blocks[i]);
    EXPECT_EQ(tlsf_check(tlsf), 0);
    WalkTotals totals;
    tlsf_walk_pool(tlsf, CountBlock, &totals);
    EXPECT_EQ(totals.usedBlocks, 0u);
    // Everything merged back into one free block.
    EXPECT_EQ(totals.freeBlocks, 1u);
    EXPECT_EQ(totals.bytes, pool.bytes - kTlsfControlSize - 8 + 4);
}

TEST(TLSF, ResizeInPlace)
{
    PoolMemory pool(65536);
    tlsf_t tlsf = tlsf_create_with_pool(pool.memory, pool.bytes);
    ASSERT_NE(tlsf, nullptr);
    void* a = tlsf_memalign(tlsf, 16, 100);
    void* b = tlsf_memalign(tlsf, 16, 100);
    ASSERT_TRUE(a && b);
    FillPattern(a, 100, 2);
    // b is directly behind a, so a cannot grow; b can, into the free tail of the pool.
    EXPECT_FALSE(tlsf_resize_in_place(tlsf, a, 400));
    EXPECT_TRUE(tlsf_resize_in_place(tlsf, b, 4000));
    EXPECT_GE(tlsf_block_size(b), 4000u);
    EXPECT_TRUE(tlsf_resize_in_place(tlsf, a, 40));
    EXPECT_EQ(tlsf_block_size(a), 40u);
    EXPECT_TRUE(HasPattern(a, 40, 2));
    EXPECT_EQ(tlsf_check(tlsf), 0);
    // The tail cut from a is free space right behind it again.
    EXPECT_TRUE(tlsf_resize_in_place(tlsf, a, 100));
    EXPECT_TRUE(HasPattern(a, 40, 2));
    EXPECT_FALSE(tlsf_resize_in_place(tlsf, b, 70000));
    EXPECT_EQ(tlsf_check(tlsf), 0);
}

TEST(TLSF, RandomWorkloadStaysSound)
{
    PoolMemory pool(1 << 18);
    tlsf_t tlsf = tlsf_create_with_pool(pool.memory, pool.bytes);
    ASSERT_NE(tlsf, nullptr);
    std::mt19937 random(1234);
    struct Live
    {
        void* pointer;
        size_t size;
        uint8_t seed;
    };
    std::vector<Live> live;
    for (int step = 0; step < 20000; ++step)
    {
        unsigned action = random() % 10;
        if (action < 5 || live.empty())
        {
            size_t size = 1 + random() % (random() % 8 == 0 ? 8000 : 200);
            size_t alignment = size_t(4) << (random() % 5);
            void* pointer = tlsf_memalign(tlsf, alignment, size);
            if (pointer == nullptr)
                continue;
            ASSERT_TRUE(IsAligned(pointer, alignment));
            uint8_t seed = static_cast<uint8_t>(step);
            FillPattern(pointer, size, seed);
            live.push_back({pointer, size, seed});
        }
        else if (action < 8)
        {
            size_t index = random() % live.size();
            ASSERT_TRUE(HasPattern(live[index].pointer, live[index].size, live[index].seed));
            tlsf_free(tlsf, live[index].pointer);
            live[index] = live.back();
            live.pop_back();
        }
        else
        {
            Live& entry = live[random() % live.size()];
            size_t size = 1 + random() % 400;
            if (tlsf_resize_in_place(tlsf, entry.pointer, size))
            {
                ASSERT_GE(tlsf_block_size(entry.pointer), size);
                ASSERT_TRUE(HasPattern(entry.pointer, std::min(entry.size, size), entry.seed));
                entry.size = size;
                FillPattern(entry.pointer, size, entry.seed);
            }
        }
        if (step % 500 == 0)
        {
            ASSERT_EQ(tlsf_check(tlsf), 0) << step;
        }
    }
    for (const Live& entry : live)
    {
        ASSERT_TRUE(HasPattern(entry.pointer, entry.size, entry.seed));
        tlsf_free(tlsf, entry.pointer);
    }
    EXPECT_EQ(tlsf_check(tlsf), 0);
}

TEST(TLSF, DefaultWalkerPrintsEveryBlock)
{
    PoolMemory pool(65536);
    tlsf_t tlsf = tlsf_create_with_pool(pool.memory, pool.bytes);
    ASSERT_NE(tlsf, nullptr);
    void* block = tlsf_memalign(tlsf, 4, 64);
    ASSERT_NE(block, nullptr);
    ConsoleCapture capture;
    tlsf_walk_pool(tlsf, nullptr, nullptr);
    std::string output = capture.Stop();
    EXPECT_EQ(CountOccurrences(output, "\t"), 2);
    EXPECT_EQ(CountOccurrences(output, "\n"), 2);
    EXPECT_EQ(CountOccurrences(output, " used size: "), 1);
    EXPECT_EQ(CountOccurrences(output, " free size: "), 1);
    char expected[128];
    std::snprintf(expected, sizeof(expected), "\t%p used size: 40 (%p)\n", block,
                  static_cast<void*>(static_cast<char*>(block) - 8));
    EXPECT_EQ(output.substr(0, std::strlen(expected)), expected);
}

TEST(TLSF, CheckReportsDamage)
{
    PoolMemory pool(65536);
    tlsf_t tlsf = tlsf_create_with_pool(pool.memory, pool.bytes);
    ASSERT_NE(tlsf, nullptr);
    void* a = tlsf_memalign(tlsf, 4, 64);
    void* b = tlsf_memalign(tlsf, 4, 64);
    ASSERT_TRUE(a && b);
    tlsf_free(tlsf, a);
    ASSERT_EQ(tlsf_check(tlsf), 0);
    // Clear the free bit of the free block a: the lists no longer match the blocks.
    uint32_t word;
    std::memcpy(&word, static_cast<char*>(a) - 4, 4);
    word &= ~1u;
    std::memcpy(static_cast<char*>(a) - 4, &word, 4);
    EXPECT_LT(tlsf_check(tlsf), 0);
}
