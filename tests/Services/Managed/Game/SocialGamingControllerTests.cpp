#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <set>
#include "GameServicesFixture.h"
#include "Game/Flow/Achievements/AchievementsController.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Highscores/HighscoreController.h"
#include "Game/Flow/Level/CupTimes.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/MenuWidgetsNeighbours.h"
#include "Platform/GameService/GameServiceFile.h"
#include "Platform/GameService/LocalGameService.h"
#include "Platform/Posix/AppFolders.h"
#include "Services/Managed/Game/ManagedGameServices.h"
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
    // The menus' sign-in button asks again.
    ASSERT_NE(Game::SocialGamingLink::current, nullptr);
    Game::SocialGamingLink::current->LogIn();
    SettleService();
    EXPECT_TRUE(SocialGamingController::loggedIntoSocialGaming);
    EXPECT_EQ(heard, (std::vector<std::string>{"in", "out", "in"}));
}

// What the framework's manager tells the game about leaderboards: each board answered, and
// the names and scores of each answer.
class BoardListener : public kvutil::SocialGamingManagerDelegate
{
public:
    void OnScoresReceived(const std::string&, const std::string& board, const kvutil::ScoreList& list) override
    {
        std::string text;
        for (const ::ScoreEntry& entry : list)
            text += (text.empty() ? "" : " ") + (entry.Player ? entry.Player->PlayerName : std::string("?")) + "=" +
                    std::to_string(entry.Score);
        scores[board] = text;
        answered.insert(board);
    }
    void OnFailedToReceiveScores(const std::string&, const std::string& board) override { answered.insert(board); }
    std::map<std::string, std::string> scores;
    std::set<std::string> answered;
};

// The whole road, as the player runs it: the game controller's start-up over the framework's
// managers and the platform back end on the local game service (P1 "Al"; board L: P1 100,
// P2 "Bo" 50).
TEST_F(SocialGamingControllerTest, AtStartTheGameSignsInAsksForEveryLeaderboardAndHearsNamedScores)
{
    GameServiceScore score;
    score.category = "L";
    score.date = 1700000000.0;
    score.playerID = "P1";
    score.value = 100;
    GetLocalGameService().PutScore(score);
    score.playerID = "P2";
    score.value = 50;
    GetLocalGameService().PutScore(score);
    GetLocalGameService().AddPlayer({"Bo", "P2", false, false});
    // The player's own time on the first level's board, which this device has not played.
    score.category = std::string(Game::HighscoreController::getLbID(1, 1).View());
    score.playerID = "P1";
    score.value = 1234;
    GetLocalGameService().PutScore(score);
    Game::ManagedGameServices managed;
    Game::GameServicesLink::current = &managed;
    Game::GameController& game = StartController();
    auto listener = std::make_shared<BoardListener>();
    kvutil::SocialGamingManager::Instance()->AddDelegate(listener);
    AddFlowScript<Game::CupTimeScript>("CupTimes");
    AddFlowScript<Game::HighscoreController>("Highscores");
    SettleService();
    EXPECT_TRUE(SocialGamingController::loggedIntoSocialGaming);
    EXPECT_EQ(heard, (std::vector<std::string>{"in"}));
    std::set<std::string> boards;
    for (int32_t chapter = 1; chapter <= game.get_maxChapters(); ++chapter)
        for (int32_t level = 1; level <= 10; ++level)
            boards.insert(std::string(Game::HighscoreController::getLbID(chapter, level).View()));
    ASSERT_GE(boards.size(), 10u);
    EXPECT_EQ(listener->answered, boards);
    // The boards' answers reached the high-score controller, which took the online time over.
    EXPECT_FLOAT_EQ(game.GetTime(1, 1), 12.34f);

    kvutil::SocialGamingManager::Instance()->RequestScores("L", ::LeaderboardContext::GLOBAL,
                                                           ::LeaderboardTimescope::COMPLETE, true);
    SettleService();
    EXPECT_EQ(listener->scores["L"], "Al=100 Bo=50");

    // The flow's own requests through its link: a better score, then the service's screens.
    managed.SendScore("L", 150, "GooglePlay");
    SettleService();
    kvutil::SocialGamingManager::Instance()->RequestScores("L", ::LeaderboardContext::GLOBAL,
                                                           ::LeaderboardTimescope::COMPLETE, true);
    SettleService();
    EXPECT_EQ(listener->scores["L"], "Al=150 Bo=50");
    managed.ShowAchievements();
    SettleService();
    EXPECT_EQ(GetLocalGameService().GetShownScreen(), "achievements");
    GetLocalGameService().CloseScreen();
    managed.ShowLeaderboard("L", Game::LeaderboardContext::USER_ONLY, Game::LeaderboardTimescope::COMPLETE);
    SettleService();
    EXPECT_EQ(GetLocalGameService().GetShownScreen().rfind("leaderboard:L:", 0), 0u)
        << GetLocalGameService().GetShownScreen();
    GetLocalGameService().CloseScreen();
    SettleService();
    Game::GameServicesLink::current = &services;
}

// The service's achievements reach the achievements controller, which merges them into the
// local records; an empty answer changes nothing.
TEST_F(SocialGamingControllerTest, TheServicesAchievementsReachTheAchievementsController)
{
    Game::GameController& game = StartController();
    AddFlowScript<Game::AchievementsController>("Achievements");
    game.UpdateAchievement("topscorer", 30, 100, false);
    AddFlowScript<SocialGamingController>("Social").Init();
    SettleService();
    Message(kvutil::SocialGamingManager::CALLBACK_FIRE_ON_ACHIEVEMENTS_RECEIVED);
    EXPECT_EQ(game.GetAchievementProgress("topscorer"), 30);
    Message(kvutil::SocialGamingManager::CALLBACK_FIRE_ON_ACHIEVEMENTS_RECEIVED, {"topscorer", "50", "0"});
    EXPECT_EQ(game.GetAchievementProgress("topscorer"), 50);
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
    // Each of the game's eleven request events is left alone (its line goes to the game's debug
    // log, silent in this build): nothing is raised or logged as an error in the drain.
    struct Row
    {
        int32_t index;
        kvinternal::MessageArguments arguments;
        const char* operation;
    };
    const Row rows[] = {
        {M::CALLBACK_FIRE_ON_REQUEST_SENT, kvinternal::MakeArguments({}), "OnRequestSent"},
        {M::CALLBACK_FIRE_ON_FAILED_TO_SEND_REQUEST, kvinternal::MakeArguments({"1"}), "OnFailedToSendRequest"},
        {M::CALLBACK_FIRE_ON_REQUEST_ACCEPTED, kvinternal::MakeArguments({"R"}), "OnRequestAccepted"},
        {M::CALLBACK_FIRE_ON_FAILED_TO_ACCEPT_REQUEST, kvinternal::MakeArguments({"R"}), "OnFailedToAcceptRequest"},
        {M::CALLBACK_FIRE_ON_REQUEST_DISMISSED, kvinternal::MakeArguments({"R"}), "OnRequestDismissed"},
        {M::CALLBACK_FIRE_ON_FAILED_TO_DISMISS_REQUEST, kvinternal::MakeArguments({"R"}), "OnFailedToDismissRequest"},
        {M::CALLBACK_FIRE_ON_RECEIVED_REQUESTS, kvinternal::MakeArguments({"R"}), "OnReceivedRequests"},
        {M::CALLBACK_FIRE_ON_FAILED_TO_RECEIVE_REQUESTS, kvinternal::MakeArguments({}), "OnFailedToReceiveRequests"},
        {M::CALLBACK_FIRE_ON_REQUEST_RECEIVED, kvinternal::MakeArguments({"R"}), "OnRequestReceived"},
        {M::CALLBACK_FIRE_ON_REQUEST_REMOVED, kvinternal::MakeArguments({"R"}), "OnRequestRemoved"},
        {M::CALLBACK_FIRE_ON_REQUESTS_SELECTED, kvinternal::MakeArguments({"0", "R"}), "OnRequestsSelected"},
    };
    for (const Row& row : rows)
    {
        TakeLog();
        EXPECT_NO_THROW(kvutil::SocialGamingManager::Instance()->OnNativeMessageReceived(
            row.index, "SocialGamingModule", row.arguments, std::nullopt))
            << row.operation;
        const std::vector<std::string> log = TakeLog();
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& entry) { return entry.find("Exception") != std::string::npos; }),
                  0)
            << row.operation;
    }
    Game::ButtonBase::set_buttonsAllowed(false);
    Message(M::CALLBACK_FIRE_ON_SOCIAL_GAMING_UI_CLOSED);
    EXPECT_TRUE(Game::ButtonBase::get_buttonsAllowed());
    EXPECT_NO_THROW(Message(M::CALLBACK_FIRE_ON_ACHIEVEMENTS_RECEIVED));
}
} // namespace
} // namespace servicestest
