#include <gtest/gtest.h>
#include <sys/xattr.h>
#include <fstream>
#include <string>
#include "Platform/Host/HostDevice.h"
#include "Platform/Host/InfoDictionary.h"
#include "Platform/Posix/FileFlags.h"
#include "Runtime/Player/HeadlessScreenHost.h"
#include "Runtime/Player/ScreenHost.h"
#include "Runtime/iOS/PlatformServices.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
class PlatformServicesTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ResetLaunchStoryboardName();
        GetMainBundleInfo().Clear();
        ResetHostDevice();
        SetScreenHost(nullptr);
    }
};
} // namespace

TEST_F(PlatformServicesTest, FontPathOfAnUnknownFamilyIsEmpty)
{
    EXPECT_EQ("", GetFontPath("Orvex No Such Family"));
    EXPECT_EQ("", GetFontPath(nullptr));
    EXPECT_NE("", GetFontPath("DejaVu Sans"));
}

TEST_F(PlatformServicesTest, LaunchStoryboardNameIsReadOnce)
{
    EXPECT_EQ(nullptr, GetLaunchStoryboardName());
    const int reads = GetMainBundleInfo().GetReadCount();
    GetMainBundleInfo().SetString("UILaunchStoryboardName", "LaunchScreen");
    EXPECT_EQ(nullptr, GetLaunchStoryboardName());
    EXPECT_EQ(reads, GetMainBundleInfo().GetReadCount());

    ResetLaunchStoryboardName();
    ASSERT_NE(nullptr, GetLaunchStoryboardName());
    EXPECT_STREQ("LaunchScreen", GetLaunchStoryboardName());
    GetMainBundleInfo().SetString("UILaunchStoryboardName", "Other");
    EXPECT_STREQ("LaunchScreen", GetLaunchStoryboardName());
}

TEST_F(PlatformServicesTest, ReachabilityByRoute)
{
    const struct
    {
        int route;
        int expected;
    } cases[] = {{kHostNetworkCellular, 1}, {kHostNetworkWiFi, 2}, {kHostNetworkNone, 0}, {kHostNetworkUnknown, 0}};
    for (const auto& c : cases)
    {
        SetHostNetworkRoute(c.route);
        EXPECT_EQ(c.expected, GetInternetReachability()) << c.route;
    }
}

TEST_F(PlatformServicesTest, NoBackupFlagOnlyForItsMaskBits)
{
    const std::string path = TestTempFolder("platform_services") + "/file";
    std::ofstream(path) << "x";
    // Mask 2 succeeds without touching the file.
    EXPECT_TRUE(SetFileNoBackupFlag(path.c_str(), 2, 1));
    char value = 0;
    EXPECT_LT(getxattr(path.c_str(), kExcludedFromBackupAttribute, &value, 1), 0);
    if (!SetFileNoBackupFlag(path.c_str(), 1, 1))
        GTEST_SKIP() << "this file system keeps no user attributes";
    EXPECT_EQ(1, getxattr(path.c_str(), kExcludedFromBackupAttribute, &value, 1));
    EXPECT_TRUE(SetFileNoBackupFlag(path.c_str(), 8, 0));
    EXPECT_LT(getxattr(path.c_str(), kExcludedFromBackupAttribute, &value, 1), 0);
}

TEST_F(PlatformServicesTest, SmallServices)
{
    HeadlessScreenHost screen;
    SetScreenHost(&screen);
    SetScreenSleepAllowed(false);
    EXPECT_FALSE(IsScreenSleepAllowed());
    SetScreenSleepAllowed(true);
    EXPECT_TRUE(IsScreenSleepAllowed());

    GetHostDevice().generatingOrientationNotifications = true;
    StopOrientationNotifications();
    EXPECT_FALSE(GetHostDevice().generatingOrientationNotifications);

    EXPECT_EQ(7, NoOpPlatformHook(7));
    EXPECT_EQ(-3, NoOpPauseHook(-3));
}
