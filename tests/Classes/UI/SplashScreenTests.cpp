#include <gtest/gtest.h>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "Classes/ShellState.h"
#include "Platform/Host/SystemVersion.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/ShellWindow.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Host/AssertionHandler.h"
#include "Platform/Host/HostDevice.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/InfoDictionary.h"
#include "Platform/Host/HostTransitionCoordinator.h"
#include "Platform/Host/MainBundle.h"
#include "Runtime/iOS/PlatformServices.h"
#include "tests/TestSupport/TestTempFolder.h"

TEST(LaunchImageNameTest, NamesByDeviceScreenScaleSystemAndOrientation)
{
    const struct
    {
        const char* what;
        bool tablet;
        float width, height, scale;
        bool system7;
        bool rotating;
        int orientation;
        bool portrait, landscape;
        const char* expected;
    } cases[] = {
        {"4-inch phone", false, 320, 568, 2, true, false, 1, true, false, "LaunchImage-700-568h@2x"},
        {"4.7-inch phone", false, 375, 667, 2, true, false, 1, true, false, "LaunchImage-800-667h@2x"},
        {"4.7-inch phone at scale 3", false, 375, 667, 3, true, false, 1, true, false, "LaunchImage-800-667h@2x"},
        {"5.5-inch phone", false, 414, 736, 3, true, true, 1, true, true, "LaunchImage-800-Portrait-736h@3x"},
        {"3.5-inch phone", false, 320, 480, 2, true, false, 1, true, false, "LaunchImage-700@2x"},
        {"3.5-inch phone on system 6", false, 320, 480, 2, false, false, 1, true, false, "LaunchImage@2x"},
        {"phone at scale 1", false, 320, 480, 1, false, false, 1, true, false, "LaunchImage"},
        {"tablet in landscape", true, 768, 1024, 2, true, true, 3, true, true, "LaunchImage-700-Landscape@2x~ipad"},
        {"tablet at scale 1", true, 768, 1024, 1, true, true, 1, true, true, "LaunchImage-700-Portrait~ipad"},
        {"tablet at scale 3", true, 768, 1024, 3, true, true, 1, true, true, "LaunchImage-700-Portrait@2x~ipad"},
        {"tablet asked for portrait, landscape only", true, 1024, 768, 2, true, true, 1, false, true,
         "LaunchImage-700-Landscape@2x~ipad"},
        {"tablet asked for landscape, portrait only", true, 768, 1024, 2, true, true, 4, true, false,
         "LaunchImage-700-Portrait@2x~ipad"},
    };
    for (const auto& c : cases)
    {
        LaunchImageQuery query;
        query.tablet = c.tablet;
        query.screenWidth = c.width;
        query.screenHeight = c.height;
        query.screenScale = c.scale;
        query.system7OrLater = c.system7;
        query.rotatingSplash = c.rotating;
        query.orientation = c.orientation;
        query.portraitAllowed = c.portrait;
        query.landscapeAllowed = c.landscape;
        EXPECT_EQ(c.expected, LaunchImageName(query)) << c.what;
    }
}

namespace
{
class SplashScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CheckSystemVersion();
        ResetLaunchStoryboardName();
        HostRect frame;
        frame.width = 320.0f;
        frame.height = 568.0f;
        window = std::make_shared<ShellWindow>(frame);
    }
    void TearDown() override
    {
        HideActivityIndicator();
        HideSplashScreen();
        GetMainBundleInfo().Clear();
        ResetLaunchStoryboardName();
        ResetHostDevice();
        SetMainHostScreen(nullptr);
        SetHostSystemVersion("");
        ResetShellState();
        SetMainBundleFolder("");
    }
    void Allow(const std::vector<std::string>& orientations)
    {
        GetMainBundleInfo().SetStringList("UISupportedInterfaceOrientations", orientations);
    }
    // The main screen the splash is sized and scaled from.
    void MainScreen(float width, float height, float scale)
    {
        screen = std::make_unique<HostScreen>(width, height, scale);
        SetMainHostScreen(screen.get());
    }
    void Phone(float width, float height, float scale)
    {
        GetHostDevice().idiom = kHostIdiomPhone;
        MainScreen(width, height, scale);
    }

    std::shared_ptr<ShellWindow> window;
    std::unique_ptr<HostScreen> screen;
};
} // namespace

TEST_F(SplashScreenTest, PhoneShowsItsLaunchImageUprightInPortrait)
{
    const std::string folder = TestTempFolder("splash");
    SetMainBundleFolder(folder);
    std::ofstream(folder + "/LaunchImage-800-568h@2x.png") << "png";
    std::ofstream(folder + "/LaunchImage-700-568h@2x.png") << "png";
    Phone(320, 568, 2);
    Allow({"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeLeft", "UIInterfaceOrientationLandscapeRight"});
    ShowSplashScreen(window);

    SplashScreenController* controller = GetSplashScreenController();
    ASSERT_NE(nullptr, controller);
    EXPECT_EQ(controller, window->GetRootViewController());
    // A phone that allows portrait keeps the splash in portrait only.
    EXPECT_EQ(2, controller->SupportedInterfaceOrientations());
    SplashScreen* splash = GetSplashScreen();
    ASSERT_NE(nullptr, splash);
    ASSERT_NE(nullptr, splash->GetImageView());
    EXPECT_EQ(folder + "/LaunchImage-700-568h@2x.png", splash->GetImageView()->GetImagePath());
    EXPECT_EQ(320.0f, splash->GetImageView()->GetFrame().width);
    EXPECT_EQ(2.0f, splash->GetContentScaleFactor());

    HideSplashScreen();
    EXPECT_EQ(nullptr, GetSplashScreen());
    EXPECT_EQ(nullptr, GetSplashScreenController());
    EXPECT_TRUE(window->GetSubviews().empty());
}

TEST_F(SplashScreenTest, MissingImageLeavesTheSplashEmpty)
{
    Phone(320, 480, 1);
    Allow({"UIInterfaceOrientationPortrait"});
    ShowSplashScreen(window);
    ASSERT_NE(nullptr, GetSplashScreen()->GetImageView());
    EXPECT_EQ("", GetSplashScreen()->GetImageView()->GetImagePath());
}

TEST_F(SplashScreenTest, LaunchInterfacePhoneKeepsOnlyLandscapeRightAndTurnsTheView)
{
    const std::string folder = TestTempFolder("splash_interface");
    SetMainBundleFolder(folder);
    std::ofstream(folder + "/LaunchScreen.interface") << "view\t#102030\tLogo\nview\t#FFFFFF\n";
    Phone(568, 320, 2);
    GetMainBundleInfo().SetString("UILaunchStoryboardName", "LaunchScreen");
    Allow({"UIInterfaceOrientationLandscapeLeft", "UIInterfaceOrientationLandscapeRight"});
    ShowSplashScreen(window);
    EXPECT_EQ(8, GetSplashScreenController()->SupportedInterfaceOrientations());
    SplashScreen* splash = GetSplashScreen();
    EXPECT_EQ(nullptr, splash->GetImageView());
    ASSERT_NE(nullptr, splash->GetLaunchInterfaceView());
    // The file's first top-level view, its image named but not in the package.
    EXPECT_EQ(0x10, splash->GetLaunchInterfaceView()->GetDescription().red);
    EXPECT_EQ(0x30, splash->GetLaunchInterfaceView()->GetDescription().blue);
    ASSERT_NE(nullptr, splash->GetLaunchInterfaceView()->GetImageView());
    EXPECT_EQ("", splash->GetLaunchInterfaceView()->GetImageView()->GetImagePath());
    EXPECT_EQ(splash, splash->GetLaunchInterfaceView()->GetSuperview());
    // Landscape only: shown turned to landscape right from the portrait interface.
    const AffineTransform turned = TransformForOrientation(3);
    EXPECT_NEAR(turned.b, splash->transform.b, 1e-6f);
    EXPECT_FLOAT_EQ(320.0f, splash->GetBounds().width);
    EXPECT_FLOAT_EQ(568.0f, splash->GetBounds().height);
}

TEST_F(SplashScreenTest, ALaunchInterfaceWithoutATopLevelViewShowsNothingAndSaysSo)
{
    const std::string folder = TestTempFolder("splash_interface");
    SetMainBundleFolder(folder);
    Phone(320, 568, 2);
    GetMainBundleInfo().SetString("UILaunchStoryboardName", "LaunchScreen");
    Allow({"UIInterfaceOrientationPortrait"});
    for (const char* content : {"", "# comments only\n", "view\tred\n"})
    {
        std::ofstream(folder + "/LaunchScreen.interface") << content;
        const int failures = HostAssertionFailureCount();
        ShowSplashScreen(window);
        EXPECT_EQ(failures + 1, HostAssertionFailureCount()) << content;
        EXPECT_EQ(nullptr, GetSplashScreen()->GetLaunchInterfaceView()) << content;
        EXPECT_EQ(nullptr, GetSplashScreen()->GetImageView()) << content;
        HideSplashScreen();
    }
}

TEST_F(SplashScreenTest, TabletSplashTurnsWithTheInterface)
{
    GetHostDevice().idiom = kHostIdiomTablet;
    MainScreen(768, 1024, 2);
    Allow({"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeRight"});
    ShowSplashScreen(window);
    SplashScreenController* controller = GetSplashScreenController();
    EXPECT_EQ(2 | 8, controller->SupportedInterfaceOrientations());
    EXPECT_EQ(18, GetSplashScreen()->autoresizingMask);
    const std::string folder = TestTempFolder("splash_tablet");
    SetMainBundleFolder(folder);
    std::ofstream(folder + "/LaunchImage-700-Landscape@2x~ipad.png") << "png";
    const AffineTransform quarter = TransformForOrientation(3);
    HostTransitionCoordinator coordinator(quarter.a, quarter.b, quarter.c, quarter.d);
    controller->ViewWillTransitionToSize(1024, 768, &coordinator);
    coordinator.Complete();
    EXPECT_EQ(folder + "/LaunchImage-700-Landscape@2x~ipad.png", GetSplashScreen()->GetImageView()->GetImagePath());
}

TEST_F(SplashScreenTest, ActivityIndicatorShowsOnceAndOnlyWithAStyle)
{
    HostRect frame;
    frame.width = 320.0f;
    frame.height = 480.0f;
    HostViewRef parent = std::make_shared<HostView>(frame);
    ShowActivityIndicator(parent, -1);
    EXPECT_EQ(nullptr, GetActivityIndicator());
    ShowActivityIndicator(parent, 1);
    ActivityIndicator* indicator = GetActivityIndicator();
    ASSERT_NE(nullptr, indicator);
    EXPECT_TRUE(indicator->IsAnimating());
    EXPECT_EQ(1, indicator->GetStyle());
    EXPECT_FLOAT_EQ(160.0f, indicator->GetCenter().x);
    EXPECT_FLOAT_EQ(240.0f, indicator->GetCenter().y);
    ShowActivityIndicator(parent, 2);
    EXPECT_EQ(indicator, GetActivityIndicator());
    EXPECT_EQ(1, indicator->GetStyle());
    HideActivityIndicator();
    EXPECT_EQ(nullptr, GetActivityIndicator());
    EXPECT_TRUE(parent->GetSubviews().empty());
}
