#include <gtest/gtest.h>
#include "GameServicesFixture.h"
#include "Game/Menus/MainMenuNeighbours.h"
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
} // namespace
} // namespace servicestest
