#include <gtest/gtest.h>
#include <memory>
#include "Classes/ShellState.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/OrvexViewController.h"
#include "Classes/UI/OrvexViewHandling.h"
#include "Classes/UI/ShellWindow.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Host/HostAnimations.h"
#include "Platform/Host/HostStatusBar.h"
#include "Platform/Host/NotificationCenter.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/ScreenManagerIPhone.h"
#include "Services/iOS/Core/FrameworkWrapper.h"

namespace
{
HostViewRef MakeView(float width, float height)
{
    HostRect frame;
    frame.width = width;
    frame.height = height;
    return std::make_shared<HostView>(frame);
}

class QuietViewHost : public OrvexViewHandlingHost
{
public:
    HostViewRef CreateRenderingView() override { return MakeView(320.0f, 480.0f); }
    void RenderingViewWillRotate(int, int) override {}
    void RenderingViewDidRotate() override {}
    void RecreateRenderingSurface() override {}
    void LayoutRenderingView() override {}
    void FinishRendering() override {}
    bool IsApplicationReady() const override { return false; }
    void SetApplicationReady() override {}
    void SetPresentSuppressed(bool) override {}
    void RunFrameStep() override {}
    void Repaint() override {}
};

// The shell's window and root view controller, as the application delegate sets them up.
class RootViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CheckSystemVersion();
        GetIPhoneScreenState() = IPhoneScreenState();
        CreateScreenManager();
        handling = std::make_unique<OrvexViewHandling>(host);
        SetOrvexViewHandling(handling.get());
        HostRect frame;
        frame.width = 320.0f;
        frame.height = 480.0f;
        window = std::make_shared<ShellWindow>(frame);
        handling->SetWindow(window);
        handling->SetOrvexView(handling->CreateOrvexView());
    }
    // What the window's set-up and the game UI touch, put back.
    void TearDown() override
    {
        HideActivityIndicator();
        HideSplashScreen();
        SetOrvexViewHandling(nullptr);
        handling.reset();
        window.reset();
        DestroyScreenManager();
        GetIPhoneScreenState() = IPhoneScreenState();
        GetNotificationCenter().Clear();
        ResetViewControllerStatusBarCache();
        ResetShellState();
        ResetHostAnimations();
        GetHostStatusBar() = HostStatusBar();
    }

    QuietViewHost host;
    std::unique_ptr<OrvexViewHandling> handling;
    std::shared_ptr<ShellWindow> window;
};

TEST_F(RootViewTest, BeforeTheWindowIsSetUpThereIsNoRootToAddTo)
{
    EXPECT_EQ(FrameworkWrapper::GetViewController(), nullptr);
    EXPECT_FALSE(FrameworkWrapper::AddSubView(MakeView(10.0f, 10.0f)));
    SetOrvexViewHandling(nullptr);
    EXPECT_EQ(FrameworkWrapper::GetViewController(), nullptr);
}

TEST_F(RootViewTest, AViewGoesOnTopOfTheGameView)
{
    GetIPhoneScreenState().requestedOrientation = kPortrait;
    handling->CreateUI();
    handling->ShowGameUI();
    OrvexViewControllerBase* root = FrameworkWrapper::GetViewController();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root, window->GetRootViewController());
    EXPECT_EQ(root->GetView(), handling->GetOrvexView());
    const HostViewRef first = MakeView(320.0f, 50.0f);
    const HostViewRef second = MakeView(320.0f, 50.0f);
    ASSERT_TRUE(FrameworkWrapper::AddSubView(first));
    ASSERT_TRUE(FrameworkWrapper::AddSubView(second));
    EXPECT_FALSE(FrameworkWrapper::AddSubView(nullptr));
    const std::vector<HostViewRef>& subviews = root->GetView()->GetSubviews();
    ASSERT_GE(subviews.size(), 2u);
    EXPECT_EQ(subviews[subviews.size() - 2], first);
    EXPECT_EQ(subviews.back(), second);
}
} // namespace
