#include <gtest/gtest.h>
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "tests/Runtime/GfxDevice/GfxTestSupport.h"

namespace
{
struct PrimitiveCase
{
    GfxPrimitiveType topology;
    int count;
    bool quadsAsTriangles;
    int primitives;
};

class PrimitiveCountTest : public ::testing::TestWithParam<PrimitiveCase>
{
};

TEST_P(PrimitiveCountTest, FollowsTheTopology)
{
    const PrimitiveCase& c = GetParam();
    EXPECT_EQ(GetPrimitiveCount(c.count, c.topology, c.quadsAsTriangles), c.primitives);
}

INSTANTIATE_TEST_SUITE_P(Topologies, PrimitiveCountTest,
                         ::testing::Values(PrimitiveCase{kPrimitiveTriangles, 12, true, 4},
                                           PrimitiveCase{kPrimitiveTriangles, 13, true, 4},
                                           PrimitiveCase{kPrimitiveTriangleStrip, 6, true, 4},
                                           PrimitiveCase{kPrimitiveTriangleStrip, 1, true, 0},
                                           PrimitiveCase{kPrimitiveQuads, 8, true, 4},
                                           PrimitiveCase{kPrimitiveQuads, 8, false, 2},
                                           PrimitiveCase{kPrimitiveLines, 6, true, 3},
                                           PrimitiveCase{kPrimitiveLineStrip, 6, true, 5},
                                           PrimitiveCase{kPrimitiveLineStrip, 0, true, 0},
                                           PrimitiveCase{kPrimitivePoints, 7, true, 7}));

DrawBuffersRange Range(GfxPrimitiveType topology, uint32_t indexCount, uint32_t vertexCount)
{
    DrawBuffersRange range;
    range.topology = topology;
    range.indexCount = indexCount;
    range.vertexCount = vertexCount;
    return range;
}

TEST(GfxDeviceStatsTest, DrawBuffersCountsOneCallAndEachItem)
{
    GfxDeviceNull device;
    ChannelAssigns channels;
    // The index count gives the primitives of an indexed draw, the vertex count otherwise.
    DrawBuffersRange indexed[] = {Range(kPrimitiveTriangles, 30, 12), Range(kPrimitiveQuads, 8, 8)};
    MemoryIndexBuffer indices;
    device.DrawBuffers(&indices, nullptr, 0, indexed, 2, nullptr, channels);
    DrawBuffersRange plain[] = {Range(kPrimitiveLineStrip, 0, 5)};
    device.DrawBuffers(nullptr, nullptr, 0, plain, 1, nullptr, channels);

    const GfxDeviceStats::DrawStats& draws = device.GetFrameStats().GetDrawStats();
    EXPECT_EQ(draws.calls, 2);
    EXPECT_EQ(draws.drawItems, 3);
    EXPECT_EQ(draws.primitives, 10 + 4 + 4);
    EXPECT_EQ(draws.primitivesSecond, 18);
    EXPECT_EQ(draws.vertices, 12 + 8 + 5);
}

TEST(GfxDeviceStatsTest, BatchGroupsPassesAndReset)
{
    GfxDeviceNull device;
    device.AddDrawCallStats(20, 60, 3);
    device.AddDrawCallStats(2, 4, 1);
    device.AddBatchedDrawCallStats(100, 300, 7);
    device.IncrementPassCount();
    device.IncrementPassCount();

    const GfxDeviceStats& stats = device.GetFrameStats();
    EXPECT_EQ(stats.GetStaticBatching().batches, 2);
    EXPECT_EQ(stats.GetStaticBatching().objects, 4);
    EXPECT_EQ(stats.GetStaticBatching().primitives, 22);
    EXPECT_EQ(stats.GetStaticBatching().vertices, 64);
    EXPECT_EQ(stats.GetDynamicBatching().batches, 1);
    EXPECT_EQ(stats.GetDynamicBatching().objects, 7);
    EXPECT_EQ(stats.GetDynamicBatching().primitives, 100);
    EXPECT_EQ(stats.GetDynamicBatching().vertices, 300);
    EXPECT_EQ(stats.GetPassCount(), 2);
    EXPECT_EQ(stats.GetDrawStats().calls, 0);

    device.ResetStats();
    EXPECT_EQ(stats.GetStaticBatching().batches, 0);
    EXPECT_EQ(stats.GetDynamicBatching().vertices, 0);
    EXPECT_EQ(stats.GetPassCount(), 0);
}

struct ScreenCase
{
    int width, height, back, front, depth, samples;
    int expectedBytes;
};

class ScreenParamsTest : public ::testing::TestWithParam<ScreenCase>
{
};

TEST_P(ScreenParamsTest, ScreenMemory)
{
    const ScreenCase& c = GetParam();
    GfxDeviceStats stats;
    stats.SetScreenParams(c.width, c.height, c.back, c.front, c.depth, c.samples);
    EXPECT_EQ(stats.GetScreenBytes(), c.expectedBytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenParamsTest,
                         ::testing::Values(ScreenCase{1024, 768, 4, 4, 4, 0, 9437184},
                                           ScreenCase{1024, 768, 4, 4, 4, 4, 28311552},
                                           ScreenCase{100, 10, 2, 4, 3, 1, 100 * 10 * (4 + 5)}));

TEST(GfxDeviceStatsTest, StartsWithDefaultScreen)
{
    GfxDeviceStats stats;
    EXPECT_EQ(stats.GetScreenWidth(), 64);
    EXPECT_EQ(stats.GetScreenHeight(), 64);
    EXPECT_EQ(stats.GetFrontBufferBytes(), 4);
    EXPECT_EQ(stats.GetBackBufferBytes(), 4);
    EXPECT_EQ(stats.GetDepthBytes(), 4);
    EXPECT_EQ(stats.GetAntiAliasingSamples(), 0);
    EXPECT_EQ(stats.GetScreenBytes(), 49152);
    EXPECT_EQ(stats.GetRenderTextureBytes(), 0u);
}

TEST(GfxDeviceStatsTest, NegativeScreenValuesKeepTheStoredOnes)
{
    GfxDeviceStats stats;
    stats.SetScreenParams(1024, 768, 2, 3, 1, 4);
    stats.SetScreenParams(10, 10, -1, -1, -1, -1);
    EXPECT_EQ(stats.GetBackBufferBytes(), 2);
    EXPECT_EQ(stats.GetFrontBufferBytes(), 3);
    EXPECT_EQ(stats.GetDepthBytes(), 1);
    EXPECT_EQ(stats.GetAntiAliasingSamples(), 4);
    EXPECT_EQ(stats.GetScreenBytes(), 10 * 10 * (3 + 4 * 3));
}

TEST(GfxDeviceStatsTest, ResetLeavesTheScreenValues)
{
    GfxDeviceNull device;
    GfxDeviceStats& stats = device.GetFrameStats();
    stats.SetScreenParams(320, 200, 4, 4, 4, 2);
    stats.ChangeRenderTextureBytes(4096);
    device.AddDrawCallStats(1, 3, 1);
    device.ResetStats();
    EXPECT_EQ(stats.GetScreenWidth(), 320);
    EXPECT_EQ(stats.GetScreenBytes(), 320 * 200 * (4 + 2 * 8));
    EXPECT_EQ(stats.GetRenderTextureBytes(), 4096u);
    EXPECT_EQ(stats.GetStaticBatching().batches, 0);
}

TEST(GfxDeviceStatsTest, SaveResetRestoreBringsBackCountersAndTimes)
{
    GfxDeviceNull device;
    device.AddBatchedDrawCallStats(6, 12, 2);
    device.IncrementPassCount();
    device.GetFrameStats().AddRenderThreadTime(0.25f);
    device.SaveStats();
    device.ResetStats();
    device.AddDrawCallStats(1, 1, 1);
    device.RestoreStats();

    const GfxDeviceStats& stats = device.GetFrameStats();
    EXPECT_EQ(stats.GetDynamicBatching().batches, 1);
    EXPECT_EQ(stats.GetDynamicBatching().vertices, 12);
    EXPECT_EQ(stats.GetPassCount(), 1);
    EXPECT_EQ(stats.GetStaticBatching().batches, 0);
    EXPECT_FLOAT_EQ(stats.GetRenderThreadTime(), 0.25f);
}

TEST(GfxDeviceStatsTest, ClientResetClearsClientCountersAndMainThreadTime)
{
    GfxDeviceStats stats;
    stats.GetClientStats().counters[2] = 9;
    stats.BeginFrame();
    EXPECT_TRUE(stats.IsInFrame());
    stats.EndFrame();
    EXPECT_FALSE(stats.IsInFrame());
    EXPECT_GE(stats.GetMainThreadRenderTime(), 0.0f);
    stats.AddRenderThreadTime(1.0f);
    stats.IncrementPassCount();

    stats.ResetClientCounters();
    EXPECT_EQ(stats.GetClientStats().counters[2], 0);
    EXPECT_EQ(stats.GetMainThreadRenderTime(), 0.0f);
    EXPECT_FLOAT_EQ(stats.GetRenderThreadTime(), 1.0f);
    EXPECT_EQ(stats.GetPassCount(), 1);
}
} // namespace
