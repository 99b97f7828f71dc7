// The delegate's own answers without a launch: opened URLs and notifications, the
// supported orientations, the capture authorisation table, and a second engine start.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Classes/OrvexAppController.h"
#include "Classes/ShellState.h"
#include "Classes/Orvex/AdShellHooks.h"
#include "Classes/UI/OrvexViewController.h"
#include "Platform/Host/AssertionHandler.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/NotificationCenter.h"
#include "Runtime/iOS/NotificationStore.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/WebService/WebRequestContext.h"
#include "Runtime/iOS/HardwareStatistics.h"
#include "Runtime/iOS/PlatformServices.h"

namespace
{
class OrvexAppControllerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (int token : m_Observers)
            GetNotificationCenter().RemoveObserver(token);
        ClearNotificationStore();
        ResetShellState();
    }
    void Observe(const char* name)
    {
        m_Observers.push_back(GetNotificationCenter().AddObserver(name, [this](const Notification& n) {
            m_Posted.push_back(n);
        }));
    }

    OrvexAppController m_Controller;
    std::vector<Notification> m_Posted;
    std::vector<int> m_Observers;
};
} // namespace

TEST_F(OrvexAppControllerTest, AnOpenedURLPostsOnlyTheValuesItHas)
{
    Observe("kOrvexOnOpenURL");
    EXPECT_TRUE(m_Controller.OpenURL("orvex://level/3", nullptr, nullptr));
    EXPECT_TRUE(m_Controller.OpenURL("orvex://shop", "com.example.browser", "note"));
    ASSERT_EQ(2u, m_Posted.size());
    EXPECT_EQ(&m_Controller, m_Posted[0].object);
    EXPECT_EQ((NotificationUserInfo{{"url", "orvex://level/3"}}), m_Posted[0].userInfo);
    EXPECT_EQ((NotificationUserInfo{{"url", "orvex://shop"}, {"sourceApplication", "com.example.browser"},
                                    {"annotation", "note"}}),
              m_Posted[1].userInfo);
}

TEST_F(OrvexAppControllerTest, NotificationsArePostedThenStored)
{
    Observe("kOrvexDidReceiveRemoteNotification");
    Observe("kOrvexDidFailToRegisterForRemoteNotificationsWithError");
    m_Controller.DidReceiveRemoteNotification({{"aps", "goal"}});
    m_Controller.DidRegisterForRemoteNotificationsWithDeviceToken("token-1");
    m_Controller.DidRegisterForRemoteNotificationsWithDeviceToken("token-2");
    m_Controller.DidFailToRegisterForRemoteNotificationsWithError("");
    ASSERT_EQ(2u, m_Posted.size());
    EXPECT_EQ("kOrvexDidReceiveRemoteNotification", m_Posted[0].name);
    EXPECT_EQ(1u, GetStoredRemoteNotifications().size());
    EXPECT_EQ("token-2", GetStoredDeviceToken());
    EXPECT_EQ("unknown error", GetStoredRegistrationError());
}

TEST_F(OrvexAppControllerTest, AnswersItsFixedQuestions)
{
    EXPECT_EQ(30, m_Controller.SupportedInterfaceOrientationsForWindow());
    EXPECT_EQ(&m_Controller, GetAppController());
    EXPECT_EQ(1, GetCaptureAuthorization(1));
    EXPECT_EQ(1, GetCaptureAuthorization(2));
    EXPECT_EQ(2, GetCaptureAuthorization(0));
    EXPECT_EQ(2, GetCaptureAuthorization(3));
}

TEST_F(OrvexAppControllerTest, StartingTheEngineAfterItIsReadyIsReportedAndDoesNothing)
{
    GetShellState().applicationReady = true;
    const int failures = HostAssertionFailureCount();
    m_Controller.StartOrvex();
    EXPECT_EQ(failures + 1, HostAssertionFailureCount());
    EXPECT_EQ(nullptr, m_Controller.GetDisplayLink());
}

TEST_F(OrvexAppControllerTest, TheAdViewsHearTheViewControllersWhileTheDelegateLives)
{
    int turns = 0;
    AdViewControllerListener listener;
    listener.interfaceDidChangeOrientation = [&turns] { ++turns; };
    const AdShellHooks& hooks = GetAdShellHooks();
    ASSERT_NE(hooks.registerListener, nullptr);
    hooks.registerListener(&listener);
    // Registering twice does not make two deliveries.
    hooks.registerListener(&listener);
    GetNotificationCenter().Post(kOrvexInterfaceDidChangeOrientation, nullptr);
    EXPECT_EQ(1, turns);
    hooks.unregisterListener(&listener);
    GetNotificationCenter().Post(kOrvexInterfaceDidChangeOrientation, nullptr);
    EXPECT_EQ(1, turns);
}

// The frame timer starts at the display link's rate of the game's target frame rate: below 1
// is 30 a second, above 60 is 60.
TEST_F(OrvexAppControllerTest, TheFrameTimerStartsAtTheDisplayLinkRateOfTheTargetFrameRate)
{
    struct Case
    {
        int target;
        int interval;
    };
    const Case cases[] = {{-1, 2}, {0, 2}, {25, 2}, {45, 1}, {60, 1}, {120, 1}};
    const int failures = HostAssertionFailureCount();
    for (const Case& c : cases)
    {
        SetTargetFrameRate(c.target);
        m_Controller.CreateDisplayLink();
        ASSERT_NE(nullptr, m_Controller.GetDisplayLink());
        EXPECT_EQ(c.interval, m_Controller.GetDisplayLink()->GetFrameInterval()) << c.target;
    }
    EXPECT_EQ(failures, HostAssertionFailureCount());
    SetTargetFrameRate(-1);
}

// The game's target frame rate retimes the frame timer: -1 at the start gives every second
// refresh (30 a second), 60 every refresh, 30 every second one again.
TEST_F(OrvexAppControllerTest, ATargetFrameRateSetByScriptRetimesTheFrameTimer)
{
    ASSERT_EQ(-1, GetTargetFrameRate());
    m_Controller.CreateDisplayLink();
    ASSERT_NE(nullptr, m_Controller.GetDisplayLink());
    EXPECT_EQ(2, m_Controller.GetDisplayLink()->GetFrameInterval());
    SetTargetFrameRate(60);
    EXPECT_EQ(1, m_Controller.GetDisplayLink()->GetFrameInterval());
    SetTargetFrameRate(30);
    EXPECT_EQ(2, m_Controller.GetDisplayLink()->GetFrameInterval());
    SetTargetFrameRate(-1);
}

// The services' requests ask the host's reachability while the delegate lives, and assume a
// network again once it is gone; the player's graphics start-up sends the hardware report
// only while the delegate lives.
TEST(OrvexAppControllerServices, TheDelegateHandsTheServicesItsReachabilityQuery)
{
    {
        OrvexAppController delegate;
        EXPECT_EQ(&GetInternetReachability, GetPlatformInternetReachability());
        EXPECT_EQ(&SendHardwareStatistics, GetHardwareStatisticsSender());
    }
    EXPECT_EQ(&AssumeInternetReachable, GetPlatformInternetReachability());
    EXPECT_EQ(nullptr, GetHardwareStatisticsSender());
    ResetShellState();
}
