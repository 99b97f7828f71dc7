#include <gtest/gtest.h>
#include "Platform/Host/HostDeviceEffects.h"
#include "Platform/Host/HostLocale.h"
#include "Platform/Host/HostMemoryStatistics.h"
#include "Platform/Host/HostPhotoAlbum.h"
#include "Platform/Host/HostWallClock.h"
#include "tests/TestSupport/TestTempFolder.h"
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace
{
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets an environment variable for the test's length.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const char* value) : m_Name(name)
    {
        if (const char* old = std::getenv(name))
            m_Old = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (m_Old)
            ::setenv(m_Name.c_str(), m_Old->c_str(), 1);
        else
            ::unsetenv(m_Name.c_str());
    }

private:
    std::string m_Name;
    std::optional<std::string> m_Old;
};

class HostDeviceEffectsTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetHostDeviceEffects(); }
    void TearDown() override { ResetHostDeviceEffects(); }
};
} // namespace

TEST_F(HostDeviceEffectsTest, VibrationLinksAndTheIdleTimerAreRecorded)
{
    HostVibrate();
    HostVibrate();
    HostOpenURL("https://example.invalid/page");
    SetHostIdleTimerDisabled(true);
    EXPECT_EQ(GetHostVibrationCount(), 2);
    EXPECT_EQ(GetHostOpenedURLs(), (std::vector<std::string>{"https://example.invalid/page"}));
    EXPECT_TRUE(IsHostIdleTimerDisabled());
    ResetHostDeviceEffects();
    EXPECT_EQ(GetHostVibrationCount(), 0);
    EXPECT_TRUE(GetHostOpenedURLs().empty());
    EXPECT_FALSE(IsHostIdleTimerDisabled());
}

TEST_F(HostDeviceEffectsTest, ShareSheetsCloseOldestFirstAndTellTheirCompletion)
{
    std::vector<std::string> closed;
    HostShareSheet first;
    first.subject = "first";
    first.completion = [&closed](bool shared) { closed.push_back(shared ? "first shared" : "first dismissed"); };
    HostShareSheet second;
    second.subject = "second";
    second.body = "text";
    second.hasBody = true;
    second.completion = [&closed](bool shared) { closed.push_back(shared ? "second shared" : "second dismissed"); };
    PresentHostShareSheet(first);
    PresentHostShareSheet(second);
    ASSERT_EQ(GetOpenHostShareSheets().size(), 2u);
    EXPECT_EQ(GetOpenHostShareSheets()[1].body, "text");
    EXPECT_TRUE(CloseHostShareSheet(false));
    EXPECT_TRUE(CloseHostShareSheet(true));
    EXPECT_FALSE(CloseHostShareSheet(true));
    EXPECT_EQ(closed, (std::vector<std::string>{"first dismissed", "second shared"}));
    EXPECT_EQ(GetPresentedHostShareSheetCount(), 2);
}

TEST_F(HostDeviceEffectsTest, NotificationsTheBadgeAndPermissionRequests)
{
    HostNotificationSettings settings;
    settings.sound = false;
    SetHostNotificationSettings(settings);
    EXPECT_TRUE(GetHostNotificationSettings().alert);
    EXPECT_FALSE(GetHostNotificationSettings().sound);
    RequestHostNotificationPermission();
    EXPECT_EQ(GetHostNotificationPermissionRequests(), 1);
    HostLocalNotification notification;
    notification.alertBody = "Come back";
    notification.badgeNumber = 3;
    notification.fireTime = 42.0;
    ScheduleHostLocalNotification(notification);
    ASSERT_EQ(GetScheduledHostLocalNotifications().size(), 1u);
    EXPECT_EQ(GetScheduledHostLocalNotifications()[0].alertBody, "Come back");
    EXPECT_EQ(GetScheduledHostLocalNotifications()[0].fireTime, 42.0);
    CancelAllHostLocalNotifications();
    EXPECT_TRUE(GetScheduledHostLocalNotifications().empty());
    SetHostApplicationBadgeNumber(7);
    EXPECT_EQ(GetHostApplicationBadgeNumber(), 7);
}

TEST_F(HostDeviceEffectsTest, PressingAButtonClosesTheMostRecentAlert)
{
    std::vector<int> pressed;
    HostAlert older;
    older.title = "older";
    older.buttons = {"Cancel", "OK"};
    older.onButton = [&pressed](int index) { pressed.push_back(10 + index); };
    HostAlert newer;
    newer.title = "newer";
    newer.buttons = {"Close"};
    newer.onButton = [&pressed](int index) { pressed.push_back(20 + index); };
    ShowHostAlert(older);
    ShowHostAlert(newer);
    EXPECT_FALSE(PressHostAlertButton(1));
    EXPECT_TRUE(PressHostAlertButton(0));
    EXPECT_TRUE(PressHostAlertButton(1));
    EXPECT_FALSE(PressHostAlertButton(0));
    EXPECT_EQ(pressed, (std::vector<int>{20, 11}));
}

TEST_F(HostDeviceEffectsTest, AnAlertWithoutListenerStillCloses)
{
    HostAlert alert;
    alert.buttons = {"OK"};
    ShowHostAlert(alert);
    EXPECT_TRUE(PressHostAlertButton(0));
    EXPECT_FALSE(PressHostAlertButton(0));
}

TEST(HostPhotoAlbumTest, PicturesBecomeNumberedFilesWithAssetLinks)
{
    // A fresh album: the folder outlives the run.
    const std::string folder = TestTempFolder("photoalbum") + "/album";
    std::filesystem::remove_all(folder);
    SetHostPhotoAlbumFolder(folder);
    std::vector<HostPhotoAlbumResult> results;
    const auto record = [&results](const HostPhotoAlbumResult& result) { results.push_back(result); };
    SaveToHostPhotoAlbum({'a', 'b'}, "jpg", record);
    SaveToHostPhotoAlbum({'c'}, "png", record);
    SaveToHostPhotoAlbum({'d'}, "jpg", record);
    ASSERT_EQ(results.size(), 3u);
    for (const HostPhotoAlbumResult& result : results)
        EXPECT_TRUE(result.success) << result.error;
    EXPECT_EQ(results[0].assetLink, "assets-library://IMG_0001.jpg");
    EXPECT_EQ(results[1].assetLink, "assets-library://IMG_0001.png");
    EXPECT_EQ(results[2].assetLink, "assets-library://IMG_0002.jpg");
    EXPECT_EQ(ReadFile(std::filesystem::path(folder) / "IMG_0001.jpg"), "ab");
    EXPECT_EQ(ReadFile(std::filesystem::path(folder) / "IMG_0002.jpg"), "d");
    SetHostPhotoAlbumFolder("");
    std::filesystem::remove_all(folder);
}

TEST(HostPhotoAlbumTest, WithoutAFolderSavingFailsWithAReason)
{
    SetHostPhotoAlbumFolder("");
    bool called = false;
    SaveToHostPhotoAlbum({'a'}, "jpg", [&called](const HostPhotoAlbumResult& result) {
        called = true;
        EXPECT_FALSE(result.success);
        EXPECT_TRUE(result.assetLink.empty());
        EXPECT_FALSE(result.error.empty());
    });
    EXPECT_TRUE(called);
}

TEST(HostLocaleTest, TheEnvironmentGivesLanguagesAndRegion)
{
    ResetHostLocale();
    ScopedEnvironment all("LC_ALL", "de_AT.UTF-8@euro");
    ScopedEnvironment preferred("LANGUAGE", "fr_CA:en");
    EXPECT_EQ(GetHostPreferredLanguages(), (std::vector<std::string>{"fr", "en"}));
    EXPECT_EQ(GetHostRegionCode(), "AT");
    ScopedEnvironment none("LANGUAGE", nullptr);
    EXPECT_EQ(GetHostPreferredLanguages(), (std::vector<std::string>{"de"}));
}

TEST(HostLocaleTest, ThePlainLocaleGivesNothing)
{
    ResetHostLocale();
    ScopedEnvironment all("LC_ALL", "C");
    ScopedEnvironment preferred("LANGUAGE", nullptr);
    EXPECT_TRUE(GetHostPreferredLanguages().empty());
    EXPECT_TRUE(GetHostRegionCode().empty());
}

TEST(HostLocaleTest, SettingOverridesTheEnvironmentUntilReset)
{
    ScopedEnvironment all("LC_ALL", "de_AT.UTF-8");
    ScopedEnvironment preferred("LANGUAGE", nullptr);
    SetHostLocale({"zh-Hans", "en"}, "CN");
    EXPECT_EQ(GetHostPreferredLanguages(), (std::vector<std::string>{"zh-Hans", "en"}));
    EXPECT_EQ(GetHostRegionCode(), "CN");
    ResetHostLocale();
    EXPECT_EQ(GetHostRegionCode(), "AT");
}

namespace
{
bool ScriptedStatistics(HostMemoryStatistics& statistics)
{
    statistics.pageSize = 4096;
    statistics.freeCount = 1;
    statistics.activeCount = 2;
    statistics.inactiveCount = 3;
    statistics.wireCount = 4;
    return true;
}

bool NoStatistics(HostMemoryStatistics&)
{
    return false;
}

double gWallNow = 0.0;
double ScriptedWallClock()
{
    return gWallNow;
}
} // namespace

TEST(HostMemoryStatisticsTest, TheSystemsFiguresAreReadAndReplaceable)
{
    HostMemoryStatistics system;
    ASSERT_TRUE(ReadHostMemoryStatistics(system));
    EXPECT_GT(system.pageSize, 0u);
    EXPECT_GT(system.freeCount + system.activeCount + system.inactiveCount, 0u);
    SetHostMemoryStatisticsSource(&ScriptedStatistics);
    HostMemoryStatistics scripted;
    EXPECT_TRUE(ReadHostMemoryStatistics(scripted));
    EXPECT_EQ(scripted.wireCount, 4u);
    SetHostMemoryStatisticsSource(&NoStatistics);
    EXPECT_FALSE(ReadHostMemoryStatistics(scripted));
    SetHostMemoryStatisticsSource(nullptr);
}

TEST(HostWallClockTest, FollowsTheSystemClockUntilReplaced)
{
    SetHostWallClock(nullptr);
    const double system = GetHostWallClockNow();
    EXPECT_NEAR(system, static_cast<double>(std::time(nullptr)), 5.0);
    gWallNow = 1234.5;
    SetHostWallClock(&ScriptedWallClock);
    EXPECT_EQ(GetHostWallClockNow(), 1234.5);
    SetHostWallClock(nullptr);
}
