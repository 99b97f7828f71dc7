#pragma once
// The social platform of this build: every request goes to the platform game service
// through internal calls; the game service bridge delivers the results by calling the
// private entry points below by name, which turn its records into the generic objects and
// hand them to the callback stored for the kind of request.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "ScriptAPI/SocialPlatforms/GameCenter/GcLeaderboard.h"
#include "ScriptAPI/SocialPlatforms/GameCenter/GcRecords.h"
#include "ScriptAPI/SocialPlatforms/Impl/Achievement.h"
#include "ScriptAPI/SocialPlatforms/Impl/UserProfile.h"

// The bridge's caller of the entry points.
class GameCenterEntryPoints;

namespace OrvexEngine::SocialPlatforms::GameCenter
{
class GameCenterPlatform : public ISocialPlatform
{
    ORVEX_SCRIPT_CLASS_BODY(GameCenterPlatform)
public:
    GameCenterPlatform() = default;

    // Made on first use; populated when the platform has signed a player in and the user
    // still has the default id "0".
    Ref<ILocalUser> get_localUser() override;
    // Requests that require sign-in answer at once (false or an empty array) after logging
    // "Must authenticate first" when nobody is signed in.
    void ReportProgress(const ScriptString& id, double progress, const Action<bool>& callback) override;
    void LoadAchievements(const Action<ScriptArray<Ref<IAchievement>>>& callback) override;
    void Authenticate(const Ref<ILocalUser>& user, const Action<bool>& callback) override;
    void LoadFriends(const Ref<ILocalUser>& user, const Action<bool>& callback) override;
    virtual void LoadAchievementDescriptions(const Action<ScriptArray<Ref<IAchievementDescription>>>& callback);
    virtual void ReportScore(int64_t score, const ScriptString& board, const Action<bool>& callback);
    virtual void LoadScores(const ScriptString& category, const Action<ScriptArray<Ref<IScore>>>& callback);
    // The board must be a generic Leaderboard (InvalidCastException otherwise).
    virtual void LoadScores(const Ref<ILeaderboard>& board, const Action<bool>& callback);
    // Whether the oldest request for the board is still loading.
    virtual bool GetLoading(const Ref<ILeaderboard>& board);
    virtual void ShowAchievementsUI();
    virtual void ShowLeaderboardUI();
    virtual void LoadUsers(const ScriptArray<ScriptString>& userIds,
                           const Action<ScriptArray<Ref<IUserProfile>>>& callback);
    virtual Ref<ILeaderboard> CreateLeaderboard();
    virtual Ref<IAchievement> CreateAchievement();

    static void ResetAllAchievements(const Action<bool>& callback);
    // Whether achievements reported from now on show the platform's completion banner.
    static void ShowDefaultAchievementCompletionBanner(bool value);
    static void ShowLeaderboardUI(const ScriptString& leaderboardID, TimeScope timeScope);

    static void Internal_Authenticate();
    static bool Internal_Authenticated();
    static ScriptString Internal_UserName();
    static ScriptString Internal_UserID();
    static bool Internal_Underage();
    static Ref<Texture2D> Internal_UserImage();
    static void Internal_LoadFriends();
    static void Internal_LoadAchievementDescriptions();
    static void Internal_LoadAchievements();
    static void Internal_ReportProgress(const ScriptString& id, double progress);
    static void Internal_ReportScore(int64_t score, const ScriptString& category);
    static void Internal_LoadScores(const ScriptString& category);
    static void Internal_ShowAchievementsUI();
    static void Internal_ShowLeaderboardUI();
    static void Internal_LoadUsers(const ScriptArray<ScriptString>& userIds);
    static void Internal_ResetAllAchievements();
    static void Internal_ShowDefaultAchievementBanner(bool value);
    static void Internal_ShowSpecificLeaderboardUI(const ScriptString& leaderboardID, int32_t timeScope);

    // The state of the whole run; a callback stays stored until the next request of its kind.
    static Action<bool> s_AuthenticateCallback;
    static Action<bool> s_FriendsCallback;
    static Action<ScriptArray<Ref<IAchievementDescription>>> s_AchievementDescriptionLoaderCallback;
    static Action<ScriptArray<Ref<IAchievement>>> s_AchievementLoaderCallback;
    static Action<bool> s_ProgressCallback;
    static Action<bool> s_ScoreCallback;
    static Action<ScriptArray<Ref<IScore>>> s_ScoreLoaderCallback;
    static Action<bool> s_LeaderboardCallback;
    static Action<ScriptArray<Ref<IUserProfile>>> s_UsersCallback;
    static ScriptArray<Ref<Impl::AchievementDescription>> s_adCache;
    static ScriptArray<Ref<Impl::UserProfile>> s_friends;
    static ScriptArray<Ref<Impl::UserProfile>> s_users;
    static Action<bool> s_ResetAchievements;
    static Ref<Impl::LocalUser> m_LocalUser;
    // Every leaderboard request of the run, oldest first: keeps each alive for its answer.
    static ScriptList<Ref<GcLeaderboard>> m_GcBoards;

private:
    friend class ::GameCenterEntryPoints;

    static void AuthenticateCallbackWrapper(int32_t result);
    static void ClearFriends(int32_t size);
    static void SetFriends(const GcUserProfileData& data, int32_t number);
    static void SetFriendImage(const Ref<Texture2D>& texture, int32_t number);
    static void TriggerFriendsCallbackWrapper(int32_t result);
    static void ClearUsers(int32_t size);
    static void SetUser(const GcUserProfileData& data, int32_t number);
    static void SetUserImage(const Ref<Texture2D>& texture, int32_t number);
    static void TriggerUsersCallbackWrapper();
    static void ClearAchievementDescriptions(int32_t size);
    static void SetAchievementDescription(const GcAchievementDescriptionData& data, int32_t number);
    static void SetAchievementDescriptionImage(const Ref<Texture2D>& texture, int32_t number);
    static void TriggerAchievementDescriptionCallback();
    static void AchievementCallbackWrapper(const ScriptArray<GcAchievementData>& result);
    static void ProgressCallbackWrapper(bool success);
    static void ScoreCallbackWrapper(bool success);
    static void ScoreLoaderCallbackWrapper(const ScriptArray<GcScoreData>& result);
    static void LeaderboardCallbackWrapper(bool success);
    static void TriggerResetAchievementCallback(bool result);

    bool VerifyAuthentication();
    static void PopulateLocalUser();
    static void SafeClearArray(ScriptArray<Ref<Impl::UserProfile>>& array, int32_t size);
    static void SafeSetUserImage(ScriptArray<Ref<Impl::UserProfile>>& array, const Ref<Texture2D>& texture,
                                 int32_t number);
};

void DefineGameCenterClasses();
} // namespace OrvexEngine::SocialPlatforms::GameCenter
