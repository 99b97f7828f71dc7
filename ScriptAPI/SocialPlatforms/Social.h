#pragma once
// The static entry of the social platform that game code calls, and the one platform
// object it selects on first use.
#include "ScriptAPI/SocialPlatforms/SocialInterfaces.h"

namespace OrvexEngine::SocialPlatforms
{
class ActivePlatform final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(ActivePlatform)
public:
    // Made on first use and kept for the whole run.
    static Ref<ISocialPlatform> get_Instance();

    static Ref<ISocialPlatform> _active;

private:
    static Ref<ISocialPlatform> SelectSocialPlatform();
};
} // namespace OrvexEngine::SocialPlatforms

namespace OrvexEngine
{
class Social final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Social)
public:
    static Ref<SocialPlatforms::ISocialPlatform> get_Active();
    static Ref<SocialPlatforms::ILocalUser> get_localUser();
    static void ReportProgress(const ScriptString& achievementID, double progress, const Action<bool>& callback);
    static void LoadAchievements(const Action<ScriptArray<Ref<SocialPlatforms::IAchievement>>>& callback);
};

// The social platform's classes, its generic implementations and the game service platform.
void DefineSocialPlatformClasses();
} // namespace OrvexEngine
