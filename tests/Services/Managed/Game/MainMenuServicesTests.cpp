#include <gtest/gtest.h>
#include "GameServicesFixture.h"
#include "Game/Menus/MainMenuNeighbours.h"
#include "Platform/Vendors/Analytics/AnalyticsTracker.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/Managed/Game/InterstitialController.h"

namespace servicestest
{
namespace
{
using Game::InterstitialController;

class MainMenuServicesTest : public GameServicesTest
{
protected:
    void TearDown() override
    {
        InterstitialController::interstitialCanBeShownInNextLoadingScreen = m_Previous;
        GameServicesTest::TearDown();
    }

private:
    bool m_Previous = InterstitialController::interstitialCanBeShownInNextLoadingScreen;
};

TEST_F(MainMenuServicesTest, TheMainMenuReachesTheNextLoadingScreensInterstitialFlag)
{
    ASSERT_NE(Game::MainMenuServicesLink::current, nullptr);
    for (bool value : {true, false, true})
    {
        Game::MainMenuServicesLink::current->SetInterstitialCanBeShownInNextLoadingScreen(value);
        EXPECT_EQ(InterstitialController::interstitialCanBeShownInNextLoadingScreen, value);
    }
    // An analytics module that was never made takes the view without failing.
    Game::MainMenuServicesLink::current->EnterView("MainMenu", "NoSuchModule");
}

TEST_F(MainMenuServicesTest, TheMainMenusViewsReachTheAnalytics)
{
    UseSettings({{"google.application.identifier", "UA-00000000-0"}});
    kvutil::AnalyticsManager::Instance()->Init();
    Game::MainMenuServicesLink::current->EnterView("MainMenu", "");
    Settle();
    AnalyticsTracker* tracker = AnalyticsLibrary::SharedInstance().FindTracker("UA-00000000-0");
    ASSERT_NE(tracker, nullptr);
    // The hits come as a copy: keep it while reading a field of it.
    const auto hits = tracker->GetSentHits();
    ASSERT_EQ(hits.size(), 1u);
    const std::string* screen = hits[0].Find("&cd");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(*screen, "MainMenu");
}
} // namespace
} // namespace servicestest
