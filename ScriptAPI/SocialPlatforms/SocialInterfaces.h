#pragma once
// The social platform as game code sees it, without naming the platform: the platform,
// its local user, user profiles, achievements and their descriptions, scores and
// leaderboards, and the small value types of their requests.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace OrvexEngine
{
// The class library's one-argument action: a callback of T.
template <class T> using Action = ScriptDelegate<void(T)>;
} // namespace OrvexEngine

namespace OrvexEngine::SocialPlatforms
{
enum class UserState : int32_t
{
    Online = 0,
    OnlineAndAway = 1,
    OnlineAndBusy = 2,
    Offline = 3,
    Playing = 4,
};

enum class UserScope : int32_t
{
    Global = 0,
    FriendsOnly = 1,
};

enum class TimeScope : int32_t
{
    Today = 0,
    Week = 1,
    AllTime = 2,
};

// The first rank and the number of ranks of a leaderboard request.
struct Range
{
    int32_t from = 0;
    int32_t count = 0;

    Range() = default;
    Range(int32_t fromValue, int32_t valueCount) : from(fromValue), count(valueCount) {}
};

const char* UserStateName(UserState state);
const char* UserScopeName(UserScope scope);
const char* TimeScopeName(TimeScope scope);

class IUserProfile : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(IUserProfile)
};

class ILocalUser : public IUserProfile
{
    ORVEX_SCRIPT_CLASS_BODY(ILocalUser)
public:
    virtual void Authenticate(const Action<bool>& callback) = 0;
    virtual bool get_authenticated() const = 0;
};

class IAchievement : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(IAchievement)
public:
    virtual ScriptString get_id() const = 0;
    virtual double get_percentCompleted() const = 0;
    virtual bool get_completed() const = 0;
};

class IAchievementDescription : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(IAchievementDescription)
};

class IScore : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(IScore)
};

class ILeaderboard : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(ILeaderboard)
public:
    virtual ScriptString get_id() const = 0;
    virtual UserScope get_userScope() const = 0;
    virtual Range get_range() const = 0;
    virtual TimeScope get_timeScope() const = 0;
};

class ISocialPlatform : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(ISocialPlatform)
public:
    virtual Ref<ILocalUser> get_localUser() = 0;
    virtual void ReportProgress(const ScriptString& achievementID, double progress, const Action<bool>& callback) = 0;
    virtual void LoadAchievements(const Action<ScriptArray<Ref<IAchievement>>>& callback) = 0;
    virtual void Authenticate(const Ref<ILocalUser>& user, const Action<bool>& callback) = 0;
    virtual void LoadFriends(const Ref<ILocalUser>& user, const Action<bool>& callback) = 0;
};

void DefineSocialInterfaceClasses();
} // namespace OrvexEngine::SocialPlatforms

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::SocialPlatforms::UserState)
ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::SocialPlatforms::UserScope)
ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::SocialPlatforms::TimeScope)
ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::SocialPlatforms::Range)
