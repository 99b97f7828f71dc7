#pragma once
// The game's side of the platform game service: starts the social-gaming manager, keeps the
// logged-in flag with three events for the menus, and after every sign-in has the high-score
// and achievement controllers take the service's data back into the save.
#include <memory>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "ScriptAPI/Behaviour.h"

namespace kvutil
{
class SocialGamingManagerDelegate;
}
class ScoreEntry;
class Achievement;

namespace Game
{
typedef ScriptDelegate<void()> OnLoggedIntoSocialGamingEvent;

class SocialGamingController : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(SocialGamingController)
public:
    static Ref<SocialGamingController> instance;
    static bool loggedIntoSocialGaming;
    static OnLoggedIntoSocialGamingEvent OnLoggedIntoSocialGaming;
    static OnLoggedIntoSocialGamingEvent OnLoggedOutOfSocialGaming;
    static OnLoggedIntoSocialGamingEvent OnFailedToLogIntoSocialGaming;

    void Init();
    void InitSocialGaming();
    static void LogIntoSocialGaming();
    static void ResetStatics();

    void OnLogin(const std::string& moduleIdentifier);
    void OnLoginFailed(const std::string& moduleIdentifier);
    void OnLogout(const std::string& moduleIdentifier);
    void OnScoresReceived(const std::string& moduleIdentifier, const std::string& leaderboardIdentifier,
                          const std::vector<::ScoreEntry>& scoreList);
    void OnFailedToReceiveScores(const std::string& moduleIdentifier, const std::string& leaderboardIdentifier);
    void OnAchievementsReceived(const std::string& moduleIdentifier, const std::vector<::Achievement>& achievementList);
    void OnSocialGamingUIClosed(const std::string& moduleIdentifier);

private:
    std::shared_ptr<kvutil::SocialGamingManagerDelegate> m_Delegate;
};
} // namespace Game
