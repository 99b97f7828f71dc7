#include <gtest/gtest.h>
#include <utility>
#include <vector>
#include "Runtime/GfxDevice/GraphicsDeviceHookLists.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureEnvironmentUser.h"
#include "Runtime/Graphics/TextureObjectMap.h"
#include "Runtime/Graphics/TextureQualitySettings.h"
#include "Runtime/Graphics/TextureUpload.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class BaseTexture : public TextureTest
{
};

struct AnisoCase
{
    int mode;
    int filter;
    int aniso;
    int expected;
};

class AnisoToDevice : public TextureTest, public ::testing::WithParamInterface<AnisoCase>
{
};

TEST_P(AnisoToDevice, ClampsTheRequestedLevelToTheModesLimits)
{
    const AnisoCase& c = GetParam();
    SetAnisotropicFilteringMode(c.mode, true);
    Texture2D& texture = NewTexture<Texture2D>();
    texture.GetSettings().m_FilterMode = c.filter;
    texture.GetSettings().m_Aniso = c.aniso;
    device->params.clear();
    texture.ApplySettings();
    ASSERT_EQ(device->params.size(), 1u);
    EXPECT_EQ(device->params[0].aniso, c.expected);
    EXPECT_EQ(device->params[0].texture, texture.GetTextureID());
}

INSTANTIATE_TEST_SUITE_P(Levels, AnisoToDevice,
                         ::testing::Values(AnisoCase{kAnisoForceEnabled, kTexFilterBilinear, 4, 9},
                                           AnisoCase{kAnisoForceEnabled, kTexFilterPoint, 4, 1},
                                           AnisoCase{kAnisoForceEnabled, kTexFilterBilinear, 0, 1},
                                           AnisoCase{kAnisoEnabled, kTexFilterTrilinear, 4, 4},
                                           AnisoCase{kAnisoEnabled, kTexFilterTrilinear, 40, 16},
                                           AnisoCase{kAnisoDisabled, kTexFilterTrilinear, 8, 1}));

TEST_F(BaseTexture, AnisoLimitsOutsideTheDeviceRangeAreReportedAndClamped)
{
    LogCapture log;
    SetGlobalAnisoLimits(0, 17);
    EXPECT_TRUE(log.Contains("gUserMinAniso < 1"));
    EXPECT_TRUE(log.Contains("gUserMaxAniso > 16"));
    int minimum = 0, maximum = 0;
    GetGlobalAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 16);

    LogCapture quiet;
    SetGlobalAnisoLimits(16, 16);
    GetGlobalAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 16);
    EXPECT_EQ(maximum, 16);
    EXPECT_TRUE(quiet.messages.empty());
}

TEST_F(BaseTexture, TheCurrentModeWithoutForceTouchesNoTexture)
{
    SetAnisotropicFilteringMode(kAnisoEnabled, true);
    NewTexture<Texture2D>();
    device->params.clear();
    SetAnisotropicFilteringMode(kAnisoEnabled, false);
    EXPECT_TRUE(device->params.empty());
    SetAnisotropicFilteringMode(kAnisoForceEnabled, false);
    EXPECT_FALSE(device->params.empty());
}

struct MipLimitCase
{
    int width, height, levels, limit;
    int uploadedWidth, uploadedHeight, uploadedLevels;
};

class MipLevelLimit : public TextureTest, public ::testing::WithParamInterface<MipLimitCase>
{
};

TEST_P(MipLevelLimit, NeverDropsATextureBelowEightPixels)
{
    const MipLimitCase& c = GetParam();
    const uint32_t size = CalculateImageMipMapSize(c.width, c.height, kTexFormatAlpha8, c.levels);
    std::vector<uint8_t> pixels(size);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i);
    UploadTexture2DData(5, pixels.data(), size, c.width, c.height, c.levels, kTexFormatAlpha8, 3, 0, 0, c.limit);
    ASSERT_EQ(device->uploads.size(), 1u);
    const RecordedUpload& upload = device->uploads[0];
    EXPECT_EQ(upload.width, c.uploadedWidth);
    EXPECT_EQ(upload.height, c.uploadedHeight);
    EXPECT_EQ(upload.mipCount, c.uploadedLevels);
    // The kept levels are the tail of the chain.
    const size_t skipped = size - upload.bytes.size();
    ASSERT_EQ(upload.bytes.size(),
              CalculateImageMipMapSize(c.uploadedWidth, c.uploadedHeight, kTexFormatAlpha8, c.uploadedLevels));
    EXPECT_EQ(upload.bytes[0], uint8_t(skipped));
}

INSTANTIATE_TEST_SUITE_P(Limits, MipLevelLimit,
                         ::testing::Values(MipLimitCase{16, 16, 5, 2, 8, 8, 4}, MipLimitCase{64, 8, 7, 2, 64, 8, 7},
                                           MipLimitCase{64, 64, 7, 2, 16, 16, 5},
                                           MipLimitCase{64, 64, 7, 0, 64, 64, 7}));

TEST_F(BaseTexture, ATextureLargerThanTheDeviceOnEveryLevelGoesUpAsTheSubstitutePixel)
{
    SetCaps(2, 64);
    std::vector<uint8_t> pixels(128 * 4, 7);
    UploadTexture2DData(9, pixels.data(), uint32_t(pixels.size()), 128, 1, 1, kTexFormatARGB32, 3, 0, 0, 0);
    ASSERT_EQ(device->uploads.size(), 1u);
    const RecordedUpload& upload = device->uploads[0];
    EXPECT_EQ(upload.width, 1);
    EXPECT_EQ(upload.height, 1);
    EXPECT_EQ(upload.format, kTexFormatARGB32);
    EXPECT_EQ(upload.mipCount, 1);
    EXPECT_EQ(upload.bytes, (std::vector<uint8_t>{0xFF, 0x80, 0x80, 0xFF}));
}

TEST_F(BaseTexture, LevelsLargerThanTheDeviceAreSkippedWhileSmallerOnesRemain)
{
    SetCaps(2, 32);
    const uint32_t size = CalculateImageSizeWithMipMaps(128, 128, kTexFormatAlpha8);
    std::vector<uint8_t> pixels(size, 1);
    UploadTexture2DData(9, pixels.data(), size, 128, 128, 8, kTexFormatAlpha8, 3, 0, 0, 0);
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].width, 32);
    EXPECT_EQ(device->uploads[0].mipCount, 6);
}

struct RecordingUser : TextureEnvironmentUser
{
    Texture* texture = nullptr;
    int index = -1;
    std::vector<float> biases;
    void SetTextureBackReference(Texture* t, int i) override
    {
        texture = t;
        index = i;
    }
    void SetMipBias(float bias) override { biases.push_back(bias); }
    void SetUVScale(float x, float y) override { scales.push_back({x, y}); }
    std::vector<std::pair<float, float>> scales;
};

TEST_F(BaseTexture, UsersHearOfANewUVScaleAndAReloadWithoutBindingsLetsThemGo)
{
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(8, 8, kTexFormatARGB32, 0));
    texture.UploadTexture(false);
    RecordingUser user;
    texture.AddTexEnvUser(&user);
    texture.SetUVScale(0.5f, 0.25f);
    EXPECT_EQ(user.scales, (std::vector<std::pair<float, float>>{{0.5f, 0.25f}}));
    ReloadAllTextures(true, true, false, false);
    EXPECT_EQ(user.texture, nullptr);
    EXPECT_EQ(texture.GetTexEnvUserCount(), 0);
}

TEST_F(BaseTexture, RemovingAUserMovesTheLastIntoItsPlace)
{
    Texture2D& texture = NewTexture<Texture2D>();
    RecordingUser users[3];
    for (RecordingUser& user : users)
        texture.AddTexEnvUser(&user);
    EXPECT_EQ(users[2].index, 2);
    texture.RemoveTexEnvUser(&users[0], 0);
    ASSERT_EQ(texture.GetTexEnvUserCount(), 2);
    EXPECT_EQ(texture.GetTexEnvUser(0), &users[2]);
    EXPECT_EQ(texture.GetTexEnvUser(1), &users[1]);
    EXPECT_EQ(users[2].index, 0);
    EXPECT_EQ(users[0].texture, nullptr);

    texture.GetSettings().m_MipBias = -0.5f;
    texture.ApplySettings();
    EXPECT_EQ(users[1].biases, (std::vector<float>{-0.5f}));
    EXPECT_TRUE(users[0].biases.empty());

    DestroyTexture(texture);
    EXPECT_EQ(users[1].texture, nullptr);
    EXPECT_EQ(users[2].texture, nullptr);
}

TEST_F(BaseTexture, AnUploadedTextureIsFoundByItsIDUntilItIsDestroyed)
{
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(4, 4, kTexFormatARGB32, 0));
    const TextureID id = texture.GetTextureID();
    EXPECT_EQ(TextureObjectMapFind(id), nullptr);
    texture.UploadTexture(false);
    EXPECT_EQ(TextureObjectMapFind(id), &texture);
    DestroyTexture(texture);
    EXPECT_EQ(TextureObjectMapFind(id), nullptr);
    EXPECT_NE(std::find(device->deleted.begin(), device->deleted.end(), id), device->deleted.end());
}

TEST_F(BaseTexture, ChangingTheMipLevelLimitWithReloadUploadsEveryTextureAgain)
{
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(64, 64, kTexFormatAlpha8, kTexInitMipMaps));
    texture.UploadTexture(false);
    Sprite& sprite = NewTexture<Sprite>();
    sprite.GetRenderDataForEdit().texture = PPtr<Texture2D>(&texture);
    sprite.UpdateUVs(true);
    ASSERT_FALSE(sprite.GetRenderData().uvDirty);
    device->uploads.clear();
    SetGlobalMipLevelLimit(1, true);
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].width, 32);
    // The sprite's coordinates follow the new device size.
    EXPECT_TRUE(sprite.GetRenderData().uvDirty);
    device->uploads.clear();
    SetGlobalMipLevelLimit(1, true);
    EXPECT_TRUE(device->uploads.empty());
}

// The device's loss notice, as the graphics device raises it for each set of flags.
TEST_F(BaseTexture, ADeviceLossNoticeWithTheTextureFlagUploadsEveryTextureAgainKeepingItsUsers)
{
    struct Case
    {
        uint32_t flags;
        size_t uploads;
    };
    const Case cases[] = {
        {kReloadRenderTextures, 0},
        {kReloadShaders, 0},
        {kReloadTextures, 1},
        {kReloadAllGraphicsResources, 1},
    };
    Texture2D& texture = NewTexture<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(8, 8, kTexFormatARGB32, 0));
    texture.SetIsReadable(true);
    texture.UploadTexture(false);
    RecordingUser user;
    texture.AddTexEnvUser(&user);
    Sprite& sprite = NewTexture<Sprite>();
    sprite.GetRenderDataForEdit().texture = PPtr<Texture2D>(&texture);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        sprite.UpdateUVs(true);
        ASSERT_FALSE(sprite.GetRenderData().uvDirty);
        device->uploads.clear();
        device->deleted.clear();
        ReloadGraphicsResources(c.flags);
        ASSERT_EQ(device->uploads.size(), c.uploads);
        EXPECT_EQ(device->deleted.size(), c.uploads);
        if (c.uploads != 0)
        {
            EXPECT_EQ(device->uploads[0].texture, texture.GetTextureID());
        }
        EXPECT_EQ(user.texture, &texture);
        EXPECT_EQ(sprite.GetRenderData().uvDirty, c.uploads != 0);
    }
    texture.RemoveTexEnvUser(&user, user.index);
}
} // namespace
