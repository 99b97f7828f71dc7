// The size of a light's shadow map: from the view, the light's screen area, the resolution
// setting, the device's limits and its free video memory.
#include <gtest/gtest.h>
#include "Runtime/Camera/ShadowMapSize.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "tests/Runtime/Camera/ShadowTestSupport.h"

namespace
{
class ShadowMapSizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Caps->maxRenderTextureSize = 8192;
        m_Caps->maxCubeMapSize = 8192;
        m_Caps->videoMemoryMB = 1024;
    }
    ScopedGraphicsCaps m_Caps;
};

TEST_F(ShadowMapSizeTest, ADirectionalLightAtVeryHighResolutionFollowsTheVideoMemory)
{
    struct Case
    {
        int videoMemoryMB;
        int expected;
    };
    // 1024 x 3.8 = 3891, next power of two 4096.
    for (const Case& c : {Case{480, 4096}, Case{2048, 4096}, Case{479, 2048}, Case{16, 2048}})
    {
        m_Caps->videoMemoryMB = c.videoMemoryMB;
        EXPECT_EQ(c.expected, CalculateShadowMapSize(1, 1024.0f, 768.0f, 1.0f, 1.0f, 0)) << c.videoMemoryMB;
    }
    m_Caps->maxRenderTextureSize = 1024;
    EXPECT_EQ(1024, CalculateShadowMapSize(1, 1024.0f, 768.0f, 1.0f, 1.0f, 0));
}

TEST_F(ShadowMapSizeTest, LowResolutionStopsAtEachKindsSmallestSize)
{
    EXPECT_EQ(32, CalculateShadowMapSize(1, 20.0f, 10.0f, 1.0f, 1.0f, 3));
    EXPECT_EQ(16, CalculateShadowMapSize(0, 20.0f, 10.0f, 0.1f, 0.1f, 3));
    EXPECT_EQ(16, CalculateShadowMapSize(2, 20.0f, 10.0f, 0.1f, 0.1f, 3));
    EXPECT_EQ(128, CalculateShadowMapSize(3, 2000.0f, 1000.0f, 1.0f, 1.0f, 0));
}

TEST_F(ShadowMapSizeTest, SpotAndPointLightsFollowTheirScreenArea)
{
    // Spot: 2 x max(800 x 0.5, 600 x 0.25) = 800 -> 1024, capped at 2048 with big memory.
    EXPECT_EQ(1024, CalculateShadowMapSize(0, 800.0f, 600.0f, 0.5f, 0.25f, 0));
    EXPECT_EQ(512, CalculateShadowMapSize(0, 800.0f, 600.0f, 0.5f, 0.25f, 1));
    // Point: 400 -> 512, capped at 1024 (512 without 480 MB) and at the cube size.
    EXPECT_EQ(512, CalculateShadowMapSize(2, 800.0f, 600.0f, 0.5f, 0.25f, 0));
    EXPECT_EQ(1024, CalculateShadowMapSize(2, 2000.0f, 600.0f, 1.0f, 1.0f, 0));
    m_Caps->videoMemoryMB = 256;
    EXPECT_EQ(512, CalculateShadowMapSize(2, 2000.0f, 600.0f, 1.0f, 1.0f, 0));
    m_Caps->maxCubeMapSize = 256;
    EXPECT_EQ(256, CalculateShadowMapSize(2, 2000.0f, 600.0f, 1.0f, 1.0f, 0));
}

TEST_F(ShadowMapSizeTest, TheMapIsHalvedUntilItFitsThirtyPercentOfTheFreeMemory)
{
    // 1 MB of video memory: budget 307 KB. A 16-bit depth map of 512 x 512 costs 512 KB.
    m_Caps->videoMemoryMB = 1;
    int width = 512, height = 512;
    EXPECT_TRUE(FitShadowMapToMemoryBudget(width, height, kRTFormatDepth, false, 0));
    EXPECT_EQ(256, width);
    EXPECT_EQ(256, height);
    // With most of it used, it shrinks below 5 texels and there is no map.
    width = height = 512;
    EXPECT_FALSE(FitShadowMapToMemoryBudget(width, height, kRTFormatDepth, false, 1024 * 1024));
    m_Caps->videoMemoryMB = 1024;
    width = 2048;
    height = 1024;
    EXPECT_TRUE(FitShadowMapToMemoryBudget(width, height, kRTFormatDepth, false, 0));
    EXPECT_EQ(2048, width);
    EXPECT_EQ(1024, height);
}

TEST(ShadowMapPowerOfTwo, RoundsUp)
{
    EXPECT_EQ(1, NextShadowMapPowerOfTwo(1));
    EXPECT_EQ(4096, NextShadowMapPowerOfTwo(3891));
    EXPECT_EQ(4096, NextShadowMapPowerOfTwo(4096));
    EXPECT_EQ(8192, NextShadowMapPowerOfTwo(4097));
}
} // namespace
