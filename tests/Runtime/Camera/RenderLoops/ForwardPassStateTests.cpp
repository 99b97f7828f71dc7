// Which passes the forward loop draws, when two passes share a set-up, and the two sort orders.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "Runtime/Camera/RenderLoops/ForwardPassState.h"
#include "Runtime/Camera/RenderLoops/RenderObjectEntry.h"
#include "Runtime/GI/ForwardLightSet.h"
#include "Runtime/Shaders/ParsedShader.h"

namespace ForwardPassStateTestsFile
{
namespace
{
using namespace Veltrace;

TEST(ForwardPassSelection, LightModesByObjectKind)
{
    struct Case
    {
        int mode;
        bool lightmapped, rgbm, fallback, extraLights;
        bool expected;
    };
    const Case cases[] = {
        // Forward subshaders.
        {kLightModeAlways, false, false, false, false, true},
        {kLightModeForwardBase, false, false, false, false, true},
        {kLightModeForwardAdd, false, false, false, false, false},
        {kLightModeForwardAdd, false, false, false, true, true},
        {kLightModeVertex, false, false, false, false, false},
        {kLightModePrePassBase, false, false, false, false, false},
        {kLightModeShadowCaster, false, false, false, false, false},
        // Vertex-lit fallbacks.
        {kLightModeAlways, true, false, true, false, true},
        {kLightModeVertex, false, false, true, false, true},
        {kLightModeVertex, true, false, true, false, false},
        {kLightModeVertexLM, true, false, true, false, true},
        {kLightModeVertexLM, true, true, true, false, false},
        {kLightModeVertexLMRGBM, true, true, true, false, true},
        {kLightModeVertexLMRGBM, false, true, true, false, false},
        {kLightModeForwardBase, false, false, true, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldRenderForwardPass(1, 0, c.mode, c.lightmapped, c.rgbm, c.fallback, c.extraLights), c.expected)
            << "mode " << c.mode << " lightmapped " << c.lightmapped << " rgbm " << c.rgbm << " fallback "
            << c.fallback << " extra " << c.extraLights;
}

TEST(ForwardPassSelection, ASoftVegetationPassNeedsTheOptionInTheMask)
{
    EXPECT_FALSE(ShouldRenderForwardPass(0, 1, kLightModeForwardBase, false, false, false, false));
    EXPECT_TRUE(ShouldRenderForwardPass(1, 1, kLightModeForwardBase, false, false, false, false));
    EXPECT_FALSE(ShouldRenderForwardPass(0, 1, kLightModeAlways, false, false, true, false));
}

TEST(PassStateKey, WhatBreaksASharedSetUp)
{
    PassStateKey base;
    base.material = reinterpret_cast<const Material*>(0x10);
    base.shader = reinterpret_cast<const Shader*>(0x20);
    base.lodFade = 0.5f;
    struct Case
    {
        const char* what;
        void (*change)(PassStateKey&);
        bool differs;
    };
    const Case cases[] = {
        {"nothing", [](PassStateKey&) {}, false},
        {"material", [](PassStateKey& k) { k.material = reinterpret_cast<const Material*>(0x11); }, true},
        {"shader", [](PassStateKey& k) { k.shader = reinterpret_cast<const Shader*>(0x21); }, true},
        {"property block", [](PassStateKey& k) { k.propertyBlockHash = 7; }, true},
        {"subshader", [](PassStateKey& k) { k.subShaderIndex = 1; }, true},
        {"mirroring", [](PassStateKey& k) { k.oddNegativeScale = true; }, true},
        {"lightmaps", [](PassStateKey& k) { k.lightmapIndices = 3; }, true},
        {"fade in the same sixteenth", [](PassStateKey& k) { k.lodFade = 0.55f; }, false},
        {"fade in another sixteenth", [](PassStateKey& k) { k.lodFade = 0.6f; }, true},
        {"fade of the other sign", [](PassStateKey& k) { k.lodFade = -0.5f; }, true},
        {"no fade", [](PassStateKey& k) { k.lodFade = 0.0f; }, true},
    };
    for (const Case& c : cases)
    {
        PassStateKey other = base;
        c.change(other);
        EXPECT_EQ(PassStateKeyDiffers(base, other), c.differs) << c.what;
    }
    PassStateKey a = base, b = base;
    a.lodFade = -0.25f;
    b.lodFade = -0.2500005f;
    EXPECT_FALSE(PassStateKeyDiffers(a, b)) << "negative fades within 1e-6";
    b.lodFade = -0.26f;
    EXPECT_TRUE(PassStateKeyDiffers(a, b));
}

TEST(ForwardPassState, SameStateNeedsEqualLightBlocksAndPasses)
{
    ObjectLightSelection block{};
    ObjectLightSelection other{};
    other.lastAddLightFade = 0.5f;
    ForwardPassState a;
    a.lightMode = kLightModeForwardBase;
    a.passIndex = 0;
    a.lightBlock = &block;
    ForwardPassState b = a;
    EXPECT_TRUE(IsSameForwardPassState(a, b));
    b.passIndex = 1;
    EXPECT_FALSE(IsSameForwardPassState(a, b));
    b = a;
    b.lightBlock = &other;
    EXPECT_FALSE(IsSameForwardPassState(a, b));
    b.lightBlock = nullptr;
    EXPECT_FALSE(IsSameForwardPassState(a, b));
    EXPECT_TRUE(IsSameForwardPassState(b, b)) << "the same record is the same state";
    b = a;
    b.receivesShadows = true;
    EXPECT_FALSE(IsSameForwardPassState(a, b));
}

class ForwardSortTest : public ::testing::Test
{
protected:
    RenderObjectEntry& Add(float distance)
    {
        RenderObjectEntry entry;
        entry.distance = distance;
        entry.queueIndex = 2000;
        objects.push_back(entry);
        ForwardPassEntry pass;
        pass.objectIndex = int32_t(objects.size() - 1);
        pass.passWord = kForwardPassFirstBit;
        passes.push_back(pass);
        return objects.back();
    }
    std::vector<int> Sorted(bool opaque)
    {
        std::vector<ForwardPassEntry> sorted = passes;
        const RenderObjectEntry* data = objects.data();
        std::sort(sorted.begin(), sorted.end(), [&](const ForwardPassEntry& a, const ForwardPassEntry& b) {
            return opaque ? CompareForwardOpaquePasses(data, a, b) : CompareForwardTransparentPasses(data, a, b);
        });
        std::vector<int> order;
        for (const ForwardPassEntry& p : sorted)
            order.push_back(p.objectIndex);
        return order;
    }
    std::vector<RenderObjectEntry> objects;
    std::vector<ForwardPassEntry> passes;
};

TEST_F(ForwardSortTest, TransparentObjectsDrawFarToNearAndOpaqueNearToFar)
{
    // Perspective distances: minus the squared distance.
    Add(-4.0f);
    Add(-400.0f);
    Add(-40.0f);
    EXPECT_EQ(Sorted(false), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Sorted(true), (std::vector<int>{0, 2, 1}));
}

TEST_F(ForwardSortTest, TheSortingKeyAndTheQueueComeFirst)
{
    Add(-400.0f).sortingKey = 0x80018000u; // a later sorting layer
    Add(-4.0f);
    Add(-40.0f).queueIndex = 2001;
    EXPECT_EQ(Sorted(false), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Sorted(true), (std::vector<int>{1, 2, 0}));
}

TEST_F(ForwardSortTest, OpaqueBandsGroupByStateBeforeDistance)
{
    // The same coarse band (equal top exponent bits): the static-batch key decides first.
    Add(-5.0f).staticBatchKey = 0;
    Add(-6.0f).staticBatchKey = 9;
    EXPECT_EQ(Sorted(true), (std::vector<int>{1, 0}));
    // Across bands, nearer first whatever the state.
    objects.clear();
    passes.clear();
    Add(-500.0f).staticBatchKey = 9;
    Add(-5.0f).staticBatchKey = 0;
    EXPECT_EQ(Sorted(true), (std::vector<int>{1, 0}));
}

TEST_F(ForwardSortTest, EqualEntriesKeepTheirObjectOrder)
{
    Add(-4.0f);
    Add(-4.0f);
    Add(-4.0f);
    EXPECT_EQ(Sorted(true), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Sorted(false), (std::vector<int>{0, 1, 2}));
}

TEST_F(ForwardSortTest, AnObjectsFirstPassComesBeforeOtherObjectsSecondPasses)
{
    Add(-4.0f);
    Add(-4.0f);
    passes[0].passWord = 1u | kForwardPassMultiBit; // object 0's second pass
    EXPECT_EQ(Sorted(true), (std::vector<int>{1, 0}));
    EXPECT_EQ(Sorted(false), (std::vector<int>{1, 0}));
}
} // namespace
} // namespace ForwardPassStateTestsFile
