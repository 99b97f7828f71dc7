#include <gtest/gtest.h>
#include "Runtime/Core/BaseClasses/Object.h"
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>
#include "Platform/GameService/LocalGameService.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/iOS/GameCenterCallbackQueue.h"
#include "Runtime/iOS/GameCenterPlatform.h"
#include "Runtime/iOS/ScriptBindings/GameCenterEntryPoints.h"
#include "ScriptAPI/SocialPlatforms/GameCenter/GameCenterPlatform.h"
#include "ScriptAPI/SocialPlatforms/Impl/Leaderboard.h"
#include "ScriptAPI/SocialPlatforms/Social.h"
#include "tests/Runtime/iOS/GameServiceAnswers.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace SocialApiTestsFile
{
using OrvexEngine::Action;
using OrvexEngine::Social;
using OrvexEngine::Texture2D;
using namespace OrvexEngine::SocialPlatforms;
typedef GameCenter::GameCenterPlatform ApiPlatform;
typedef GameCenter::GcLeaderboard ApiBoard;

namespace
{
// Back to the state of a fresh run: the platform's statics and the active platform.
void ResetSocialPlatformState()
{
    ApiPlatform::s_AuthenticateCallback.Clear();
    ApiPlatform::s_FriendsCallback.Clear();
    ApiPlatform::s_AchievementDescriptionLoaderCallback.Clear();
    ApiPlatform::s_AchievementLoaderCallback.Clear();
    ApiPlatform::s_ProgressCallback.Clear();
    ApiPlatform::s_ScoreCallback.Clear();
    ApiPlatform::s_ScoreLoaderCallback.Clear();
    ApiPlatform::s_LeaderboardCallback.Clear();
    ApiPlatform::s_UsersCallback.Clear();
    ApiPlatform::s_ResetAchievements.Clear();
    ApiPlatform::s_adCache = ScriptArray<Ref<Impl::AchievementDescription>>::New(0);
    ApiPlatform::s_friends = ScriptArray<Ref<Impl::UserProfile>>::New(0);
    ApiPlatform::s_users = ScriptArray<Ref<Impl::UserProfile>>::New(0);
    ApiPlatform::m_LocalUser = nullptr;
    ApiPlatform::m_GcBoards = ScriptList<Ref<ApiBoard>>::New();
    ActivePlatform::_active = nullptr;
}

template <class T, class F> Action<T> MakeAction(F function)
{
    Action<T> action;
    action += Action<T>::OfCallable(function);
    return action;
}

// What a callback received, in order.
template <class T> struct Received
{
    std::vector<T> values;
    Action<T> Callback()
    {
        return MakeAction<T>([this](T value) { values.push_back(value); });
    }
};

class SocialApiTest : public ::testing::Test
{
protected:
    // Profiles make their placeholder images as engine textures.
    static void SetUpTestSuite() { Object::InitializeAllClasses(); }

    void SetUp() override
    {
        ResetGameCenterBridge();
        GetLocalGameService().Close();
        GetLocalGameService().SetAvailable(true);
        m_Path = TestTempFolder("SocialApi") + "/GameService/LocalGameService.txt";
        std::filesystem::remove_all(std::filesystem::path(m_Path).parent_path());
        std::string error;
        ASSERT_TRUE(GetLocalGameService().Open(m_Path, &error)) << error;
        m_PreviousSide = GetGameCenterScriptingSide();
        SetGameCenterScriptingSide(&GetGameCenterEntryPoints());
        ResetSocialPlatformState();
    }

    void TearDown() override
    {
        Settle();
        ResetGameCenterBridge();
        GetLocalGameService().Close();
        GetLocalGameService().SetAvailable(true);
        ResetSocialPlatformState();
        GetGameCenterEntryPoints().ReleaseTextures();
        SetGameCenterScriptingSide(m_PreviousSide);
    }

    // The service has answered, and every queued result has been delivered, one per frame.
    static void Settle()
    {
        SettleGameServiceAnswers();
        while (GetPendingGameCenterCallbackCount() != 0)
        {
            RunPendingGameCenterCallback();
            SettleGameServiceAnswers();
        }
    }

    static Ref<ApiPlatform> Platform()
    {
        return RefCast<ApiPlatform>(Social::get_Active());
    }

    void SignIn()
    {
        Received<bool> signedIn;
        Social::get_localUser()->Authenticate(signedIn.Callback());
        Settle();
        ASSERT_EQ(std::vector<bool>{true}, signedIn.values);
    }

    std::string m_Path;
    GameCenterScriptingSide* m_PreviousSide = nullptr;
};

TEST_F(SocialApiTest, SignInReportAScoreAndAnAchievementThenLoadThemBack)
{
    Ref<ILocalUser> user = Social::get_localUser();
    Ref<Impl::LocalUser> local = RefCast<Impl::LocalUser>(user);
    EXPECT_EQ("0", local->get_id().View());
    EXPECT_EQ("Uninitialized", local->get_userName().View());
    EXPECT_FALSE(user->get_authenticated());

    SignIn();
    EXPECT_TRUE(user->get_authenticated());
    EXPECT_EQ(user.Get(), Social::get_localUser().Get());
    EXPECT_EQ("Player", local->get_userName().View());
    EXPECT_EQ(GetLocalGameService().GetPlayerID(), std::string(local->get_id().View()));
    EXPECT_FALSE(local->m_Underage);
    // The service keeps no photo: the player gets the placeholder picture.
    ASSERT_TRUE(local->m_Image);
    EXPECT_EQ(76, local->m_Image->get_width());

    Received<bool> scored;
    Platform()->ReportScore((int64_t(1) << 32) + 7, "goals", scored.Callback());
    Received<bool> progressed;
    Social::ReportProgress("first.goal", 50.0, progressed.Callback());
    Settle();
    EXPECT_EQ(std::vector<bool>{true}, scored.values);
    // The bridge reports once from its empty cache and once after loading it.
    ASSERT_FALSE(progressed.values.empty());
    EXPECT_TRUE(progressed.values[0]);

    std::vector<Ref<IAchievement>> achievements;
    Social::LoadAchievements(MakeAction<ScriptArray<Ref<IAchievement>>>([&](ScriptArray<Ref<IAchievement>> loaded) {
        for (int32_t i = 0; i < loaded.Length(); ++i)
            achievements.push_back(loaded.Get(i));
    }));
    std::vector<Ref<IScore>> scores;
    Platform()->LoadScores(ScriptString("goals"), MakeAction<ScriptArray<Ref<IScore>>>([&](ScriptArray<Ref<IScore>> loaded) {
        for (int32_t i = 0; i < loaded.Length(); ++i)
            scores.push_back(loaded.Get(i));
    }));
    Settle();

    ASSERT_EQ(1u, achievements.size());
    Ref<Impl::Achievement> achievement = RefCast<Impl::Achievement>(achievements[0]);
    EXPECT_EQ("first.goal", achievement->get_id().View());
    EXPECT_EQ(50.0, achievement->get_percentCompleted());
    EXPECT_FALSE(achievement->get_completed());
    const int64_t reported = (achievement->get_lastReportedDate().ticks - ScriptDateTime::kUnixEpochTicks) /
                             ScriptDateTime::kTicksPerSecond;
    EXPECT_LE(std::abs(reported - int64_t(std::time(nullptr))), 60);

    ASSERT_EQ(1u, scores.size());
    Ref<Impl::Score> score = RefCast<Impl::Score>(scores[0]);
    EXPECT_EQ((int64_t(1) << 32) + 7, score->get_value());
    EXPECT_EQ("goals", score->get_leaderboardID().View());
    EXPECT_EQ(GetLocalGameService().GetPlayerID(), std::string(score->m_UserID.View()));
    EXPECT_EQ(1, score->m_Rank);
    EXPECT_EQ("4294967303", score->m_FormattedValue.View());

    // A leaderboard request fills the generic board, then answers through the queue.
    Ref<Impl::Leaderboard> board = RefCast<Impl::Leaderboard>(Platform()->CreateLeaderboard());
    board->set_id("goals");
    EXPECT_FALSE(Platform()->GetLoading(board));
    Received<bool> loaded;
    Platform()->LoadScores(Ref<ILeaderboard>(board), loaded.Callback());
    Settle();
    EXPECT_EQ(std::vector<bool>{true}, loaded.values);
    EXPECT_FALSE(Platform()->GetLoading(board));
    ASSERT_EQ(1, board->m_Scores.Length());
    EXPECT_EQ((int64_t(1) << 32) + 7, RefCast<Impl::Score>(board->m_Scores.Get(0))->get_value());
    EXPECT_EQ(1u, board->m_MaxRange);
    EXPECT_EQ((int64_t(1) << 32) + 7, RefCast<Impl::Score>(board->m_LocalUserScore)->get_value());
    EXPECT_EQ(1, ApiPlatform::m_GcBoards.Count());
    EXPECT_NE(0, ApiPlatform::m_GcBoards.Get(0)->m_InternalLeaderboard);
}

TEST_F(SocialApiTest, RequestsBeforeSignInAnswerAtOnceAndReachNothing)
{
    LogCapture log;
    Received<bool> progressed;
    Social::ReportProgress("first.goal", 10.0, progressed.Callback());
    EXPECT_EQ(std::vector<bool>{false}, progressed.values);
    EXPECT_TRUE(log.Contains("Must authenticate first"));

    int32_t achievementCount = -1;
    Social::LoadAchievements(MakeAction<ScriptArray<Ref<IAchievement>>>(
        [&](ScriptArray<Ref<IAchievement>> loaded) { achievementCount = loaded.Length(); }));
    EXPECT_EQ(0, achievementCount);

    Received<bool> loaded;
    Platform()->LoadScores(Platform()->CreateLeaderboard(), loaded.Callback());
    EXPECT_EQ(std::vector<bool>{false}, loaded.values);
    EXPECT_EQ(0, ApiPlatform::m_GcBoards.Count());
    EXPECT_FALSE(Platform()->GetLoading(Platform()->CreateLeaderboard()));

    // A missing callback on that path is a null reference.
    EXPECT_THROW(Social::ReportProgress("first.goal", 10.0, Action<bool>()), NullReferenceException);

    Settle();
    // The refused request stored nothing.
    EXPECT_TRUE(ApiPlatform::s_ProgressCallback.IsEmpty());
    SignIn();
    std::vector<std::string> achievementIDs;
    Social::LoadAchievements(MakeAction<ScriptArray<Ref<IAchievement>>>([&](ScriptArray<Ref<IAchievement>> all) {
        for (int32_t i = 0; i < all.Length(); ++i)
            achievementIDs.push_back(std::string(all.Get(i)->get_id().View()));
    }));
    Settle();
    EXPECT_TRUE(achievementIDs.empty());
}

TEST_F(SocialApiTest, WithoutTheServiceSignInAnswersNoAndTheUserStaysDefault)
{
    GetLocalGameService().SetAvailable(false);
    ResetGameCenterBridge();
    Received<bool> signedIn;
    Social::get_localUser()->Authenticate(signedIn.Callback());
    EXPECT_EQ(std::vector<bool>{false}, signedIn.values);
    Ref<Impl::LocalUser> local = RefCast<Impl::LocalUser>(Social::get_localUser());
    EXPECT_FALSE(local->get_authenticated());
    // Populated from the platform's empty answers.
    EXPECT_EQ("", local->get_id().View());
    EXPECT_FALSE(local->get_id().IsNull());
    EXPECT_EQ("", ApiPlatform::Internal_UserName().View());
    EXPECT_FALSE(ApiPlatform::Internal_UserName().IsNull());
}

TEST_F(SocialApiTest, FriendsArriveIntoTheLocalUser)
{
    SignIn();
    Received<bool> friends;
    Social::get_Active()->LoadFriends(Social::get_localUser(), friends.Callback());
    Settle();
    EXPECT_EQ(std::vector<bool>{true}, friends.values);
    Ref<Impl::LocalUser> local = RefCast<Impl::LocalUser>(Social::get_localUser());
    EXPECT_EQ(0, local->m_Friends.Length());
}

TEST_F(SocialApiTest, AchievementDescriptionsComeFromTheServicesCatalogue)
{
    GameServiceAchievementDescription first;
    first.identifier = "first.goal";
    first.title = "First goal";
    first.achievedDescription = "Scored";
    first.unachievedDescription = "Score one";
    first.maximumPoints = 10;
    GameServiceAchievementDescription hidden = first;
    hidden.identifier = "secret";
    hidden.title = "Secret";
    hidden.hidden = true;
    GetLocalGameService().SetAchievementDescriptions({first, hidden});
    SignIn();
    std::vector<std::string> texts;
    Platform()->LoadAchievementDescriptions(MakeAction<ScriptArray<Ref<IAchievementDescription>>>(
        [&](ScriptArray<Ref<IAchievementDescription>> all) {
            for (int32_t i = 0; i < all.Length(); ++i)
                texts.push_back(std::string(RefCast<Impl::AchievementDescription>(all.Get(i))->ToString().View()));
        }));
    Settle();
    EXPECT_EQ((std::vector<std::string>{"first.goal - First goal - Scored - Score one - 10 - False",
                                        "secret - Secret - Scored - Score one - 10 - True"}),
              texts);
}

TEST_F(SocialApiTest, ScreensUsersAndResetReachTheService)
{
    SignIn();
    Platform()->ShowAchievementsUI();
    EXPECT_EQ(kGameCenterAchievementsScreen, GetPresentedGameCenterScreen());
    GameCenterScreenDidFinish();
    Platform()->ShowLeaderboardUI();
    EXPECT_EQ(kGameCenterLeaderboardScreen, GetPresentedGameCenterScreen());
    GameCenterScreenDidFinish();
    ApiPlatform::ShowLeaderboardUI(ScriptString("goals"), TimeScope::Week);
    EXPECT_EQ(kGameCenterLeaderboardScreen, GetPresentedGameCenterScreen());
    EXPECT_EQ("goals", GetPresentedLeaderboardCategory());
    EXPECT_EQ(1, GetPresentedLeaderboardTimeScope());
    GameCenterScreenDidFinish();

    std::vector<std::string> users;
    ScriptArray<ScriptString> ids = ScriptArray<ScriptString>::New(1);
    ids.Set(0, ScriptString(std::string_view(GetLocalGameService().GetPlayerID())));
    Platform()->LoadUsers(ids, MakeAction<ScriptArray<Ref<IUserProfile>>>([&](ScriptArray<Ref<IUserProfile>> all) {
        for (int32_t i = 0; i < all.Length(); ++i)
            users.push_back(std::string(RefCast<Impl::UserProfile>(all.Get(i))->get_userName().View()));
    }));
    Settle();
    EXPECT_EQ(std::vector<std::string>{"Player"}, users);

    Received<bool> progressed;
    Social::ReportProgress("first.goal", 100.0, progressed.Callback());
    Settle();
    Received<bool> reset;
    ApiPlatform::ResetAllAchievements(reset.Callback());
    Settle();
    EXPECT_EQ(std::vector<bool>{true}, reset.values);
    int32_t remaining = -1;
    Social::LoadAchievements(MakeAction<ScriptArray<Ref<IAchievement>>>(
        [&](ScriptArray<Ref<IAchievement>> all) { remaining = all.Length(); }));
    Settle();
    EXPECT_EQ(0, remaining);
}

// The entry points as the bridge calls them, by name with its records.
class SocialEntryPointTest : public SocialApiTest
{
protected:
    static void Call(const char* method, const GameCenterArguments& arguments)
    {
        GetGameCenterEntryPoints().InvokeStatic(method, arguments);
    }
    static GcUserProfileData Friend(const char* name)
    {
        GcUserProfileData record;
        record.userName = name;
        record.userID = std::string("id.") + name;
        record.isFriend = 1;
        return record;
    }
};

TEST_F(SocialEntryPointTest, AuthenticationAnswerIsTrueOnlyForOne)
{
    Ref<Impl::LocalUser> local = RefCast<Impl::LocalUser>(Social::get_localUser());
    local->SetUserName("kept");
    Call("AuthenticateCallbackWrapper", {int32_t(1)});
    EXPECT_EQ("kept", local->get_userName().View());

    Received<bool> answers;
    ApiPlatform::s_AuthenticateCallback = answers.Callback();
    Call("AuthenticateCallbackWrapper", {int32_t(2)});
    Call("AuthenticateCallbackWrapper", {int32_t(1)});
    EXPECT_EQ((std::vector<bool>{false, true}), answers.values);
    // Populated from the platform, where nobody is signed in.
    EXPECT_EQ("", local->get_userName().View());
}

TEST_F(SocialEntryPointTest, FriendArraysAreReusedAtTheSameSizeAndImagesChecked)
{
    Social::get_localUser();
    Call("ClearFriends", {int32_t(3)});
    const ScriptingArray* first = ApiPlatform::s_friends.GetObject();
    for (int32_t i = 0; i < 3; ++i)
        Call("SetFriends", {Friend(i == 0 ? "ann" : i == 1 ? "bo" : "cy"), i});
    Call("ClearFriends", {int32_t(3)});
    EXPECT_EQ(first, ApiPlatform::s_friends.GetObject());
    EXPECT_EQ("bo", ApiPlatform::s_friends.Get(1)->get_userName().View());
    EXPECT_TRUE(ApiPlatform::s_friends.Get(1)->get_isFriend());
    EXPECT_EQ(UserState::Offline, ApiPlatform::s_friends.Get(1)->get_state());

    LogCapture log;
    Call("SetFriendImage", {GameCenterObject(nullptr), int32_t(0)});
    EXPECT_TRUE(log.Contains("Invalid texture when setting user image"));
    ASSERT_TRUE(ApiPlatform::s_friends.Get(0)->m_Image);
    EXPECT_EQ(76, ApiPlatform::s_friends.Get(0)->m_Image->get_width());

    GameCenterObject texture = GetGameCenterEntryPoints().CreateTexture(8, 8, nullptr);
    Call("SetFriendImage", {texture, int32_t(5)});
    EXPECT_TRUE(log.Contains("User number out of bounds when setting image"));
    Call("SetFriends", {Friend("dan"), int32_t(3)});
    EXPECT_TRUE(log.Contains("Index number out of bounds when setting user data"));
    Call("SetFriendImage", {texture, int32_t(2)});
    EXPECT_EQ(8, ApiPlatform::s_friends.Get(2)->m_Image->get_width());

    Received<bool> answers;
    ApiPlatform::s_FriendsCallback = answers.Callback();
    Call("TriggerFriendsCallbackWrapper", {int32_t(1)});
    EXPECT_EQ(std::vector<bool>{true}, answers.values);
    EXPECT_EQ(3, ApiPlatform::m_LocalUser->m_Friends.Length());

    Call("ClearFriends", {int32_t(2)});
    EXPECT_NE(first, ApiPlatform::s_friends.GetObject());
    EXPECT_EQ(nullptr, ApiPlatform::s_friends.Get(0).Get());
}

TEST_F(SocialEntryPointTest, PhotoTexturesHoldThePicturesPixels)
{
    // A 2 x 1 picture, bottom row first: red then blue.
    const uint8_t rgba[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    dynamic_array<uint8_t> png(kMemTexture);
    ASSERT_TRUE(EncodeToPNG(ImageReference(2, 1, 8, kTexFormatRGBA32, const_cast<uint8_t*>(rgba)), png));
    const std::vector<uint8_t> bytes(png.begin(), png.end());
    GameCenterObject photo = GetGameCenterEntryPoints().CreateTexture(76, 76, &bytes);
    Object* native = static_cast<ScriptingObject*>(photo)->GetCachedPtr();
    ASSERT_NE(native, nullptr);
    ASSERT_TRUE(native->IsDerivedFrom(ClassID(Texture2D)));
    ::Texture2D& texture = *static_cast<::Texture2D*>(native);
    EXPECT_EQ(texture.GetDataWidth(), 2);
    EXPECT_EQ(texture.GetDataHeight(), 1);
    EXPECT_FLOAT_EQ(texture.GetPixel(0, 0, 0).r, 1.0f);
    EXPECT_FLOAT_EQ(texture.GetPixel(0, 1, 0).b, 1.0f);
}

TEST_F(SocialEntryPointTest, RecordsConvertTheirHalvesAndDates)
{
    std::vector<Ref<IScore>> scores;
    ApiPlatform::s_ScoreLoaderCallback = MakeAction<ScriptArray<Ref<IScore>>>([&](ScriptArray<Ref<IScore>> all) {
        for (int32_t i = 0; i < all.Length(); ++i)
            scores.push_back(all.Get(i));
    });
    GcScoreData record;
    record.m_Category = "goals";
    record.m_ValueLow = 0xFFFFFFFFu;
    record.m_ValueHigh = 0;
    record.m_Date = 86400;
    record.m_Rank = 3;
    GcScoreData high = record;
    high.m_ValueLow = 2;
    high.m_ValueHigh = 1;
    Call("ScoreLoaderCallbackWrapper", {std::vector<GcScoreData>{record, high}});
    ASSERT_EQ(2u, scores.size());
    Ref<Impl::Score> first = RefCast<Impl::Score>(scores[0]);
    EXPECT_EQ(4294967295, first->get_value());
    EXPECT_EQ("01/02/1970 00:00:00", first->m_Date.ToString());
    EXPECT_EQ(4294967298, RefCast<Impl::Score>(scores[1])->get_value());

    std::vector<Ref<IAchievement>> achievements;
    ApiPlatform::s_AchievementLoaderCallback = MakeAction<ScriptArray<Ref<IAchievement>>>(
        [&](ScriptArray<Ref<IAchievement>> all) {
            for (int32_t i = 0; i < all.Length(); ++i)
                achievements.push_back(all.Get(i));
        });
    GcAchievementData achievement;
    achievement.m_Identifier = "a";
    achievement.m_PercentCompleted = 100.0;
    achievement.m_Completed = 1;
    achievement.m_Hidden = 2;
    achievement.m_LastReportedDate = 86400;
    Call("AchievementCallbackWrapper", {std::vector<GcAchievementData>{achievement}});
    ASSERT_EQ(1u, achievements.size());
    EXPECT_EQ("a - 100 - True - True - 01/02/1970 00:00:00", RefCast<Impl::Achievement>(achievements[0])->ToString().View());

    LogCapture log;
    Call("AchievementCallbackWrapper", {std::vector<GcAchievementData>()});
    EXPECT_TRUE(log.Contains("No achivevements returned"));
    EXPECT_EQ(1u, achievements.size());
}

TEST_F(SocialEntryPointTest, DescriptionsFillTheCacheAndAFaultyCallStopsAtTheBridge)
{
    std::vector<std::string> titles;
    ApiPlatform::s_AchievementDescriptionLoaderCallback = MakeAction<ScriptArray<Ref<IAchievementDescription>>>(
        [&](ScriptArray<Ref<IAchievementDescription>> all) {
            for (int32_t i = 0; i < all.Length(); ++i)
                titles.push_back(std::string(RefCast<Impl::AchievementDescription>(all.Get(i))->get_title().View()));
        });
    Call("ClearAchievementDescriptions", {int32_t(1)});
    GcAchievementDescriptionData description;
    description.m_Identifier = "first.goal";
    description.m_Title = "First goal";
    description.m_AchievedDescription = "Scored";
    description.m_UnachievedDescription = "Score one";
    description.m_Points = 10;
    Call("SetAchievementDescription", {description, int32_t(0)});
    EXPECT_EQ("first.goal - First goal - Scored - Score one - 10 - False",
              ApiPlatform::s_adCache.Get(0)->ToString().View());

    LogCapture log;
    // Outside the cache: the entry point raises, the bridge logs it and goes on.
    Call("SetAchievementDescription", {description, int32_t(1)});
    EXPECT_TRUE(log.Contains("IndexOutOfRangeException: Index was outside the bounds of the array."));
    Call("SetAchievementDescriptionImage", {GameCenterObject(nullptr), int32_t(4)});
    EXPECT_TRUE(log.Contains("Achievement description number out of bounds when setting image"));
    Call("TriggerAchievementDescriptionCallback", {});
    EXPECT_EQ(std::vector<std::string>{"First goal"}, titles);

    Call("ClearAchievementDescriptions", {int32_t(0)});
    Call("TriggerAchievementDescriptionCallback", {});
    EXPECT_TRUE(log.Contains("No achivevement descriptions returned"));

    // Names and arguments the platform does not have are reported, not guessed at.
    Call("NoSuchEntryPoint", {});
    Call("ClearFriends", {std::string("three")});
    EXPECT_TRUE(log.Contains("GameCenterPlatform has no method NoSuchEntryPoint for the game service"));
    EXPECT_TRUE(log.Contains("The game service called ClearFriends with arguments it does not take"));
}

TEST_F(SocialApiTest, LeaderboardHoldersStartEmptyAndAreReleased)
{
    Ref<ApiBoard> request = NewScriptObject<ApiBoard>(NewScriptObject<Impl::Leaderboard>());
    EXPECT_FALSE(request->Loading());
    request->Dispose();
    EXPECT_EQ(0, request->m_InternalLeaderboard);

    SignIn();
    Received<bool> scored;
    Platform()->ReportScore(12, "goals", scored.Callback());
    Settle();
    // Asked for one player's scores, the platform gets ranks 1 to 10 of everyone.
    request->Internal_LoadScoresWithUsers("goals", int32_t(TimeScope::AllTime),
                                          ScriptArray<ScriptString>::New(0));
    EXPECT_NE(0, request->m_InternalLeaderboard);
    Settle();
    EXPECT_FALSE(request->Loading());
    EXPECT_EQ(1, request->m_GenericLeaderboard->m_Scores.Length());
    request->Dispose();
    EXPECT_EQ(0, request->m_InternalLeaderboard);

    // A leaderboard of another class is refused.
    class OtherBoard : public ILeaderboard
    {
    public:
        ScriptString get_id() const override { return "x"; }
        UserScope get_userScope() const override { return UserScope::Global; }
        Range get_range() const override { return Range(1, 1); }
        TimeScope get_timeScope() const override { return TimeScope::AllTime; }
    };
    Received<bool> loaded;
    EXPECT_THROW(Platform()->LoadScores(NewScriptObject<OtherBoard>(), loaded.Callback()), InvalidCastException);
    EXPECT_THROW(Platform()->LoadScores(Ref<ILeaderboard>(), loaded.Callback()), NullReferenceException);
}
} // namespace
} // namespace SocialApiTestsFile
