// The links the services library's registration fills: the loading screen's interstitials
// reach the interstitial controller, the options' vibration check the device's answer.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "GameServicesFixture.h"
#include "Game/Flow/LevelPlay/LevelPlayNeighbours.h"
#include "Game/Menus/OptionButtons.h"
#include "Runtime/iOS/DeviceInfo.h"
#include "Services/Managed/Core/Framework.h"
#include "Services/Managed/Game/GameServicesRegistration.h"
#include "Services/Managed/Game/InterstitialController.h"
#include "Services/Managed/Game/InterstitialLinks.h"
#include "Services/Managed/Game/OptionsServices.h"

namespace servicestest
{
namespace
{
using Game::InterstitialController;

// Each link as the registration leaves it when nothing had set it, put back afterwards.
template <class Link> class Registered
{
public:
    Registered() : m_Before(Link::current)
    {
        Link::current = nullptr;
        RegisterGameServicesLibrary();
    }
    ~Registered() { Link::current = m_Before; }
    Link* operator->() const { return Link::current; }
    Link* get() const { return Link::current; }

private:
    Link* m_Before;
};

class ServiceLinkBindings : public GameServicesTest
{
protected:
    void TearDown() override
    {
        Game::InterstitialLink::OnInterstitialArrived = Game::LevelEvent();
        Game::InterstitialLink::OnInterstitialFailedToLoad = Game::LevelEvent();
        Game::InterstitialLink::OnInterstitialsOver = Game::LevelEvent();
        GameServicesTest::TearDown();
    }
    void Listen()
    {
        Game::InterstitialLink::OnInterstitialArrived += Game::LevelEvent::OfCallable([this] { heard.push_back("arrived"); });
        Game::InterstitialLink::OnInterstitialFailedToLoad +=
            Game::LevelEvent::OfCallable([this] { heard.push_back("failed"); });
        Game::InterstitialLink::OnInterstitialsOver += Game::LevelEvent::OfCallable([this] { heard.push_back("over"); });
    }
    std::vector<std::string> heard;
};

TEST_F(ServiceLinkBindings, TwoLevelsMakeTheInterstitialDueOnceTheLevelAllowsIt)
{
    InterstitialController::levelsPlayedSinceLastInterstitial = 2;
    // Two levels make the plain interstitial due once the level allows the next screen one.
    InterstitialController::showAfterLevelValue = 2;
    InterstitialController::interstitialCanBeShownInNextLoadingScreen = false;
    Registered<Game::InterstitialLink> level;
    EXPECT_FALSE(level->get_timeToShowInterstitial());
    level->AllowInterstitialInNextLoadingScreen();
    EXPECT_TRUE(InterstitialController::interstitialCanBeShownInNextLoadingScreen);
    EXPECT_TRUE(level->get_timeToShowInterstitial());
}

TEST_F(ServiceLinkBindings, TheLoadingScreenHearsTheControllersAnswersOnceEach)
{
    StartController();
    Registered<Game::InterstitialLink> link;
    ASSERT_EQ(link.get(), &Game::LevelInterstitials());
    Listen();
    InterstitialController::useInterstitialsOnThisPlatform = true;
    EXPECT_TRUE(link->get_useInterstitialsOnThisPlatform());
    // Asked twice, each answer still comes once.
    link->RequestInterstitial();
    link->RequestInterstitial();
    Settle();
    ASSERT_TRUE(static_cast<bool>(InterstitialController::instance));
    heard.clear();
    InterstitialController& controller = *InterstitialController::instance;
    controller.OnInterstitialReceived(InterstitialController::MODULEID_DEFAULT_INTERSTITIAL);
    controller.OnFailedToReceiveInterstitial(InterstitialController::MODULEID_DEFAULT_INTERSTITIAL, 3);
    // Another module's answers are not the loading screen's.
    controller.OnInterstitialReceived(InterstitialController::MODULEID_REWARDED_VIDEO_INTERSTITIAL);
    EXPECT_EQ(heard, (std::vector<std::string>{"arrived", "failed"}));
    link->ShowInterstitial();
    EXPECT_FALSE(link->get_isInterstitialPresent());
    controller.OnInterstitialDismissed(InterstitialController::MODULEID_DEFAULT_INTERSTITIAL);
    EXPECT_EQ(heard, (std::vector<std::string>{"arrived", "failed", "over"}));
    // Once nobody listens, a late answer is dropped without a fault.
    Game::InterstitialLink::OnInterstitialArrived = Game::LevelEvent();
    Game::InterstitialLink::OnInterstitialsOver = Game::LevelEvent();
    EXPECT_NO_THROW(controller.OnInterstitialReceived(InterstitialController::MODULEID_DEFAULT_INTERSTITIAL));
    EXPECT_NO_THROW(controller.OnInterstitialDismissed(InterstitialController::MODULEID_DEFAULT_INTERSTITIAL));
}

TEST_F(ServiceLinkBindings, TheVibrationCheckIsTheDevicesAnswer)
{
    Registered<Game::OptionsServicesLink> link;
    ASSERT_EQ(link.get(), &Game::OptionsServices());
    // Only a phone model vibrates; this host reports its machine name.
    const bool phone = std::string(GetDeviceModel()).rfind("iPhone", 0) == 0;
    EXPECT_EQ(link->IsVibraSupported(), phone);
    EXPECT_EQ(link->IsVibraSupported(), kvutil::Framework::IsVibraSupported());
}

TEST_F(ServiceLinkBindings, ALinkATestHasSetIsKept)
{
    class Options final : public Game::OptionsServicesLink
    {
    public:
        bool IsVibraSupported() const override { return true; }
    } options;
    Game::OptionsServicesLink* before = Game::OptionsServicesLink::current;
    Game::OptionsServicesLink::current = &options;
    RegisterGameServicesLibrary();
    EXPECT_EQ(Game::OptionsServicesLink::current, &options);
    Game::OptionsServicesLink::current = before;
}
} // namespace
} // namespace servicestest
