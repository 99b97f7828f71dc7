#include "Game/Menus/OnlineIndicatorScript.h"
#include "ScriptAPI/SocialPlatforms/Social.h"

namespace Game
{
void OnlineIndicatorScript::ShowWhenAuthenticated()
{
    Ref<OrvexEngine::SocialPlatforms::ILocalUser> user = OrvexEngine::Social::get_localUser();
    if (user && user->get_authenticated() && iOSIndicator)
        iOSIndicator->SetActive(true);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::OnlineIndicatorScript;
ORVEX_SCRIPT_CLASS(OnlineIndicatorScript, kGameImageName, "", "OnlineIndicatorScript", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnEnable);
    ORVEX_FIELD(androidIndicator);
    ORVEX_FIELD(iOSIndicator);
}
