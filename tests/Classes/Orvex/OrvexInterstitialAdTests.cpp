#include <gtest/gtest.h>
#include <memory>
#include "Classes/Orvex/OrvexInterstitialAd.h"
#include "tests/Classes/Orvex/AdTestSupport.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace
{
// The game's view controller: tells the interstitial's listener as its view goes and comes.
struct GameViewController
{
    OrvexInterstitialAd* listener = nullptr;
    std::vector<std::string>* record = nullptr;
    AdPresenter presenter;

    GameViewController()
    {
        presenter.viewDidDisappear = [this] {
            record->push_back("viewDidDisappear");
            listener->ViewDidDisappear();
            record->push_back("pause " + std::to_string(GetPlayerPause()));
        };
        presenter.viewWillAppear = [this] {
            record->push_back("viewWillAppear");
            listener->ViewWillAppear();
            record->push_back("pause " + std::to_string(GetPlayerPause()));
        };
    }
};

TEST_F(AdTest, AnInterstitialIsLoadedShownAndDismissed)
{
    std::vector<std::string> record;
    GameViewController controller;
    controller.record = &record;
    OrvexInterstitialAd ad(&controller.presenter, true);
    controller.listener = &ad;

    EXPECT_EQ(std::vector<std::string>{"FireInterstitialWasLoaded"}, NextFrame());
    AdInterstitialAd* first = ad.GetView();
    ASSERT_TRUE(first->IsLoaded());

    ad.Show();
    EXPECT_EQ(kInterstitialCovering, GetInterstitialPresentationState());
    EXPECT_EQ(kPlayerPausedRenderingStopped, GetPlayerPause());
    first->Close();
    EXPECT_EQ((std::vector<std::string>{"viewDidDisappear", "pause 2", "viewWillAppear", "pause 0"}), record);
    EXPECT_EQ(kInterstitialIdle, GetInterstitialPresentationState());

    // Reloaded after use: a fresh ad that loads again.
    ASSERT_NE(nullptr, ad.GetView());
    EXPECT_NE(first, ad.GetView());
    EXPECT_FALSE(ad.GetView()->IsLoaded());
    EXPECT_EQ(std::vector<std::string>{"FireInterstitialWasLoaded"}, NextFrame());
    EXPECT_TRUE(ad.GetView()->IsLoaded());
}

TEST_F(AdTest, WithoutAutoReloadAnUsedInterstitialIsGone)
{
    std::vector<std::string> record;
    GameViewController controller;
    controller.record = &record;
    OrvexInterstitialAd ad(&controller.presenter, false);
    controller.listener = &ad;
    NextFrame();
    ad.Show();
    ad.GetView()->Close();
    EXPECT_EQ(nullptr, ad.GetView());
    ad.Show();
    EXPECT_EQ(kInterstitialShown, GetInterstitialPresentationState());
    EXPECT_EQ(kPlayerRunning, GetPlayerPause());
}

TEST_F(AdTest, AFailedInterstitialIsReplacedEvenWithoutAutoReload)
{
    GetLocalAdAnswers().interstitialLoads = false;
    GetLocalAdAnswers().interstitialError = "offline";
    OrvexInterstitialAd ad(nullptr, false);
    AdInterstitialAd* first = ad.GetView();
    GetLocalAdAnswers().interstitialLoads = true;
    const std::string console = CaptureLog([&] { EXPECT_TRUE(NextFrame().empty()); });
    EXPECT_NE(std::string::npos, console.find("ADInterstitialAd error: offline\n")) << console;
    ASSERT_NE(nullptr, ad.GetView());
    EXPECT_NE(first, ad.GetView());
    EXPECT_EQ(std::vector<std::string>{"FireInterstitialWasLoaded"}, NextFrame());
}

TEST_F(AdTest, TheGamesViewAppearingWithoutACoveringAdResumesNothing)
{
    OrvexInterstitialAd ad(nullptr, true);
    ad.ViewWillAppear();
    EXPECT_EQ(kInterstitialIdle, GetInterstitialPresentationState());
    ad.Show();
    EXPECT_EQ(kInterstitialShown, GetInterstitialPresentationState());
    SetPlayerPauseDirect(kPlayerPaused);
    ad.ViewWillAppear();
    EXPECT_EQ(kPlayerPaused, GetPlayerPause());
    EXPECT_EQ(kInterstitialShown, GetInterstitialPresentationState());
    ad.ViewDidDisappear();
    EXPECT_EQ(kInterstitialCovering, GetInterstitialPresentationState());
    ad.ViewWillAppear();
    EXPECT_EQ(kInterstitialIdle, GetInterstitialPresentationState());
    EXPECT_EQ(kPlayerRunning, GetPlayerPause());
}
} // namespace
