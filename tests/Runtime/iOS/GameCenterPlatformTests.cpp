#include <gtest/gtest.h>
#include "Platform/Host/SystemLog.h"
#include "Platform/Host/SystemVersion.h"
#include "tests/Runtime/iOS/GameCenterTestSupport.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace
{
typedef std::vector<std::string> Methods;

TEST_F(GameCenterTest, WithoutTheServiceSignInAnswersNoAtOnceAndNothingElseAnswers)
{
    ResetGameCenterBridge();
    GetLocalGameService().SetAvailable(false);
    GameCenterPlatform::Internal_Authenticate();
    std::vector<RecordingGameCenterSide::Call> calls = m_Side.TakeCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ("AuthenticateCallbackWrapper", calls[0].method);
    EXPECT_EQ(GameCenterArguments{int32_t(0)}, calls[0].arguments);
    EXPECT_FALSE(GetGameCenterLocalPlayer().available);

    GameCenterPlatform::Internal_LoadFriends();
    EXPECT_EQ(Methods{"TriggerFriendsCallbackWrapper"}, m_Side.TakeMethods());
    GameCenterPlatform::Internal_ReportScore(5, "goals");
    GameCenterPlatform::Internal_ReportProgress("a", 10.0);
    GameCenterPlatform::Internal_LoadAchievements();
    GameCenterPlatform::Internal_LoadAchievementDescriptions();
    GameCenterPlatform::Internal_LoadScores("goals");
    GameCenterPlatform::Internal_ShowAchievementsUI();
    Settle();
    EXPECT_TRUE(m_Side.TakeCalls().empty());
    EXPECT_EQ(0u, GetPendingGameCenterCallbackCount());
    EXPECT_EQ(kGameCenterNoScreen, GetPresentedGameCenterScreen());
    EXPECT_FALSE(GameCenterPlatform::Internal_Authenticated());
    EXPECT_EQ("", GameCenterPlatform::Internal_UserName());
}

TEST_F(GameCenterTest, SignInIsQueuedAndThenAnsweredAtOnce)
{
    GameCenterPlatform::Internal_Authenticate();
    EXPECT_TRUE(m_Side.TakeCalls().empty());
    Settle();
    // The service has no photo: the player gets the placeholder.
    EXPECT_EQ(Methods{"AuthenticateCallbackWrapper(1)"}, DeliverQueued());
    ASSERT_EQ(1u, m_Side.textureSizes.size());
    EXPECT_EQ(std::make_pair(76, 76), m_Side.textureSizes[0]);
    EXPECT_TRUE(GameCenterPlatform::Internal_Authenticated());
    EXPECT_EQ("Player", GameCenterPlatform::Internal_UserName());
    EXPECT_EQ(GetLocalGameService().GetPlayerID(), GameCenterPlatform::Internal_UserID());
    EXPECT_EQ(GetGameCenterLocalPlayer().image, GameCenterPlatform::Internal_UserImage());

    GameCenterPlatform::Internal_Authenticate();
    std::vector<RecordingGameCenterSide::Call> calls = m_Side.TakeCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(GameCenterArguments{int32_t(1)}, calls[0].arguments);
    EXPECT_EQ(0u, GetPendingGameCenterCallbackCount());
}

TEST_F(GameCenterTest, ScoresAndAchievementsComeBackAfterARestart)
{
    SignIn();
    const std::string player = GameCenterPlatform::Internal_UserID();
    GameCenterPlatform::Internal_ReportScore((int64_t(1) << 32) + 5, "goals");
    const std::string console = CaptureLog([] {
        GameCenterPlatform::Internal_ReportProgress("first.goal", 50.0);
        Settle();
    });
    EXPECT_EQ((Methods{"ScoreCallbackWrapper(1)", "ProgressCallbackWrapper(1)"}), DeliverQueued());
    EXPECT_NE(std::string::npos, console.find("Looking for first.goal, cache count is 0\n")) << console;

    // The same or a lower value reports nothing: a zero from each pass over the cache.
    std::vector<std::string> lines;
    SetSystemLogSink([&](const std::string& line) { lines.push_back(line); });
    GameCenterPlatform::Internal_ReportProgress("first.goal", 40.0);
    Settle();
    SetSystemLogSink(nullptr);
    EXPECT_EQ((Methods{"ProgressCallbackWrapper(0)", "ProgressCallbackWrapper(0)"}), DeliverQueued());
    EXPECT_EQ((std::vector<std::string>{"Already reported first.goal\n", "Already reported first.goal\n"}), lines);

    // A new run: the bridge and the service start from the file.
    ResetGameCenterBridge();
    std::string error;
    ASSERT_TRUE(GetLocalGameService().Open(m_Path, &error)) << error;
    SignIn();
    EXPECT_EQ(player, GameCenterPlatform::Internal_UserID());

    GameCenterPlatform::Internal_LoadAchievements();
    GameCenterPlatform::Internal_LoadScores("goals");
    Settle();
    std::vector<RecordingGameCenterSide::Call> calls = m_Side.TakeCalls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ("AchievementCallbackWrapper", calls[0].method);
    const auto& achievements = std::get<std::vector<GcAchievementData>>(calls[0].arguments.at(0));
    ASSERT_EQ(1u, achievements.size());
    EXPECT_EQ("first.goal", achievements[0].m_Identifier);
    EXPECT_EQ(50.0, achievements[0].m_PercentCompleted);
    EXPECT_EQ(0, achievements[0].m_Completed);
    EXPECT_GT(achievements[0].m_LastReportedDate, 1700000000);

    EXPECT_EQ("ScoreLoaderCallbackWrapper", calls[1].method);
    const auto& scores = std::get<std::vector<GcScoreData>>(calls[1].arguments.at(0));
    ASSERT_EQ(1u, scores.size());
    EXPECT_EQ("goals", scores[0].m_Category);
    EXPECT_EQ(5u, scores[0].m_ValueLow);
    EXPECT_EQ(1, scores[0].m_ValueHigh);
    EXPECT_EQ("4294967301", scores[0].m_FormattedValue);
    EXPECT_EQ(player, scores[0].m_PlayerID);
    EXPECT_EQ(1, scores[0].m_Rank);
    EXPECT_EQ(0u, GetPendingGameCenterCallbackCount());

    // The loaded achievement now sits in the cache: completing it reports once.
    GameCenterPlatform::Internal_ReportProgress("first.goal", 100.0);
    Settle();
    EXPECT_EQ((Methods{"ProgressCallbackWrapper(1)", "ProgressCallbackWrapper(0)"}), DeliverQueued());
}

TEST_F(GameCenterTest, ALeaderboardLoadFillsItsOwnerThenQueuesItsEnd)
{
    SignIn();
    GameCenterPlatform::Internal_ReportScore(77, "goals");
    Settle();
    DeliverQueued();

    std::vector<std::string> lines;
    SetSystemLogSink([&](const std::string& line) { lines.push_back(line); });
    int owner = 0;
    GameCenterLeaderboardHolder* holder = nullptr;
    GcLeaderboard::Internal_LoadScores(&owner, &holder, "goals", 1, 10, 0, 2);
    ASSERT_NE(nullptr, holder);
    Settle();
    EXPECT_FALSE(GcLeaderboard::Loading(&holder));
    std::vector<RecordingGameCenterSide::Call> calls = m_Side.TakeCalls();
    ASSERT_EQ(4u, calls.size());
    EXPECT_EQ("SetScores", calls[0].method);
    EXPECT_EQ("SetLocalScore", calls[1].method);
    EXPECT_EQ("SetMaxRange", calls[2].method);
    EXPECT_EQ(GameCenterArguments{uint32_t(1)}, calls[2].arguments);
    EXPECT_EQ("SetTitle", calls[3].method);
    for (const RecordingGameCenterSide::Call& call : calls)
        EXPECT_EQ(static_cast<GameCenterObject>(&owner), call.owner);
    EXPECT_EQ(Methods{"LeaderboardCallbackWrapper(1)"}, DeliverQueued());

    // Player identifiers stay out of the system log.
    SetSystemLogSink(nullptr);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(0u, lines[0].find("Nr 0: 77 - ")) << lines[0];
    EXPECT_EQ(std::string::npos, lines[0].find(GameCenterPlatform::Internal_UserID()));

    GcLeaderboard::Dispose(&holder);
    EXPECT_EQ(nullptr, holder);
    GcLeaderboard::Dispose(&holder);
}

TEST_F(GameCenterTest, FailedLoadsAnswerEmptyAndNoOne)
{
    // Not signed in: the service refuses every load.
    SetSystemLogSink([](const std::string&) {});
    GameCenterPlatform::Internal_LoadScores("goals");
    GameCenterPlatform::Internal_LoadAchievements();
    GameCenterPlatform::Internal_LoadAchievementDescriptions();
    Settle();
    std::vector<RecordingGameCenterSide::Call> calls = m_Side.TakeCalls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ("ScoreLoaderCallbackWrapper", calls[0].method);
    EXPECT_TRUE(std::get<std::vector<GcScoreData>>(calls[0].arguments.at(0)).empty());
    EXPECT_EQ("AchievementCallbackWrapper", calls[1].method);
    EXPECT_EQ((Methods{"ClearAchievementDescriptions(0)", "TriggerAchievementDescriptionCallback"}), DeliverQueued());

    int owner = 0;
    GameCenterLeaderboardHolder* holder = nullptr;
    GcLeaderboard::Internal_LoadScoresWithUsers(&owner, &holder, "goals", 2, {"someone"});
    Settle();
    SetSystemLogSink(nullptr);
    EXPECT_TRUE(m_Side.TakeCalls().empty());
    EXPECT_EQ(Methods{"LeaderboardCallbackWrapper(0)"}, DeliverQueued());
    GcLeaderboard::Dispose(&holder);
}

TEST_F(GameCenterTest, UsersAndFriends)
{
    GameCenterPlatform::Internal_LoadFriends();
    EXPECT_EQ(Methods{"TriggerFriendsCallbackWrapper"}, m_Side.TakeMethods());
    EXPECT_EQ(0u, GetPendingGameCenterCallbackCount());

    GameCenterPlatform::Internal_LoadUsers({});
    EXPECT_TRUE(m_Side.TakeCalls().empty());
    EXPECT_EQ(Methods{"TriggerUsersCallbackWrapper"}, DeliverQueued());

    SignIn();
    // The local service knows only its own player, who has no friends.
    GameCenterPlatform::Internal_LoadFriends();
    Settle();
    EXPECT_EQ(Methods{"TriggerFriendsCallbackWrapper(1)"}, DeliverQueued());

    GameCenterPlatform::Internal_LoadUsers({GameCenterPlatform::Internal_UserID(), "unknown"});
    Settle();
    std::vector<RecordingGameCenterSide::Call> calls = m_Side.TakeCalls();
    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ("ClearUsers", calls[0].method);
    EXPECT_EQ(GameCenterArguments{int32_t(1)}, calls[0].arguments);
    EXPECT_EQ("SetUser", calls[1].method);
    EXPECT_EQ("Player", std::get<GcUserProfileData>(calls[1].arguments.at(0)).userName);
    EXPECT_EQ(nullptr, std::get<GcUserProfileData>(calls[1].arguments.at(0)).image);
    EXPECT_EQ("SetUserImage", calls[2].method);
    EXPECT_EQ(Methods{"TriggerUsersCallbackWrapper"}, DeliverQueued());
}

TEST_F(GameCenterTest, OlderSystemsGetPlaceholdersInsteadOfPhotos)
{
    SetHostSystemVersion("4.3");
    ResetGameCenterBridge();
    GameCenterPlatform::Internal_Authenticate();
    Settle();
    EXPECT_EQ(Methods{"AuthenticateCallbackWrapper(1)"}, DeliverQueued());
    SetHostSystemVersion("");
}

TEST_F(GameCenterTest, QueuedCallbacksArriveOnTheMainThreadOneAFrameInOrder)
{
    SignIn();
    const std::thread::id main = std::this_thread::get_id();
    const int attachmentsBefore = m_Side.attachments;
    GameCenterPlatform::Internal_ReportScore(1, "a");
    GameCenterPlatform::Internal_ResetAllAchievements();
    GameCenterPlatform::Internal_ReportScore(2, "");
    Settle();
    // Produced on the service's thread; nothing reached the scripting side there.
    EXPECT_EQ(attachmentsBefore, m_Side.attachments);
    ASSERT_EQ(3u, GetPendingGameCenterCallbackCount());
    const char* expected[] = {"ScoreCallbackWrapper", "TriggerResetAchievementCallback", "ScoreCallbackWrapper"};
    const int32_t arguments[] = {1, 1, 0};
    for (int frame = 0; frame < 3; ++frame)
    {
        RunPendingGameCenterCallback();
        std::vector<RecordingGameCenterSide::Call> calls = m_Side.TakeCalls();
        ASSERT_EQ(1u, calls.size());
        EXPECT_EQ(expected[frame], calls[0].method);
        EXPECT_EQ(GameCenterArguments{arguments[frame]}, calls[0].arguments);
        EXPECT_EQ(main, calls[0].thread);
    }
    RunPendingGameCenterCallback();
    EXPECT_TRUE(m_Side.TakeCalls().empty());
}

TEST_F(GameCenterTest, AnswersWithoutADispatcherWaitForTheMainQueue)
{
    SignIn();
    m_Side.attachments = 0;
    GameCenterPlatform::Internal_LoadAchievements();
    GetLocalGameService().WaitUntilIdle();
    // Answered on the service's thread: nothing reached the scripting side there.
    EXPECT_TRUE(m_Side.TakeCalls().empty());
    EXPECT_EQ(1u, DrainHostMainQueue());
    std::vector<RecordingGameCenterSide::Call> calls = m_Side.TakeCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ("AchievementCallbackWrapper", calls[0].method);
    EXPECT_EQ(std::this_thread::get_id(), calls[0].thread);
    EXPECT_EQ(0, m_Side.attachments);
}

TEST_F(GameCenterTest, CallsMadeOnAnotherThreadAttachIt)
{
    m_Side.attachments = 0;
    m_Side.detachments = 0;
    std::thread other([] { InvokeGameCenterCallback("ClearUsers", {int32_t(0)}); });
    other.join();
    std::vector<RecordingGameCenterSide::Call> calls = m_Side.TakeCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_NE(std::this_thread::get_id(), calls[0].thread);
    EXPECT_EQ(1, m_Side.attachments);
    EXPECT_EQ(1, m_Side.detachments);
}

TEST_F(GameCenterTest, ScreensOpenAndClose)
{
    SignIn();
    GameCenterPlatform::Internal_ShowAchievementsUI();
    EXPECT_EQ(kGameCenterAchievementsScreen, GetPresentedGameCenterScreen());
    GameCenterScreenDidFinish();
    GameCenterPlatform::Internal_ShowSpecificLeaderboardUI("goals", 1);
    EXPECT_EQ(kGameCenterLeaderboardScreen, GetPresentedGameCenterScreen());
    EXPECT_EQ("goals", GetPresentedLeaderboardCategory());
    EXPECT_EQ(1, GetPresentedLeaderboardTimeScope());
    GameCenterScreenDidFinish();
    EXPECT_EQ(kGameCenterNoScreen, GetPresentedGameCenterScreen());
    EXPECT_TRUE(m_Side.TakeCalls().empty());
}
} // namespace
