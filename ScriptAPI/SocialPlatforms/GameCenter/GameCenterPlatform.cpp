#include "ScriptAPI/SocialPlatforms/GameCenter/GameCenterPlatform.h"
#include <atomic>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/SocialPlatforms/Impl/Leaderboard.h"

namespace OrvexEngine::SocialPlatforms::GameCenter
{
namespace
{
#define ORVEX_GC_CALL(name) "OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" name

InternalCallBinding<void()> gAuthenticate(ORVEX_GC_CALL("Internal_Authenticate()"));
InternalCallBinding<bool()> gAuthenticated(ORVEX_GC_CALL("Internal_Authenticated()"));
InternalCallBinding<ScriptString()> gUserName(ORVEX_GC_CALL("Internal_UserName()"));
InternalCallBinding<ScriptString()> gUserID(ORVEX_GC_CALL("Internal_UserID()"));
InternalCallBinding<bool()> gUnderage(ORVEX_GC_CALL("Internal_Underage()"));
InternalCallBinding<Ref<Texture2D>()> gUserImage(ORVEX_GC_CALL("Internal_UserImage()"));
InternalCallBinding<void()> gLoadFriends(ORVEX_GC_CALL("Internal_LoadFriends()"));
InternalCallBinding<void()> gLoadAchievementDescriptions(ORVEX_GC_CALL("Internal_LoadAchievementDescriptions()"));
InternalCallBinding<void()> gLoadAchievements(ORVEX_GC_CALL("Internal_LoadAchievements()"));
InternalCallBinding<void(const ScriptString&, double)> gReportProgress(
    ORVEX_GC_CALL("Internal_ReportProgress(System.String,System.Double)"));
InternalCallBinding<void(int64_t, const ScriptString&)> gReportScore(
    ORVEX_GC_CALL("Internal_ReportScore(System.Int64,System.String)"));
InternalCallBinding<void(const ScriptString&)> gLoadScores(ORVEX_GC_CALL("Internal_LoadScores(System.String)"));
InternalCallBinding<void()> gShowAchievementsUI(ORVEX_GC_CALL("Internal_ShowAchievementsUI()"));
InternalCallBinding<void()> gShowLeaderboardUI(ORVEX_GC_CALL("Internal_ShowLeaderboardUI()"));
InternalCallBinding<void(const ScriptArray<ScriptString>&)> gLoadUsers(
    ORVEX_GC_CALL("Internal_LoadUsers(System.String[])"));
InternalCallBinding<void()> gResetAllAchievements(ORVEX_GC_CALL("Internal_ResetAllAchievements()"));
InternalCallBinding<void(bool)> gShowDefaultAchievementBanner(
    ORVEX_GC_CALL("Internal_ShowDefaultAchievementBanner(System.Boolean)"));
InternalCallBinding<void(const ScriptString&, int32_t)> gShowSpecificLeaderboardUI(
    ORVEX_GC_CALL("Internal_ShowSpecificLeaderboardUI(System.String,System.Int32)"));

void Log(const char* message)
{
    Debug::Log(ScriptValue(message));
}

template <class T> ScriptArray<Ref<T>> NewArrayOf(ScriptingClass* elementClass, int32_t length)
{
    return ScriptArray<Ref<T>>(ScriptingArray::Create(elementClass, length));
}

// The class constructor: the arrays and the list, once, before the first member runs.
void RunClassConstructor()
{
    static std::atomic<bool> constructed{false};
    if (constructed.exchange(true))
        return;
    GameCenterPlatform::s_adCache = ScriptArray<Ref<Impl::AchievementDescription>>::New(0);
    GameCenterPlatform::s_friends = ScriptArray<Ref<Impl::UserProfile>>::New(0);
    GameCenterPlatform::s_users = ScriptArray<Ref<Impl::UserProfile>>::New(0);
    GameCenterPlatform::m_GcBoards = ScriptList<Ref<GcLeaderboard>>::New();
}
} // namespace

Action<bool> GameCenterPlatform::s_AuthenticateCallback;
Action<bool> GameCenterPlatform::s_FriendsCallback;
Action<ScriptArray<Ref<IAchievementDescription>>> GameCenterPlatform::s_AchievementDescriptionLoaderCallback;
Action<ScriptArray<Ref<IAchievement>>> GameCenterPlatform::s_AchievementLoaderCallback;
Action<bool> GameCenterPlatform::s_ProgressCallback;
Action<bool> GameCenterPlatform::s_ScoreCallback;
Action<ScriptArray<Ref<IScore>>> GameCenterPlatform::s_ScoreLoaderCallback;
Action<bool> GameCenterPlatform::s_LeaderboardCallback;
Action<ScriptArray<Ref<IUserProfile>>> GameCenterPlatform::s_UsersCallback;
ScriptArray<Ref<Impl::AchievementDescription>> GameCenterPlatform::s_adCache;
ScriptArray<Ref<Impl::UserProfile>> GameCenterPlatform::s_friends;
ScriptArray<Ref<Impl::UserProfile>> GameCenterPlatform::s_users;
Action<bool> GameCenterPlatform::s_ResetAchievements;
Ref<Impl::LocalUser> GameCenterPlatform::m_LocalUser;
ScriptList<Ref<GcLeaderboard>> GameCenterPlatform::m_GcBoards;

void GameCenterPlatform::Internal_Authenticate()
{
    gAuthenticate();
}

bool GameCenterPlatform::Internal_Authenticated()
{
    return gAuthenticated();
}

ScriptString GameCenterPlatform::Internal_UserName()
{
    return gUserName();
}

ScriptString GameCenterPlatform::Internal_UserID()
{
    return gUserID();
}

bool GameCenterPlatform::Internal_Underage()
{
    return gUnderage();
}

Ref<Texture2D> GameCenterPlatform::Internal_UserImage()
{
    return gUserImage();
}

void GameCenterPlatform::Internal_LoadFriends()
{
    gLoadFriends();
}

void GameCenterPlatform::Internal_LoadAchievementDescriptions()
{
    gLoadAchievementDescriptions();
}

void GameCenterPlatform::Internal_LoadAchievements()
{
    gLoadAchievements();
}

void GameCenterPlatform::Internal_ReportProgress(const ScriptString& id, double progress)
{
    gReportProgress(id, progress);
}

void GameCenterPlatform::Internal_ReportScore(int64_t score, const ScriptString& category)
{
    gReportScore(score, category);
}

void GameCenterPlatform::Internal_LoadScores(const ScriptString& category)
{
    gLoadScores(category);
}

void GameCenterPlatform::Internal_ShowAchievementsUI()
{
    gShowAchievementsUI();
}

void GameCenterPlatform::Internal_ShowLeaderboardUI()
{
    gShowLeaderboardUI();
}

void GameCenterPlatform::Internal_LoadUsers(const ScriptArray<ScriptString>& userIds)
{
    gLoadUsers(userIds);
}

void GameCenterPlatform::Internal_ResetAllAchievements()
{
    gResetAllAchievements();
}

void GameCenterPlatform::Internal_ShowDefaultAchievementBanner(bool value)
{
    gShowDefaultAchievementBanner(value);
}

void GameCenterPlatform::Internal_ShowSpecificLeaderboardUI(const ScriptString& leaderboardID, int32_t timeScope)
{
    gShowSpecificLeaderboardUI(leaderboardID, timeScope);
}

Ref<ILocalUser> GameCenterPlatform::get_localUser()
{
    RunClassConstructor();
    if (m_LocalUser.Get() == nullptr)
        m_LocalUser = NewScriptObject<Impl::LocalUser>();
    if (Internal_Authenticated() && m_LocalUser->get_id() == "0")
        PopulateLocalUser();
    return m_LocalUser;
}

bool GameCenterPlatform::VerifyAuthentication()
{
    if (!get_localUser()->get_authenticated())
    {
        Log("Must authenticate first");
        return false;
    }
    return true;
}

void GameCenterPlatform::PopulateLocalUser()
{
    Impl::LocalUser* user = m_LocalUser.operator->();
    user->SetAuthenticated(Internal_Authenticated());
    user->SetUserName(Internal_UserName());
    user->SetUserID(Internal_UserID());
    user->SetUnderage(Internal_Underage());
    user->SetImage(Internal_UserImage());
}

void GameCenterPlatform::Authenticate(const Ref<ILocalUser>&, const Action<bool>& callback)
{
    s_AuthenticateCallback = callback;
    Internal_Authenticate();
}

void GameCenterPlatform::LoadFriends(const Ref<ILocalUser>&, const Action<bool>& callback)
{
    s_FriendsCallback = callback;
    Internal_LoadFriends();
}

void GameCenterPlatform::LoadAchievementDescriptions(const Action<ScriptArray<Ref<IAchievementDescription>>>& callback)
{
    if (!VerifyAuthentication())
    {
        callback(NewArrayOf<IAchievementDescription>(Impl::AchievementDescription::StaticClass(), 0));
        return;
    }
    s_AchievementDescriptionLoaderCallback = callback;
    Internal_LoadAchievementDescriptions();
}

void GameCenterPlatform::ReportProgress(const ScriptString& id, double progress, const Action<bool>& callback)
{
    if (!VerifyAuthentication())
    {
        callback(false);
        return;
    }
    s_ProgressCallback = callback;
    Internal_ReportProgress(id, progress);
}

void GameCenterPlatform::LoadAchievements(const Action<ScriptArray<Ref<IAchievement>>>& callback)
{
    if (!VerifyAuthentication())
    {
        callback(NewArrayOf<IAchievement>(Impl::Achievement::StaticClass(), 0));
        return;
    }
    s_AchievementLoaderCallback = callback;
    Internal_LoadAchievements();
}

void GameCenterPlatform::ReportScore(int64_t score, const ScriptString& board, const Action<bool>& callback)
{
    if (!VerifyAuthentication())
    {
        callback(false);
        return;
    }
    s_ScoreCallback = callback;
    Internal_ReportScore(score, board);
}

void GameCenterPlatform::LoadScores(const ScriptString& category, const Action<ScriptArray<Ref<IScore>>>& callback)
{
    if (!VerifyAuthentication())
    {
        callback(NewArrayOf<IScore>(Impl::Score::StaticClass(), 0));
        return;
    }
    s_ScoreLoaderCallback = callback;
    Internal_LoadScores(category);
}

namespace
{
// A null board casts to null; a board of another class raises.
Ref<Impl::Leaderboard> AsGenericLeaderboard(const Ref<ILeaderboard>& board)
{
    if (board.Get() == nullptr)
        return nullptr;
    Ref<Impl::Leaderboard> generic = RefAs<Impl::Leaderboard>(board);
    if (generic.Get() == nullptr)
        throw InvalidCastException("Specified cast is not valid.");
    return generic;
}
} // namespace

void GameCenterPlatform::LoadScores(const Ref<ILeaderboard>& board, const Action<bool>& callback)
{
    if (!VerifyAuthentication())
    {
        callback(false);
        return;
    }
    s_LeaderboardCallback = callback;
    const Ref<Impl::Leaderboard> generic = AsGenericLeaderboard(board);
    const Ref<GcLeaderboard> request = NewScriptObject<GcLeaderboard>(generic);
    m_GcBoards.Add(request);
    const ScriptArray<ScriptString> users = generic->GetUserFilter();
    if (users.Length() > 0)
    {
        request->Internal_LoadScoresWithUsers(generic->get_id(), int32_t(generic->get_timeScope()), users);
        return;
    }
    const Range range = generic->get_range();
    request->Internal_LoadScores(generic->get_id(), range.from, range.count, int32_t(generic->get_userScope()),
                                 int32_t(generic->get_timeScope()));
}

bool GameCenterPlatform::GetLoading(const Ref<ILeaderboard>& board)
{
    if (!VerifyAuthentication())
        return false;
    for (int32_t i = 0; i < m_GcBoards.Count(); ++i)
    {
        const Ref<GcLeaderboard> request = m_GcBoards.Get(i);
        if (request->Contains(AsGenericLeaderboard(board)))
            return request->Loading();
    }
    return false;
}

void GameCenterPlatform::ShowAchievementsUI()
{
    Internal_ShowAchievementsUI();
}

void GameCenterPlatform::ShowLeaderboardUI()
{
    Internal_ShowLeaderboardUI();
}

void GameCenterPlatform::LoadUsers(const ScriptArray<ScriptString>& userIds,
                                   const Action<ScriptArray<Ref<IUserProfile>>>& callback)
{
    if (!VerifyAuthentication())
    {
        callback(NewArrayOf<IUserProfile>(Impl::UserProfile::StaticClass(), 0));
        return;
    }
    s_UsersCallback = callback;
    Internal_LoadUsers(userIds);
}

Ref<ILeaderboard> GameCenterPlatform::CreateLeaderboard()
{
    return NewScriptObject<Impl::Leaderboard>();
}

Ref<IAchievement> GameCenterPlatform::CreateAchievement()
{
    return NewScriptObject<Impl::Achievement>();
}

void GameCenterPlatform::ResetAllAchievements(const Action<bool>& callback)
{
    s_ResetAchievements = callback;
    Internal_ResetAllAchievements();
}

void GameCenterPlatform::ShowDefaultAchievementCompletionBanner(bool value)
{
    Internal_ShowDefaultAchievementBanner(value);
}

void GameCenterPlatform::ShowLeaderboardUI(const ScriptString& leaderboardID, TimeScope timeScope)
{
    Internal_ShowSpecificLeaderboardUI(leaderboardID, int32_t(timeScope));
}

void GameCenterPlatform::AuthenticateCallbackWrapper(int32_t result)
{
    if (s_AuthenticateCallback.IsEmpty())
        return;
    PopulateLocalUser();
    s_AuthenticateCallback(result == 1);
}

void GameCenterPlatform::SafeClearArray(ScriptArray<Ref<Impl::UserProfile>>& array, int32_t size)
{
    if (array.IsNull() || array.Length() != size)
        array = ScriptArray<Ref<Impl::UserProfile>>::New(size);
}

void GameCenterPlatform::SafeSetUserImage(ScriptArray<Ref<Impl::UserProfile>>& array, const Ref<Texture2D>& texture,
                                          int32_t number)
{
    if (array.IsNull())
        ThrowScriptNullReference();
    Ref<Texture2D> image = texture;
    if (image.Get() == nullptr)
    {
        Log("Invalid texture when setting user image");
        image = NewScriptObject<Texture2D>(76, 76);
    }
    if (number < 0 || number >= array.Length())
    {
        Log("User number out of bounds when setting image");
        return;
    }
    array.Get(number)->SetImage(image);
}

void GameCenterPlatform::ClearFriends(int32_t size)
{
    RunClassConstructor();
    SafeClearArray(s_friends, size);
}

void GameCenterPlatform::SetFriends(const GcUserProfileData& data, int32_t number)
{
    RunClassConstructor();
    data.AddToArray(s_friends, number);
}

void GameCenterPlatform::SetFriendImage(const Ref<Texture2D>& texture, int32_t number)
{
    RunClassConstructor();
    SafeSetUserImage(s_friends, texture, number);
}

namespace
{
template <class T, class U> ScriptArray<Ref<T>> Widened(const ScriptArray<Ref<U>>& array)
{
    return ScriptArray<Ref<T>>(array.GetObject());
}
} // namespace

void GameCenterPlatform::TriggerFriendsCallbackWrapper(int32_t result)
{
    RunClassConstructor();
    if (!s_friends.IsNull())
        m_LocalUser->SetFriends(Widened<IUserProfile>(s_friends));
    if (!s_FriendsCallback.IsEmpty())
        s_FriendsCallback(result == 1);
}

void GameCenterPlatform::ClearUsers(int32_t size)
{
    RunClassConstructor();
    SafeClearArray(s_users, size);
}

void GameCenterPlatform::SetUser(const GcUserProfileData& data, int32_t number)
{
    RunClassConstructor();
    data.AddToArray(s_users, number);
}

void GameCenterPlatform::SetUserImage(const Ref<Texture2D>& texture, int32_t number)
{
    RunClassConstructor();
    SafeSetUserImage(s_users, texture, number);
}

void GameCenterPlatform::TriggerUsersCallbackWrapper()
{
    RunClassConstructor();
    if (!s_UsersCallback.IsEmpty())
        s_UsersCallback(Widened<IUserProfile>(s_users));
}

void GameCenterPlatform::ClearAchievementDescriptions(int32_t size)
{
    RunClassConstructor();
    if (s_adCache.IsNull() || s_adCache.Length() != size)
        s_adCache = ScriptArray<Ref<Impl::AchievementDescription>>::New(size);
}

void GameCenterPlatform::SetAchievementDescription(const GcAchievementDescriptionData& data, int32_t number)
{
    RunClassConstructor();
    s_adCache.Set(number, data.ToAchievementDescription());
}

void GameCenterPlatform::SetAchievementDescriptionImage(const Ref<Texture2D>& texture, int32_t number)
{
    RunClassConstructor();
    if (number < 0 || number >= s_adCache.Length())
    {
        Log("Achievement description number out of bounds when setting image");
        return;
    }
    s_adCache.Get(number)->SetImage(texture);
}

void GameCenterPlatform::TriggerAchievementDescriptionCallback()
{
    RunClassConstructor();
    if (s_AchievementDescriptionLoaderCallback.IsEmpty() || s_adCache.IsNull())
        return;
    if (s_adCache.Length() == 0)
        Log("No achivevement descriptions returned");
    s_AchievementDescriptionLoaderCallback(Widened<IAchievementDescription>(s_adCache));
}

void GameCenterPlatform::AchievementCallbackWrapper(const ScriptArray<GcAchievementData>& result)
{
    if (s_AchievementLoaderCallback.IsEmpty())
        return;
    if (result.Length() == 0)
        Log("No achivevements returned");
    ScriptArray<Ref<IAchievement>> achievements =
        NewArrayOf<IAchievement>(Impl::Achievement::StaticClass(), result.Length());
    for (int32_t i = 0; i < result.Length(); ++i)
        achievements.Set(i, result[i].ToAchievement());
    s_AchievementLoaderCallback(achievements);
}

void GameCenterPlatform::ProgressCallbackWrapper(bool success)
{
    if (!s_ProgressCallback.IsEmpty())
        s_ProgressCallback(success);
}

void GameCenterPlatform::ScoreCallbackWrapper(bool success)
{
    if (!s_ScoreCallback.IsEmpty())
        s_ScoreCallback(success);
}

void GameCenterPlatform::ScoreLoaderCallbackWrapper(const ScriptArray<GcScoreData>& result)
{
    if (s_ScoreLoaderCallback.IsEmpty())
        return;
    ScriptArray<Ref<IScore>> scores = NewArrayOf<IScore>(Impl::Score::StaticClass(), result.Length());
    for (int32_t i = 0; i < result.Length(); ++i)
        scores.Set(i, result[i].ToScore());
    s_ScoreLoaderCallback(scores);
}

void GameCenterPlatform::LeaderboardCallbackWrapper(bool success)
{
    if (!s_LeaderboardCallback.IsEmpty())
        s_LeaderboardCallback(success);
}

void GameCenterPlatform::TriggerResetAchievementCallback(bool result)
{
    if (!s_ResetAchievements.IsEmpty())
        s_ResetAchievements(result);
}

void DefineGameCenterClasses()
{
    DefineGameCenterRecordClasses();
    GcLeaderboard::StaticClass();
    GameCenterPlatform::StaticClass();
}

ORVEX_SCRIPT_CLASS(GameCenterPlatform, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms.GameCenter",
                   "GameCenterPlatform", ScriptingObject, kTypeAttributePublic)
{
    builder.Interface(ISocialPlatform::StaticClass());
    ORVEX_METHOD(get_localUser);
    ORVEX_METHOD(ShowAchievementsUI);
    ORVEX_METHOD_OVERLOAD(ShowLeaderboardUI, void (GameCenterPlatform::*)());
    ORVEX_METHOD(CreateLeaderboard);
    ORVEX_METHOD(CreateAchievement);
    ORVEX_METHOD(ShowDefaultAchievementCompletionBanner);
    ORVEX_METHOD_OVERLOAD(ShowLeaderboardUI, void (*)(const ScriptString&, TimeScope));
    ORVEX_METHOD(AuthenticateCallbackWrapper);
    ORVEX_METHOD(ClearFriends);
    ORVEX_METHOD(SetFriends);
    ORVEX_METHOD(SetFriendImage);
    ORVEX_METHOD(TriggerFriendsCallbackWrapper);
    ORVEX_METHOD(ClearUsers);
    ORVEX_METHOD(SetUser);
    ORVEX_METHOD(SetUserImage);
    ORVEX_METHOD(TriggerUsersCallbackWrapper);
    ORVEX_METHOD(ClearAchievementDescriptions);
    ORVEX_METHOD(SetAchievementDescription);
    ORVEX_METHOD(SetAchievementDescriptionImage);
    ORVEX_METHOD(TriggerAchievementDescriptionCallback);
    ORVEX_METHOD(AchievementCallbackWrapper);
    ORVEX_METHOD(ProgressCallbackWrapper);
    ORVEX_METHOD(ScoreCallbackWrapper);
    ORVEX_METHOD(ScoreLoaderCallbackWrapper);
    ORVEX_METHOD(LeaderboardCallbackWrapper);
    ORVEX_METHOD(TriggerResetAchievementCallback);
    ORVEX_STATIC_FIELD(s_adCache);
    ORVEX_STATIC_FIELD(s_friends);
    ORVEX_STATIC_FIELD(s_users);
    ORVEX_STATIC_FIELD(m_LocalUser);
    ORVEX_STATIC_FIELD(m_GcBoards);
}
} // namespace OrvexEngine::SocialPlatforms::GameCenter
