#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "../ShellInputTestSupport.h"
#include "Platform/Host/InfoDictionary.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Player/DeferredPlatformEvents.h"
#include "Runtime/iOS/DeviceInfo.h"
#include "Runtime/iOS/DeviceServices.h"
#include "Runtime/iOS/DisplayList.h"
#include "Runtime/iOS/ScriptBindings/OpenableURL.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Display.h"
#include "ScriptAPI/Resolution.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/SystemInfo.h"
#include "tests/Classes/ShellDisplayFixture.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/TestSupport/LogCapture.h"

namespace api = OrvexEngine;

namespace
{
// The capability record as a device filled it, put back afterwards.
class SystemInfoApiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = GetGraphicsCaps();
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = true;
        caps.maxRenderTargets = 4;
        caps.maxTextureUnits = 16;
        caps.shaderCaps = 40;
        for (uint8_t& format : caps.supportsRenderTextureFormat)
            format = 0;
        caps.supportsRenderTextureFormat[0] = 1;
        caps.supportsRenderTextureFormat[21] = 1;
    }
    void TearDown() override { GetGraphicsCaps() = m_Saved; }

private:
    GraphicsCaps m_Saved;
};

std::string ArgumentErrorOfFormat(int32_t format)
{
    try
    {
        api::SystemInfo::SupportsRenderTextureFormat(format);
    }
    catch (const ArgumentException& error)
    {
        return std::string(error.get_Message().View());
    }
    return "no ArgumentException";
}

class ScreenApiTest : public shelltest::ShellInputTest
{
};

// The shell's main display with a screen manager, and the API's display list put back.
class DisplayRenderingApiTest : public ShellDisplayFixture
{
protected:
    void SetUp() override
    {
        ShellDisplayFixture::SetUp();
        CreateScreenManager();
        m_SavedDisplays = api::Display::displays;
        m_SavedMain = api::Display::_mainDisplay;
        api::Display::displays = nullptr;
        api::Display::_mainDisplay = nullptr;
    }
    void TearDown() override
    {
        api::Display::displays = m_SavedDisplays;
        api::Display::_mainDisplay = m_SavedMain;
        DestroyScreenManager();
        ShellDisplayFixture::TearDown();
    }

private:
    ScriptArray<Ref<api::Display>> m_SavedDisplays;
    Ref<api::Display> m_SavedMain;
};

// The script host over the shell's display, so that the engine finds the API's classes by name.
class ScriptHostOverTheDisplay : public scripttest::ScriptHostTest
{
public:
    void TestBody() override {}
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
};
} // namespace

TEST_F(SystemInfoApiTest, GraphicsAnswersComeFromTheCapabilities)
{
    EXPECT_EQ(40, api::SystemInfo::get_graphicsShaderLevel());
    EXPECT_TRUE(api::SystemInfo::get_supportsRenderTextures());
    EXPECT_TRUE(api::SystemInfo::get_supportsImageEffects());
    EXPECT_FALSE(api::SystemInfo::get_supportsComputeShaders());
    EXPECT_EQ(4, api::SystemInfo::get_supportedRenderTargetCount());
    EXPECT_TRUE(api::SystemInfo::SupportsRenderTextureFormat(0));
    EXPECT_FALSE(api::SystemInfo::SupportsRenderTextureFormat(2));
    EXPECT_TRUE(api::SystemInfo::SupportsRenderTextureFormat(21));
    for (int32_t format : {22, -1, 1000})
    {
        SCOPED_TRACE(format);
        EXPECT_EQ("Failed SupportsRenderTextureFormat; format is not a valid RenderTextureFormat",
                  ArgumentErrorOfFormat(format));
    }
}

TEST_F(SystemInfoApiTest, WithoutRenderTexturesNothingRendersToATexture)
{
    GetGraphicsCaps().hasRenderToTexture = false;
    EXPECT_FALSE(api::SystemInfo::get_supportsRenderTextures());
    EXPECT_FALSE(api::SystemInfo::get_supportsImageEffects());
    EXPECT_EQ(0, api::SystemInfo::get_supportedRenderTargetCount());
    for (int32_t format = 0; format < 22; ++format)
        EXPECT_FALSE(api::SystemInfo::SupportsRenderTextureFormat(format)) << format;
    EXPECT_EQ("Failed SupportsRenderTextureFormat; format is not a valid RenderTextureFormat", ArgumentErrorOfFormat(22));
}

TEST_F(SystemInfoApiTest, DeviceStrings)
{
    const std::string system(api::SystemInfo::get_operatingSystem().View());
    EXPECT_EQ(std::string(GetSystemName()) + " " + GetSystemVersion(), system);
    EXPECT_EQ(GetDeviceModel(), std::string(api::SystemInfo::get_deviceModel().View()));
    EXPECT_EQ(GetDeviceUniqueIdentifier(), std::string(api::SystemInfo::get_deviceUniqueIdentifier().View()));
}

TEST_F(ScreenApiTest, ScreenSizeAndSleepComeFromTheScreenManager)
{
    EXPECT_EQ(640, api::Screen::get_width());
    EXPECT_EQ(960, api::Screen::get_height());
    EXPECT_EQ(GetScreenManager().GetDPI(), api::Screen::get_dpi());
    api::Screen::set_sleepTimeout(-1);
    EXPECT_EQ(-1, GetScreenManager().GetSleepTimeout());
    for (int32_t other : {-2, 0, 30})
    {
        api::Screen::set_sleepTimeout(-1);
        api::Screen::set_sleepTimeout(other);
        EXPECT_NE(-1, GetScreenManager().GetSleepTimeout()) << other;
    }
}

TEST(DisplayApi, TheDisplayListStartsWithTheDefaultDisplayAndFollowsTheEngine)
{
    const ScriptArray<Ref<api::Display>> savedDisplays = api::Display::displays;
    const Ref<api::Display> savedMain = api::Display::_mainDisplay;
    api::Display::displays = nullptr;
    api::Display::_mainDisplay = nullptr;

    Ref<api::Display> main = api::Display::get_main();
    ASSERT_TRUE(main);
    EXPECT_EQ(0, main->nativeDisplay);
    ASSERT_EQ(1, api::Display::get_displays().Length());
    // System and rendering sizes are one surface's.
    EXPECT_EQ(main->get_systemWidth(), main->get_renderingWidth());
    EXPECT_EQ(main->get_systemHeight(), main->get_renderingHeight());

    // An event another test raised and left pending is not this one's.
    DeliverPlatformEvents();
    int updates = 0;
    const api::Display::DisplaysUpdatedDelegate::Handler counter =
        api::Display::DisplaysUpdatedDelegate::OfCallable([&updates] { ++updates; });
    api::Display::add_onDisplaysUpdated(counter);
    ScriptArray<intptr_t> handles = ScriptArray<intptr_t>::New(2);
    handles.Set(0, 0);
    // A handle that names no screen: nothing is read through it.
    handles.Set(1, 0x1234);
    api::Display::RecreateDisplayList(handles);
    api::Display::FireDisplaysUpdated();
    EXPECT_EQ(1, updates);
    ASSERT_EQ(2, api::Display::get_displays().Length());
    Ref<api::Display> second = api::Display::get_displays().Get(1);
    EXPECT_EQ(0x1234, second->nativeDisplay);
    EXPECT_EQ(0, second->get_systemWidth());
    EXPECT_EQ(0, second->get_colorBuffer().m_BufferPtr);
    EXPECT_EQ(0, second->get_colorBuffer().m_RenderTextureInstanceID);
    const api::Vector3 relative = api::Display::RelativeMouseAt(api::Vector3(10.7f, 3.2f, 0.0f));
    EXPECT_EQ(0.0f, relative.x);
    EXPECT_EQ(0.0f, relative.z);

    EXPECT_THROW(api::Display::RecreateDisplayList(ScriptArray<intptr_t>::New(0)), IndexOutOfRangeException);

    api::Display::remove_onDisplaysUpdated(counter);
    api::Display::FireDisplaysUpdated();
    EXPECT_EQ(1, updates);
    api::Display::displays = savedDisplays;
    api::Display::_mainDisplay = savedMain;
}

TEST_F(DisplayRenderingApiTest, TheMainDisplaysRenderingResolutionIsRequestedFromTheScreen)
{
    Ref<api::Display> main = api::Display::get_main();
    ASSERT_TRUE(main);
    EXPECT_EQ(64, main->get_systemWidth());
    main->SetRenderingResolution(40, 30);
    EXPECT_EQ(40, GetScreenManager().GetRequestedWidth());
    EXPECT_EQ(30, GetScreenManager().GetRequestedHeight());
}

TEST_F(DisplayRenderingApiTest, ADisplayListChangeReachesTheDisplaysAndTheirEventOnceAtTheNextDelivery)
{
    // An event another test raised and left pending is not this one's.
    DeliverPlatformEvents();
    int updates = 0;
    const api::Display::DisplaysUpdatedDelegate::Handler counter =
        api::Display::DisplaysUpdatedDelegate::OfCallable([&updates] { ++updates; });
    api::Display::add_onDisplaysUpdated(counter);
    ScriptHostOverTheDisplay host;
    host.Start();
    UpdateDisplayListInEngine();
    UpdateDisplayListInEngine();
    ASSERT_EQ(1, api::Display::get_displays().Length());
    Ref<api::Display> main = api::Display::get_main();
    ASSERT_TRUE(main);
    EXPECT_EQ(reinterpret_cast<intptr_t>(GetMainHostScreen()), main->nativeDisplay);
    EXPECT_EQ(64, main->get_systemWidth());
    EXPECT_EQ(48, main->get_systemHeight());
    EXPECT_EQ(0, updates) << "delivered before the frame's event step";
    DeliverPlatformEvents();
    EXPECT_EQ(1, updates);
    DeliverPlatformEvents();
    EXPECT_EQ(1, updates);
    api::Display::remove_onDisplaysUpdated(counter);
    host.Stop();
}

TEST(ResolutionApi, PrintsWidthHeightAndRefreshRate)
{
    api::Resolution resolution;
    resolution.set_width(1024);
    resolution.set_height(768);
    resolution.set_refreshRate(60);
    EXPECT_EQ("1024 x 768 @ 60Hz", resolution.ToString().View());
    api::WebCamDevice camera;
    camera.m_Flags = 3;
    EXPECT_TRUE(camera.get_isFrontFacing());
    camera.m_Flags = 2;
    EXPECT_FALSE(camera.get_isFrontFacing());
}

TEST(ApplicationOpenURL, OnlyWebAndOwnSchemesAreOpened)
{
    InfoDictionary& info = GetMainBundleInfo();
    std::vector<std::string> savedSchemes;
    const bool hadSchemes = info.GetStringList(kOwnURLSchemesKey, savedSchemes);
    info.SetStringList(kOwnURLSchemesKey, {"orvexfootball"});
    ClearOpenedURLs();
    LogCapture log;
    const char* const urls[] = {"https://example.org/a?b=1", "HTTP://example.org", "orvexfootball://match/3",
                                "file:///etc/passwd", "tel:123", "javascript:alert(1)", "", "no scheme"};
    for (const char* url : urls)
        api::Application::OpenURL(ScriptString(url));
    EXPECT_EQ((std::vector<std::string>{"https://example.org/a?b=1", "HTTP://example.org", "orvexfootball://match/3"}),
              GetOpenedURLs());
    EXPECT_EQ(5u, log.messages.size());
    ClearOpenedURLs();
    if (hadSchemes)
        info.SetStringList(kOwnURLSchemesKey, savedSchemes);
    else
        info.Remove(kOwnURLSchemesKey);
}

TEST(OpenableURL, SchemesCompareWithoutCaseAndNeedTheirSyntax)
{
    const struct
    {
        const char* url;
        bool openable;
    } cases[] = {{"http://a", true}, {"HtTpS://a", true}, {"own:x", true}, {"OWN:x", true},
                 {"ftp://a", false}, {":http", false}, {"1http://a", false}, {"ht tp://a", false}, {"own", false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.openable, IsOpenableURL(c.url, {"own"})) << c.url;
}
