#include <gtest/gtest.h>
#include <algorithm>
#include "GameServicesFixture.h"
#include "Game/Flow/GameController.h"
#include "Platform/Host/HostDeviceEffects.h"
#include "Platform/Vendors/Analytics/AnalyticsTracker.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/Managed/Game/AnalyticsConsent.h"

namespace servicestest
{
namespace
{
using Game::AnalyticsPopup;

const char* const kTracking = "UA-00000000-0";

class AnalyticsConsentTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        UseSettings({{"google.application.identifier", kTracking}});
        ResetHostDeviceEffects();
        controller = &StartController();
    }
    void TearDown() override
    {
        ResetHostDeviceEffects();
        GameServicesTest::TearDown();
    }
    size_t Hits()
    {
        AnalyticsTracker* tracker = AnalyticsLibrary::SharedInstance().FindTracker(kTracking);
        return tracker != nullptr ? tracker->GetSentHits().size() : 0;
    }
    std::string Saved() { return ReadFile(SavePath()); }
    Game::GameController* controller = nullptr;
};

TEST_F(AnalyticsConsentTest, AnswersAreSavedAtOnceAndANoStopsHitsInThisRun)
{
    kvutil::AnalyticsManager::Instance()->Init();
    Settle();
    kvutil::AnalyticsManager::Instance()->LogEvent("before");
    Settle();
    const size_t before = Hits();
    ASSERT_GT(before, 0u);
    AnalyticsPopup& popup = AddFlowScript<AnalyticsPopup>("AnalyticsPopup");
    popup.OnDialogButtonPress(false);
    EXPECT_NE(Saved().find("analyticsEnabled=\"false\""), std::string::npos) << Saved();
    EXPECT_NE(Saved().find("askedForAnalytics=\"true\""), std::string::npos);
    kvutil::AnalyticsManager::Instance()->LogEvent("after");
    Settle();
    EXPECT_EQ(Hits(), before);
    popup.OnDialogButtonPress(true);
    EXPECT_NE(Saved().find("analyticsEnabled=\"true\""), std::string::npos);
    EXPECT_TRUE(controller->GetAnalyticsEnabled());
}

TEST_F(AnalyticsConsentTest, TheQuestionComesOnlyUntilAnswered)
{
    AddFlowScript<Game::RequestAnalyticsPermissionOnSceneStart>("Ask");
    Wait(0.4);
    EXPECT_EQ(std::count(menus.calls.begin(), menus.calls.end(), "ShowPopup 6"), 0);
    Wait(0.2);
    EXPECT_EQ(std::count(menus.calls.begin(), menus.calls.end(), "ShowPopup 6"), 1);
    controller->SetAnalyticsAsked(true);
    AddFlowScript<Game::RequestAnalyticsPermissionOnSceneStart>("AskAgain");
    Wait(1.0);
    EXPECT_EQ(std::count(menus.calls.begin(), menus.calls.end(), "ShowPopup 6"), 1);
}

TEST_F(AnalyticsConsentTest, AnswerButtonsWithoutTheirPopupDoNothing)
{
    Game::ButtonAnalyticsYes& yes = AddFlowScript<Game::ButtonAnalyticsYes>("Yes");
    yes.OnButtonStart();
    yes.OnButtonUp();
    EXPECT_FALSE(yes.analyticsPopup);
    EXPECT_EQ(Saved().find("askedForAnalytics=\"true\""), std::string::npos);
}

TEST_F(AnalyticsConsentTest, ThePrivacyPageIsRefusedOverPlainHttp)
{
    Game::ButtonAnalyticsPrivacyPolicy& button = AddFlowScript<Game::ButtonAnalyticsPrivacyPolicy>("Privacy");
    auto refused = [this] {
        const std::vector<std::string> log = TakeLog();
        return std::count_if(log.begin(), log.end(), [](const std::string& line) {
            return line.find("The privacy policy address is not a secure web address") != std::string::npos;
        });
    };
    TakeLog();
    UseSettings({{"privacy.policy.url", "http://maker.test/privacy/"}});
    button.OnButtonUp();
    EXPECT_EQ(refused(), 1);
    EXPECT_TRUE(GetHostOpenedURLs().empty());
    UseSettings({{"privacy.policy.url", "http://127.0.0.1/privacy/"}, {"privacy.policy.allow.http", "true"}});
    button.OnButtonUp();
    EXPECT_EQ(refused(), 0);
    UseSettings({{"privacy.policy.url", "https://maker.test/privacy/"}});
    button.OnButtonUp();
    EXPECT_EQ(refused(), 0);
}
} // namespace
} // namespace servicestest
