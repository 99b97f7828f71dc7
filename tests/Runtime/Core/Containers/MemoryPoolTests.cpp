#include <gtest/gtest.h>
#include "tests/TestSupport/ConsoleCapture.h"
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Containers/MemoryPool.h"

namespace
{

uintptr_t Address(void* p) { return reinterpret_cast<uintptr_t>(p); }
}

TEST(MemoryPool, SizesAreRaisedAndRounded)
{
    struct Case
    {
        int blockSize, bubbleSize;
        int expectedBlock, expectedBubble;
    };
    const int pointer = static_cast<int>(sizeof(void*));
    std::vector<Case> cases = {
        {2, 5000, pointer, 8192},  // the free-list link needs a pointer's room
        {0, 4096, pointer, 4096},
        {16, 1, 16, 4096},
        {16, 4097, 16, 8192},
        {10000, 5000, 10000, 12288},  // a bubble holds at least one block
    };
    for (const Case& c : cases)
    {
        MemoryPool pool(false, "sizes", c.blockSize, c.bubbleSize, kMemPoolAlloc, 16);
        EXPECT_EQ(pool.GetBlockSize(), c.expectedBlock) << c.blockSize << "/" << c.bubbleSize;
        EXPECT_EQ(pool.GetBubbleSize(), c.expectedBubble) << c.blockSize << "/" << c.bubbleSize;
        EXPECT_EQ(pool.GetBubbleCount(), 0u);
    }
}

TEST(MemoryPool, BlocksComeInAddressOrderUntilTheBubbleIsExhausted)
{
    MemoryPool pool(false, "order", 2, 5000, kMemPoolAlloc, 64);
    const int block = pool.GetBlockSize();
    const int perBubble = 8192 / block;
    std::vector<void*> blocks;
    for (int i = 0; i < perBubble; ++i)
        blocks.push_back(pool.Allocate());
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
    EXPECT_EQ(Address(blocks[0]) % 64, 0u);
    for (int i = 1; i < perBubble; ++i)
        ASSERT_EQ(Address(blocks[i]), Address(blocks[0]) + uintptr_t(i) * block) << i;

    void* next = pool.Allocate();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
    bool insideFirst = Address(next) >= Address(blocks[0]) && Address(next) < Address(blocks[0]) + 8192;
    EXPECT_FALSE(insideFirst);
}

TEST(MemoryPool, FreedBlockIsReturnedFirst)
{
    MemoryPool pool(false, "reuse", 24, 4096);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    void* c = pool.Allocate();
    pool.Deallocate(b);
    EXPECT_EQ(pool.Allocate(), b);
    pool.Deallocate(a);
    pool.Deallocate(c);
    EXPECT_EQ(pool.Allocate(), c);
    EXPECT_EQ(pool.Allocate(), a);
    pool.Deallocate(nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
}

TEST(MemoryPool, FreedBlockIsTakenBeforeANewBubble)
{
    MemoryPool pool(false, "chain", 1024, 4096);
    std::vector<void*> first;
    for (int i = 0; i < 4; ++i)
        first.push_back(pool.Allocate());
    pool.Deallocate(first[1]);
    EXPECT_EQ(pool.Allocate(), first[1]);
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
    std::set<void*> seen(first.begin(), first.end());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(seen.count(pool.Allocate()), 0u);
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
}

TEST(MemoryPool, BlocksAreUsableAndDistinct)
{
    MemoryPool pool(false, "write", 12, 4096);
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 1000; ++i)
    {
        unsigned char* p = static_cast<unsigned char*>(pool.Allocate(12));
        ASSERT_NE(p, nullptr);
        std::memset(p, i & 0xFF, 12);
        blocks.push_back(p);
    }
    for (int i = 0; i < 1000; ++i)
        for (int j = 0; j < 12; ++j)
            ASSERT_EQ(blocks[i][j], i & 0xFF);
    for (int i = 0; i < 1000; i += 2)
        pool.Deallocate(blocks[i]);
    for (int i = 0; i < 500; ++i)
        ASSERT_NE(pool.Allocate(), nullptr);
}

TEST(MemoryPool, LargerRequestIsRefusedWithAnError)
{
    MemoryPool pool(false, "large", 16, 4096);
    void* result = reinterpret_cast<void*>(1);
    std::string log = CaptureLog([&] { result = pool.Allocate(17); });
    EXPECT_EQ(result, nullptr);
    EXPECT_NE(log.find("requested larger amount than block size! requested: 17, blocksize: 16"), std::string::npos)
        << log;
    EXPECT_EQ(pool.GetBubbleCount(), 0u);
    EXPECT_NE(pool.Allocate(16), nullptr);
}

TEST(MemoryPool, DeallocateAllFreesEveryBubble)
{
    MemoryPool pool(false, "all", 64, 4096);
    for (int i = 0; i < 200; ++i)
        pool.Allocate();
    EXPECT_EQ(pool.GetBubbleCount(), 4u);
    pool.DeallocateAll();
    EXPECT_EQ(pool.GetBubbleCount(), 0u);
    EXPECT_NE(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
}

TEST(MemoryPoolRegistry, DestroysEveryRegisteredPool)
{
    // Leaks or double frees here show in the sanitizer build.
    MemoryPoolRegistry* registry = ORVEX_NEW(MemoryPoolRegistry, kMemPoolAlloc)();
    for (int i = 0; i < 3; ++i)
    {
        MemoryPool* pool = ORVEX_NEW(MemoryPool, kMemPoolAlloc)(false, "registered", 32, 4096);
        for (int j = 0; j <= i * 200; ++j)
            pool->Allocate();
        registry->Register(pool);
    }
    registry->Register(nullptr);
    EXPECT_EQ(registry->GetCount(), 3u);
    ORVEX_DELETE(registry, kMemPoolAlloc);
}

TEST(MemoryPoolRegistry, RegisterMemoryPoolDoesNotNeedTheStaticInitToHaveRun)
{
    MemoryPool* pool = ORVEX_NEW(MemoryPool, kMemPoolAlloc)(false, "process", 32, 4096);
    ASSERT_NE(pool->Allocate(), nullptr);
    // Owned by the process registry from here until runtime shutdown.
    RegisterMemoryPool(pool);
    EXPECT_NE(pool->Allocate(), nullptr);
}
