#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "Runtime/Camera/RenderLoops/RenderObjectEntry.h"
#include "Runtime/Camera/RenderLoops/VertexLitPassState.h"
#include "Runtime/Shaders/ParsedShader.h"

namespace
{
TEST(VertexLitPassSelection, LightModesByLightmapAndRGBM)
{
    struct Case
    {
        int mode;
        bool lightmapped;
        bool rgbm;
        bool draws;
    };
    const Case cases[] = {
        {Veltrace::kLightModeAlways, false, false, true},
        {Veltrace::kLightModeAlways, true, true, true},
        {Veltrace::kLightModeVertex, false, false, true},
        {Veltrace::kLightModeVertex, true, false, false},
        {Veltrace::kLightModeVertexLM, true, false, true},
        {Veltrace::kLightModeVertexLM, true, true, false},
        {Veltrace::kLightModeVertexLM, false, false, false},
        {Veltrace::kLightModeVertexLMRGBM, true, true, true},
        {Veltrace::kLightModeVertexLMRGBM, true, false, false},
        {Veltrace::kLightModeVertexLMRGBM, false, true, false},
        {Veltrace::kLightModeForwardBase, false, false, false},
        {Veltrace::kLightModeForwardAdd, false, false, false},
        {Veltrace::kLightModePrePassBase, false, false, false},
        {Veltrace::kLightModeShadowCaster, false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldRenderVertexLitPass(0, 0, c.mode, c.lightmapped, c.rgbm), c.draws)
            << "mode " << c.mode << " lightmapped " << c.lightmapped << " rgbm " << c.rgbm;
}

TEST(VertexLitPassSelection, RequiredOptionsMustAllBeInTheMask)
{
    EXPECT_FALSE(ShouldRenderVertexLitPass(0, 1, Veltrace::kLightModeAlways, false, false));
    EXPECT_TRUE(ShouldRenderVertexLitPass(1, 1, Veltrace::kLightModeAlways, false, false));
    EXPECT_FALSE(ShouldRenderVertexLitPass(1, 3, Veltrace::kLightModeVertex, false, false));
}

TEST(VertexLitPassState, SameStateNeedsEqualLightsAndPass)
{
    int lightA = 0;
    int lightB = 0;
    const CulledLight* one[] = {reinterpret_cast<const CulledLight*>(&lightA)};
    const CulledLight* other[] = {reinterpret_cast<const CulledLight*>(&lightB)};
    const CulledLight* two[] = {one[0], other[0]};
    VertexLightBlock blockOne{1, one};
    VertexLightBlock blockOneAgain{1, one};
    VertexLightBlock blockOther{1, other};
    VertexLightBlock blockTwo{2, two};

    VertexLitPassState a;
    a.passIndex = 0;
    a.lights = &blockOne;
    VertexLitPassState b = a;
    b.lights = &blockOneAgain;
    EXPECT_TRUE(IsSameVertexLitPassState(a, b));
    EXPECT_TRUE(IsSameVertexLitPassState(a, a));

    b.lights = &blockOther;
    EXPECT_FALSE(IsSameVertexLitPassState(a, b)) << "other light";
    b.lights = &blockTwo;
    EXPECT_FALSE(IsSameVertexLitPassState(a, b)) << "other count";
    b.lights = &blockOneAgain;
    b.passIndex = 1;
    EXPECT_FALSE(IsSameVertexLitPassState(a, b)) << "other pass";
    b.passIndex = 0;
    b.key.lightmapIndices = 3;
    EXPECT_FALSE(IsSameVertexLitPassState(a, b)) << "other key";

    // The empty previous state of a loop's start matches nothing.
    VertexLitPassState start;
    EXPECT_FALSE(IsSameVertexLitPassState(a, start));
}

class VertexLitSortTest : public ::testing::Test
{
protected:
    RenderObjectEntry& Add(float distance, uint32_t passWord = kVertexLitPassFirstBit)
    {
        RenderObjectEntry entry;
        entry.distance = distance;
        entry.queueIndex = 2000;
        objects.push_back(entry);
        VertexLitPassEntry pass;
        pass.objectIndex = int32_t(objects.size() - 1);
        pass.passWord = passWord;
        passes.push_back(pass);
        return objects.back();
    }
    std::vector<int> Sorted(bool opaque)
    {
        std::vector<VertexLitPassEntry> sorted = passes;
        const RenderObjectEntry* data = objects.data();
        std::sort(sorted.begin(), sorted.end(), [&](const VertexLitPassEntry& a, const VertexLitPassEntry& b) {
            return opaque ? CompareVertexLitOpaquePasses(data, a, b) : CompareVertexLitTransparentPasses(data, a, b);
        });
        std::vector<int> order;
        for (const VertexLitPassEntry& p : sorted)
            order.push_back(p.objectIndex * 10 + p.GetPassIndex());
        return order;
    }
    std::vector<RenderObjectEntry> objects;
    std::vector<VertexLitPassEntry> passes;
};

TEST_F(VertexLitSortTest, TransparentObjectsDrawFarToNear)
{
    Add(-4.0f);
    Add(-400.0f);
    Add(-40.0f);
    EXPECT_EQ(Sorted(false), (std::vector<int>{10, 20, 0}));
}

TEST_F(VertexLitSortTest, TheStaticBatchKeySortsAscending)
{
    // Equal distances, so the state keys decide.
    Add(-5.0f).staticBatchKey = 9;
    Add(-5.0f).staticBatchKey = 0;
    EXPECT_EQ(Sorted(true), (std::vector<int>{10, 0}));
    EXPECT_EQ(Sorted(false), (std::vector<int>{10, 0}));
}

TEST_F(VertexLitSortTest, OnlyTheStaticLightmapIndexIsCompared)
{
    // The dynamic halves differ the other way round; the static halves decide.
    Add(-5.0f).lightmapIndices = 0x00010002u;
    Add(-5.0f).lightmapIndices = 0x00070001u;
    EXPECT_EQ(Sorted(true), (std::vector<int>{10, 0}));
    // Equal static halves: the object order stands, whatever the dynamic halves.
    objects[1].lightmapIndices = 0x00070002u;
    EXPECT_EQ(Sorted(true), (std::vector<int>{0, 10}));
}

TEST_F(VertexLitSortTest, FirstPassesComeBeforeSecondPasses)
{
    // Object 0 draws two passes, object 1 one.
    Add(-4.0f, kVertexLitPassFirstBit | kVertexLitPassMultiBit);
    passes.push_back(VertexLitPassEntry{0, 1u | kVertexLitPassMultiBit});
    Add(-4.0f);
    EXPECT_EQ(Sorted(true), (std::vector<int>{0, 10, 1}));
    EXPECT_EQ(Sorted(false), (std::vector<int>{0, 10, 1}));
}

TEST_F(VertexLitSortTest, WithinABandNearerOpaqueObjectsComeFirst)
{
    // Same top exponent bits: the full distance sorts descending (larger is nearer).
    Add(-5.0f);
    Add(-4.5f);
    EXPECT_EQ(Sorted(true), (std::vector<int>{10, 0}));
}
} // namespace
