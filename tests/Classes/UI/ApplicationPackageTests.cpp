// The package the data builder writes beside the engine's data, as the shell takes it at launch.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "Classes/OrvexAppController.h"
#include "Classes/UI/ApplicationInfoFile.h"
#include "Classes/UI/ApplicationPackage.h"
#include "Platform/Host/InfoDictionary.h"
#include "Platform/Host/MainBundle.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Tools/PlayerDataBuilder/ApplicationPackageWriter.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
class ApplicationPackageTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Object::InitializeAllClasses(); }
    void TearDown() override
    {
        RemoveApplicationPackage();
        SetMainBundleFolder("");
    }
};
} // namespace

TEST_F(ApplicationPackageTest, TheBuildsPlayerSettingsSetTheLaunchKeys)
{
    const char* const portrait = "UIInterfaceOrientationPortrait";
    const char* const upsideDown = "UIInterfaceOrientationPortraitUpsideDown";
    // The engine's landscape right is the interface's landscape left.
    const char* const engineRight = "UIInterfaceOrientationLandscapeLeft";
    const char* const engineLeft = "UIInterfaceOrientationLandscapeRight";
    const struct
    {
        const char* what;
        std::map<std::string, std::string> fields;
        std::vector<std::string> orientations;
        int style;
    } cases[] = {
        {"the settings' defaults: auto-rotation among all four", {}, {portrait, upsideDown, engineRight, engineLeft}, -1},
        {"auto-rotation among the allowed",
         {{"allowedAutorotateToPortrait", "0"}, {"allowedAutorotateToPortraitUpsideDown", "0"},
          {"iosShowActivityIndicatorOnLoading", "2"}},
         {engineRight, engineLeft},
         2},
        {"a fixed landscape right start", {{"defaultScreenOrientation", "2"}}, {engineRight}, -1},
        {"a fixed landscape left start", {{"defaultScreenOrientation", "3"}}, {engineLeft}, -1},
        {"a fixed portrait start", {{"defaultScreenOrientation", "0"}}, {portrait}, -1},
    };
    for (const auto& c : cases)
    {
        const std::string folder = TestTempFolder("application_package") + "/Data";
        std::filesystem::remove_all(folder);
        PlayerDataOptions options;
        options.playerSettingsFields = c.fields;
        std::string error;
        ASSERT_TRUE(BuildPlayerData(folder, options, error)) << error;
        ASSERT_TRUE(std::filesystem::exists(folder + "/" + kApplicationInfoFileName)) << c.what;

        InstallApplicationPackage(folder);
        std::vector<std::string> orientations;
        EXPECT_TRUE(GetMainBundleInfo().GetStringList("UISupportedInterfaceOrientations", orientations)) << c.what;
        EXPECT_EQ(c.orientations, orientations) << c.what;
        int style = 0;
        EXPECT_TRUE(GetMainBundleInfo().GetInt("Orvex_LoadingActivityIndicatorStyle", style)) << c.what;
        EXPECT_EQ(c.style, style) << c.what;
        for (const LaunchImageSize& image : kLaunchImageSizes)
            EXPECT_EQ(folder + "/" + image.name + ".png", PathForPackageResource(image.name, "png")) << c.what;
    }
}

TEST_F(ApplicationPackageTest, AFolderWithoutTheFileOrWithABadOneLeavesTheDictionaryEmpty)
{
    const std::string folder = TestTempFolder("application_package");
    std::filesystem::remove(folder + "/" + kApplicationInfoFileName);
    GetMainBundleInfo().SetInt("Orvex_LoadingActivityIndicatorStyle", 1);
    InstallApplicationPackage(folder);
    EXPECT_FALSE(GetMainBundleInfo().Has("Orvex_LoadingActivityIndicatorStyle"));

    std::ofstream(folder + "/" + kApplicationInfoFileName) << "int\tOrvex_LoadingActivityIndicatorStyle\t1\nbad line\n";
    InstallApplicationPackage(folder);
    EXPECT_FALSE(GetMainBundleInfo().Has("Orvex_LoadingActivityIndicatorStyle"));

    std::ofstream(folder + "/" + kApplicationInfoFileName) << "int\tOrvex_LoadingActivityIndicatorStyle\t1\n";
    InstallApplicationPackage(folder);
    EXPECT_TRUE(GetMainBundleInfo().Has("Orvex_LoadingActivityIndicatorStyle"));
    RemoveApplicationPackage();
    EXPECT_FALSE(GetMainBundleInfo().Has("Orvex_LoadingActivityIndicatorStyle"));
}

TEST_F(ApplicationPackageTest, ResourcesComeFromThePackageBeforeTheMainBundle)
{
    const std::string package = TestTempFolder("application_package") + "/package";
    const std::string bundle = TestTempFolder("application_package") + "/bundle";
    std::filesystem::create_directories(package);
    std::filesystem::create_directories(bundle);
    std::ofstream(package + "/Both.png") << "png";
    std::ofstream(bundle + "/Both.png") << "png";
    std::ofstream(bundle + "/BundleOnly.png") << "png";
    std::filesystem::create_directories(package + "/Folder.png");
    SetMainBundleFolder(bundle);
    InstallApplicationPackage(package);
    EXPECT_EQ(package + "/Both.png", PathForPackageResource("Both", "png"));
    EXPECT_EQ(bundle + "/BundleOnly.png", PathForPackageResource("BundleOnly", "png"));
    EXPECT_EQ("", PathForPackageResource("Folder", "png")) << "a folder is not a resource";
    EXPECT_EQ("", PathForPackageResource("Neither", "png"));
    RemoveApplicationPackage();
    EXPECT_EQ(bundle + "/Both.png", PathForPackageResource("Both", "png"));
}

TEST(LaunchPictureTest, APitchWithItsLinesAndTheBallAtTheCentre)
{
    const int width = 320;
    const int height = 480;
    const std::vector<unsigned char> pixels = DrawLaunchPicture(width, height);
    ASSERT_EQ(size_t(width) * height * 4, pixels.size());
    const auto at = [&](int x, int y) { return &pixels[(size_t(y) * width + x) * 4]; };
    EXPECT_EQ(240, at(width / 2, height / 2)[0]) << "the ball";
    EXPECT_EQ(240, at(width / 4, height / 2)[0]) << "the halfway line";
    EXPECT_EQ(30, at(4, height / 2)[0]) << "the halfway line ends at the touch lines";
    EXPECT_EQ(30, at(width / 4, height / 4)[0]) << "grass";
    EXPECT_GT(at(width / 4, height / 4)[1], 100);
    for (size_t i = 3; i < pixels.size(); i += 4)
        ASSERT_EQ(255, pixels[i]) << "opaque";
}

TEST_F(ApplicationPackageTest, TheApplicationDelegatesEndPutsThePackageAway)
{
    const std::string folder = TestTempFolder("application_package");
    std::ofstream(folder + "/" + kApplicationInfoFileName) << "int\tOrvex_LoadingActivityIndicatorStyle\t1\n";
    std::ofstream(folder + "/LaunchImage-700.png") << "png";
    {
        OrvexAppController delegate;
        InstallApplicationPackage(folder);
        EXPECT_EQ(folder + "/LaunchImage-700.png", PathForPackageResource("LaunchImage-700", "png"));
    }
    EXPECT_EQ("", PathForPackageResource("LaunchImage-700", "png"));
    EXPECT_FALSE(GetMainBundleInfo().Has("Orvex_LoadingActivityIndicatorStyle"));
}
