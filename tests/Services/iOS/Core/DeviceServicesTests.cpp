#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include "Platform/Host/HostDevice.h"
#include "Platform/Host/HostDeviceEffects.h"
#include "Platform/Host/HostLocale.h"
#include "Platform/Host/HostMemoryStatistics.h"
#include "Platform/Host/HostPhotoAlbum.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostStatusBar.h"
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/SystemVersion.h"
#include "Platform/Host/UserDefaults.h"
#include "Runtime/Graphics/Image/JpegDecoder.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/Core/FrameworkWrapperEntryPoints.h"
#include "Services/iOS/Core/PictureFiles.h"
#include "tests/Services/iOS/NativeServicesTestSupport.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

namespace servicestest
{
namespace
{
class DeviceServicesTest : public NativeServicesTest
{
protected:
    void TearDown() override
    {
        ResetHostDevice();
        SetMainHostScreen(nullptr);
        GetHostStatusBar() = HostStatusBar();
        SetHostMemoryStatisticsSource(nullptr);
        SetHostSystemVersion(std::string());
        NativeServicesTest::TearDown();
    }
    // The answers of HTTP requests come on the session's thread.
    std::vector<ReceivedMessage> WaitForMessages(size_t count, int rounds = 1000)
    {
        std::vector<ReceivedMessage> received;
        for (int i = 0; i < rounds && received.size() < count; ++i)
        {
            std::vector<ReceivedMessage> more = TakeMessages();
            received.insert(received.end(), more.begin(), more.end());
            if (received.size() < count)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return received;
    }
};

TEST_F(DeviceServicesTest, HttpGetAnswersStatusAndBodyFromTheSessionThread)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Start());
    LoopbackHttpServer::Response missing;
    missing.status = 404;
    missing.body = "nf";
    server.Route("/missing", missing);
    FrameworkWrapper_httpGetRequest(7, 3, server.GetURL("/missing").c_str());
    // Without a scheme the link is asked over https, which the plain loopback server cannot
    // answer: the request fails instead of going out in the clear.
    const std::string withoutScheme = server.GetURL("/missing").substr(std::string("http://").size());
    FrameworkWrapper_httpGetRequest(7, 4, withoutScheme.c_str());
    // The refused handshake ends when the loopback server gives up on the request (5 s).
    std::vector<ReceivedMessage> received = WaitForMessages(2, 4000);
    ASSERT_EQ(received.size(), 2u);
    std::sort(received.begin(), received.end(),
              [](const ReceivedMessage& a, const ReceivedMessage& b) { return a.method < b.method; });
    EXPECT_EQ(received[0].receiver, 7);
    EXPECT_EQ(received[0].method, 3);
    EXPECT_EQ(received[0].module, "");
    EXPECT_EQ(received[0].Arguments(), std::vector<std::string>{"404"});
    EXPECT_EQ(received[0].data, "nf");
    EXPECT_EQ(received[1].method, 4);
    EXPECT_EQ(received[1].Arguments(), std::vector<std::string>{"0"});
    EXPECT_FALSE(received[1].hasData);
    EXPECT_EQ(server.GetRequestsTo("/missing").size(), 1u);
}

TEST_F(DeviceServicesTest, HttpGetLinkWithoutASchemeIsAskedOverHttps)
{
    struct Case
    {
        const char* given;
        const char* asked;
    };
    const Case cases[] = {{"example.invalid/a?b=1", "https://example.invalid/a?b=1"},
                          {"", "https://"},
                          {"http://127.0.0.1:8080/x", "http://127.0.0.1:8080/x"},
                          {"https://example.invalid/", "https://example.invalid/"},
                          {"ftp://example.invalid/f", "ftp://example.invalid/f"}};
    for (const Case& c : cases)
        EXPECT_EQ(FrameworkWrapper::CompleteHttpLink(c.given), c.asked) << c.given;
}

TEST_F(DeviceServicesTest, HttpGetThatCannotConnectAnswersZeroWithoutData)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Start());
    const std::string url = server.GetURL("/gone");
    server.Stop();
    FrameworkWrapper_httpGetRequest(7, 5, url.c_str());
    const std::vector<ReceivedMessage> received = WaitForMessages(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Arguments(), std::vector<std::string>{"0"});
    EXPECT_FALSE(received[0].hasData);
}

TEST_F(DeviceServicesTest, InstallationIdIsAnUpperCaseUuidKeptInTheDefaultsStore)
{
    const std::string first = FrameworkWrapper::GetUniqueInstallationID();
    ASSERT_EQ(first.size(), 36u);
    for (char c : first)
        EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << first;
    EXPECT_EQ(FrameworkWrapper::GetUniqueInstallationID(), first);
    // Written out at once: a restart reads it back.
    UserDefaults restarted(GetStandardUserDefaults().GetFilePath());
    std::string error;
    ASSERT_TRUE(restarted.Load(&error)) << error;
    std::string stored;
    ASSERT_TRUE(restarted.GetString("userIdentifier", &stored));
    EXPECT_EQ(stored, first);
    GetStandardUserDefaults().RemoveKey("userIdentifier");
    EXPECT_NE(FrameworkWrapper::GetUniqueInstallationID(), first);
}

TEST_F(DeviceServicesTest, SystemDialogAnswersThePressedButtonFromTheMainQueue)
{
    struct Case
    {
        const char* defaultText;
        const char* cancelText;
        int press;
        const char* answer;
    };
    const Case cases[] = {{"OK", "", 0, "1"}, {"", "Cancel", 0, "0"}, {"Yes", "No", 0, "0"}, {"Yes", "No", 1, "1"}};
    for (const Case& test : cases)
    {
        FrameworkWrapper_displaySystemDialog(2, 11, "T", "M", test.defaultText, test.cancelText);
        EXPECT_TRUE(GetShownHostAlerts().empty());
        DrainMainQueue();
        ASSERT_EQ(GetShownHostAlerts().size(), 1u);
        EXPECT_EQ(GetShownHostAlerts()[0].title, "T");
        ASSERT_TRUE(PressHostAlertButton(test.press));
        const std::vector<ReceivedMessage> received = TakeMessages();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].method, 11);
        EXPECT_EQ(received[0].Arguments(), std::vector<std::string>{test.answer});
    }
    // Both buttons: cancel first.
    FrameworkWrapper_displaySystemDialog(2, 11, "T", "M", "Yes", "No");
    DrainMainQueue();
    EXPECT_EQ(GetShownHostAlerts()[0].buttons, (std::vector<std::string>{"No", "Yes"}));
}

TEST_F(DeviceServicesTest, DialogWithoutButtonsIsNotShownAndReceiverZeroIsNotAnswered)
{
    FrameworkWrapper_displaySystemDialog(2, 11, "T", "M", "", "");
    DrainMainQueue();
    EXPECT_TRUE(GetShownHostAlerts().empty());
    FrameworkWrapper_displaySystemDialog(0, 0, "T", "M", "OK", "");
    DrainMainQueue();
    ASSERT_TRUE(PressHostAlertButton(0));
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(DeviceServicesTest, DisplayDensityFollowsTheDeviceKindAndScale)
{
    struct Case
    {
        int idiom;
        float scale;
        int32_t density;
    };
    for (const Case& test : {Case{kHostIdiomTablet, 2.0f, 264}, Case{kHostIdiomTablet, 1.0f, 132},
                             Case{kHostIdiomPhone, 2.0f, 326}, Case{kHostIdiomPhone, 3.0f, 489}})
    {
        GetHostDevice().idiom = test.idiom;
        GetHostDevice().screenScale = test.scale;
        EXPECT_EQ(FrameworkWrapper_getDisplayDensity(), test.density) << test.idiom << " " << test.scale;
    }
}

TEST_F(DeviceServicesTest, ScreenSizeInLandscapePutsTheLargerSideFirst)
{
    struct Case
    {
        int orientation;
        float reportedWidth;
        float reportedHeight;
        float width;
        float height;
    };
    // Interface orientations: 1 portrait, 2 upside down, 3 and 4 the two landscapes.
    const Case cases[] = {{3, 320, 480, 480, 320}, {4, 320, 480, 480, 320}, {4, 480, 320, 480, 320},
                          {1, 320, 480, 320, 480}, {2, 480, 320, 480, 320}};
    for (const Case& test : cases)
    {
        GetHostDevice().screenWidth = test.reportedWidth;
        GetHostDevice().screenHeight = test.reportedHeight;
        GetHostStatusBar().orientation = test.orientation;
        const FrameworkWrapper::ScreenSize size = FrameworkWrapper::GetScreenSize();
        EXPECT_EQ(size.width, test.width) << test.orientation << " " << test.reportedWidth;
        EXPECT_EQ(size.height, test.height) << test.orientation << " " << test.reportedWidth;
    }
}

TEST_F(DeviceServicesTest, ScreenFactsComeFromTheInstalledMainScreen)
{
    GetHostDevice().screenScale = 1.0f;
    HostScreen screen(768.0f, 1024.0f, 2.0f);
    SetMainHostScreen(&screen);
    GetHostStatusBar().orientation = 4;
    const FrameworkWrapper::ScreenSize size = FrameworkWrapper::GetScreenSize();
    EXPECT_EQ(size.width, 1024.0f);
    EXPECT_EQ(size.height, 768.0f);
    EXPECT_EQ(FrameworkWrapper::GetScreenScale(), 2.0f);
    GetHostDevice().idiom = kHostIdiomTablet;
    EXPECT_EQ(FrameworkWrapper_getDisplayDensity(), 264);
    EXPECT_EQ(FrameworkWrapper::GetCanvasScaleFactor(), 1.0f);
}

TEST_F(DeviceServicesTest, StatusBarShowsAndHides)
{
    FrameworkWrapper::ShowStatusBar(true);
    EXPECT_FALSE(GetHostStatusBar().hidden);
    EXPECT_EQ(GetHostStatusBarHeight(), GetHostStatusBar().shownHeight);
    FrameworkWrapper::ShowStatusBar(false);
    EXPECT_TRUE(GetHostStatusBar().hidden);
    EXPECT_EQ(GetHostStatusBarHeight(), 0.0f);
}

TEST_F(DeviceServicesTest, NotificationSoundAndBadgeFollowThePlayersSettings)
{
    FrameworkWrapper_scheduleSystemNotification("t", "first", "chime", "", true, 10);
    FrameworkWrapper_scheduleSystemNotification("t", "second", "beep.caf", "", true, 20);
    FrameworkWrapper_scheduleSystemNotification("t", "third", "", "", true, 30);
    const std::vector<HostLocalNotification>& scheduled = GetScheduledHostLocalNotifications();
    ASSERT_EQ(scheduled.size(), 3u);
    EXPECT_EQ(scheduled[0].soundName, "chime.aiff");
    EXPECT_EQ(scheduled[1].soundName, "beep.caf");
    EXPECT_EQ(scheduled[2].soundName, "");
    // Two badged notifications pending, application badge 0: the third gets 3.
    EXPECT_EQ(scheduled[2].badgeNumber, 3);
    EXPECT_DOUBLE_EQ(scheduled[0].fireTime, clockNow + 10);
    SetHostApplicationBadgeNumber(5);
    FrameworkWrapper_removeAllSystemNotifications();
    EXPECT_TRUE(GetScheduledHostLocalNotifications().empty());
    EXPECT_EQ(GetHostApplicationBadgeNumber(), 0);
    SetHostNotificationSettings(HostNotificationSettings{false, false, false});
    FrameworkWrapper_scheduleSystemNotification("t", "quiet", "chime", "", true, 1);
    EXPECT_EQ(GetScheduledHostLocalNotifications()[0].alertBody, "");
    EXPECT_EQ(GetScheduledHostLocalNotifications()[0].soundName, "");
    EXPECT_EQ(GetScheduledHostLocalNotifications()[0].badgeNumber, 0);
}

TEST_F(DeviceServicesTest, RawPixelsDropTheirFourthByte)
{
    const uint8_t pixels[] = {1, 2, 3, 4, 5, 6, 7, 8};
    int32_t bits = 32;
    EXPECT_EQ(FrameworkWrapper::RepackRawPixels(pixels, 2, 1, bits), (std::vector<uint8_t>{1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(bits, 24);
    bits = 24;
    EXPECT_EQ(FrameworkWrapper::RepackRawPixels(pixels, 2, 1, bits), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(DeviceServicesTest, RawPixelsAreSavedAsAJPEGOfTheirSize)
{
    // 2 x 1 at 32 bits per pixel: the fourth byte of each pixel is dropped.
    const uint8_t pixels[] = {250, 10, 10, 0, 10, 10, 250, 0};
    FrameworkWrapper::SaveToGalleryWithRawData(3, 8, pixels, 2, 1, 32);
    const std::vector<ReceivedMessage> received = TakeMessages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Arguments(), (std::vector<std::string>{"1", "assets-library://IMG_0001.jpg"}));
    std::ifstream file(folder + "/album/IMG_0001.jpg", std::ios::binary);
    const std::vector<uint8_t> saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    JpegDecoder decoder;
    decoder.SetSourceMemory(saved.data(), saved.size());
    EXPECT_FALSE(decoder.HasError());
    EXPECT_EQ(decoder.GetWidth(), 2);
    EXPECT_EQ(decoder.GetHeight(), 1);
    // Nothing to save: no answer.
    FrameworkWrapper::SaveToGalleryWithRawData(3, 9, nullptr, 2, 1, 32);
    FrameworkWrapper::SaveToGalleryWithRawData(3, 9, pixels, 0, 1, 32);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(DeviceServicesTest, GalleryAnswersSuccessAndTheAssetLinkOrNothingForNoPicture)
{
    std::vector<uint8_t> rgb(4 * 4 * 3, 200);
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(EncodeRGBPictureAsJPEG(rgb.data(), 4, 4, 90, jpeg));
    FrameworkWrapper_saveToGalleryWithData(3, 8, jpeg.data(), static_cast<int64_t>(jpeg.size()), "g", "n.jpg");
    std::vector<ReceivedMessage> received = TakeMessages();
    ASSERT_EQ(received.size(), 1u);
    const std::vector<std::string> arguments = received[0].Arguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[0], "1");
    EXPECT_EQ(arguments[1], "assets-library://IMG_0001.jpg");
    EXPECT_TRUE(std::filesystem::exists(folder + "/album/IMG_0001.jpg"));
    const uint8_t notAPicture[] = {1, 2, 3};
    FrameworkWrapper_saveToGalleryWithData(3, 9, notAPicture, 3, "g", "n");
    FrameworkWrapper_saveToGalleryWithFile(3, 9, (folder + "/none.png").c_str(), "g", "n");
    EXPECT_TRUE(TakeMessages().empty());
    // An album that cannot be written answers "0" and says why.
    SetHostPhotoAlbumFolder(std::string());
    FrameworkWrapper_saveToGalleryWithData(3, 10, jpeg.data(), static_cast<int64_t>(jpeg.size()), "g", "n");
    received = TakeMessages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Arguments(), (std::vector<std::string>{"0", "(null)"}));
    EXPECT_EQ(TakeSystemLog(),
              std::vector<std::string>{"Error saving image to gallery: The photo album is not available"});
}

TEST_F(DeviceServicesTest, ShareSheetAnswersWhenItClosesWithoutArguments)
{
    FrameworkWrapper_share(4, 6, "Subject", "Body", (folder + "/none.jpg").c_str());
    ASSERT_EQ(GetOpenHostShareSheets().size(), 1u);
    EXPECT_EQ(GetOpenHostShareSheets()[0].subject, "Subject");
    EXPECT_EQ(GetOpenHostShareSheets()[0].imagePath, "");
    EXPECT_TRUE(TakeMessages().empty());
    ASSERT_TRUE(CloseHostShareSheet(false));
    const std::vector<ReceivedMessage> received = TakeMessages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, 6);
    EXPECT_EQ(received[0].argumentCount, 0);
}

bool HugeMemory(HostMemoryStatistics& statistics)
{
    statistics.pageSize = 16384;
    statistics.freeCount = 200000;
    statistics.activeCount = 100000;
    statistics.inactiveCount = 50000;
    statistics.wireCount = 25000;
    return true;
}

bool SmallMemory(HostMemoryStatistics& statistics)
{
    statistics = HostMemoryStatistics{4096, 10, 20, 30, 40};
    return true;
}

bool NoMemoryFacts(HostMemoryStatistics&)
{
    return false;
}

TEST_F(DeviceServicesTest, MemoryFigureSaturatesInsteadOfWrapping)
{
    SetHostMemoryStatisticsSource(&HugeMemory);
    EXPECT_EQ(FrameworkWrapper_getMemorySize(), 2147483647);
    SetHostMemoryStatisticsSource(&SmallMemory);
    EXPECT_EQ(FrameworkWrapper_getMemorySize(), 4096 * 100);
    SetHostMemoryStatisticsSource(&NoMemoryFacts);
    EXPECT_EQ(FrameworkWrapper_getMemorySize(), 0);
}

TEST_F(DeviceServicesTest, LocaleAndRatingLinkFollowThePlayersLanguage)
{
    SetHostLocale({"de"}, "AT");
    char* locale = FrameworkWrapper_getCurrentLocale();
    EXPECT_STREQ(locale, "de_AT");
    std::free(locale);
    SetHostLocale({}, "AT");
    locale = FrameworkWrapper_getCurrentLocale();
    EXPECT_STREQ(locale, "en_US");
    std::free(locale);
    SetHostLocale({"fr"}, "FR");
    FrameworkWrapper::SetStoreHosts("review.store.test", "apps.store.test");
    FrameworkWrapper_openRateMe("123");
    SetHostSystemVersion("6.1");
    FrameworkWrapper_openRateMe("123");
    FrameworkWrapper::SetStoreHosts("store.localhost", "store.localhost");
    EXPECT_EQ(GetHostOpenedURLs(),
              (std::vector<std::string>{"itms-apps://apps.store.test/fr/app/id123",
                                        "itms-apps://review.store.test/WebObjects/MZStore.woa/wa/"
                                        "viewContentsUserReviews?type=Purple+Software&id=123"}));
}
} // namespace
} // namespace servicestest
