#include <gtest/gtest.h>
#include <fstream>
#include "GameServicesFixture.h"
#include "Game/Flow/Highscores/HighscoreController.h"
#include "Game/Flow/Level/CupTimes.h"
#include "Game/Menus/ButtonBase.h"
#include "Platform/GameService/GameServiceFile.h"
#include "Platform/GameService/LocalGameService.h"
#include "Platform/Posix/AppFolders.h"
#include "Services/Managed/Game/SocialGamingController.h"
#include "Services/Managed/SocialGamingManager/SocialGamingManager.h"

namespace servicestest
{
namespace
{
using Game::SocialGamingController;

class SocialGamingControllerTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        SocialGamingController::ResetStatics();
        GameServiceData data;
        data.hasLocalPlayer = true;
        data.localPlayer.playerID = "P1";
        data.localPlayer.alias = "Al";
        const std::string path = std::string(GetDocumentsPath()) + "/SocialGamingControllerTest.txt";
        std::ofstream(path) << SerializeGameServiceData(data);
        GetLocalGameService().Close();
        ASSERT_TRUE(GetLocalGameService().Open(path, nullptr));
        SocialGamingController::OnLoggedIntoSocialGaming +=
            Game::OnLoggedIntoSocialGamingEvent::OfCallable([this] { heard.push_back("in"); });
        SocialGamingController::OnLoggedOutOfSocialGaming +=
            Game::OnLoggedIntoSocialGamingEvent::OfCallable([this] { heard.push_back("out"); });
        SocialGamingController::OnFailedToLogIntoSocialGaming +=
            Game::OnLoggedIntoSocialGamingEvent::OfCallable([this] { heard.push_back("failed"); });
    }
    void TearDown() override
    {
        SocialGamingController::ResetStatics();
        GetLocalGameService().WaitUntilIdle();
        GameServicesTest::TearDown();
        GetLocalGameService().Close();
    }
    void SettleService()
    {
        for (int i = 0; i < 4; ++i)
        {
            GetLocalGameService().WaitUntilIdle();
            Settle();
        }
    }
    void Message(int32_t index, std::initializer_list<std::string> arguments = {})
    {
        kvutil::SocialGamingManager::Instance()->OnNativeMessageReceived(
            index, "SocialGamingModule", kvinternal::MakeArguments(arguments), std::nullopt);
    }
    std::vector<std::string> heard;
};

TEST_F(SocialGamingControllerTest, SignsInAtStartAndRequestsEveryLeaderboard)
{
    StartController();
    AddFlowScript<Game::CupTimeScript>("CupTimes");
    AddFlowScript<Game::HighscoreController>("Highscores");
    RunFrame(0.02);
    SocialGamingController& controller = AddFlowScript<SocialGamingController>("Social");
    controller.Init();
    SettleService();
    EXPECT_TRUE(SocialGamingController::loggedIntoSocialGaming);
    EXPECT_EQ(heard, (std::vector<std::string>{"in"}));
    EXPECT_FALSE(services.requested.empty());
    EXPECT_EQ(kvutil::SocialGamingManager::Instance()->GetActivePlayer()->PlayerName, "Al");
    // A second controller leaves the first in place and adds no second listener.
    SocialGamingController& second = AddFlowScript<SocialGamingController>("Social2");
    second.Init();
    EXPECT_EQ(SocialGamingController::instance.Get(), &controller);
    Message(kvutil::SocialGamingManager::CALLBACK_FIRE_ON_LOGOUT);
    EXPECT_FALSE(SocialGamingController::loggedIntoSocialGaming);
    EXPECT_EQ(heard, (std::vector<std::string>{"in", "out"}));
}

TEST_F(SocialGamingControllerTest, AFailedSignInOnlyTellsTheMenus)
{
    GetLocalGameService().SetAuthenticationError("refused");
    AddFlowScript<SocialGamingController>("Social").Init();
    SettleService();
    EXPECT_FALSE(SocialGamingController::loggedIntoSocialGaming);
    EXPECT_EQ(heard, (std::vector<std::string>{"failed"}));
}

TEST_F(SocialGamingControllerTest, RequestEventsAreLeftAloneAndAClosedScreenAllowsTheButtons)
{
    AddFlowScript<SocialGamingController>("Social").Init();
    SettleService();
    typedef kvutil::SocialGamingManager M;
    Message(M::CALLBACK_FIRE_ON_CREATE_NATIVE_REQUEST, {"R", "P1", "P1", "1", "0"});
    EXPECT_NO_THROW(Message(M::CALLBACK_FIRE_ON_REQUEST_SENT));
    EXPECT_NO_THROW(Message(M::CALLBACK_FIRE_ON_FAILED_TO_SEND_REQUEST, {"1"}));
    EXPECT_NO_THROW(Message(M::CALLBACK_FIRE_ON_RECEIVED_REQUESTS, {"R"}));
    EXPECT_NO_THROW(Message(M::CALLBACK_FIRE_ON_REQUEST_ACCEPTED, {"R"}));
    EXPECT_NO_THROW(Message(M::CALLBACK_FIRE_ON_REQUESTS_SELECTED, {"0", "R"}));
    Game::ButtonBase::set_buttonsAllowed(false);
    Message(M::CALLBACK_FIRE_ON_SOCIAL_GAMING_UI_CLOSED);
    EXPECT_TRUE(Game::ButtonBase::get_buttonsAllowed());
    EXPECT_NO_THROW(Message(M::CALLBACK_FIRE_ON_ACHIEVEMENTS_RECEIVED));
}
} // namespace
} // namespace servicestest
