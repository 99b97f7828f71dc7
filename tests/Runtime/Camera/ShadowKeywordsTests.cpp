// The shadow keywords of a render and the two questions about shadow support.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "tests/Runtime/Camera/ShadowTestSupport.h"

namespace
{
const int kShadowBits[] = {kKeywordShadowsOff,    kKeywordShadowsDepth,         kKeywordShadowsScreen,
                           kKeywordShadowsCube,   kKeywordShadowsSoft,          kKeywordShadowsSplitSpheres,
                           kKeywordShadowsNative, kKeywordShadowsSingleCascade};

std::vector<int> ShadowBitsOf(const GlobalShaderState& context)
{
    std::vector<int> on;
    for (int bit : kShadowBits)
        if (context.keywords.IsEnabled(bit))
            on.push_back(bit);
    return on;
}

TEST(ShadowKeywords, ClearLeavesOnlyShadowsOffAndTouchesNoOtherKeyword)
{
    GlobalShaderState context;
    for (int bit : kShadowBits)
        context.keywords.Enable(bit);
    context.keywords.Enable(3);
    context.keywords.Enable(kKeywordSoftParticlesOn);
    ClearShadowKeywords(context);
    EXPECT_EQ(std::vector<int>{kKeywordShadowsOff}, ShadowBitsOf(context));
    EXPECT_TRUE(context.keywords.IsEnabled(3));
    EXPECT_TRUE(context.keywords.IsEnabled(kKeywordSoftParticlesOn));
}

TEST(ShadowKeywords, SetByLightShadowTypeAndScreenSpace)
{
    ScopedShadowQuality quality;
    ScopedGraphicsCaps caps;
    struct Case
    {
        int lightType, shadowType;
        bool screenSpace, softAllowed, native;
        int projection;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // The depth pass: hard directional, stable fit, native maps.
        {1, 1, false, true, true, 1, {kKeywordShadowsDepth, kKeywordShadowsSplitSpheres, kKeywordShadowsNative}},
        {1, 1, false, true, false, 0, {kKeywordShadowsDepth}},
        {1, 2, true, true, true, 1, {kKeywordShadowsScreen, kKeywordShadowsSoft, kKeywordShadowsSplitSpheres,
                                     kKeywordShadowsNative}},
        {1, 2, true, false, false, 1, {kKeywordShadowsScreen, kKeywordShadowsSplitSpheres}},
        {2, 2, false, true, true, 1, {kKeywordShadowsCube, kKeywordShadowsSoft}},
        {0, 1, false, true, true, 1, {kKeywordShadowsDepth, kKeywordShadowsNative}},
    };
    for (const Case& c : cases)
    {
        caps->hasNativeShadowMap = c.native;
        caps->hasScreenSpaceShadows = false;
        quality.Level().shadowProjection = c.projection;
        GlobalShaderState context;
        ClearShadowKeywords(context);
        SetShadowKeywords(context, c.lightType, c.shadowType, c.screenSpace, c.softAllowed);
        std::vector<int> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, ShadowBitsOf(context)) << c.lightType << " " << c.shadowType << " " << c.screenSpace;
    }
}

TEST(ShadowKeywords, SoftShadowsNeedAllShadowsAndADistance)
{
    ScopedShadowQuality quality;
    ScopedGraphicsCaps caps;
    caps->disableSoftShadows = false;
    quality.Level().shadows = 2;
    quality.Level().shadowDistance = 40.0f;
    EXPECT_TRUE(AreSoftShadowsEnabled());
    quality.Level().shadows = 1;
    EXPECT_FALSE(AreSoftShadowsEnabled());
    quality.Level().shadows = 2;
    quality.Level().shadowDistance = 0.0f;
    EXPECT_FALSE(AreSoftShadowsEnabled());
    quality.Level().shadowDistance = 40.0f;
    caps->disableSoftShadows = true;
    EXPECT_FALSE(AreSoftShadowsEnabled());
}

TEST(ShadowKeywords, NoShadowDistanceTurnsOffDirectionalShadowsOnly)
{
    ScopedShadowQuality quality;
    ScopedGraphicsCaps caps;
    caps->hasRenderToTexture = caps->hasRenderToCubemap = caps->hasShadows = true;
    caps->npotSupport = 2;
    quality.Level().shadows = 2;
    quality.Level().shadowDistance = 0.0f;
    EXPECT_FALSE(AreShadowsSupported(1));
    EXPECT_TRUE(AreShadowsSupported(0));
    EXPECT_TRUE(AreShadowsSupported(2));
    quality.Level().shadowDistance = 10.0f;
    EXPECT_TRUE(AreShadowsSupported(1));
    quality.Level().shadows = 0;
    EXPECT_FALSE(AreShadowsSupported(2));
    quality.Level().shadows = 2;
    caps->npotSupport = 0;
    EXPECT_FALSE(AreShadowsSupported(2));
}
} // namespace
