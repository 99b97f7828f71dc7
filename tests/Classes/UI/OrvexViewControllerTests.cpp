#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Classes/Orvex/SystemVersion.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/OrvexViewController.h"
#include "Classes/UI/OrvexViewHandling.h"
#include "Classes/UI/ShellWindow.h"
#include "Platform/Host/HostAnimations.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostStatusBar.h"
#include "Platform/Host/HostTransitionCoordinator.h"
#include "Platform/Host/InfoDictionary.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/iOS/PlatformServices.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/SplashScreen.h"
#include "Runtime/Player/ScreenManagerIPhone.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class RecordingViewHost : public OrvexViewHandlingHost
{
public:
    HostViewRef CreateRenderingView() override
    {
        calls.push_back("create view");
        HostRect frame;
        frame.width = 320.0f;
        frame.height = 480.0f;
        return std::make_shared<HostView>(frame);
    }
    void RenderingViewWillRotate(int to, int from) override
    {
        calls.push_back("will rotate " + std::to_string(to) + " from " + std::to_string(from));
    }
    void RenderingViewDidRotate() override { calls.push_back("did rotate"); }
    void RecreateRenderingSurface() override { calls.push_back("recreate surface"); }
    void LayoutRenderingView() override { calls.push_back("layout"); }
    void FinishRendering() override { calls.push_back("finish rendering"); }
    bool IsApplicationReady() const override { return ready; }
    void SetApplicationReady() override
    {
        ready = true;
        calls.push_back("ready");
    }
    void SetPresentSuppressed(bool suppressed) override
    {
        calls.push_back(suppressed ? "suppress present" : "allow present");
    }
    void RunFrameStep() override { calls.push_back("frame step"); }
    void Repaint() override { calls.push_back("repaint"); }

    std::vector<std::string> calls;
    bool ready = false;
};

class ViewControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetIPhoneScreenState() = IPhoneScreenState();
        CreateScreenManager();
        handling.reset(new OrvexViewHandling(host));
        SetOrvexViewHandling(handling.get());
        HostRect frame;
        frame.width = 320.0f;
        frame.height = 480.0f;
        window = std::make_shared<ShellWindow>(frame);
        handling->SetWindow(window);
        handling->SetOrvexView(handling->CreateOrvexView());
    }
    void TearDown() override
    {
        HideActivityIndicator();
        HideSplashScreen();
        ResetLaunchStoryboardName();
        handling.reset();
        SetOrvexViewHandling(nullptr);
        DestroyScreenManager();
        GetIPhoneScreenState() = IPhoneScreenState();
        GetMainBundleInfo().Clear();
        GetDefaultNotificationCenter().Clear();
        ResetViewControllerStatusBarCache();
        ResetShellSystemVersion();
        ResetHostAnimations();
        GetHostStatusBar() = HostStatusBar();
    }

    void Request(int orientation) { GetIPhoneScreenState().requestedOrientation = orientation; }
    void Enable(uint32_t bits)
    {
        for (uint32_t bit = 1; bit <= 8; bit <<= 1)
            GetScreenManager().SetOrientationEnabled(bit, (bits & bit) != 0);
    }

    RecordingViewHost host;
    std::unique_ptr<OrvexViewHandling> handling;
    std::shared_ptr<ShellWindow> window;
};
} // namespace

TEST_F(ViewControllerTest, StatusBarAnswersComeFromTheInformationDictionaryOnce)
{
    OrvexDefaultViewController controller;
    EXPECT_TRUE(controller.PrefersStatusBarHidden());
    EXPECT_EQ(0, controller.PreferredStatusBarStyle());
    // Read once per process: later changes are not seen.
    GetMainBundleInfo().SetBool("UIStatusBarHidden", false);
    GetMainBundleInfo().SetString("UIStatusBarStyle", "UIStatusBarStyleBlackOpaque");
    EXPECT_TRUE(controller.PrefersStatusBarHidden());
    EXPECT_EQ(0, controller.PreferredStatusBarStyle());

    const struct
    {
        const char* style;
        int expected;
    } styles[] = {{"UIStatusBarStyleBlackOpaque", 1}, {"UIStatusBarStyleBlackTranslucent", 1},
                  {"UIStatusBarStyleLightContent", 0}, {"", 0}};
    for (const auto& s : styles)
    {
        ResetViewControllerStatusBarCache();
        GetMainBundleInfo().SetString("UIStatusBarStyle", s.style);
        EXPECT_EQ(s.expected, controller.PreferredStatusBarStyle()) << s.style;
        EXPECT_FALSE(controller.PrefersStatusBarHidden());
    }
}

TEST_F(ViewControllerTest, SupportedOrientationMasks)
{
    Request(kAutoRotation);
    OrvexDefaultViewController autorotating;
    Enable(0);
    EXPECT_EQ(0, autorotating.SupportedInterfaceOrientations());
    // Engine landscape left is the platform's landscape right, bit 1 << 3.
    Enable(kAutorotateToLandscapeLeft);
    EXPECT_EQ(8, autorotating.SupportedInterfaceOrientations());
    Enable(kAutorotateToPortrait | kAutorotateToPortraitUpsideDown | kAutorotateToLandscapeLeft |
           kAutorotateToLandscapeRight);
    EXPECT_EQ(30, autorotating.SupportedInterfaceOrientations());

    EXPECT_EQ(2, OrvexPortraitOnlyViewController().SupportedInterfaceOrientations());
    EXPECT_EQ(4, OrvexPortraitUpsideDownOnlyViewController().SupportedInterfaceOrientations());
    EXPECT_EQ(16, OrvexLandscapeLeftOnlyViewController().SupportedInterfaceOrientations());
    EXPECT_EQ(8, OrvexLandscapeRightOnlyViewController().SupportedInterfaceOrientations());

    // Asked while the engine wants a fixed orientation: reported, still answered.
    Request(kPortrait);
    LogCapture log;
    EXPECT_EQ(30, autorotating.SupportedInterfaceOrientations());
    EXPECT_TRUE(log.Contains("Assertion failed: OrvexDefaultViewController should be used only if orvex is set to autorotate"));
}

TEST_F(ViewControllerTest, ControllersForOrientationsAreMadeOnceAndBadOnesRefused)
{
    OrvexViewControllerBase* portrait = handling->CreateRootViewControllerForOrientation(1);
    ASSERT_NE(nullptr, portrait);
    EXPECT_EQ(portrait, handling->CreateRootViewControllerForOrientation(1));
    EXPECT_EQ(8, handling->CreateRootViewControllerForOrientation(3)->SupportedInterfaceOrientations());
    EXPECT_EQ(16, handling->CreateRootViewControllerForOrientation(4)->SupportedInterfaceOrientations());
    LogCapture log;
    EXPECT_EQ(nullptr, handling->CreateRootViewControllerForOrientation(0));
    EXPECT_TRUE(log.Contains("Assertion failed: Bad UIInterfaceOrientation provided"));
    EXPECT_EQ(nullptr, handling->CreateOrvexViewControllerForOrientation(5));
    EXPECT_TRUE(log.Contains("Assertion failed: bad UIInterfaceOrientation provided"));
}

TEST_F(ViewControllerTest, OrientationRequestsAcrossFixedAndAutorotatingControllers)
{
    Request(kPortrait);
    handling->CreateUI();
    EXPECT_EQ(1, handling->GetCurrentOrientation());
    OrvexViewControllerBase* portrait = handling->GetRootController();
    host.calls.clear();

    // The same fixed orientation with a fixed root changes nothing.
    handling->CheckOrientationRequest();
    EXPECT_TRUE(host.calls.empty());

    // Another fixed orientation: the interface turns through the landscape controller.
    Request(kLandscapeRight);
    host.ready = true;
    handling->CheckOrientationRequest();
    EXPECT_EQ(4, handling->GetCurrentOrientation());
    EXPECT_EQ(16, handling->GetRootController()->SupportedInterfaceOrientations());
    EXPECT_EQ(handling->GetRootController(), window->GetRootViewController());
    EXPECT_EQ(nullptr, portrait->GetView());
    EXPECT_EQ(handling->GetOrvexView(), handling->GetRootController()->GetView());
    EXPECT_EQ(4, GetHostStatusBar().orientation);
    EXPECT_EQ(0, GetAnimationTransactionDepth());
    const std::vector<std::string> turn = {"finish rendering", "will rotate 4 from 1", "layout", "did rotate"};
    EXPECT_EQ(turn, host.calls);

    // Back to autorotation: the autorotating controller, and the platform follows the device at once.
    const int attempts = GetRotationAttemptCount();
    Request(kAutoRotation);
    host.calls.clear();
    handling->CheckOrientationRequest();
    OrvexViewControllerBase* autorotating = handling->GetRootController();
    // None enabled: the autorotating controller allows nothing.
    EXPECT_EQ(0, autorotating->SupportedInterfaceOrientations());
    EXPECT_EQ(attempts + 1, GetRotationAttemptCount());
    EXPECT_EQ(std::vector<std::string>{"layout"}, host.calls);
    handling->CheckOrientationRequest();
    EXPECT_EQ(attempts + 1, GetRotationAttemptCount());

    // The orientation already shown, asked for while the autorotating controller is root:
    // the fixed controller takes over and the orientation stays.
    GetIPhoneScreenState().requestedOrientation = kLandscapeRight;
    host.calls.clear();
    handling->CheckOrientationRequest();
    EXPECT_NE(autorotating, handling->GetRootController());
    EXPECT_EQ(16, handling->GetRootController()->SupportedInterfaceOrientations());
    EXPECT_EQ(4, handling->GetCurrentOrientation());
}

TEST_F(ViewControllerTest, ShowingTheGameRunsOneFrameWithoutPresentingThenRepaints)
{
    Request(kPortrait);
    GetMainBundleInfo().SetInt("Orvex_LoadingActivityIndicatorStyle", 2);
    handling->CreateUI();
    EXPECT_TRUE(window->IsKeyAndVisible());
    EXPECT_FALSE(AreViewAnimationsEnabled());
    host.calls.clear();
    const int pause = GetPlayerPause();
    SetPlayerPauseDirect(kPlayerRunning);
    handling->ShowGameUI();
    // Paused with rendering stopped, no frame runs.
    SetPlayerPauseDirect(kPlayerPausedRenderingStopped);
    host.calls.clear();
    handling->ShowGameUI();
    EXPECT_EQ((std::vector<std::string>{"recreate surface", "ready", "suppress present", "allow present", "repaint"}),
              host.calls);
    SetPlayerPauseDirect(kPlayerRunning);
    host.calls.clear();
    handling->ShowGameUI();
    SetPlayerPauseDirect(pause);
    const std::vector<std::string> expected = {"recreate surface", "ready",   "suppress present",
                                               "frame step",       "allow present", "repaint"};
    EXPECT_EQ(expected, host.calls);
    EXPECT_EQ(handling->GetRootController(), window->GetRootViewController());
    ASSERT_FALSE(window->GetSubviews().empty());
    EXPECT_EQ(handling->GetRootView(), window->GetSubviews().back());
    EXPECT_TRUE(AreViewAnimationsEnabled());
}

TEST_F(ViewControllerTest, ListenersHearOnlyWhatTheyAnswer)
{
    Request(kPortrait);
    handling->CreateUI();
    std::vector<std::string> heard;
    ViewControllerListener listener;
    listener.viewDidAppear = [&heard]() { heard.push_back("did appear"); };
    RegisterViewControllerListener(&listener);
    HostNotificationCenter& center = GetDefaultNotificationCenter();
    EXPECT_TRUE(center.IsObserving(&listener, kOrvexViewDidAppear));
    EXPECT_FALSE(center.IsObserving(&listener, kOrvexViewWillAppear));

    OrvexViewControllerBase* root = handling->GetRootController();
    root->ViewWillAppear(false);
    root->ViewDidAppear(false);
    EXPECT_EQ(std::vector<std::string>{"did appear"}, heard);
    // The fixed controller's appearance brings the application's orientation in line.
    EXPECT_EQ(1, handling->GetCurrentOrientation());

    UnregisterViewControllerListener(&listener);
    root->ViewDidAppear(false);
    EXPECT_EQ(1u, heard.size());
    UnregisterViewControllerListener(&listener);
}

TEST_F(ViewControllerTest, RotationByThePlatformBySystemVersion)
{
    Request(kAutoRotation);
    Enable(kAutorotateToPortrait | kAutorotateToLandscapeLeft);
    handling->CreateUI();
    OrvexViewControllerBase* root = handling->GetRootController();
    std::vector<std::string> heard;
    ViewControllerListener listener;
    listener.interfaceWillChangeOrientation = [&heard]() { heard.push_back("will"); };
    listener.interfaceDidChangeOrientation = [&heard]() { heard.push_back("did"); };
    RegisterViewControllerListener(&listener);

    // 8.0 and later: the size transition, without the two notifications.
    host.calls.clear();
    const AffineTransform quarter = TransformForOrientation(3);
    HostTransitionCoordinator coordinator(quarter.a, quarter.b, quarter.c, quarter.d);
    root->ViewWillTransitionToSize(480.0f, 320.0f, &coordinator);
    EXPECT_EQ(3, handling->GetCurrentOrientation());
    coordinator.Complete();
    EXPECT_EQ((std::vector<std::string>{"will rotate 3 from 1", "layout", "did rotate"}), host.calls);
    EXPECT_TRUE(heard.empty());
    // Towards an orientation the controller does not support: ignored.
    host.calls.clear();
    root->SetInterfaceOrientation(3);
    const AffineTransform half = TransformForOrientation(2);
    HostTransitionCoordinator refused(half.a, half.b, half.c, half.d);
    root->ViewWillTransitionToSize(480.0f, 320.0f, &refused);
    refused.Complete();
    EXPECT_TRUE(host.calls.empty());

    // Earlier systems: the will- and did-rotate handlers post both.
    SetShellSystemVersion(7, 1);
    root->WillRotateToInterfaceOrientation(1, 0.3);
    root->DidRotateFromInterfaceOrientation(3);
    EXPECT_EQ((std::vector<std::string>{"will", "did"}), heard);
    EXPECT_EQ(1, handling->GetCurrentOrientation());
    UnregisterViewControllerListener(&listener);
}
