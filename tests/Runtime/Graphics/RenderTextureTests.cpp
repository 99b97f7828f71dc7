// Render textures on a device that records the surfaces asked of it.
#include <gtest/gtest.h>
#include <string>
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsDeviceHookLists.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/RenderTextureCameraAccess.h"
#include "Runtime/Graphics/TextureObjectMap.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
// Logged messages that hold the text.
size_t Count(const LogCapture& log, const std::string& part)
{
    size_t count = 0;
    for (const std::string& message : log.messages)
        count += message.find(part) != std::string::npos;
    return count;
}

struct CreateFailureCase
{
    const char* what;
    int width, height, dimension;
    RenderTextureFormat format;
    void (*adjustCaps)(GraphicsCaps&);
    const char* message;
};

void NoChange(GraphicsCaps&) {}
void Limit1024(GraphicsCaps& caps)
{
    caps.maxRenderTextureSize = 1024;
}
void NoNPOT(GraphicsCaps& caps)
{
    caps.npotSupport = 0;
}
void NoHalfTargets(GraphicsCaps& caps)
{
    caps.supportsRenderTextureFormat[kRTFormatARGBHalf] = 0;
}
void NoVolumeTargets(GraphicsCaps& caps)
{
    caps.hasRenderTo3D = false;
}
void NoCubeTargets(GraphicsCaps& caps)
{
    caps.hasRenderToCubemap = false;
}
void TinyLimit(GraphicsCaps& caps)
{
    caps.maxRenderTextureSize = 2;
}

class RenderTextureCreateFailure : public RenderTextureTest, public ::testing::WithParamInterface<CreateFailureCase>
{
};
} // namespace

TEST_P(RenderTextureCreateFailure, ReportsItsMessageAndStaysUncreated)
{
    const CreateFailureCase& c = GetParam();
    c.adjustCaps(GetGraphicsCaps());
    RenderTexture& texture = NewRenderTexture();
    // Set after loading, which would make a zero size 1.
    texture.SetWidth(c.width);
    texture.SetHeight(c.height);
    texture.SetDimension(c.dimension);
    texture.SetColorFormat(c.format);
    LogCapture log;
    EXPECT_FALSE(texture.Create());
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_EQ(Count(log, c.message), 1u) << log.console;
    EXPECT_TRUE(device->created.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderTextureCreateFailure,
    ::testing::Values(
        CreateFailureCase{"cube300", 300, 300, 4, kRTFormatARGB32, NoChange,
                          "RenderTexture.Create failed: cube maps must be power of two and width must match height"},
        CreateFailureCase{"cube256x128", 256, 128, 4, kRTFormatARGB32, NoChange,
                          "RenderTexture.Create failed: cube maps must be power of two and width must match height"},
        CreateFailureCase{"tooLarge", 3000, 2000, 2, kRTFormatARGB32, Limit1024,
                          "RenderTexture.Create failed: requested size is too large."},
        CreateFailureCase{"tinyLimit", 4096, 4096, 2, kRTFormatARGB32, TinyLimit,
                          "RenderTexture.Create failed: maxRenderTextureSize is too small"},
        CreateFailureCase{"zeroWidth", 0, 64, 2, kRTFormatARGB32, NoChange,
                          "RenderTexture.Create failed: width & height must be larger than 0"},
        CreateFailureCase{"format", 64, 64, 2, kRTFormatARGBHalf, NoHalfTargets,
                          "RenderTexture.Create failed: format unsupported."},
        CreateFailureCase{"npot", 100, 64, 2, kRTFormatARGB32, NoNPOT,
                          "RenderTexture.Create failed: non-power-of-two sizes not supported."},
        CreateFailureCase{"cubeUnsupported", 64, 64, 4, kRTFormatARGB32, NoCubeTargets,
                          "RenderTexture.Create failed: cubemap not supported."},
        CreateFailureCase{"cubeDepth", 64, 64, 4, kRTFormatDepth, NoChange,
                          "RenderTexture.Create failed: cubemap not supported."},
        CreateFailureCase{"volume", 64, 64, 3, kRTFormatARGB32, NoVolumeTargets,
                          "RenderTexture.Create failed: volume texture not supported."}),
    [](const ::testing::TestParamInfo<CreateFailureCase>& info) { return std::string(info.param.what); });

TEST_F(RenderTextureTest, ATooLargePowerOfTwoTargetIsHalvedUntilTheDeviceTakesIt)
{
    GetGraphicsCaps().maxRenderTextureSize = 1024;
    RenderTexture& texture = NewRenderTexture(4096, 4096);
    LogCapture log;
    ASSERT_TRUE(texture.Create()) << log.console;
    EXPECT_EQ(texture.GetWidth(), 1024);
    EXPECT_EQ(texture.GetHeight(), 1024);
    EXPECT_FLOAT_EQ(texture.GetTexelSizeX(), 1.0f / 1024.0f);
    const std::vector<RecordedSurface> surfaces = TakeCreated();
    ASSERT_EQ(surfaces.size(), 2u);
    EXPECT_EQ(surfaces[0].width, 1024);
    EXPECT_EQ(surfaces[1].height, 1024);
    EXPECT_TRUE(log.messages.empty()) << log.console;
}

TEST_F(RenderTextureTest, APlainTargetMakesAColourSurfaceOnItsTextureAndARenderbufferDepth)
{
    RenderTexture& texture = NewRenderTexture(256, 256);
    ASSERT_TRUE(texture.Create());
    const std::vector<RecordedSurface> surfaces = TakeCreated();
    ASSERT_EQ(surfaces.size(), 2u);
    EXPECT_TRUE(surfaces[0].color);
    EXPECT_EQ(surfaces[0].texture, texture.GetTextureID());
    EXPECT_EQ(surfaces[0].samples, 1);
    EXPECT_EQ(surfaces[0].flags, 0u);
    EXPECT_FALSE(surfaces[1].color);
    EXPECT_EQ(surfaces[1].texture, 0);
    EXPECT_EQ(surfaces[1].format, kDepthFormat24);
    EXPECT_EQ(surfaces[1].flags, 0u);
    // ARGB32 colour and a 24-bit depth buffer, four bytes each.
    EXPECT_EQ(texture.GetMemoryUsage(), size_t(256 * 256 * 8));
    EXPECT_EQ(device->GetFrameStats().GetRenderTextureBytes(), uint64_t(256 * 256 * 8));
    EXPECT_EQ(TextureObjectMapFind(texture.GetTextureID()), &texture);
    // Creating again is a no-op.
    EXPECT_TRUE(texture.Create());
    EXPECT_TRUE(TakeCreated().empty());
    texture.Release();
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_EQ(device->destroyed.size(), 2u);
    EXPECT_EQ(device->GetFrameStats().GetRenderTextureBytes(), 0u);
}

TEST_F(RenderTextureTest, AntiAliasingOfThreeIsRefusedAndEightFallsToWhatTheDeviceTakes)
{
    RenderTexture& texture = NewRenderTexture(128, 128);
    {
        LogCapture log;
        texture.SetAntiAliasing(3);
        EXPECT_EQ(Count(log, "Invalid antiAliasing value (must be 1, 2, 4 or 8)"), 1u) << log.console;
        EXPECT_EQ(texture.GetAntiAliasing(), 1);
    }
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.supportedColorSampleCounts[kRTFormatARGB32] = 1 | 2 | 4;
    texture.SetAntiAliasing(8);
    ASSERT_TRUE(texture.Create());
    EXPECT_EQ(texture.GetCreatedSamples(), 4);
    const std::vector<RecordedSurface> surfaces = TakeCreated();
    ASSERT_EQ(surfaces.size(), 3u);
    // The multisampled colour surface has no texture; the resolve surface carries it.
    EXPECT_EQ(surfaces[0].samples, 4);
    EXPECT_EQ(surfaces[0].texture, 0);
    EXPECT_EQ(surfaces[1].samples, 1);
    EXPECT_EQ(surfaces[1].texture, texture.GetTextureID());
    EXPECT_EQ(surfaces[1].flags & 0x200u, 0x200u);
    EXPECT_EQ(surfaces[2].samples, 4);
    EXPECT_EQ(texture.GetMemoryUsage(), size_t(128 * 128 * 8 * 4));
}

TEST_F(RenderTextureTest, SampleCountsAreHalvedToOneTheDepthFormatTakes)
{
    GetGraphicsCaps().supportedDepthSampleCounts[kDepthFormat24] = 1;
    RenderTexture& texture = NewRenderTexture(64, 64);
    texture.SetAntiAliasing(8);
    ASSERT_TRUE(texture.Create());
    EXPECT_EQ(texture.GetCreatedSamples(), 1);
    EXPECT_EQ(TakeCreated().size(), 2u);
}

TEST_F(RenderTextureTest, ADeviceWithoutMultisamplingMakesSingleSampleSurfaces)
{
    GetGraphicsCaps().hasMultiSample = false;
    RenderTexture& texture = NewRenderTexture(64, 64);
    texture.SetAntiAliasing(4);
    ASSERT_TRUE(texture.Create());
    EXPECT_EQ(texture.GetCreatedSamples(), 1);
}

TEST_F(RenderTextureTest, ANativeDepthTargetWithoutDepthBufferGetsSixteenBitsAndOneWarning)
{
    GetGraphicsCaps().hasNativeDepthTexture = true;
    RenderTexture& texture = NewRenderTexture(64, 64);
    texture.SetColorFormat(kRTFormatDepth);
    texture.SetDepthFormat(kDepthFormatNone);
    LogCapture log;
    ASSERT_TRUE(texture.Create());
    EXPECT_EQ(Count(log, "RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth "
                                 "buffer. Changing to a 16 bit depth buffer."),
              1u)
        << log.console;
    EXPECT_EQ(texture.GetDepthFormat(), kDepthFormat16);
    const std::vector<RecordedSurface> surfaces = TakeCreated();
    ASSERT_EQ(surfaces.size(), 2u);
    EXPECT_EQ(surfaces[0].texture, 0);
    EXPECT_EQ(surfaces[0].flags & 0x40u, 0x40u);
    EXPECT_EQ(surfaces[1].texture, texture.GetTextureID());
    EXPECT_EQ(surfaces[1].format, kDepthFormat16);
    // No colour memory for a native depth target; two bytes of depth.
    EXPECT_EQ(texture.GetMemoryUsage(), size_t(64 * 64 * 2));
}

TEST_F(RenderTextureTest, ADepthTextureFor2DTargetsUsesTheSecondaryIDAndIsMapped)
{
    GetGraphicsCaps().hasDepthTexturesFor2D = true;
    RenderTexture& texture = NewRenderTexture(64, 64);
    ASSERT_TRUE(texture.Create());
    EXPECT_TRUE(texture.IsDepthTextureUsed());
    const std::vector<RecordedSurface> surfaces = TakeCreated();
    ASSERT_EQ(surfaces.size(), 2u);
    EXPECT_NE(texture.GetSecondaryTextureID(), 0);
    EXPECT_EQ(surfaces[1].texture, texture.GetSecondaryTextureID());
    EXPECT_EQ(TextureObjectMapFind(texture.GetSecondaryTextureID()), &texture);
    // Depth textures take no anisotropy.
    EXPECT_EQ(texture.GetSettings().m_Aniso, 0);
    texture.Release();
    EXPECT_EQ(TextureObjectMapFind(texture.GetSecondaryTextureID()), nullptr);
}

TEST_F(RenderTextureTest, SurfaceFlagsCarryMipsSRGBAndTheCreationSwitches)
{
    RenderTexture& texture = NewRenderTexture(64, 64);
    texture.SetMipMap(true);
    texture.SetColorSwitch10(true);
    texture.SetColorSwitch400(true);
    texture.SetDepthSwitch20(true);
    ASSERT_TRUE(texture.Create());
    const std::vector<RecordedSurface> surfaces = TakeCreated();
    ASSERT_EQ(surfaces.size(), 2u);
    EXPECT_EQ(surfaces[0].flags, 0x80u | 0x02u | 0x10u | 0x400u);
    EXPECT_EQ(surfaces[1].flags, 0x20u);
    EXPECT_EQ(texture.GetMipMapCount(), 7);
    // With mips, a third more colour memory.
    EXPECT_EQ(texture.GetMemoryUsage(), size_t(64 * 64 * 4 + 64 * 64 * 4 / 3 + 64 * 64 * 4));
}

TEST_F(RenderTextureTest, MipsNeedDeviceSupportAndArePassedOverForNonPowerOfTwoSizes)
{
    GetGraphicsCaps().hasMipMappedRenderTextures = false;
    RenderTexture& unsupported = NewRenderTexture(64, 64);
    unsupported.SetMipMap(true);
    EXPECT_FALSE(unsupported.GetMipMap());
    GetGraphicsCaps().hasMipMappedRenderTextures = true;
    RenderTexture& npot = NewRenderTexture(100, 64);
    npot.SetMipMap(true);
    EXPECT_TRUE(npot.GetMipMap());
    ASSERT_TRUE(npot.Create());
    EXPECT_EQ(TakeCreated()[0].flags & 0x02u, 0u);
}

TEST_F(RenderTextureTest, SettersOnACreatedTextureAreRefusedWithTheirMessage)
{
    RenderTexture& texture = NewRenderTexture(64, 64);
    ASSERT_TRUE(texture.Create());
    struct SetterCase
    {
        void (*set)(RenderTexture&);
        const char* message;
    };
    const SetterCase cases[] = {
        {[](RenderTexture& t) { t.SetWidth(32); }, "Can't resize already created RenderTexture"},
        {[](RenderTexture& t) { t.SetHeight(32); }, "Can't resize already created RenderTexture"},
        {[](RenderTexture& t) { t.SetDimension(4); },
         "Setting dimension of already created render texture is not supported!"},
        {[](RenderTexture& t) { t.SetAntiAliasing(2); },
         "Setting anti-aliasing of already created render texture is not supported!"},
        {[](RenderTexture& t) { t.SetMipMap(true); }, "Setting mipmap mode of already render texture is not supported!"},
        {[](RenderTexture& t) { t.SetGenerateMips(false); },
         "Can't change mipmap generation of already created RenderTexture"},
        {[](RenderTexture& t) { t.SetSRGBReadWrite(true); }, "Can't change sRGB mode of already created RenderTexture"},
        {[](RenderTexture& t) { t.SetDepthFormat(1); }, "Can't change depth format of already created RenderTexture"},
        {[](RenderTexture& t) { t.SetColorFormat(kRTFormatARGBHalf); },
         "Can't change color format of already created RenderTexture"},
    };
    for (const SetterCase& c : cases)
    {
        LogCapture log;
        c.set(texture);
        EXPECT_EQ(Count(log, c.message), 1u) << c.message << "\n" << log.console;
    }
    EXPECT_EQ(texture.GetWidth(), 64);
    EXPECT_EQ(texture.GetHeight(), 64);
    EXPECT_EQ(texture.GetDimension(), 2);
    EXPECT_EQ(texture.GetAntiAliasing(), 1);
    EXPECT_FALSE(texture.GetMipMap());
    EXPECT_TRUE(texture.GetGenerateMips());
    EXPECT_EQ(texture.GetDepthFormat(), kDepthFormat24);
    EXPECT_EQ(texture.GetColorFormat(), kRTFormatARGB32);
    // Released, the parameters may change again.
    texture.Release();
    texture.SetWidth(32);
    EXPECT_EQ(texture.GetWidth(), 32);
}

TEST_F(RenderTextureTest, InvalidFormatsAreRefusedWithoutContext)
{
    RenderTexture& texture = NewRenderTexture(64, 64);
    LogCapture log;
    texture.SetDepthFormat(3);
    texture.SetColorFormat(RenderTextureFormat(22));
    EXPECT_EQ(Count(log, "Invalid DepthBufferFormat!"), 1u);
    EXPECT_EQ(Count(log, "Invalid RenderTextureFormat!"), 1u);
    EXPECT_EQ(texture.GetDepthFormat(), kDepthFormat24);
    EXPECT_EQ(texture.GetColorFormat(), kRTFormatARGB32);
    // Default is the device's default format.
    texture.SetColorFormat(kRTFormatDefault);
    EXPECT_EQ(texture.GetColorFormat(), device->GetDefaultRTFormat());
}

TEST_F(RenderTextureTest, ManualMipGenerationWithADepthBufferIsTurnedBackOnWithAWarning)
{
    RenderTexture& texture = NewRenderTexture(64, 64);
    texture.SetMipMap(true);
    LogCapture log;
    texture.SetGenerateMips(false);
    EXPECT_EQ(Count(log, "Mipmapped RenderTextures with manual mip generation can't have depth buffer"), 1u);
    EXPECT_TRUE(texture.GetGenerateMips());
    texture.SetDepthFormat(kDepthFormatNone);
    texture.SetGenerateMips(false);
    EXPECT_FALSE(texture.GetGenerateMips());
}

TEST_F(RenderTextureTest, AfterLoadMakesTheParametersConsistent)
{
    RenderTexture& npot = NewRenderTexture(100, 100);
    npot.SetWrapMode(kTexWrapRepeat);
    npot.AfterLoad(AfterLoadMode::Default);
    EXPECT_EQ(npot.GetWrapMode(), kTexWrapClamp);

    RenderTexture& pot = NewRenderTexture(128, 128);
    pot.SetWrapMode(kTexWrapRepeat);
    pot.AfterLoad(AfterLoadMode::Default);
    EXPECT_EQ(pot.GetWrapMode(), kTexWrapRepeat);

    RenderTexture& degenerate = NewRenderTexture(0, -5);
    EXPECT_EQ(degenerate.GetWidth(), 1);
    EXPECT_EQ(degenerate.GetHeight(), 1);

    RenderTexture& cube = NewRenderTexture(64, 32);
    cube.SetDimension(4);
    cube.AfterLoad(AfterLoadMode::Default);
    EXPECT_EQ(cube.GetHeight(), 64);

    RenderTexture& depth = NewRenderTexture(64, 64);
    depth.SetMipMap(true);
    depth.SetColorFormat(kRTFormatDepth);
    depth.AfterLoad(AfterLoadMode::Default);
    EXPECT_FALSE(depth.GetMipMap());
}

TEST_F(RenderTextureTest, SetActiveCreatesTheTextureSetsItsViewportAndFlipsOnNonGLDevices)
{
    RenderTexture& texture = NewRenderTexture(128, 64);
    device->SetUsesOpenGLClipConventions(false);
    ASSERT_TRUE(RenderTexture::SetActive(&texture));
    EXPECT_TRUE(texture.IsCreated());
    EXPECT_EQ(RenderTexture::GetActive(), &texture);
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), texture.GetColorSurface());
    EXPECT_EQ(device->GetActiveRenderDepthSurface(), texture.GetDepthSurface());
    ASSERT_FALSE(device->viewports.empty());
    EXPECT_EQ(device->viewports.back(), (RectInt{0, 0, 128, 64}));
    EXPECT_TRUE(device->GetInvertProjectionMatrix());

    // The back buffer: the camera system's viewport, no flip.
    SetRenderTextureCameraAccess(nullptr, [](RectInt& rect) {
        rect = RectInt{10, 20, 300, 200};
        return true;
    });
    ASSERT_TRUE(RenderTexture::SetActive(nullptr));
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), device->GetBackBufferColorSurface());
    EXPECT_EQ(device->viewports.back(), (RectInt{10, 20, 300, 200}));
    EXPECT_FALSE(device->GetInvertProjectionMatrix());

    // Keeping the viewport sets none; a texture that does not flip is not flipped.
    texture.SetFlipOnNonGL(false);
    const size_t viewports = device->viewports.size();
    ASSERT_TRUE(RenderTexture::SetActive(&texture, 0, -1, kRTActiveKeepViewport));
    EXPECT_EQ(device->viewports.size(), viewports);
    EXPECT_FALSE(device->GetInvertProjectionMatrix());
    device->SetInvertProjectionMatrix(false);
    device->SetUsesOpenGLClipConventions(true);
}

TEST_F(RenderTextureTest, TheViewportOfAMipLevelIsThatLevelsSize)
{
    RenderTexture& texture = NewRenderTexture(128, 64);
    texture.SetMipMap(true);
    ASSERT_TRUE(RenderTexture::SetActive(&texture, 2));
    EXPECT_EQ(device->GetActiveRenderSurfaceSetup().mipLevel, 2);
    EXPECT_EQ(device->viewports.back(), (RectInt{0, 0, 32, 16}));
    // Past the last level: the last level.
    ASSERT_TRUE(RenderTexture::SetActive(&texture, 40));
    EXPECT_EQ(device->GetActiveRenderSurfaceSetup().mipLevel, texture.GetMipMapCount() - 1);
    ASSERT_TRUE(RenderTexture::SetActive(&texture, -3));
    EXPECT_EQ(device->GetActiveRenderSurfaceSetup().mipLevel, 0);
}

TEST_F(RenderTextureTest, LoadFlagsBecomeSetupFlagsAndDontCareLoads)
{
    RenderTexture& texture = NewRenderTexture(64, 64);
    ASSERT_TRUE(RenderTexture::SetActive(&texture, 0, 3,
                                         kRTActiveDontLoadColor | kRTActiveDontLoadDepth | kRTActiveSetupFlag08));
    const GfxRenderTargetSetup& setup = device->GetActiveRenderSurfaceSetup();
    EXPECT_EQ(setup.flags, 0x01u | 0x02u | 0x08u);
    EXPECT_EQ(setup.cubemapFace, 3);
}

TEST_F(RenderTextureTest, AVolumeTextureCannotBecomeActive)
{
    RenderTexture& texture = NewRenderTexture(32, 32);
    texture.SetDimension(3);
    texture.SetVolumeDepth(4);
    EXPECT_FALSE(RenderTexture::SetActive(&texture));
    EXPECT_TRUE(texture.IsCreated());
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
}

TEST_F(RenderTextureTest, LeavingAMultisampledTargetResolvesIt)
{
    RenderTexture& texture = NewRenderTexture(64, 64);
    texture.SetAntiAliasing(2);
    ASSERT_TRUE(RenderTexture::SetActive(&texture));
    EXPECT_TRUE(device->resolved.empty());
    ASSERT_TRUE(RenderTexture::SetActive(nullptr));
    ASSERT_EQ(device->resolved.size(), 1u);
    EXPECT_EQ(device->resolved[0].first, texture.GetColorSurface());
    EXPECT_EQ(device->resolved[0].second, texture.GetResolveSurface());
}

TEST_F(RenderTextureTest, ReleasingTheActiveTextureReportsItAndLeavesNoActiveTexture)
{
    RenderTexture& texture = NewRenderTexture(64, 64);
    ASSERT_TRUE(RenderTexture::SetActive(&texture));
    LogCapture log;
    texture.Release();
    EXPECT_EQ(Count(log, "Releasing render texture that is set to be RenderTexture.active!"), 1u);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_FALSE(texture.IsCreated());
}

TEST_F(RenderTextureTest, ReleaseAllReturnsToTheBackBufferAndReleasesEveryTexture)
{
    RenderTexture& a = NewRenderTexture(64, 64);
    RenderTexture& b = NewRenderTexture(32, 32);
    ASSERT_TRUE(a.Create());
    ASSERT_TRUE(RenderTexture::SetActive(&b));
    LogCapture log;
    RenderTexture::ReleaseAll();
    EXPECT_FALSE(a.IsCreated());
    EXPECT_FALSE(b.IsCreated());
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_TRUE(log.messages.empty()) << log.console;
    // A destroyed texture left the list.
    DestroyRenderTexture(a);
    ASSERT_TRUE(b.Create());
    RenderTexture::ReleaseAll();
    EXPECT_FALSE(b.IsCreated());
}

TEST_F(RenderTextureTest, ADeviceLossNoticeReleasesEveryRenderTextureOnlyWithItsFlag)
{
    RenderTexture& a = NewRenderTexture(64, 64);
    RenderTexture& b = NewRenderTexture(32, 32);
    ASSERT_TRUE(a.Create());
    ASSERT_TRUE(RenderTexture::SetActive(&b));
    ReloadGraphicsResources(kReloadShaders | kReloadTextures);
    EXPECT_TRUE(a.IsCreated());
    EXPECT_EQ(RenderTexture::GetActive(), &b);
    const size_t surfaces = device->created.size();
    ReloadGraphicsResources(kReloadAllGraphicsResources);
    EXPECT_FALSE(a.IsCreated());
    EXPECT_FALSE(b.IsCreated());
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_EQ(device->destroyed.size(), surfaces);
}

TEST_F(RenderTextureTest, GrabPixelsClipsTheRectangleToTheTexture)
{
    RenderTexture& texture = NewRenderTexture(64, 32);
    texture.GrabPixels(-10, 4, 100, 100);
    EXPECT_TRUE(texture.IsCreated());
    ASSERT_EQ(device->grabs.size(), 1u);
    EXPECT_EQ(device->grabs[0], (RectInt{0, 4, 64, 32}));
    texture.GrabPixels(-100, 0, 50, 10);
    EXPECT_EQ(device->grabs.size(), 1u);
}

TEST_F(RenderTextureTest, DiscardContentsAsksForTheSurfacesNamed)
{
    RenderTexture& texture = NewRenderTexture(64, 64);
    texture.DiscardContents();
    EXPECT_TRUE(device->discarded.empty());
    ASSERT_TRUE(texture.Create());
    texture.DiscardContents(true, false);
    ASSERT_EQ(device->discarded.size(), 1u);
    EXPECT_EQ(device->discarded[0], texture.GetColorSurface());
    texture.DiscardContents(false, true);
    EXPECT_EQ(device->discarded.back(), texture.GetDepthSurface());
    RenderTexture::DiscardContents(nullptr, true, true);
    ASSERT_EQ(device->discarded.size(), 4u);
    EXPECT_EQ(device->discarded[2], device->GetBackBufferColorSurface());
    EXPECT_EQ(device->discarded[3], device->GetBackBufferDepthSurface());
}

TEST_F(RenderTextureTest, AColourSurfaceTheDeviceRefusesFailsTheCreation)
{
    device->refuseColor = true;
    RenderTexture& texture = NewRenderTexture(64, 64);
    LogCapture log;
    EXPECT_FALSE(texture.Create());
    EXPECT_EQ(Count(log, "RenderTexture.Create failed"), 1u) << log.console;
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_EQ(device->GetFrameStats().GetRenderTextureBytes(), 0u);
}

TEST_F(RenderTextureTest, WithoutRenderTextureSupportNothingIsCreated)
{
    GetGraphicsCaps().hasRenderToTexture = false;
    RenderTexture& texture = NewRenderTexture(64, 64);
    EXPECT_FALSE(RenderTexture::IsEnabled());
    EXPECT_FALSE(texture.Create());
    EXPECT_TRUE(device->created.empty());
}

TEST_F(RenderTextureTest, TheVerticalTexelSizeFollowsTheFlipOnNonGLDevices)
{
    RenderTexture& texture = NewRenderTexture(64, 64);
    texture.CorrectVerticalTexelSize(false);
    EXPECT_GT(texture.GetTexelSizeY(), 0.0f);
    device->SetUsesOpenGLClipConventions(false);
    texture.CorrectVerticalTexelSize(false);
    EXPECT_FLOAT_EQ(texture.GetTexelSizeY(), -1.0f / 64.0f);
    texture.CorrectVerticalTexelSize(true);
    EXPECT_FLOAT_EQ(texture.GetTexelSizeY(), 1.0f / 64.0f);
    device->SetUsesOpenGLClipConventions(true);
}
