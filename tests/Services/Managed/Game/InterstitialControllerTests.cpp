#include <gtest/gtest.h>
#include "GameServicesFixture.h"
#include "Game/Flow/GameController.h"
#include "Platform/Vendors/InterstitialAds/InterstitialAd.h"
#include "Platform/Vendors/VideoAds/VideoAdsLibrary.h"
#include "Services/Managed/Game/InterstitialController.h"
#include "Services/Managed/InterstitialManager/InterstitialManager.h"

namespace servicestest
{
namespace
{
using Game::InterstitialController;

class InterstitialControllerTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        InterstitialController::OnVideoInterstitialReady +=
            Game::RewardedInterstitialRecievedEvent::OfCallable([this](int32_t reward) {
                heard.push_back("ready:" + std::to_string(reward));
            });
        InterstitialController::OnInterstitialsOver +=
            Game::InterstitialEvent::OfCallable([this] { heard.push_back("over"); });
    }
    std::vector<std::string> heard;
};

TEST_F(InterstitialControllerTest, AWatchedRewardedVideoMutesThenPaysLevelTimeAndUnmutes)
{
    Game::GameController& game = StartController();
    Game::LevelControllerLink::current = &level;
    level.maxPlayTime = 45;
    VideoAdsLibrary::SharedInstance().SetZone("zone0000000000000000", VideoAdsZone{20, 3, true, "Coins"});
    InterstitialController::RequestRewardedInterstitial();
    ASSERT_TRUE(static_cast<bool>(InterstitialController::instance));
    Settle();
    EXPECT_EQ(heard, (std::vector<std::string>{"ready:20"}));
    ASSERT_TRUE(InterstitialController::get_readyToShowRewardedInterstitial());
    ASSERT_FALSE(game.allMuted);
    InterstitialController::ShowRewardedInterstitial();
    EXPECT_TRUE(game.allMuted);
    Settle();
    VideoAdsLibrary& videos = VideoAdsLibrary::SharedInstance();
    ASSERT_EQ(videos.GetPlays().size(), 1u);
    videos.StartPlay();
    Settle();
    EXPECT_TRUE(InterstitialController::get_isInterstitialPresent());
    videos.ReportReward(true, 20);
    videos.FinishPlay(true);
    Settle();
    EXPECT_EQ(level.maxPlayTime, 54);
    EXPECT_FALSE(InterstitialController::get_isInterstitialPresent());
    EXPECT_FALSE(game.allMuted);
    EXPECT_EQ(heard, (std::vector<std::string>{"ready:20"}));
}

TEST_F(InterstitialControllerTest, RewardsOnlyFromTheRewardedModuleAndOnlyPositive)
{
    StartController();
    Game::LevelControllerLink::current = &level;
    level.maxPlayTime = 45;
    InterstitialController::RequestRewardedInterstitial();
    Settle();
    InterstitialController& controller = *InterstitialController::instance;
    controller.OnRewardedInterstitialFinished("SuperSonicInterstitial", 25);
    controller.OnRewardedInterstitialFinished("AdColonyRewardedModule", -50);
    controller.OnRewardedInterstitialFinished("AdColonyRewardedModule", 0);
    EXPECT_EQ(level.maxPlayTime, 45);
}

TEST_F(InterstitialControllerTest, ThePlainInterstitialIsDueByTheRule)
{
    struct Case
    {
        int32_t showAfter;
        int32_t played;
        bool canShow;
        bool adsAway;
        bool due;
    };
    const Case cases[] = {{2, 1, true, false, false}, {2, 2, true, false, true},  {2, 2, false, false, false},
                          {0, 9, true, false, false}, {-1, 9, true, false, false}, {2, 5, true, true, false},
                          {3, 3, true, false, true}};
    for (const Case& test : cases)
    {
        InterstitialController::showAfterLevelValue = test.showAfter;
        InterstitialController::levelsPlayedSinceLastInterstitial = test.played;
        InterstitialController::interstitialCanBeShownInNextLoadingScreen = test.canShow;
        Game::GameController::adsAway = test.adsAway;
        EXPECT_EQ(InterstitialController::get_timeToShowInterstitial(), test.due) << test.showAfter << " " << test.played;
    }
    Game::GameController::adsAway = false;
}

// A plain interstitial shown through its module restarts the count of levels towards the
// next one; a show with nothing loaded keeps the count.
TEST_F(InterstitialControllerTest, ShowingThePlainInterstitialRestartsTheLevelCount)
{
    InterstitialController::OnInterstitialArrived +=
        Game::InterstitialEvent::OfCallable([this] { heard.push_back("arrived"); });
    kvutil::InterstitialManager& manager = *kvutil::InterstitialManager::Instance();
    manager.CreateModule(InterstitialController::MODULEID_DEFAULT_INTERSTITIAL, "admob");
    manager.SetBackendData(InterstitialController::MODULEID_DEFAULT_INTERSTITIAL, "admob.application.identifier",
                           "0123456789abcdef");
    StartController();
    InterstitialController::interstitialCanBeShownInNextLoadingScreen = true;
    InterstitialController::levelsPlayedSinceLastInterstitial = 2;
    InterstitialController::RequestInterstitial();
    InterstitialController::ShowInterstitial();
    EXPECT_EQ(InterstitialController::levelsPlayedSinceLastInterstitial, 2);
    Settle();
    ASSERT_GE(InterstitialAd::FinishPendingLoads(), 1);
    Settle();
    EXPECT_EQ(heard, (std::vector<std::string>{"arrived"}));
    ASSERT_TRUE(InterstitialController::get_readyToShowInterstitial());
    InterstitialController::ShowInterstitial();
    EXPECT_EQ(InterstitialController::levelsPlayedSinceLastInterstitial, 0);
    Settle();
    EXPECT_TRUE(InterstitialController::get_isInterstitialPresent());
    EXPECT_TRUE(InterstitialAd::DismissPresented());
    Settle();
    EXPECT_FALSE(InterstitialController::get_isInterstitialPresent());
    EXPECT_EQ(heard, (std::vector<std::string>{"arrived", "over"}));
}

TEST_F(InterstitialControllerTest, EventsForOtherModulesRaiseNothingAndDismissalAlwaysRestoresSound)
{
    Game::GameController& game = StartController();
    InterstitialController::RequestRewardedInterstitial();
    Settle();
    InterstitialController& controller = *InterstitialController::instance;
    controller.OnInterstitialReceived("AdColonyRewardedModule");
    controller.OnRewardedInterstitialReceived("AdColonyRewardedModule", 35);
    controller.OnRewardedInterstitialReceived("Admob", 35);
    controller.OnInterstitialReceived("Admob");
    EXPECT_FALSE(game.allMuted);
    for (const char* module : {"AdColonyRewardedModule", "DefaultInterstitial"})
    {
        game.allMuted = true;
        controller.OnInterstitialDismissed(module);
        EXPECT_FALSE(game.allMuted) << module;
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"ready:20", "ready:20", "ready:35", "over"}));
}
} // namespace
} // namespace servicestest
