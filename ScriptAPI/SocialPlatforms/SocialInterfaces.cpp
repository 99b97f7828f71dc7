#include "ScriptAPI/SocialPlatforms/SocialInterfaces.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine::SocialPlatforms
{
const char* UserStateName(UserState state)
{
    switch (state)
    {
    case UserState::Online: return "Online";
    case UserState::OnlineAndAway: return "OnlineAndAway";
    case UserState::OnlineAndBusy: return "OnlineAndBusy";
    case UserState::Offline: return "Offline";
    case UserState::Playing: return "Playing";
    }
    return nullptr;
}

const char* UserScopeName(UserScope scope)
{
    switch (scope)
    {
    case UserScope::Global: return "Global";
    case UserScope::FriendsOnly: return "FriendsOnly";
    }
    return nullptr;
}

const char* TimeScopeName(TimeScope scope)
{
    switch (scope)
    {
    case TimeScope::Today: return "Today";
    case TimeScope::Week: return "Week";
    case TimeScope::AllTime: return "AllTime";
    }
    return nullptr;
}

void DefineSocialInterfaceClasses()
{
    ScriptEnumClassOf<UserState>();
    ScriptEnumClassOf<UserScope>();
    ScriptEnumClassOf<TimeScope>();
    ScriptStructClassOf<Range>();
    ISocialPlatform::StaticClass();
    ILocalUser::StaticClass();
    IUserProfile::StaticClass();
    IAchievement::StaticClass();
    IAchievementDescription::StaticClass();
    IScore::StaticClass();
    ILeaderboard::StaticClass();
}
} // namespace OrvexEngine::SocialPlatforms

ORVEX_SCRIPT_ENUM(OrvexEngine::SocialPlatforms::UserState, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms", "UserState")
ORVEX_SCRIPT_ENUM(OrvexEngine::SocialPlatforms::UserScope, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms", "UserScope")
ORVEX_SCRIPT_ENUM(OrvexEngine::SocialPlatforms::TimeScope, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms", "TimeScope")

ORVEX_SCRIPT_STRUCT(OrvexEngine::SocialPlatforms::Range, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms", "Range")
{
    ORVEX_FIELD(from);
    ORVEX_FIELD(count);
}

namespace OrvexEngine::SocialPlatforms
{
#define ORVEX_SOCIAL_INTERFACE(T, Parent)                                                                    \
    ORVEX_SCRIPT_CLASS(T, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms", #T, Parent,                      \
                       kTypeAttributePublic | kTypeAttributeInterface | kTypeAttributeAbstract)

ORVEX_SOCIAL_INTERFACE(IUserProfile, ScriptingObject) {}
ORVEX_SOCIAL_INTERFACE(ILocalUser, IUserProfile)
{
    ORVEX_METHOD(get_authenticated);
}
ORVEX_SOCIAL_INTERFACE(IAchievement, ScriptingObject)
{
    ORVEX_METHOD(get_id);
    ORVEX_METHOD(get_percentCompleted);
    ORVEX_METHOD(get_completed);
}
ORVEX_SOCIAL_INTERFACE(IAchievementDescription, ScriptingObject) {}
ORVEX_SOCIAL_INTERFACE(IScore, ScriptingObject) {}
ORVEX_SOCIAL_INTERFACE(ILeaderboard, ScriptingObject)
{
    ORVEX_METHOD(get_id);
    ORVEX_METHOD(get_userScope);
    ORVEX_METHOD(get_range);
    ORVEX_METHOD(get_timeScope);
}
ORVEX_SOCIAL_INTERFACE(ISocialPlatform, ScriptingObject) {}
} // namespace OrvexEngine::SocialPlatforms
