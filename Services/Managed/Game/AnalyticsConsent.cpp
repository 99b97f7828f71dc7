#include "Services/Managed/Game/AnalyticsConsent.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/Managed/Core/BuildSettings.h"

namespace Game
{
namespace
{
Ref<AnalyticsPopup> ParentPopup(OrvexEngine::Component& button)
{
    Ref<OrvexEngine::Transform> parent = button.get_transform()->get_parent();
    if (!parent)
        return nullptr;
    return parent->get_gameObject()->GetComponent<AnalyticsPopup>();
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}
} // namespace

void RequestAnalyticsPermissionOnSceneStart::Start()
{
    Invoke(ScriptString("RequestAnalyticsPermission"), delay);
}

void RequestAnalyticsPermissionOnSceneStart::RequestAnalyticsPermission()
{
    if (GameController::instance)
        GameController::instance->RequestAnalyticsPermission();
}

void AnalyticsPopup::Start()
{
    PopupBase2::Start();
}

void AnalyticsPopup::OnDialogButtonPress(bool enableAnalytics)
{
    if (GameController::instance)
    {
        GameController::instance->SetAnalyticsEnabled(enableAnalytics);
        GameController::instance->SetAnalyticsAsked(true);
        GameController::instance->WriteSaveGame();
    }
    // A no holds from now on, not from the next start: the manager goes, and one made
    // again on a later call is never initialised in this run.
    if (!enableAnalytics && kvutil::AnalyticsManager::HasInstance())
        kvutil::AnalyticsManager::DestroyInstance();
    // The controller that showed the popup closes it, not whichever one a search finds first.
    if (MenuControllerParent::currentMenuController)
        MenuControllerParent::currentMenuController->CloseLastPopup(true);
}

void ButtonAnalyticsYes::OnButtonStart()
{
    analyticsPopup = ParentPopup(*this);
}

void ButtonAnalyticsYes::OnButtonUp()
{
    if (analyticsPopup)
        analyticsPopup->OnDialogButtonPress(true);
}

void ButtonAnalyticsNo::OnButtonStart()
{
    analyticsPopup = ParentPopup(*this);
}

void ButtonAnalyticsNo::OnButtonUp()
{
    if (analyticsPopup)
        analyticsPopup->OnDialogButtonPress(false);
}

void ButtonAnalyticsPrivacyPolicy::OnButtonUp()
{
    const std::string url = kvinternal::GetBuildSetting("privacy.policy.url").value_or(std::string());
    const bool allowHttp = kvinternal::GetBuildSetting("privacy.policy.allow.http").value_or("") == "true";
    if (!StartsWith(url, "https://") && !(allowHttp && StartsWith(url, "http://")))
    {
        DebugQRT::LogError(ScriptValue(ScriptString("The privacy policy address is not a secure web address")));
        return;
    }
    OrvexEngine::Application::OpenURL(ScriptString(url));
}
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::RequestAnalyticsPermissionOnSceneStart, "Game.dll", "", "RequestAnalyticsPermissionOnSceneStart",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(RequestAnalyticsPermission);
    ORVEX_FIELD(delay);
}
ORVEX_SCRIPT_CLASS(Game::AnalyticsPopup, "Game.dll", "", "AnalyticsPopup", Game::PopupBase2, kTypeAttributePublic)
{
    ORVEX_METHOD(OnDialogButtonPress);
}
ORVEX_SCRIPT_CLASS(Game::ButtonAnalyticsYes, "Game.dll", "", "ButtonAnalyticsYes", Game::ButtonBase,
                   kTypeAttributePublic)
{
    ORVEX_FIELD(analyticsPopup);
}
ORVEX_SCRIPT_CLASS(Game::ButtonAnalyticsNo, "Game.dll", "", "ButtonAnalyticsNo", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_FIELD(analyticsPopup);
}
ORVEX_SCRIPT_CLASS(Game::ButtonAnalyticsPrivacyPolicy, "Game.dll", "", "ButtonAnalyticsPrivacyPolicy",
                   Game::ButtonBase, kTypeAttributePublic)
{
}
