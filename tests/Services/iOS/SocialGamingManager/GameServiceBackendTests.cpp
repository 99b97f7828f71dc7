#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include "Platform/GameService/GameServiceFile.h"
#include "Platform/GameService/LocalGameService.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Services/iOS/Core/FrameworkWrapperEntryPoints.h"
#include "Services/iOS/Core/NativeModuleManager.h"
#include "Services/iOS/SocialGamingManager/SocialGamingEntryPoints.h"
#include "Services/iOS/SocialGamingManager/SocialGamingReports.h"
#include "tests/Services/iOS/NativeServicesTestSupport.h"

namespace servicestest
{
namespace
{
const char* const kModule = "SG";

// The platform back end over a game service whose local player is P1 "Al" and whose
// leaderboard L holds P1 100 and P2 50.
class GameServiceBackendTest : public NativeServicesTest
{
protected:
    void SetUp() override
    {
        NativeServicesTest::SetUp();
        GameServiceData data;
        data.hasLocalPlayer = true;
        data.localPlayer.playerID = "P1";
        data.localPlayer.alias = "Al";
        data.scores.push_back(Score("L", "P1", 100));
        data.scores.push_back(Score("L", "P2", 50));
        servicePath = folder + "/GameService.txt";
        std::ofstream(servicePath) << SerializeGameServiceData(data);
        Service().Close();
        ASSERT_TRUE(Service().Open(servicePath, nullptr));
        Service().AddPlayer({"Bo", "P2", false, false});
        SocialGamingManager_configure(9);
    }
    void TearDown() override
    {
        Settle();
        Service().Close();
        GetNativeSocialGamingManager().Reset();
        NativeServicesTest::TearDown();
    }
    static GameServiceScore Score(const std::string& board, const std::string& player, int64_t value)
    {
        GameServiceScore score;
        score.category = board;
        score.playerID = player;
        score.value = value;
        score.date = 1700000000.0;
        return score;
    }
    LocalGameService& Service() { return GetLocalGameService(); }
    void Start()
    {
        FrameworkWrapper_initDictionary();
        FrameworkWrapper_insertInDictionary("gamecenter.debug.logs", "false");
        ASSERT_TRUE(SocialGamingManager_createModule(kModule, "SocialGamingBackendGameCenter"));
        SocialGamingManager_initModule(kModule);
        Settle();
    }
    void Settle()
    {
        for (int i = 0; i < 6; ++i)
        {
            Service().WaitUntilIdle();
            DrainMainQueue();
        }
    }
    std::vector<std::string> Events()
    {
        Settle();
        std::vector<std::string> events;
        for (const ReceivedMessage& message : TakeMessages())
        {
            std::string text = std::to_string(message.method);
            for (const std::string& argument : message.Arguments())
                text += ":" + argument;
            events.push_back(text);
        }
        return events;
    }
    double StoredPercent(const std::string& achievement)
    {
        double percent = -1;
        Service().LoadAchievements([&](const std::vector<GameServiceAchievement>& list, const std::string&) {
            for (const GameServiceAchievement& entry : list)
                if (entry.identifier == achievement)
                    percent = entry.percentComplete;
        });
        Service().WaitUntilIdle();
        return percent;
    }
    std::string servicePath;
};

typedef std::vector<std::string> Texts;

TEST_F(GameServiceBackendTest, SignsInAtSetUpAndLoadsTheLeaderboardWithNames)
{
    Start();
    EXPECT_EQ(Events(), (Texts{"3:P1:Al:GC", "0:P1"}));
    SocialGamingManager_requestScores(kModule, "L", 0, 4, 1);
    EXPECT_EQ(Events(), (Texts{"3:P1:Al:GC", "3:P2:Bo:GC", "8:L:P1:100:P2:50"}));
    // Friends only, without the local player: this service has no friends.
    SocialGamingManager_requestScores(kModule, "L", 1, 4, 0);
    EXPECT_EQ(Events(), (Texts{"8:L"}));
    // The player alone, with a board where the player has no score.
    SocialGamingManager_requestScores(kModule, "Empty", 2, 4, 1);
    EXPECT_EQ(Events(), (Texts{"3:P1:Al:GC", "3:P1:Al:GC", "8:Empty:P1:0"}));
}

TEST_F(GameServiceBackendTest, AchievementProgressIsSentOnlyWhenItRisesAndRetriedAfterAFailure)
{
    Start();
    TakeMessages();
    SocialGamingManager_setAchievementProgress(kModule, "A", 1, 2, 0);
    EXPECT_EQ(Events(), (Texts{"13:A"}));
    EXPECT_DOUBLE_EQ(StoredPercent("A"), 50.0);
    // Lower than what the service holds: answered without a report, so the injected
    // failure is still waiting afterwards.
    Service().InjectError("ReportAchievement", "offline");
    SocialGamingManager_setAchievementProgress(kModule, "A", 1, 4, 0);
    EXPECT_EQ(Events(), (Texts{"13:A"}));
    SocialGamingManager_setAchievementProgress(kModule, "A", 2, 2, 0);
    EXPECT_EQ(Events(), (Texts{"14:A"}));
    EXPECT_DOUBLE_EQ(StoredPercent("A"), 50.0);
    SocialGamingManager_setAchievementProgress(kModule, "A", 2, 2, 0);
    EXPECT_EQ(Events(), (Texts{"13:A", "12:A"}));
    EXPECT_DOUBLE_EQ(StoredPercent("A"), 100.0);
    // Already complete: no report and no second unlock.
    SocialGamingManager_unlockAchievement(kModule, "A", 0);
    EXPECT_EQ(Events(), (Texts{"13:A"}));
    SocialGamingManager_setAchievementProgress(kModule, "B", 999, 1000, 0);
    TakeSystemLog();
    SocialGamingManager_setAchievementProgress(kModule, "C", 0, 0, 0);
    // The refusal is at once, and said; B waits for the service.
    EXPECT_EQ(Events(), (Texts{"14:C", "13:B"}));
    const std::vector<std::string> log = TakeSystemLog();
    EXPECT_EQ(std::count(log.begin(), log.end(),
                         "SocialGamingBackendGameCenter(SG): setAchievementProgress: refused, the total of steps is 0"),
              1);
    EXPECT_DOUBLE_EQ(StoredPercent("C"), -1.0);
    SocialGamingManager_requestAchievements(kModule);
    const Texts listed = Events();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NE(listed[0].find(":A:100:1"), std::string::npos) << listed[0];
    EXPECT_NE(listed[0].find(":B:99:0"), std::string::npos) << listed[0];
}

TEST_F(GameServiceBackendTest, TheAchievementCacheLoadsAgainAfterAFailedLoad)
{
    Start();
    TakeMessages();
    Service().InjectError("LoadAchievements", "offline");
    SocialGamingManager_requestAchievements(kModule);
    EXPECT_EQ(Events(), (Texts{"11"}));
    SocialGamingManager_requestAchievements(kModule);
    EXPECT_EQ(Events(), (Texts{"10"}));
}

TEST_F(GameServiceBackendTest, ScoresAreSubmittedAndKeptAcrossARestart)
{
    Start();
    TakeMessages();
    SocialGamingManager_sendScore(kModule, "L", 120);
    Service().InjectError("LoadScores", "offline");
    SocialGamingManager_requestScores(kModule, "L", 0, 4, 1);
    EXPECT_EQ(Events(), (Texts{"6:L:120", "9:L"}));
    Service().Close();
    ASSERT_TRUE(Service().Open(servicePath, nullptr));
    Service().AddPlayer({"Bo", "P2", false, false});
    SocialGamingManager_login(kModule);
    EXPECT_EQ(Events(), (Texts{"3:P1:Al:GC", "0:P1"}));
    SocialGamingManager_requestScores(kModule, "L", 0, 4, 1);
    EXPECT_EQ(Events(), (Texts{"3:P1:Al:GC", "3:P2:Bo:GC", "8:L:P1:120:P2:50"}));
}

// A logout is the game's: the player stays signed in to the service, so what needs the
// sign-in still works.
TEST_F(GameServiceBackendTest, ALogoutIsReportedAndTheServiceStillTakesScores)
{
    Start();
    TakeMessages();
    SocialGamingManager_logout(kModule);
    EXPECT_EQ(Events(), (Texts{"2"}));
    SocialGamingManager_sendScore(kModule, "L", 130);
    EXPECT_EQ(Events(), (Texts{"6:L:130"}));
}

TEST_F(GameServiceBackendTest, WithoutSignInEverythingFailsAtOnce)
{
    Service().SetAuthenticationError("The player refused");
    Start();
    SocialGamingManager_sendScore(kModule, "L", 1);
    SocialGamingManager_requestScores(kModule, "L", 0, 4, 1);
    SocialGamingManager_setAchievementProgress(kModule, "A", 1, 1, 1);
    SocialGamingManager_showLeaderboard(kModule, "L", 0, 4);
    EXPECT_EQ(Events(), (Texts{"1", "7:L:1", "9:L", "14:A", "5"}));
}

TEST_F(GameServiceBackendTest, RequestsAndQuestsFailAndScreensReportTheirClosing)
{
    Start();
    TakeMessages();
    const uint8_t bytes[] = {1, 2};
    SocialGamingManager_acceptRequest(kModule, "R");
    SocialGamingManager_dismissRequest(kModule, "R");
    SocialGamingManager_sendRequest(kModule, 1, 2, bytes, 0, bytes, "d");
    SocialGamingManager_getRequests(kModule, 1);
    SocialGamingManager_showRequests(kModule);
    SocialGamingManager_showQuests(kModule, "");
    SocialGamingManager_loadQuests(kModule);
    SocialGamingManager_acceptQuest(kModule, "Q");
    SocialGamingManager_claimQuest(kModule, "Q", "M");
    SocialGamingManager_sendQuestEvent(kModule, "E", 1);
    SocialGamingManager_requestImage(kModule, "P1", 0, "");
    EXPECT_EQ(Events(), (Texts{"19:R", "21:R", "17:0", "23", "5", "5", "33", "28:Q", "30:Q:M", "4:P1:0"}));
    SocialGamingManager_showLeaderboard(kModule, "L", 0, 1);
    EXPECT_EQ(Events(), Texts{});
    EXPECT_EQ(Service().GetShownScreen(), "leaderboard:L:1");
    Service().CloseScreen();
    EXPECT_EQ(Events(), (Texts{"5"}));
    // An unknown module or class reaches nothing.
    SocialGamingManager_logout("Elsewhere");
    EXPECT_FALSE(SocialGamingManager_createModule("X", "NoSuchBackend"));
    EXPECT_EQ(Events(), Texts{});
}

// The service asks the player to sign in: nothing is reported until the answer, which reports
// the sign-in or its failure; a refused player is asked again by the next login.
TEST_F(GameServiceBackendTest, ASignInAskingServiceReportsOnlyThePlayersAnswer)
{
    Service().Close();
    ASSERT_TRUE(Service().Open(folder + "/Fresh.txt", nullptr));
    Service().SetNewPlayerAlias("Al");
    Service().SetSignInAsks(true);
    Start();
    EXPECT_EQ(Events(), Texts{});
    EXPECT_EQ(Service().GetShownScreen(), LocalGameService::kSignInScreen);
    ASSERT_TRUE(Service().AnswerSignIn(false));
    EXPECT_EQ(Events(), (Texts{"1"}));
    SocialGamingManager_sendScore(kModule, "L", 1);
    EXPECT_EQ(Events(), (Texts{"7:L:1"}));
    SocialGamingManager_login(kModule);
    EXPECT_EQ(Events(), Texts{});
    ASSERT_TRUE(Service().AnswerSignIn(true));
    const Texts signedIn = Events();
    const std::string player = Service().GetPlayerID();
    ASSERT_FALSE(player.empty());
    EXPECT_EQ(signedIn, (Texts{"3:" + player + ":Al:GC", "0:" + player}));
    // Signed in, a login reports at once without asking.
    SocialGamingManager_login(kModule);
    EXPECT_EQ(Events(), (Texts{"3:" + player + ":Al:GC", "0:" + player}));
    EXPECT_EQ(Service().GetShownScreen(), "");
}

// A photo reaches the manager as width x height x 4 bytes, colour premultiplied by alpha, top
// row first; other players, other request types and pictures that cannot be read carry none.
TEST_F(GameServiceBackendTest, ThePlayersPhotoArrivesAsPremultipliedPixels)
{
    // The encoder takes rows bottom first, as textures hold them: the picture's top row is
    // (200, 100, 50, 128), (10, 20, 30, 255).
    const uint8_t straight[] = {0, 0, 0, 0, 255, 255, 255, 0, //
                                200, 100, 50, 128, 10, 20, 30, 255};
    GameServiceImage photo;
    photo.width = 2.0f;
    photo.height = 2.0f;
    EncodePNGImage(straight, 2, 2, 8, kTexFormatRGBA32, &photo.png, [](void* output, const void* data, size_t size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(output);
        bytes->insert(bytes->end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    });
    ASSERT_FALSE(photo.png.empty());
    Service().SetPlayerPhoto("P1", photo);
    Service().SetPlayerPhoto("P2", photo);
    Start();
    TakeMessages();
    SocialGamingManager_requestImage(kModule, "P1", 0, "");
    SocialGamingManager_requestImage(kModule, "P1", 1, "");
    SocialGamingManager_requestImage(kModule, "P2", 0, "");
    Settle();
    const std::vector<ReceivedMessage> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 3u);
    // The unserved requests answer at once, the photo once the service has it.
    EXPECT_EQ(messages[0].Arguments(), (Texts{"P1", "1"}));
    EXPECT_FALSE(messages[0].hasData);
    EXPECT_EQ(messages[1].Arguments(), (Texts{"P2", "0"}));
    EXPECT_FALSE(messages[1].hasData);
    EXPECT_EQ(messages[2].method, 4);
    EXPECT_EQ(messages[2].Arguments(), (Texts{"P1", "0"}));
    ASSERT_TRUE(messages[2].hasData);
    const uint8_t premultiplied[] = {100, 50, 25, 128, 10, 20, 30, 255, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(messages[2].data, std::string(reinterpret_cast<const char*>(premultiplied), sizeof(premultiplied)));

    GameServiceImage broken;
    broken.width = 2.0f;
    broken.height = 2.0f;
    broken.png = {0x89, 'P', 'N', 'G', 1, 2, 3};
    for (const GameServiceImage& unreadable : {broken, GameServiceImage()})
    {
        Service().SetPlayerPhoto("P1", unreadable);
        SocialGamingManager_requestImage(kModule, "P1", 0, "");
        Settle();
        const std::vector<ReceivedMessage> answers = TakeMessages();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].Arguments(), (Texts{"P1", "0"}));
        EXPECT_FALSE(answers[0].hasData);
    }
}

TEST_F(GameServiceBackendTest, RequestReportsAnnounceEveryRequestFirst)
{
    SocialGamingRequest request;
    request.requestIdentifier = "R1";
    request.sender = "P1";
    request.receiver = "P2";
    request.requestType = 2;
    request.requestData = std::vector<uint8_t>{7};
    SocialGamingReports::FireOnRequestsSelected(kModule, {request}, true);
    SocialGamingQuest quest;
    quest.questIdentifier = "Q";
    quest.startTimestamp = 11;
    quest.endTimestamp = 22;
    SocialGamingReports::FireOnQuestReceived(kModule, quest);
    const std::vector<ReceivedMessage> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].method, 15);
    EXPECT_EQ(messages[0].Arguments(), (Texts{"R1", "P1", "P2", "2", "0"}));
    EXPECT_EQ(messages[0].data, std::string("\x07"));
    EXPECT_EQ(messages[1].Arguments(), (Texts{"1", "R1"}));
    EXPECT_EQ(messages[2].Arguments().at(8), "11");
    EXPECT_EQ(messages[2].Arguments().at(9), "22");
}
} // namespace
} // namespace servicestest
