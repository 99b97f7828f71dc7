// The temporary render-texture pool on a device that records the surfaces asked of it.
#include <gtest/gtest.h>
#include <string>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/RenderTextureCameraAccess.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class RenderTexturePoolTest : public RenderTextureTest
{
protected:
    void SetUp() override
    {
        RenderTextureTest::SetUp();
        ASSERT_EQ(GetTempRenderTexturePool(), nullptr);
        CreateTempRenderTexturePool();
        pool = GetTempRenderTexturePool();
    }
    void TearDown() override
    {
        pool->Clear();
        DestroyTempRenderTexturePool();
        RenderTextureTest::TearDown();
    }

    static bool Alive(InstanceID id) { return Object::IDToPointer(id) != nullptr; }

    TempRenderTexturePool* pool = nullptr;
};

bool Camera1024x768(RectInt& rect)
{
    rect = RectInt{0, 0, 1024, 768};
    return true;
}
} // namespace

TEST_F(RenderTexturePoolTest, NewTexturesAreNamedByTheCreatedCountAndSize)
{
    RenderTexture* first = pool->GetTempBuffer(256, 256, kDepthFormat24, kRTFormatARGB32);
    RenderTexture* second = pool->GetTempBuffer(256, 256, kDepthFormat24, kRTFormatARGB32);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_STREQ(first->GetName(), "TempBuffer 1 256x256");
    EXPECT_STREQ(second->GetName(), "TempBuffer 2 256x256");
    EXPECT_EQ(first->GetHideFlags(), 61);
    EXPECT_EQ(pool->GetTakenCount(), 2);
    // Surfaces come with the first use.
    EXPECT_FALSE(first->IsCreated());
    EXPECT_TRUE(device->created.empty());
}

TEST_F(RenderTexturePoolTest, AGivenBackTextureIsHandedOutAgainForTheSameParametersOnly)
{
    RenderTexture* texture = pool->GetTempBuffer(128, 64, kDepthFormat16, kRTFormatARGB32);
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->Create());
    device->created.clear();
    pool->ReleaseTempBuffer(texture);
    EXPECT_EQ(pool->GetFreeCount(), 1);
    pool->GarbageCollect(15);
    // Another anti-aliasing value does not match.
    RenderTexture* other = pool->GetTempBuffer(128, 64, kDepthFormat16, kRTFormatARGB32, 0, 0, 2);
    EXPECT_NE(other, texture);
    EXPECT_STREQ(other->GetName(), "TempBuffer 2 128x64");
    RenderTexture* again = pool->GetTempBuffer(128, 64, kDepthFormat16, kRTFormatARGB32);
    EXPECT_EQ(again, texture);
    EXPECT_TRUE(again->IsCreated());
    EXPECT_TRUE(device->created.empty());
    EXPECT_EQ(pool->GetFreeCount(), 0);
    EXPECT_EQ(pool->GetTakenCount(), 2);
}

TEST_F(RenderTexturePoolTest, EveryParameterTakesPartInTheMatch)
{
    struct Request
    {
        int width, height, depth;
        RenderTextureFormat format;
        uint32_t flags;
        int readWrite;
    };
    const Request base{64, 64, kDepthFormat24, kRTFormatARGB32, 0, 1};
    const Request different[] = {
        {32, 64, kDepthFormat24, kRTFormatARGB32, 0, 1},
        {64, 32, kDepthFormat24, kRTFormatARGB32, 0, 1},
        {64, 64, kDepthFormatNone, kRTFormatARGB32, 0, 1},
        {64, 64, kDepthFormat24, kRTFormatARGBHalf, 0, 1},
        {64, 64, kDepthFormat24, kRTFormatARGB32, kTempBufferCubemap, 1},
        {64, 64, kDepthFormat24, kRTFormatARGB32, kTempBufferDepthSwitch, 1},
    };
    for (const Request& r : different)
    {
        RenderTexture* given = pool->GetTempBuffer(base.width, base.height, base.depth, base.format, base.flags,
                                                   base.readWrite);
        pool->ReleaseTempBuffer(given);
        RenderTexture* asked = pool->GetTempBuffer(r.width, r.height, r.depth, r.format, r.flags, r.readWrite);
        ASSERT_NE(asked, nullptr);
        EXPECT_NE(asked, given) << r.width << "x" << r.height << " depth " << r.depth << " format " << r.format
                                << " flags " << r.flags;
        pool->ReleaseTempBuffer(asked);
        // Both wait; the base one is taken again by the next round.
    }
    EXPECT_EQ(pool->GetCreatedCount(), 7);
}

TEST_F(RenderTexturePoolTest, AGivenBackTextureLivesFifteenCollectionsAndDiesInTheSixteenth)
{
    RenderTexture* texture = pool->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32);
    const InstanceID id = texture->GetInstanceID();
    pool->ReleaseTempBuffer(texture);
    for (int frame = 0; frame < 15; ++frame)
        pool->GarbageCollect(15);
    EXPECT_TRUE(Alive(id));
    EXPECT_EQ(pool->GetFreeCount(), 1);
    pool->GarbageCollect(15);
    EXPECT_FALSE(Alive(id));
    EXPECT_EQ(pool->GetFreeCount(), 0);
    EXPECT_EQ(pool->GetFrame(), 16u);
}

TEST_F(RenderTexturePoolTest, ACollectionOfAgeZeroDestroysEveryFreeTextureButNoneHandedOut)
{
    RenderTexture* kept = pool->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32);
    RenderTexture* given = pool->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32);
    const InstanceID givenID = given->GetInstanceID();
    pool->ReleaseTempBuffer(given);
    pool->GarbageCollect(0);
    EXPECT_FALSE(Alive(givenID));
    EXPECT_TRUE(Alive(kept->GetInstanceID()));
}

TEST_F(RenderTexturePoolTest, ATextureDestroyedElsewhereStopsMatching)
{
    RenderTexture* texture = pool->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32);
    pool->ReleaseTempBuffer(texture);
    DestroySingleObject(texture);
    RenderTexture* fresh = pool->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32);
    ASSERT_NE(fresh, nullptr);
    EXPECT_STREQ(fresh->GetName(), "TempBuffer 2 64x64");
    // The stale entry goes with the next collection.
    pool->GarbageCollect(0);
    EXPECT_EQ(pool->GetFreeCount(), 0);
}

TEST_F(RenderTexturePoolTest, NonPositiveSizesComeFromTheCurrentCamera)
{
    EXPECT_EQ(pool->GetTempBuffer(0, 0, kDepthFormat24, kRTFormatARGB32), nullptr);
    SetRenderTextureCameraAccess(Camera1024x768, nullptr);
    struct SizeCase
    {
        int width, height, expectedWidth, expectedHeight;
    };
    const SizeCase cases[] = {{-2, 0, 512, 768}, {-2, 100, 512, 768}, {0, -4, 1024, 192}, {100, 0, 1024, 768}};
    for (const SizeCase& c : cases)
    {
        RenderTexture* texture = pool->GetTempBuffer(c.width, c.height, kDepthFormat24, kRTFormatARGB32);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetWidth(), c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(texture->GetHeight(), c.expectedHeight) << c.width << "x" << c.height;
    }
}

TEST_F(RenderTexturePoolTest, InvalidRequestsGiveNullWithoutAMessage)
{
    SetRenderTextureCameraAccess(Camera1024x768, nullptr);
    LogCapture log;
    EXPECT_EQ(pool->GetTempBuffer(128, 64, kDepthFormat24, kRTFormatARGB32, kTempBufferCubemap), nullptr);
    EXPECT_EQ(pool->GetTempBuffer(0, 0, kDepthFormat24, kRTFormatARGB32, kTempBufferCubemap), nullptr);
    EXPECT_EQ(pool->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32, 0, 0, 3), nullptr);
    EXPECT_TRUE(log.messages.empty()) << log.console;
    RenderTexture* cube = pool->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32, kTempBufferCubemap);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetDimension(), 4);
}

TEST_F(RenderTexturePoolTest, ReleasingTwiceOrAForeignTextureIsReportedAndChangesNothing)
{
    RenderTexture* texture = pool->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32);
    pool->ReleaseTempBuffer(texture);
    LogCapture log;
    pool->ReleaseTempBuffer(texture);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "Attempting to release RenderTexture that were not gotten as a temp buffer");
    EXPECT_EQ(pool->GetFreeCount(), 1);
    RenderTexture& foreign = NewRenderTexture(64, 64);
    pool->ReleaseTempBuffer(&foreign);
    EXPECT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(pool->GetFreeCount(), 1);
    pool->ReleaseTempBuffer(nullptr);
    EXPECT_EQ(log.messages.size(), 2u);
}

TEST_F(RenderTexturePoolTest, ReuseResetsTheSamplerAndDiscardsWhenAsked)
{
    RenderTexture* texture = pool->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32);
    ASSERT_TRUE(texture->Create());
    texture->GetSettings().m_FilterMode = kTexFilterPoint;
    texture->GetSettings().m_WrapMode = kTexWrapRepeat;
    texture->GetSettings().m_MipBias = 2.0f;
    pool->ReleaseTempBuffer(texture);
    ASSERT_EQ(pool->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32, kTempBufferDiscardContents), texture);
    EXPECT_EQ(texture->GetFilterMode(), kTexFilterBilinear);
    EXPECT_EQ(texture->GetWrapMode(), kTexWrapClamp);
    EXPECT_EQ(texture->GetSettings().m_MipBias, 0.0f);
    EXPECT_EQ(texture->GetSettings().m_Aniso, 0);
    ASSERT_EQ(device->discarded.size(), 2u);
    EXPECT_EQ(device->discarded[0], texture->GetColorSurface());
    EXPECT_EQ(device->discarded[1], texture->GetDepthSurface());
}

TEST_F(RenderTexturePoolTest, ClearDestroysHandedOutAndFreeTextures)
{
    RenderTexture* taken = pool->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32);
    RenderTexture* given = pool->GetTempBuffer(32, 32, kDepthFormat24, kRTFormatARGB32);
    const InstanceID takenID = taken->GetInstanceID(), givenID = given->GetInstanceID();
    pool->ReleaseTempBuffer(given);
    pool->Clear();
    EXPECT_FALSE(Alive(takenID));
    EXPECT_FALSE(Alive(givenID));
    EXPECT_EQ(pool->GetFreeCount(), 0);
    EXPECT_EQ(pool->GetTakenCount(), 0);
}

TEST_F(RenderTexturePoolTest, SRGBFollowsTheReadWriteModeAndTheColourSpace)
{
    // Without player settings the colour space is not linear: only an sRGB request asks for it,
    // and the texture stores it only in linear space.
    RenderTexture* linear = pool->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32, 0,
                                                kTempBufferReadWriteLinear);
    RenderTexture* byDefault = pool->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32);
    EXPECT_FALSE(linear->GetSRGBReadWrite());
    EXPECT_FALSE(byDefault->GetSRGBReadWrite());
    pool->ReleaseTempBuffer(linear);
    // Same parameters: the linear one is taken back for a default request in gamma space.
    EXPECT_EQ(pool->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32), linear);
    // An sRGB request in gamma space makes a texture that keeps no sRGB, and is served again.
    RenderTexture* srgb = pool->GetTempBuffer(32, 32, kDepthFormat24, kRTFormatARGB32, 0, kTempBufferReadWriteSRGB);
    EXPECT_FALSE(srgb->GetSRGBReadWrite());
    pool->ReleaseTempBuffer(srgb);
    EXPECT_EQ(pool->GetTempBuffer(32, 32, kDepthFormat24, kRTFormatARGB32, 0, kTempBufferReadWriteSRGB), srgb);
}
