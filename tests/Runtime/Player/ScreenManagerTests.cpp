#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "SettingsTestSupport.h"
#include "FieldMapTransfer.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Player/HeadlessScreenHost.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/ScreenManagerIPhone.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace ScreenManagerTestsFile
{
using namespace playertest;

namespace
{
class RecordingScreenHost : public HeadlessScreenHost
{
public:
    RecordingScreenHost() : HeadlessScreenHost(640, 1136, 326.0f) {}
    void CheckOrientationRequest() override { ++orientationChecks; }
    int orientationChecks = 0;
};

// Records which operations the resolution request reached.
class RecordingScreenManager : public ScreenManager
{
public:
    bool ChangeResolutionNow(int width, int height, bool fullScreen, int refreshRate) override
    {
        changes.push_back(std::to_string(width) + "x" + std::to_string(height) + (fullScreen ? " full " : " window ") +
                          std::to_string(refreshRate));
        return true;
    }
    ScreenResolution PlatformCurrentResolution() const override
    {
        ++platformQueries;
        return ScreenResolution{GetWidth(), GetHeight(), 75};
    }
    void ApplyCursorShown(bool shown) override { cursorShownCalls.push_back(shown); }
    void SetCursorLocked(bool locked) override { lockCalls.push_back(locked); }
    void SetFullScreenFlag(bool value) { m_IsFullScreen = value; }

    std::vector<std::string> changes;
    mutable int platformQueries = 0;
    std::vector<bool> cursorShownCalls;
    std::vector<bool> lockCalls;
};

class ScreenManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetIPhoneScreenState() = IPhoneScreenState();
        SetScreenHost(&host);
        CreateScreenManager();
    }
    void TearDown() override
    {
        DestroyScreenManager();
        SetScreenHost(nullptr);
        GetIPhoneScreenState() = IPhoneScreenState();
    }

    RecordingScreenHost host;
};

TEST_F(ScreenManagerTest, BaseDefaults)
{
    RecordingScreenManager manager;
    EXPECT_EQ(-1, manager.GetRequestedWidth());
    EXPECT_EQ(-1, manager.GetRequestedHeight());
    EXPECT_EQ(-1, manager.GetRequestedFullScreen());
    EXPECT_EQ(-1, manager.GetRequestedRefreshRate());
    EXPECT_TRUE(manager.IsCursorLockAllowed());
    EXPECT_FALSE(manager.CursorInWindow());
    EXPECT_FALSE(manager.IsFullScreen());
    EXPECT_EQ(0, manager.GetWidth());
    EXPECT_EQ(0, manager.GetHeight());
    EXPECT_EQ(0u, manager.GetEnabledOrientations());
    EXPECT_EQ(kPortrait, manager.GetScreenOrientation());
    EXPECT_EQ(0, manager.GetRequestedOrientation());
    EXPECT_TRUE(manager.CursorShown());
    EXPECT_FALSE(manager.CursorLocked());
    EXPECT_EQ(-1, manager.GetSleepTimeout());
    EXPECT_EQ(0.0f, manager.GetDPI());
    EXPECT_FALSE(manager.StereoOutput());
    EXPECT_TRUE(manager.ListResolutions().empty());
    ScreenManager plain;
    EXPECT_FALSE(plain.ChangeResolutionNow(10, 10, true, 60));
    plain.SetScreenSize(99.4f, 100.5f);
    const ScreenResolution current = plain.CurrentResolution();
    EXPECT_EQ(99, current.width);
    EXPECT_EQ(101, current.height);
    EXPECT_EQ(0, current.refreshRate);
    plain.SetScreenOrientation(kLandscapeRight);
    EXPECT_EQ(kLandscapeRight, plain.GetScreenOrientation());
}

TEST_F(ScreenManagerTest, ScreenSizeRoundsToPixels)
{
    struct Case
    {
        float width;
        float height;
        int expectedWidth;
        int expectedHeight;
    };
    const std::vector<Case> cases = {
        {1024.0f, 768.0f, 1024, 768}, {0.49f, 0.5f, 0, 1}, {1.5f, 2.49f, 2, 2}, {-3.0f, -0.2f, 0, 0},
    };
    for (const Case& c : cases)
    {
        ScreenManager manager;
        manager.SetScreenSize(c.width, c.height);
        EXPECT_EQ(c.expectedWidth, manager.GetWidth()) << c.width;
        EXPECT_EQ(c.expectedHeight, manager.GetHeight()) << c.height;
    }
}

TEST_F(ScreenManagerTest, ResolutionRequestsCompleteMissingFields)
{
    struct Case
    {
        int width;
        int height;
        int fullScreen;
        int refreshRate;
        bool currentlyFullScreen;
        const char* change;
        int platformQueries;
    };
    const std::vector<Case> cases = {
        {-1, -1, -1, -1, false, nullptr, 0},
        {800, -1, -1, -1, false, "800x600 window 75", 1},
        {800, -1, -1, -1, true, "800x600 full 75", 1},
        {-1, 480, 1, 30, false, "1024x480 full 30", 0},
        {-1, -1, 0, -1, true, "1024x600 window 75", 1},
        {-1, -1, 2, 50, false, "1024x600 window 50", 0},
        {640, 320, 1, 120, false, "640x320 full 120", 0},
    };
    for (const Case& c : cases)
    {
        RecordingScreenManager manager;
        manager.SetScreenSize(1024.0f, 600.0f);
        manager.SetFullScreenFlag(c.currentlyFullScreen);
        manager.QueueResolutionRequest(c.width, c.height, c.fullScreen, c.refreshRate);
        const bool applied = manager.ApplyResolutionRequest();
        EXPECT_EQ(c.change != nullptr, applied);
        if (c.change != nullptr)
        {
            ASSERT_EQ(1u, manager.changes.size());
            EXPECT_EQ(c.change, manager.changes[0]);
        }
        else
            EXPECT_TRUE(manager.changes.empty());
        EXPECT_EQ(c.platformQueries, manager.platformQueries) << (c.change ? c.change : "none");
        EXPECT_EQ(-1, manager.GetRequestedWidth());
        EXPECT_EQ(-1, manager.GetRequestedHeight());
        EXPECT_EQ(-1, manager.GetRequestedFullScreen());
        EXPECT_EQ(-1, manager.GetRequestedRefreshRate());
        // A request is applied once.
        EXPECT_FALSE(manager.ApplyResolutionRequest());
    }
}

TEST_F(ScreenManagerTest, CursorFlags)
{
    RecordingScreenManager manager;
    manager.SetCursorInWindow(true);
    EXPECT_TRUE(manager.CursorInWindow());
    manager.SetCursorInWindow(false);
    EXPECT_FALSE(manager.CursorInWindow());
    EXPECT_EQ((std::vector<bool>{true, true}), manager.cursorShownCalls);
    manager.SetCursorLockAllowed(true);
    EXPECT_TRUE(manager.lockCalls.empty());
    manager.SetCursorLockAllowed(false);
    EXPECT_FALSE(manager.IsCursorLockAllowed());
    EXPECT_EQ((std::vector<bool>{false}), manager.lockCalls);
}

TEST_F(ScreenManagerTest, OrientationsFromPlayerSettings)
{
    PlayerSettings* settings = ProduceManager<PlayerSettings>();
    ASSERT_NE(nullptr, settings);
    struct Case
    {
        const char* portrait;
        const char* upsideDown;
        const char* landscapeRight;
        const char* landscapeLeft;
        uint32_t mask;
    };
    const std::vector<Case> cases = {
        {"1", "1", "1", "1", 15u}, {"0", "0", "1", "1", 12u}, {"1", "0", "0", "0", 1u},
        {"0", "1", "0", "0", 2u},  {"0", "0", "1", "0", 8u},  {"0", "0", "0", "1", 4u}, {"0", "0", "0", "0", 0u},
    };
    for (const Case& c : cases)
    {
        AssignFields(*settings, {{"allowedAutorotateToPortrait", c.portrait},
                                 {"allowedAutorotateToPortraitUpsideDown", c.upsideDown},
                                 {"allowedAutorotateToLandscapeRight", c.landscapeRight},
                                 {"allowedAutorotateToLandscapeLeft", c.landscapeLeft}});
        host.orientationChecks = 0;
        GetScreenManager().EnableOrientationsFromPlayerSettings(*settings);
        EXPECT_EQ(c.mask, GetScreenManager().GetEnabledOrientations());
        EXPECT_EQ(4, host.orientationChecks);
        for (int orientation = kPortrait; orientation <= kLandscapeRight; ++orientation)
            EXPECT_EQ((c.mask >> (orientation - 1)) & 1u, IsOrientationEnabled(orientation) ? 1u : 0u) << orientation;
    }
    EXPECT_FALSE(IsOrientationEnabled(kScreenOrientationUnknown));
    EXPECT_FALSE(IsOrientationEnabled(-3));
    EXPECT_FALSE(IsOrientationEnabled(99));
    DestroySingleObject(settings);
}

TEST_F(ScreenManagerTest, DefaultOrientationRequests)
{
    struct Case
    {
        int setting;
        int requested;
    };
    const std::vector<Case> cases = {{0, kPortrait}, {1, kPortraitUpsideDown}, {2, kLandscapeRight},
                                     {3, kLandscapeLeft}, {4, 0}, {-1, 0}, {7, 0}};
    for (const Case& c : cases)
    {
        DestroyScreenManager();
        GetIPhoneScreenState() = IPhoneScreenState();
        CreateScreenManager();
        GetScreenManager().RequestDefaultOrientation(c.setting);
        EXPECT_EQ(c.requested, GetScreenManager().GetRequestedOrientation()) << c.setting;
        EXPECT_EQ(c.requested, GetIPhoneScreenState().requestedOrientation) << c.setting;
    }
}

TEST_F(ScreenManagerTest, AutorotationLimitedToLandscapeAtStartUp)
{
    PlayerSettings* settings = ProduceManager<PlayerSettings>();
    AssignFields(*settings, {{"defaultScreenOrientation", "4"},
                             {"allowedAutorotateToPortrait", "0"},
                             {"allowedAutorotateToPortraitUpsideDown", "0"}});
    ScreenManager& screen = GetScreenManager();
    screen.EnableOrientationsFromPlayerSettings(*settings);
    if (settings->GetDefaultScreenOrientation() == 4)
        screen.SetRequestedOrientation(kAutoRotation);
    else
        screen.RequestDefaultOrientation(settings->GetDefaultScreenOrientation());
    EXPECT_TRUE(IsAutoRotating());
    EXPECT_EQ(uint32_t(kAutorotateToLandscapeLeft | kAutorotateToLandscapeRight), screen.GetEnabledOrientations());
    EXPECT_FALSE(IsOrientationEnabled(kPortrait));
    EXPECT_TRUE(IsOrientationEnabled(kLandscapeLeft));
    DestroySingleObject(settings);
}

TEST_F(ScreenManagerTest, SurfaceUpdatesDeriveTheContentOrientation)
{
    struct Case
    {
        int width;
        int height;
        int content;
        int current;
    };
    const std::vector<Case> cases = {
        {1136, 640, kPortrait, kLandscapeLeft},
        {1136, 640, kPortraitUpsideDown, kLandscapeRight},
        {640, 1136, kPortrait, kPortrait},
        {640, 1136, kLandscapeLeft, kPortraitUpsideDown},
        {640, 1136, kLandscapeRight, kPortrait},
        {1136, 640, kLandscapeRight, kLandscapeRight},
        {640, 640, kPortrait, kPortrait},
        {640, 640, kLandscapeLeft, kLandscapeLeft},
    };
    for (const Case& c : cases)
    {
        GetIPhoneScreenState() = IPhoneScreenState();
        EXPECT_EQ(c.current, UpdateSurfaceSize(c.width, c.height, c.content)) << c.width << "x" << c.height;
        const IPhoneScreenState& state = GetIPhoneScreenState();
        EXPECT_EQ(c.current, state.currentOrientation);
        EXPECT_EQ(c.current, state.requestedOrientation);
        EXPECT_EQ(c.current, GetScreenManager().GetScreenOrientation());
        EXPECT_EQ(c.width, state.surfaceWidth);
        EXPECT_EQ(c.height, state.surfaceHeight);
        EXPECT_EQ(c.width, GetScreenManager().GetWidth());
        EXPECT_EQ(c.height, GetScreenManager().GetHeight());
    }
}

TEST_F(ScreenManagerTest, UnknownContentOrientationOnlyRecordsTheSurface)
{
    GetIPhoneScreenState().renderingWidth = 5;
    GetIPhoneScreenState().requestedOrientation = kPortrait;
    EXPECT_EQ(0, UpdateSurfaceSize(800, 600, kScreenOrientationUnknown));
    const IPhoneScreenState& state = GetIPhoneScreenState();
    EXPECT_EQ(0, state.currentOrientation);
    EXPECT_EQ(800, state.surfaceWidth);
    EXPECT_EQ(600, state.surfaceHeight);
    EXPECT_EQ(5, state.renderingWidth);
    EXPECT_EQ(kPortrait, state.requestedOrientation);
}

TEST_F(ScreenManagerTest, RequestedSizeFollowsTheAspectOfTheOrientation)
{
    struct Case
    {
        int requestedOrientation;
        int width;
        int height;
        int fixedWidth;
        int fixedHeight;
    };
    const std::vector<Case> cases = {
        {kLandscapeLeft, 640, 1136, 1136, 640},  {kLandscapeRight, 640, 1136, 1136, 640},
        {kLandscapeLeft, 1136, 640, 1136, 640},  {kPortrait, 1136, 640, 640, 1136},
        {kPortraitUpsideDown, 1136, 640, 640, 1136}, {kPortrait, 640, 1136, 640, 1136},
        {kLandscapeLeft, 640, -1, 640, -1},      {kLandscapeLeft, 0, 1136, 0, 1136},
        {kScreenOrientationUnknown, 640, 1136, 640, 1136},
    };
    for (const Case& c : cases)
    {
        GetIPhoneScreenState() = IPhoneScreenState();
        ScreenManager& screen = GetScreenManager();
        screen.SetRequestedOrientation(c.requestedOrientation);
        screen.QueueResolutionRequest(c.width, c.height, -1, -1);
        const IPhoneScreenState& state = GetIPhoneScreenState();
        EXPECT_EQ(c.fixedWidth, state.requestedWidth) << c.width << "x" << c.height << " in " << c.requestedOrientation;
        EXPECT_EQ(c.fixedHeight, state.requestedHeight) << c.width << "x" << c.height;
        // The base request keeps the values as given.
        EXPECT_EQ(c.width, screen.GetRequestedWidth());
        EXPECT_TRUE(screen.ApplyResolutionRequest());
    }

    // A later orientation request fixes an earlier size request.
    GetIPhoneScreenState() = IPhoneScreenState();
    GetScreenManager().SetRequestedOrientation(kPortrait);
    GetScreenManager().QueueResolutionRequest(640, 1136, -1, -1);
    GetScreenManager().SetRequestedOrientation(kLandscapeRight);
    EXPECT_EQ(1136, GetIPhoneScreenState().requestedWidth);
    EXPECT_EQ(640, GetIPhoneScreenState().requestedHeight);
}

TEST_F(ScreenManagerTest, RenderingSizeUsesTheRequestedSizeWhenSet)
{
    GetScreenManager().QueueResolutionRequest(480, 320, -1, -1);
    EXPECT_EQ(kLandscapeLeft, UpdateSurfaceSize(1136, 640, kLandscapeLeft));
    EXPECT_EQ(480, GetScreenManager().GetWidth());
    EXPECT_EQ(320, GetScreenManager().GetHeight());
    int width = 0;
    int height = 0;
    GetRequestedRenderingSize(width, height);
    EXPECT_EQ(480, width);
    EXPECT_EQ(320, height);

    // A surface turned to portrait swaps the request with it.
    EXPECT_EQ(kPortrait, UpdateSurfaceSize(640, 1136, kPortrait));
    EXPECT_EQ(320, GetScreenManager().GetWidth());
    EXPECT_EQ(480, GetScreenManager().GetHeight());

    SetRenderingSize(1000, 2000);
    const ScreenResolution resolution = GetScreenManager().CurrentResolution();
    EXPECT_EQ(1000, resolution.width);
    EXPECT_EQ(2000, resolution.height);
    EXPECT_EQ(60, resolution.refreshRate);
    GetRequestedRenderingSize(width, height);
    EXPECT_EQ(320, width);
    EXPECT_EQ(480, height);

    GetIPhoneScreenState().requestedWidth = -1;
    GetIPhoneScreenState().requestedHeight = 0;
    GetRequestedRenderingSize(width, height);
    EXPECT_EQ(1000, width);
    EXPECT_EQ(2000, height);
}

// The window rect that screen cameras divide follows the rendering size.
TEST_F(ScreenManagerTest, RenderingSizeIsTheCameraWindowRect)
{
    const bool ownsManager = GetCameraManagerPtr() == nullptr;
    if (ownsManager)
        CreateCameraManager();
    const Rectf saved = GetCameraManager().GetWindowRect();
    SetRenderingSize(300, 200);
    const Rectf window = GetCameraManager().GetWindowRect();
    EXPECT_EQ(0.0f, window.x);
    EXPECT_EQ(0.0f, window.y);
    EXPECT_EQ(300.0f, window.width);
    EXPECT_EQ(200.0f, window.height);
    GetCameraManager().SetWindowRect(saved);
    if (ownsManager)
        DestroyCameraManager();
}

TEST_F(ScreenManagerTest, OnlyWidthRequestedFillsTheRestOnIOS)
{
    UpdateSurfaceSize(1136, 640, kLandscapeLeft);
    ScreenManager& screen = GetScreenManager();
    screen.QueueResolutionRequest(800, -1, -1, -1);
    EXPECT_TRUE(screen.ApplyResolutionRequest());
    EXPECT_EQ(-1, screen.GetRequestedWidth());
    EXPECT_EQ(-1, screen.GetRequestedRefreshRate());
    EXPECT_TRUE(screen.ChangeResolutionNow(1, 1, false, 1));
    EXPECT_FALSE(screen.ApplyResolutionRequest());
}

TEST_F(ScreenManagerTest, AutomaticRotationStaysRequestedAcrossSurfaceUpdates)
{
    GetScreenManager().SetRequestedOrientation(kAutoRotation);
    EXPECT_TRUE(IsAutoRotating());
    EXPECT_EQ(kLandscapeLeft, UpdateSurfaceSize(1136, 640, kPortrait));
    EXPECT_EQ(kAutoRotation, GetIPhoneScreenState().requestedOrientation);
    EXPECT_EQ(kLandscapeLeft, EffectiveScreenOrientation());
    EXPECT_EQ(kPortrait, UpdateSurfaceSize(640, 1136, kPortrait));
    EXPECT_EQ(kAutoRotation, GetIPhoneScreenState().requestedOrientation);
    EXPECT_EQ(kPortrait, EffectiveScreenOrientation());

    GetScreenManager().SetRequestedOrientation(kLandscapeRight);
    EXPECT_FALSE(IsAutoRotating());
    EXPECT_EQ(kLandscapeRight, EffectiveScreenOrientation());
}

TEST_F(ScreenManagerTest, SetScreenOrientationIsRefusedOnIOS)
{
    UpdateSurfaceSize(640, 1136, kPortrait);
    const std::string log = CaptureLog([] { GetScreenManager().SetScreenOrientation(kLandscapeLeft); });
    EXPECT_EQ("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n", log);
    EXPECT_EQ(kPortrait, GetScreenManager().GetScreenOrientation());
}

TEST_F(ScreenManagerTest, SleepTimeoutSwitchesTheIdleTimer)
{
    struct Case
    {
        int set;
        bool sleepAllowed;
        int read;
    };
    const std::vector<Case> cases = {{-1, false, -1}, {0, true, 15}, {30, true, 15}, {-1, false, -1}, {-2, true, 15}};
    for (const Case& c : cases)
    {
        GetScreenManager().SetSleepTimeout(c.set);
        EXPECT_EQ(c.sleepAllowed, host.IsScreenSleepAllowed()) << c.set;
        EXPECT_EQ(c.read, GetScreenManager().GetSleepTimeout()) << c.set;
    }
}

TEST_F(ScreenManagerTest, DPIComesFromTheHost)
{
    EXPECT_EQ(326.0f, GetScreenManager().GetDPI());
}

TEST_F(ScreenManagerTest, HeadlessHostGivesAFixedSurface)
{
    struct Case
    {
        int width;
        int height;
        int orientation;
        int renderedWidth;
        int renderedHeight;
    };
    const std::vector<Case> cases = {
        {1024, 768, kLandscapeLeft, 1024, 768},
        {640, 1136, kPortrait, 640, 1136},
        {500, 500, kLandscapeLeft, 500, 500},
        {0, -4, kLandscapeLeft, 1, 1},
    };
    for (const Case& c : cases)
    {
        GetIPhoneScreenState() = IPhoneScreenState();
        HeadlessScreenHost headless(c.width, c.height);
        SetScreenHost(&headless);
        EXPECT_EQ(c.orientation, UpdateSurfaceFromScreenHost()) << c.width << "x" << c.height;
        EXPECT_EQ(c.renderedWidth, GetScreenManager().GetWidth());
        EXPECT_EQ(c.renderedHeight, GetScreenManager().GetHeight());
        // The idle timer is remembered only.
        GetScreenManager().SetSleepTimeout(-1);
        EXPECT_EQ(-1, GetScreenManager().GetSleepTimeout());
        GetScreenManager().SetOrientationEnabled(kAutorotateToPortrait, true);
        SetScreenHost(&host);
    }
    SetScreenHost(nullptr);
    EXPECT_EQ(HeadlessScreenHost::kDefaultWidth, GetScreenHost().GetSurfaceWidth());
    EXPECT_EQ(HeadlessScreenHost::kDefaultHeight, GetScreenHost().GetSurfaceHeight());
    SetScreenHost(&host);
}

TEST_F(ScreenManagerTest, OneInstanceBetweenCreateAndDestroy)
{
    ScreenManager* first = GetScreenManagerPtr();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, &GetScreenManager());
    DestroyScreenManager();
    EXPECT_EQ(nullptr, GetScreenManagerPtr());
    CreateScreenManager();
    EXPECT_NE(nullptr, GetScreenManagerPtr());
}
} // namespace
} // namespace ScreenManagerTestsFile
