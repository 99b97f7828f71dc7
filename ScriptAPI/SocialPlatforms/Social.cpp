#include "ScriptAPI/SocialPlatforms/Social.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/SocialPlatforms/GameCenter/GameCenterPlatform.h"
#include "ScriptAPI/SocialPlatforms/Impl/Achievement.h"
#include "ScriptAPI/SocialPlatforms/Impl/Leaderboard.h"
#include "ScriptAPI/SocialPlatforms/Impl/Score.h"
#include "ScriptAPI/SocialPlatforms/Impl/UserProfile.h"
#include "ScriptAPI/Texture2D.h"

namespace OrvexEngine::SocialPlatforms
{
Ref<ISocialPlatform> ActivePlatform::_active;

Ref<ISocialPlatform> ActivePlatform::get_Instance()
{
    if (_active.Get() == nullptr)
        _active = SelectSocialPlatform();
    return _active;
}

Ref<ISocialPlatform> ActivePlatform::SelectSocialPlatform()
{
    return NewScriptObject<GameCenter::GameCenterPlatform>();
}
} // namespace OrvexEngine::SocialPlatforms

namespace OrvexEngine
{
using SocialPlatforms::ActivePlatform;

Ref<SocialPlatforms::ISocialPlatform> Social::get_Active()
{
    return ActivePlatform::get_Instance();
}

Ref<SocialPlatforms::ILocalUser> Social::get_localUser()
{
    return ActivePlatform::get_Instance()->get_localUser();
}

void Social::ReportProgress(const ScriptString& achievementID, double progress, const Action<bool>& callback)
{
    ActivePlatform::get_Instance()->ReportProgress(achievementID, progress, callback);
}

void Social::LoadAchievements(const Action<ScriptArray<Ref<SocialPlatforms::IAchievement>>>& callback)
{
    ActivePlatform::get_Instance()->LoadAchievements(callback);
}

void DefineSocialPlatformClasses()
{
    Texture2D::StaticClass();
    SocialPlatforms::DefineSocialInterfaceClasses();
    SocialPlatforms::ActivePlatform::StaticClass();
    Social::StaticClass();
    SocialPlatforms::Impl::DefineUserProfileClasses();
    SocialPlatforms::Impl::DefineAchievementClasses();
    SocialPlatforms::Impl::DefineScoreClasses();
    SocialPlatforms::Impl::DefineLeaderboardClasses();
    SocialPlatforms::GameCenter::DefineGameCenterClasses();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::SocialPlatforms::ActivePlatform, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms",
                   "ActivePlatform", ScriptingObject, kTypeAttributeSealed | kTypeAttributeAbstract)
{
    ORVEX_STATIC_FIELD(_active);
    ORVEX_METHOD(get_Instance);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::Social, "OrvexEngine.dll", "OrvexEngine", "Social", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeAbstract)
{
    ORVEX_METHOD(get_Active);
    ORVEX_METHOD(get_localUser);
}
