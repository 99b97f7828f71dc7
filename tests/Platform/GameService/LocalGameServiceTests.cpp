#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>
#include "Platform/GameService/GameServiceFile.h"
#include "Platform/GameService/LocalGameService.h"
#include "tests/TestSupport/TestTempFolder.h"
#include "tests/TestSupport/FileContents.h"

namespace
{
class LocalGameServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Path = TestTempFolder("LocalGameService") + "/GameService/LocalGameService.txt";
        std::filesystem::remove_all(std::filesystem::path(m_Path).parent_path());
        std::string error;
        ASSERT_TRUE(m_Service.Open(m_Path, &error)) << error;
    }

    // Runs one request and answers its error text.
    std::string SignIn()
    {
        std::string result = "not answered";
        m_Service.Authenticate([&](const std::string& error) { result = error; });
        m_Service.WaitUntilIdle();
        return result;
    }

    std::string Done(const std::function<void(LocalGameService::DoneHandler)>& request)
    {
        std::string result = "not answered";
        request([&](const std::string& error) { result = error; });
        m_Service.WaitUntilIdle();
        return result;
    }

    std::vector<GameServiceAchievement> Achievements(std::string* error)
    {
        std::vector<GameServiceAchievement> result;
        m_Service.LoadAchievements([&](const std::vector<GameServiceAchievement>& loaded, const std::string& e) {
            result = loaded;
            *error = e;
        });
        m_Service.WaitUntilIdle();
        return result;
    }

    GameServiceLeaderboardResult Scores(const GameServiceLeaderboardQuery& query, std::string* error)
    {
        GameServiceLeaderboardResult result;
        m_Service.LoadScores(query, [&](const GameServiceLeaderboardResult& loaded, const std::string& e) {
            result = loaded;
            *error = e;
        });
        m_Service.WaitUntilIdle();
        return result;
    }

    std::string m_Path;
    LocalGameService m_Service;
};

TEST_F(LocalGameServiceTest, SignsInAndKeepsScoresAndAchievementsAcrossARestart)
{
    EXPECT_FALSE(m_Service.IsAuthenticated());
    EXPECT_EQ("", m_Service.GetPlayerID());
    m_Service.SetNewPlayerAlias("Keeper");
    ASSERT_EQ("", SignIn());
    EXPECT_TRUE(m_Service.IsAuthenticated());
    EXPECT_EQ("Keeper", m_Service.GetAlias());
    const std::string player = m_Service.GetPlayerID();
    EXPECT_EQ(0u, player.find("L:"));

    EXPECT_EQ("", Done([&](auto done) { m_Service.ReportScore("goals", 12, done); }));
    EXPECT_EQ("", Done([&](auto done) { m_Service.ReportScore("goals", 7, done); }));
    GameServiceAchievement achievement;
    achievement.identifier = "first.goal";
    achievement.percentComplete = 150.0;
    EXPECT_EQ("", Done([&](auto done) { m_Service.ReportAchievement(achievement, done); }));

    // A new run of the program reads the file again; the player must sign in again.
    LocalGameService restarted;
    std::string error;
    ASSERT_TRUE(restarted.Open(m_Path, &error)) << error;
    EXPECT_FALSE(restarted.IsAuthenticated());
    std::string signInError = "not answered";
    restarted.Authenticate([&](const std::string& e) { signInError = e; });
    restarted.WaitUntilIdle();
    ASSERT_EQ("", signInError);
    EXPECT_EQ(player, restarted.GetPlayerID());
    EXPECT_EQ("Keeper", restarted.GetAlias());

    std::vector<GameServiceAchievement> achievements;
    restarted.LoadAchievements([&](const std::vector<GameServiceAchievement>& loaded, const std::string&) {
        achievements = loaded;
    });
    GameServiceLeaderboardResult board;
    GameServiceLeaderboardQuery query;
    query.category = "goals";
    restarted.LoadScores(query, [&](const GameServiceLeaderboardResult& loaded, const std::string&) { board = loaded; });
    restarted.WaitUntilIdle();
    ASSERT_EQ(1u, achievements.size());
    EXPECT_EQ("first.goal", achievements[0].identifier);
    EXPECT_EQ(100.0, achievements[0].percentComplete);
    EXPECT_TRUE(achievements[0].IsCompleted());
    EXPECT_GT(achievements[0].lastReportedDate, 1.7e9);
    ASSERT_EQ(1u, board.scores.size());
    EXPECT_EQ(12, board.scores[0].value);
    EXPECT_EQ("12", board.scores[0].formattedValue);
    EXPECT_EQ(1, board.scores[0].rank);
    EXPECT_EQ(player, board.scores[0].playerID);
    EXPECT_TRUE(board.hasLocalPlayerScore);
    EXPECT_EQ(1u, board.maxRange);
}

TEST_F(LocalGameServiceTest, RequestsOfNobodyOrOfAMissingServiceFail)
{
    std::string error;
    EXPECT_TRUE(Achievements(&error).empty());
    EXPECT_EQ("The local player is not signed in", error);
    EXPECT_EQ("The local player is not signed in", Done([&](auto done) { m_Service.ReportScore("c", 1, done); }));

    m_Service.SetAvailable(false);
    EXPECT_EQ("The game service is not available", SignIn());
    EXPECT_FALSE(m_Service.IsAuthenticated());
    EXPECT_FALSE(std::filesystem::exists(m_Path));
}

TEST_F(LocalGameServiceTest, EachRequestAnswersTheSignedInPlayerOrWhatIsMissing)
{
    ASSERT_EQ("", SignIn());
    const std::string player = m_Service.GetPlayerID();

    std::vector<GameServicePlayer> players;
    std::string error = "not answered";
    auto loadPlayers = [&](const std::vector<std::string>& ids) {
        m_Service.LoadPlayers(ids, [&](const std::vector<GameServicePlayer>& loaded, const std::string& e) {
            players = loaded;
            error = e;
        });
        m_Service.WaitUntilIdle();
    };
    loadPlayers({"G:someone", player});
    ASSERT_EQ(1u, players.size());
    EXPECT_EQ(player, players[0].playerID);
    EXPECT_EQ("", error);
    loadPlayers({"G:someone"});
    EXPECT_TRUE(players.empty());
    EXPECT_EQ("None of the players is known", error);

    std::vector<std::string> friends = {"not answered"};
    m_Service.LoadFriends([&](const std::vector<std::string>& loaded, const std::string& e) {
        friends = loaded;
        error = e;
    });
    std::vector<GameServiceAchievementDescription> descriptions;
    GameServiceAchievementDescription secret;
    secret.identifier = "secret";
    secret.hidden = true;
    m_Service.SetAchievementDescriptions({secret});
    m_Service.LoadAchievementDescriptions(
        [&](const std::vector<GameServiceAchievementDescription>& loaded, const std::string&) { descriptions = loaded; });
    m_Service.WaitUntilIdle();
    EXPECT_TRUE(friends.empty());
    EXPECT_EQ("", error);
    ASSERT_EQ(1u, descriptions.size());
    EXPECT_EQ("secret", descriptions[0].identifier);

    GameServiceAchievement achievement;
    EXPECT_EQ("An achievement needs an identifier",
              Done([&](auto done) { m_Service.ReportAchievement(achievement, done); }));
    achievement.identifier = "secret";
    achievement.percentComplete = 50.0;
    // A request without a handler is still carried out.
    m_Service.ReportAchievement(achievement, nullptr);
    m_Service.WaitUntilIdle();
    const std::vector<GameServiceAchievement> reported = Achievements(&error);
    ASSERT_EQ(1u, reported.size());
    EXPECT_TRUE(reported[0].hidden);
    EXPECT_EQ("", Done([&](auto done) { m_Service.ResetAchievements(done); }));
    EXPECT_TRUE(Achievements(&error).empty());
    EXPECT_EQ("", error);

    EXPECT_EQ("A score needs a category", Done([&](auto done) { m_Service.ReportScore("", 1, done); }));
    Scores(GameServiceLeaderboardQuery(), &error);
    EXPECT_EQ("A leaderboard needs a category", error);
}

// With a dispatcher the answers wait for whoever runs the dispatched calls (the player's main
// queue): none runs on the request thread, each runs once where the calls are run.
TEST_F(LocalGameServiceTest, ADispatcherRunsEveryAnswerWhereItsCallsAreRun)
{
    std::mutex mutex;
    std::vector<std::function<void()>> calls;
    m_Service.SetHandlerDispatcher([&](std::function<void()> call) {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(std::move(call));
    });
    std::vector<std::string> answers;
    std::vector<std::thread::id> threads;
    const auto note = [&](const std::string& what) {
        answers.push_back(what);
        threads.push_back(std::this_thread::get_id());
    };
    m_Service.Authenticate([&](const std::string& error) { note("signed in " + error); });
    m_Service.LoadPlayerPhoto("someone", [&](const GameServiceImage* image, const std::string& error) {
        note(std::string(image == nullptr ? "no photo: " : "photo: ") + error);
    });
    m_Service.LoadAchievements(
        [&](const std::vector<GameServiceAchievement>&, const std::string& error) { note("achievements " + error); });
    m_Service.WaitUntilIdle();
    EXPECT_TRUE(answers.empty());
    std::vector<std::function<void()>> taken;
    {
        std::lock_guard<std::mutex> lock(mutex);
        taken.swap(calls);
    }
    ASSERT_EQ(3u, taken.size());
    for (const std::function<void()>& call : taken)
        call();
    EXPECT_EQ((std::vector<std::string>{"signed in ", "no photo: The player has no photo", "achievements "}), answers);
    for (const std::thread::id& thread : threads)
        EXPECT_EQ(std::this_thread::get_id(), thread);

    // Without it, answers come on the request thread again.
    m_Service.SetHandlerDispatcher(nullptr);
    EXPECT_EQ("", Done([&](LocalGameService::DoneHandler done) { m_Service.ResetAchievements(done); }));
}

TEST_F(LocalGameServiceTest, LeaderboardsRankTheBestFirstWithinTheRange)
{
    GameServiceData data;
    data.hasLocalPlayer = true;
    data.localPlayer.alias = "Me";
    data.localPlayer.playerID = "L:me";
    const double now = 2.0e9;
    const char* players[] = {"A", "B", "L:me", "C"};
    const int64_t values[] = {5, 40, 20, (int64_t(1) << 32) + 5};
    for (int i = 0; i < 4; ++i)
    {
        GameServiceScore score;
        score.category = "goals";
        score.playerID = players[i];
        score.value = values[i];
        score.date = i == 0 ? 1000.0 : now;
        data.scores.push_back(score);
    }
    {
        const std::string content = SerializeGameServiceData(data);
        std::filesystem::create_directories(std::filesystem::path(m_Path).parent_path());
        std::ofstream(m_Path, std::ios::binary) << content;
    }
    std::string error;
    ASSERT_TRUE(m_Service.Open(m_Path, &error)) << error;
    ASSERT_EQ("", SignIn());

    GameServiceLeaderboardQuery query;
    query.category = "goals";
    query.rangeLocation = 2;
    query.rangeLength = 2;
    GameServiceLeaderboardResult board = Scores(query, &error);
    ASSERT_EQ("", error);
    ASSERT_EQ(2u, board.scores.size());
    EXPECT_EQ("B", board.scores[0].playerID);
    EXPECT_EQ(2, board.scores[0].rank);
    EXPECT_EQ("L:me", board.scores[1].playerID);
    EXPECT_EQ(4u, board.maxRange);
    EXPECT_EQ(3, board.localPlayerScore.rank);
    EXPECT_EQ("goals", board.title);

    query.rangeLocation = 1;
    query.rangeLength = 10;
    query.playerIDs = {"C", "A"};
    board = Scores(query, &error);
    ASSERT_EQ(2u, board.scores.size());
    EXPECT_EQ((int64_t(1) << 32) + 5, board.scores[0].value);
    EXPECT_FALSE(board.hasLocalPlayerScore);

    // Friends only: the local player has none.
    query.playerIDs.clear();
    query.playerScope = 1;
    board = Scores(query, &error);
    ASSERT_EQ(1u, board.scores.size());
    EXPECT_EQ("L:me", board.scores[0].playerID);

    query.category = "";
    Scores(query, &error);
    EXPECT_EQ("A leaderboard needs a category", error);
}

TEST_F(LocalGameServiceTest, AFileCutShortIsKeptAsideAndTheServiceStartsEmpty)
{
    ASSERT_EQ("", SignIn());
    EXPECT_EQ("", Done([&](auto done) { m_Service.ReportScore("goals", 3, done); }));
    const std::string whole = ReadFileContents(m_Path);
    const std::string cut = whole.substr(0, whole.size() - 3);
    std::ofstream(m_Path, std::ios::binary | std::ios::trunc) << cut;

    std::string error;
    EXPECT_FALSE(m_Service.Open(m_Path, &error));
    EXPECT_NE(std::string::npos, error.find("is corrupt")) << error;
    EXPECT_EQ(cut, ReadFileContents(m_Path + ".damaged"));
    EXPECT_FALSE(std::filesystem::exists(m_Path));
    EXPECT_FALSE(m_Service.IsAuthenticated());

    // A second damaged file keeps the first copy.
    m_Service.Close();
    std::ofstream(m_Path, std::ios::binary | std::ios::trunc) << "not a game service file";
    EXPECT_FALSE(m_Service.Open(m_Path, &error));
    EXPECT_NE(std::string::npos, error.find(m_Path + ".damaged.1")) << error;
    EXPECT_EQ(cut, ReadFileContents(m_Path + ".damaged"));
    EXPECT_EQ("not a game service file", ReadFileContents(m_Path + ".damaged.1"));
}

// A sign-in-asking service answers no sign-in until the player has answered its screen; every
// sign-in waiting then gets the one answer.
TEST_F(LocalGameServiceTest, ASignInAskingServiceWaitsForThePlayersAnswer)
{
    struct Case
    {
        const char* what;
        std::function<bool(LocalGameService&)> answer;
        const char* error;
        bool signedIn;
    };
    const Case cases[] = {
        {"yes", [](LocalGameService& service) { return service.AnswerSignIn(true); }, "", true},
        {"no", [](LocalGameService& service) { return service.AnswerSignIn(false); }, "The player did not sign in",
         false},
        {"screen closed", [](LocalGameService& service) { service.CloseScreen(); return true; },
         "The player did not sign in", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_Service.Open(m_Path, nullptr));
        m_Service.SetSignInAsks(true);
        EXPECT_FALSE(m_Service.AnswerSignIn(true)) << "no screen to answer yet";
        std::vector<std::string> answers;
        m_Service.Authenticate([&](const std::string& error) { answers.push_back("first:" + error); });
        m_Service.Authenticate([&](const std::string& error) { answers.push_back("second:" + error); });
        m_Service.WaitUntilIdle();
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(LocalGameService::kSignInScreen, m_Service.GetShownScreen());
        EXPECT_FALSE(m_Service.ShowScreen("leaderboard", [] {})) << "one screen at a time";
        EXPECT_TRUE(c.answer(m_Service));
        m_Service.WaitUntilIdle();
        EXPECT_EQ((std::vector<std::string>{std::string("first:") + c.error, std::string("second:") + c.error}),
                  answers);
        EXPECT_EQ("", m_Service.GetShownScreen());
        EXPECT_EQ(c.signedIn, m_Service.IsAuthenticated());
        EXPECT_EQ(c.signedIn, std::filesystem::exists(m_Path)) << "a player is made only by a yes";
        EXPECT_FALSE(m_Service.AnswerSignIn(true)) << "answered once";
        // Signed in, the next sign-in answers at once; refused, it asks again.
        std::string again = "not answered";
        m_Service.Authenticate([&](const std::string& error) { again = error; });
        m_Service.WaitUntilIdle();
        EXPECT_EQ(c.signedIn ? "" : "not answered", again);
        EXPECT_EQ(c.signedIn ? "" : LocalGameService::kSignInScreen, m_Service.GetShownScreen());
        m_Service.Close();
        std::filesystem::remove(m_Path);
    }
}

TEST_F(LocalGameServiceTest, APlayersPhotoIsHandedOutAsItWasSet)
{
    GameServiceImage photo;
    photo.width = 2.0f;
    photo.height = 1.0f;
    photo.png = {0x89, 'P', 'N', 'G'};
    m_Service.SetPlayerPhoto("P1", photo);
    struct Answer
    {
        bool image = false;
        float width = 0.0f;
        std::vector<uint8_t> png;
        std::string error;
    };
    const auto load = [&](const std::string& player) {
        Answer answer;
        m_Service.LoadPlayerPhoto(player, [&](const GameServiceImage* image, const std::string& error) {
            answer.image = image != nullptr;
            if (image != nullptr)
            {
                answer.width = image->width;
                answer.png = image->png;
            }
            answer.error = error;
        });
        m_Service.WaitUntilIdle();
        return answer;
    };
    Answer p1 = load("P1");
    EXPECT_TRUE(p1.image);
    EXPECT_EQ("", p1.error);
    EXPECT_EQ(2.0f, p1.width);
    EXPECT_EQ(photo.png, p1.png);
    Answer p2 = load("P2");
    EXPECT_FALSE(p2.image);
    EXPECT_EQ("The player has no photo", p2.error);
    m_Service.SetPlayerPhoto("P1", GameServiceImage());
    EXPECT_EQ("The player has no photo", load("P1").error);
    m_Service.SetPlayerPhoto("P1", photo);
    m_Service.Close();
    ASSERT_TRUE(m_Service.Open(m_Path, nullptr));
    EXPECT_FALSE(load("P1").image) << "photos are not kept past the run";
}

TEST(GameServiceFile, RoundTripsAndRefusesBadRecords)
{
    GameServiceData data;
    data.hasLocalPlayer = true;
    data.localPlayer = {"Tab\tAlias", "L:1", false, true};
    data.descriptions.push_back({"a", "Title", "Done\nwell", "Not yet", true, 10});
    GameServiceAchievement achievement;
    achievement.identifier = "a";
    achievement.percentComplete = 33.5;
    achievement.lastReportedDate = 1.5e9;
    data.achievements.push_back(achievement);
    GameServiceData parsed;
    ASSERT_EQ("", ParseGameServiceData(SerializeGameServiceData(data), &parsed));
    EXPECT_EQ("Tab\tAlias", parsed.localPlayer.alias);
    EXPECT_TRUE(parsed.localPlayer.isUnderage);
    ASSERT_EQ(1u, parsed.descriptions.size());
    EXPECT_EQ("Done\nwell", parsed.descriptions[0].achievedDescription);
    EXPECT_EQ(33.5, parsed.achievements[0].percentComplete);
    EXPECT_EQ(SerializeGameServiceData(data), SerializeGameServiceData(parsed));

    struct Row
    {
        const char* content;
        const char* problem;
    };
    const Row rows[] = {
        {"", "the file is empty"},
        {"OrvexGameService 2\nend 0\n", "line 1: unsupported format version"},
        {"OrvexGameService 1\n", "the file ends before its closing line"},
        {"OrvexGameService 1\nend 1\n", "line 2: the file announces 1 records but holds 0"},
        {"OrvexGameService 1\nachievement\ta\t101\t0\nend 1\n", "line 2: bad percentage"},
        {"OrvexGameService 1\nachievement\ta\tnan\t0\nend 1\n", "line 2: bad percentage"},
        {"OrvexGameService 1\nscore\tc\t1\tinf\tp\nend 1\n", "line 2: bad date"},
        {"OrvexGameService 1\nplayer\ta\t\t0\nend 1\n", "line 2: empty player ID"},
        {"OrvexGameService 1\nscore\tc\t1\t0\tp\nscore\tc\t2\t0\tp\nend 2\n", "two scores of one player in 'c'"},
        {"OrvexGameService 1\nend 0\nx\n", "line 3: text after the closing line"},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(row.problem, ParseGameServiceData(row.content, &parsed)) << row.content;
        EXPECT_FALSE(parsed.hasLocalPlayer);
        EXPECT_TRUE(parsed.scores.empty());
    }
}
} // namespace
