#include <gtest/gtest.h>
#include <algorithm>
#include "GameServicesFixture.h"
#include "Game/Flow/GameController.h"
#include "ScriptAPI/GameObject.h"
#include "Platform/Host/HostDeviceEffects.h"
#include "Platform/Vendors/Analytics/AnalyticsTracker.h"
#include "Services/Managed/AdManager/AdManager.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/Managed/DialogManager/DialogManager.h"
#include "Platform/Vendors/RewardedVideo/RewardedVideoAgent.h"
#include "Services/Managed/Game/InterstitialController.h"
#include "Services/Managed/Game/LoadFromWebController.h"
#include "Services/Managed/Game/ManagedGameServices.h"
#include "Services/Managed/Game/MoreGamesLink.h"
#include "Services/Managed/Game/SocialGamingController.h"
#include "Services/Managed/Game/VendorStandInSettings.h"
#include "Services/Managed/Game/VirtualCurrencyController.h"
#include "Services/Managed/SocialGamingManager/SocialGamingManager.h"

namespace servicestest
{
namespace
{
using Game::ManagedGameServices;

// What the banner manager tells the game: only failures, with their codes.
class BannerAnswers : public kvutil::AdManagerDelegate
{
public:
    void OnAdReceived(const std::string&) override {}
    void OnAdFailed(const std::string&, int32_t code) override { failures.push_back(code); }
    void OnPresentAd(const std::string&) override {}
    void OnAdDismissed(const std::string&) override {}
    void OnLeaveApplication(const std::string&) override {}
    std::vector<int32_t> failures;
};

class ManagedGameServicesTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        Game::GameServicesLink::current = &managed;
    }
    size_t IndexOf(const std::vector<std::string>& log, const std::string& text)
    {
        auto found = std::find_if(log.begin(), log.end(),
                                  [&](const std::string& line) { return line.find(text) != std::string::npos; });
        return static_cast<size_t>(found - log.begin());
    }
    ManagedGameServices managed;
};

TEST(ManagedGameServicesMapping, TheFlowsChoicesTakeTheSocialModulesNumbers)
{
    // The flow numbers its only choices 0; the social module has USER_ONLY 2 and COMPLETE 4.
    const std::pair<int32_t, int32_t> rows[] = {
        {ManagedGameServices::ToManagerContext(Game::LeaderboardContext::USER_ONLY),
         static_cast<int32_t>(::LeaderboardContext::USER_ONLY)},
        {ManagedGameServices::ToManagerTimescope(Game::LeaderboardTimescope::COMPLETE),
         static_cast<int32_t>(::LeaderboardTimescope::COMPLETE)},
    };
    EXPECT_EQ(rows[0], std::make_pair(2, 2));
    EXPECT_EQ(rows[1], std::make_pair(4, 4));
}

TEST_F(ManagedGameServicesTest, TheGameControllersAwakeStartsTheServices)
{
    UseSettings({{"store.application.identifier", "123456789"}, {"rewardedvideo.offerwall.init", "success"}});
    Game::GameController& controller = StartController();
    EXPECT_EQ(RewardedVideoAgent::SharedInstance().GetOfferWallInitAnswer(), RewardedVideoAgent::InitAnswer::Success)
        << "the stand-in's settings are applied before the services start";
    EXPECT_TRUE(kvutil::DialogManager::Instance()->GetIsInitialized());
    EXPECT_TRUE(kvutil::SocialGamingManager::Instance()->GetIsInitialized());
    ASSERT_TRUE(Game::LoadFromWebController::instance);
    ASSERT_TRUE(Game::SocialGamingController::instance);
    EXPECT_EQ(Game::LoadFromWebController::instance->get_gameObject().Get(), controller.get_gameObject().Get());
    EXPECT_EQ(Game::SocialGamingController::instance->get_gameObject().Get(), controller.get_gameObject().Get());
    EXPECT_EQ(Game::LoadFromWebController::queryCallUntilInternetAvailable,
              (std::vector<int32_t>{Game::LoadFromWebController::DownloadableContent}));
}

TEST_F(ManagedGameServicesTest, ControllersTheSceneAlreadyHoldsAreTheOnesStarted)
{
    Game::GameController& controller = StartController();
    // A second run's Awake finds the controllers in place and makes no second pair.
    Ref<Game::LoadFromWebController> loader = Game::LoadFromWebController::instance;
    Game::LoadFromWebController::ResetStatics();
    Game::SocialGamingController::ResetStatics();
    managed.StartServices("Data/Languages/Strings");
    EXPECT_EQ(Game::LoadFromWebController::instance.Get(), loader.Get());
    EXPECT_EQ(controller.get_gameObject()->GetComponentsInChildren<Game::LoadFromWebController>().Length(), 1);
}

TEST_F(ManagedGameServicesTest, TheStartersStartTheControllersTheGameControllersObjectHolds)
{
    Game::GameController& controller = StartController();
    Ref<OrvexEngine::GameObject> holder = controller.get_gameObject();
    Ref<Game::InterstitialController> interstitials = holder->AddComponent<Game::InterstitialController>();
    Ref<Game::VirtualCurrencyController> currency = holder->AddComponent<Game::VirtualCurrencyController>();
    Game::GameController::InitInterstitialController();
    Game::GameController::InitVirtualCurrencyController();
    EXPECT_EQ(Game::InterstitialController::instance.Get(), interstitials.Get());
    EXPECT_EQ(Game::VirtualCurrencyController::instance.Get(), currency.Get());
    EXPECT_EQ(holder->GetComponentsInChildren<Game::InterstitialController>().Length(), 1);
    EXPECT_EQ(holder->GetComponentsInChildren<Game::VirtualCurrencyController>().Length(), 1);
}

TEST_F(ManagedGameServicesTest, TheOfferWallStandInAnswersItsStartAsTheSettingsSay)
{
    using Answer = RewardedVideoAgent::InitAnswer;
    struct Case
    {
        const char* value;
        Answer answer;
        bool warned;
    };
    const Case cases[] = {
        {nullptr, Answer::None, false},
        {"success", Answer::Success, false},
        {"failure", Answer::Failure, false},
        {"Success", Answer::None, true},
    };
    for (const Case& c : cases)
    {
        RewardedVideoAgent::SharedInstance().Reset();
        if (c.value != nullptr)
            UseSettings({{"rewardedvideo.offerwall.init", c.value}});
        else
            UseSettings({});
        const std::string name = c.value != nullptr ? c.value : "no setting";
        TakeLog();
        Game::ApplyVendorStandInSettings();
        EXPECT_EQ(RewardedVideoAgent::SharedInstance().GetOfferWallInitAnswer(), c.answer) << name;
        const std::vector<std::string> log = TakeLog();
        EXPECT_EQ(IndexOf(log, "rewardedvideo.offerwall.init") < log.size(), c.warned) << name;
    }
}

TEST_F(ManagedGameServicesTest, WithoutAGameControllerNothingStartsAndItSaysSo)
{
    TakeLog();
    managed.StartServices("Data/Languages/Strings");
    const std::vector<std::string> log = TakeLog();
    EXPECT_LT(IndexOf(log, "Services started without a game controller"), log.size());
    EXPECT_FALSE(kvutil::DialogManager::HasInstance());
    EXPECT_FALSE(Game::SocialGamingController::instance);
}

// The flow's analytics, dialog and banner requests through its link reach the managers.
TEST_F(ManagedGameServicesTest, TheFlowsRequestsReachTheManagers)
{
    UseSettings({{"google.application.identifier", "UA-00000000-0"}});
    kvutil::AnalyticsManager::Instance()->Init();
    managed.LogEvent("Plain", {}, "");
    managed.LogEvent("Sorted", {{"k", "v"}}, "");
    managed.LogTimedEvent("Timed", {}, "");
    Settle();
    clockNow += 2.0;
    managed.EndTimedEvent("Timed", "");
    Settle();
    AnalyticsTracker* tracker = AnalyticsLibrary::SharedInstance().FindTracker("UA-00000000-0");
    ASSERT_NE(tracker, nullptr);
    std::vector<std::string> hits;
    for (const AnalyticsHit& hit : tracker->GetSentHits())
    {
        std::string text;
        for (const char* field : {"&t", "&ec", "&ea", "&el"})
            if (const std::string* value = hit.Find(field))
                text += (text.empty() ? "" : " ") + *value;
        hits.push_back(text);
    }
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], "event Plain Plain");
    EXPECT_EQ(hits[1], "event Sorted k v");
    EXPECT_EQ(hits[2].rfind("timing", 0), 0u) << hits[2];

    kvutil::DialogManager::Instance()->Init();
    Settle();
    managed.RequestDialog(kvutil::DialogManager::DIALOG_REQUEST_TYPE_FORCED, "MyInfoDialog");
    Settle();
    EXPECT_EQ(GetShownHostAlerts().size(), 1u);

    managed.InitAds();
    auto banner = std::make_shared<BannerAnswers>();
    kvutil::AdManager::Instance()->AddDelegate(banner);
    managed.RequestAd();
    Settle();
    EXPECT_EQ(banner->failures, std::vector<int32_t>{kvutil::AdManager::ERROR_NO_FILL});
}

TEST_F(ManagedGameServicesTest, CallsBeforeTheirManagersStartDoNothing)
{
    managed.RequestAd();
    managed.SetAdVisibility(true);
    EXPECT_FALSE(managed.GetAdVisibility());
    managed.ShowAchievements();
    managed.RequestScores("L", Game::LeaderboardContext::USER_ONLY, Game::LeaderboardTimescope::COMPLETE, true);
    managed.SendScore("L", 5, "GooglePlay");
    EXPECT_EQ(managed.LocalPlayerIdentifier(), "");
    EXPECT_FALSE(kvutil::AdManager::HasInstance());
    managed.InitAds();
    EXPECT_TRUE(kvutil::AdManager::Instance()->GetIsInitialized());
    managed.DisposeAds();
    EXPECT_FALSE(kvutil::AdManager::HasInstance());
}
} // namespace
} // namespace servicestest
