// The launch image on the main display while the first scene loads.
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "Classes/UI/ApplicationPackage.h"
#include "Classes/UI/ShellWindow.h"
#include "Classes/UI/SplashScreen.h"
#include "Classes/UI/SplashScreenDrawing.h"
#include "Platform/Host/InfoDictionary.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/iOS/PlatformServices.h"
#include "tests/Classes/ShellDisplayFixture.h"
#include "tests/Runtime/Player/ScreenshotFile.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
const uint8_t kTop[4] = {200, 30, 30, 255};
const uint8_t kBottom[4] = {20, 40, 210, 255};

class SplashScreenDrawingTest : public ShellDisplayFixture
{
protected:
    void SetUp() override
    {
        ShellDisplayFixture::SetUp();
        // The surface the graphics start-up builds.
        m_Main->RecreateSurface({0, -1, -1, 0, 0, 0});
        ResetLaunchStoryboardName();
        m_Folder = TestTempFolder("splash_drawing");
        std::filesystem::remove(m_Folder + "/frame-000000.png");
        std::filesystem::remove(m_Folder + "/LaunchImage-700.png");
        std::filesystem::remove(m_Folder + "/LaunchScreen.interface");
        HostRect frame;
        frame.width = 64.0f;
        frame.height = 48.0f;
        m_SplashWindow = std::make_shared<ShellWindow>(frame);
    }
    void TearDown() override
    {
        HideSplashScreen();
        RemoveApplicationPackage();
        ResetLaunchStoryboardName();
        ShellDisplayFixture::TearDown();
    }

    // The phone launch image of this 64x48 screen at scale 1 on system 9, top half kTop.
    void WriteLaunchImage()
    {
        const int width = 8;
        const int height = 6;
        std::vector<uint8_t> pixels(size_t(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                std::memcpy(&pixels[(size_t(y) * width + x) * 4], y >= height / 2 ? kTop : kBottom, 4);
        const ImageReference image(width, height, width * 4, kTexFormatRGBA32, pixels.data());
        ASSERT_TRUE(WriteImageAsPNGFile(image, (m_Folder + "/LaunchImage-700.png").c_str()));
    }

    // Over the package of the test's folder; a launch interface phone when asked.
    void ShowSplash(bool launchInterface = false)
    {
        InstallApplicationPackage(m_Folder);
        GetMainBundleInfo().SetStringList("UISupportedInterfaceOrientations", {"UIInterfaceOrientationPortrait"});
        if (launchInterface)
            GetMainBundleInfo().SetString("UILaunchStoryboardName", "LaunchScreen");
        ResetLaunchStoryboardName();
        ShowSplashScreen(m_SplashWindow);
    }

    uint64_t Presents() const { return m_Main->GetSurfaceGLES()->layer->GetPresentCount(); }

    std::string m_Folder;
    std::shared_ptr<ShellWindow> m_SplashWindow;
};
} // namespace

TEST_F(SplashScreenDrawingTest, TheLaunchImageIsScaledOverTheDisplayAndPresented)
{
    WriteLaunchImage();
    ShowSplash();
    ASSERT_TRUE(GetSplashScreen()->GetImageView()->HasImage()) << GetSplashScreen()->GetImageView()->GetImagePath();
    EXPECT_EQ(8, GetSplashScreen()->GetImageView()->GetImageWidth());
    const uint64_t before = Presents();
    ASSERT_TRUE(PresentSplashScreen(m_Folder));
    EXPECT_EQ(before + 1, Presents());

    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    MakeContextCurrent(m_Main->GetSurfaceGLES()->context);
    ASSERT_TRUE(m_Main->GetSurfaceGLES()->layer->ReadPresentedPixels(pixels, width, height));
    ASSERT_EQ(64, width);
    ASSERT_EQ(48, height);
    // Rows from the bottom: the picture's top half is at the top of the display.
    const auto at = [&](int x, int y) { return &pixels[(size_t(y) * width + x) * 4]; };
    for (int x : {0, 31, 63})
    {
        EXPECT_EQ(0, std::memcmp(kBottom, at(x, 2), 4)) << x;
        EXPECT_EQ(0, std::memcmp(kTop, at(x, 45), 4)) << x;
    }

    ScreenshotFile picture;
    ASSERT_TRUE(ReadScreenshotFile(m_Folder + "/frame-000000.png", picture));
    ASSERT_EQ(64, picture.width);
    ASSERT_EQ(48, picture.height);
    EXPECT_EQ(0, std::memcmp(kBottom, picture.Pixel(10, 2), 3));
    EXPECT_EQ(0, std::memcmp(kTop, picture.Pixel(10, 45), 3));
}

TEST_F(SplashScreenDrawingTest, NothingIsPresentedWithoutAPicture)
{
    const uint64_t before = Presents();
    EXPECT_FALSE(PresentSplashScreen(m_Folder)) << "no splash";
    // No launch image in the package: the splash stays empty.
    ShowSplash();
    EXPECT_FALSE(GetSplashScreen()->GetImageView()->HasImage());
    EXPECT_FALSE(PresentSplashScreen(m_Folder));
    // A file that is not a PNG leaves the view without a picture too.
    std::ofstream(m_Folder + "/LaunchImage-700.png") << "not a picture";
    HideSplashScreen();
    ShowSplash();
    EXPECT_EQ(m_Folder + "/LaunchImage-700.png", GetSplashScreen()->GetImageView()->GetImagePath());
    EXPECT_FALSE(GetSplashScreen()->GetImageView()->HasImage());
    EXPECT_FALSE(PresentSplashScreen(m_Folder));
    EXPECT_EQ(before, Presents());
    EXPECT_FALSE(std::filesystem::exists(m_Folder + "/frame-000000.png"));
}

TEST_F(SplashScreenDrawingTest, ALaunchInterfacePhoneShowsItsViewsColourAndImage)
{
    WriteLaunchImage();
    const uint8_t colour[4] = {64, 192, 128, 255};
    const struct
    {
        const char* file;
        bool image;
    } cases[] = {
        {"view\t#40C080\n", false},
        {"view\t#40C080\tLaunchImage-700\nview\t#000000\n", true},
    };
    for (const auto& c : cases)
    {
        std::ofstream(m_Folder + "/LaunchScreen.interface") << c.file;
        ShowSplash(true);
        ASSERT_NE(nullptr, GetSplashScreen()->GetLaunchInterfaceView()) << c.file;
        ASSERT_TRUE(PresentSplashScreen(""));
        std::vector<uint8_t> pixels;
        int width = 0;
        int height = 0;
        MakeContextCurrent(m_Main->GetSurfaceGLES()->context);
        ASSERT_TRUE(m_Main->GetSurfaceGLES()->layer->ReadPresentedPixels(pixels, width, height));
        if (c.image)
        {
            EXPECT_EQ(0, std::memcmp(kBottom, &pixels[(size_t(2) * width + 5) * 4], 4)) << c.file;
            EXPECT_EQ(0, std::memcmp(kTop, &pixels[(size_t(45) * width + 5) * 4], 4)) << c.file;
        }
        else
            EXPECT_EQ(0u, CountOtherThan(pixels, colour)) << c.file;
        HideSplashScreen();
    }
}
