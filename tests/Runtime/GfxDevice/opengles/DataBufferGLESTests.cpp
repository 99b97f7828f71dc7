// The buffer pool: which buffer a request gets back, when a released one may be reused and
// when an idle one is destroyed. Buffers without storage need no GL context.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GLHeadersGLES.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
struct AcquireCase
{
    std::vector<int> free;
    int request;
    int expected; // capacity handed out; -1: a new buffer of the requested size
};

class PoolAcquireTest : public ::testing::TestWithParam<AcquireCase>
{
};

TEST_P(PoolAcquireTest, TakesTheSmallestFreeBufferBelowTwiceTheRequest)
{
    BufferManagerGLES pool;
    std::vector<DataBufferGLES*> made;
    for (int size : GetParam().free)
        made.push_back(pool.Acquire(size, 0));
    for (DataBufferGLES* buffer : made)
        pool.Release(buffer);
    ASSERT_EQ(pool.GetFreeCount(0), GetParam().free.size());

    DataBufferGLES* got = pool.Acquire(GetParam().request, 0);
    bool reused = false;
    for (DataBufferGLES* buffer : made)
        reused = reused || buffer == got;
    if (GetParam().expected < 0)
    {
        EXPECT_FALSE(reused);
        EXPECT_EQ(got->GetCapacity(), GetParam().request);
        EXPECT_EQ(pool.GetFreeCount(0), GetParam().free.size());
    }
    else
    {
        EXPECT_TRUE(reused);
        EXPECT_EQ(got->GetCapacity(), GetParam().expected);
        EXPECT_EQ(pool.GetFreeCount(0), GetParam().free.size() - 1);
    }
    EXPECT_EQ(pool.GetFreeCount(3), 0u) << "usages keep separate lists";
    pool.Release(got);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PoolAcquireTest,
                         ::testing::Values(AcquireCase{{1500, 2500}, 1000, 1500}, AcquireCase{{2500}, 1000, -1},
                                           AcquireCase{{2000}, 1000, -1}, AcquireCase{{999}, 1000, -1},
                                           AcquireCase{{1000, 1200}, 1000, 1000}, AcquireCase{{}, 64, -1}));

TEST(BufferPool, ABufferRenderedThisFrameWaitsFourFramesBeforeReuse)
{
    BufferManagerGLES pool;
    DataBufferGLES* buffer = pool.Acquire(100, 1);
    buffer->RecordRender();
    pool.Release(buffer);
    EXPECT_EQ(pool.GetPendingCount(), 1u);
    for (int frame = 0; frame < 3; ++frame)
    {
        pool.AdvanceFrame();
        EXPECT_EQ(pool.GetFreeCount(1), 0u) << "frame " << frame + 1;
    }
    pool.AdvanceFrame();
    EXPECT_EQ(pool.GetPendingCount(), 0u);
    EXPECT_EQ(pool.GetFreeCount(1), 1u);
    EXPECT_EQ(pool.Acquire(100, 1), buffer);
    pool.Release(buffer);
}

TEST(BufferPool, IdleBuffersArePrunedByAgeWeightedBySize)
{
    // A 6,000-byte buffer weighs 1, so it goes at the first prune 58 frames after its last use;
    // one of 300,000 bytes or more weighs 50 and goes after 9.
    BufferManagerGLES pool;
    DataBufferGLES* small = pool.Acquire(6000, 0);
    DataBufferGLES* large = pool.Acquire(400000, 0);
    small->RecordRender();
    large->RecordRender();
    pool.Release(small);
    pool.Release(large);
    int frame = 0;
    while (pool.GetFreeCount(0) + pool.GetPendingCount() == 2)
    {
        pool.AdvanceFrame();
        ++frame;
    }
    EXPECT_EQ(frame, 10) << "the large buffer goes at the first prune";
    while (pool.GetFreeCount(0) == 1)
    {
        pool.AdvanceFrame();
        ++frame;
    }
    EXPECT_EQ(frame, 60) << "the first prune at least 58 frames on";
}

TEST(BufferPool, AnUnknownUsageReportsAndDrawsDynamically)
{
    LogCapture log;
    BufferManagerGLES pool;
    DataBufferGLES* buffer = pool.Acquire(16, 9);
    EXPECT_EQ(buffer->GetGLUsage(), uint32_t(GL_DYNAMIC_DRAW));
    EXPECT_TRUE(log.Contains("ERROR: Invalid DataBufferGLES usage: 9"));
    pool.Release(buffer);
}

TEST(BufferPool, UsagesMapToTheirGLUsage)
{
    const uint32_t expected[kDataBufferUsageCount] = {GL_STATIC_DRAW,  GL_DYNAMIC_DRAW, GL_STATIC_COPY,
                                                      GL_STATIC_DRAW,  GL_DYNAMIC_DRAW, GL_STATIC_DRAW,
                                                      GL_DYNAMIC_DRAW, GL_DYNAMIC_DRAW, GL_DYNAMIC_DRAW};
    BufferManagerGLES pool;
    for (int usage = 0; usage < kDataBufferUsageCount; ++usage)
    {
        DataBufferGLES* buffer = pool.Acquire(16, usage);
        EXPECT_EQ(buffer->GetGLUsage(), expected[usage]) << "usage " << usage;
        pool.Release(buffer);
    }
}
} // namespace
