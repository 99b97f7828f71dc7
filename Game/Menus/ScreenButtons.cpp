#include "Game/Menus/ScreenButtons.h"
#include "Game/Menus/IngameMenuController.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/ButtonHolder.h"
#include "Game/Menus/PopupBase2.h"
#include "Services/Managed/Game/SocialGamingController.h"

namespace Game
{
void ButtonBack::OnButtonUp()
{
    MenuController::MenuBackButtonPressed = true;
}

void ButtonChapterSelectionPlay::OnButtonUp()
{
    MenuController::MenuForwardButtonPressed = true;
}

void ButtonOpenOptionMenu::OnButtonUp()
{
    if (MenuControllerParent::currentMenuController)
        MenuControllerParent::currentMenuController->ShowPopup(MenuPopup::OPTIONSTOUCH, true);
}

void ButtonClosePopup2::OnButtonUp()
{
    if (myPopup)
        myPopup->Hide();
    if (MenuControllerParent::currentMenuController)
        MenuControllerParent::currentMenuController->CloseLastPopup(true);
}

void ButtonAchievementAccept::OnButtonUp()
{
    if (MenuController::instance)
        MenuController::SetMenuState(MenuState::MAIN, false);
    if (IngameMenuController::instance)
        IngameMenuController::SetMenuState(IngameMenuController::instance->GetLastMenu());
}

void ButtonGoogleSignIn::OnButtonStart()
{
    ChangeLeftAndRightOnDisable();
    OrvexEngine::Object::Destroy(get_gameObject());
}

void ButtonGoogleSignIn::OnButtonUp()
{
    SocialGamingController::LogIntoSocialGaming();
}

void ButtonGoogleSignIn::LinkNeighboursTo(const Ref<OrvexEngine::GameObject>& right,
                                          const Ref<OrvexEngine::GameObject>& left)
{
    if (onLeft)
        if (Ref<ButtonHolder> holder = onLeft->GetComponent<ButtonHolder>())
            holder->onRight = right;
    if (onRight)
        if (Ref<ButtonBase> button = onRight->GetComponent<ButtonBase>())
            button->onLeft = left;
}

void ButtonGoogleSignIn::ChangeLeftAndRightOnDisable()
{
    LinkNeighboursTo(onRight, onLeft);
}

void ButtonGoogleSignIn::OnDisable()
{
    // Only its own deactivation counts, not a parent's.
    if (get_gameObject()->get_activeSelf())
        return;
    MenuControllerParent* menu = MenuControllerParent::currentMenuController.Get();
    if (menu != nullptr && menu->selectedObject && menu->selectedObject.Get() == get_gameObject().Get())
    {
        menu->UnselectCurrentObject();
        if (onLeft)
            menu->SelectGameObject(onLeft);
    }
    ChangeLeftAndRightOnDisable();
    disabledButtonAfterLogin = true;
}

void ButtonGoogleSignIn::OnEnable()
{
    if (!disabledButtonAfterLogin)
        return;
    disabledButtonAfterLogin = false;
    LinkNeighboursTo(get_gameObject(), get_gameObject());
}

void ButtonGoogleSignIn::RegisterSocialLoginDelegate()
{
    if (socialLoginDelegateRegistered)
        return;
    SocialGamingController::OnLoggedIntoSocialGaming.Add(
        OnLoggedIntoSocialGamingEvent::Of<&ButtonGoogleSignIn::LogIntoGPGS>(this));
    SocialGamingController::OnLoggedOutOfSocialGaming.Add(
        OnLoggedIntoSocialGamingEvent::Of<&ButtonGoogleSignIn::ReeanbleButtonOnLogOf>(this));
    socialLoginDelegateRegistered = true;
}

void ButtonGoogleSignIn::UnregisterSocialLoginDelegate()
{
    if (!socialLoginDelegateRegistered)
        return;
    SocialGamingController::OnLoggedIntoSocialGaming.Remove(
        OnLoggedIntoSocialGamingEvent::Of<&ButtonGoogleSignIn::LogIntoGPGS>(this));
    SocialGamingController::OnLoggedOutOfSocialGaming.Remove(
        OnLoggedIntoSocialGamingEvent::Of<&ButtonGoogleSignIn::ReeanbleButtonOnLogOf>(this));
    socialLoginDelegateRegistered = false;
}

void ButtonGoogleSignIn::LogIntoGPGS()
{
    get_gameObject()->SetActive(false);
}

void ButtonGoogleSignIn::ReeanbleButtonOnLogOf()
{
    get_gameObject()->SetActive(true);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

using Game::ButtonAchievementAccept;
using Game::ButtonBack;
using Game::ButtonChapterSelectionPlay;
using Game::ButtonClosePopup;
using Game::ButtonClosePopup2;
using Game::ButtonCloseOptionMenu;
using Game::ButtonGoogleSignIn;
using Game::ButtonHighscoreAccept;
using Game::ButtonOpenOptionMenu;
ORVEX_SCRIPT_CLASS(ButtonBack, kGameImageName, "", "ButtonBack", Game::ButtonBase, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonChapterSelectionPlay, kGameImageName, "", "ButtonChapterSelectionPlay", Game::ButtonBase,
                   kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonOpenOptionMenu, kGameImageName, "", "ButtonOpenOptionMenu", Game::ButtonBase, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonClosePopup2, kGameImageName, "", "ButtonClosePopup2", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_FIELD(myPopup);
}
ORVEX_SCRIPT_CLASS(ButtonClosePopup, kGameImageName, "", "ButtonClosePopup", Game::ButtonClosePopup2, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonCloseOptionMenu, kGameImageName, "", "ButtonCloseOptionMenu", Game::ButtonClosePopup2,
                   kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonHighscoreAccept, kGameImageName, "", "ButtonHighscoreAccept", Game::ButtonClosePopup2,
                   kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonAchievementAccept, kGameImageName, "", "ButtonAchievementAccept", Game::ButtonBase,
                   kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonGoogleSignIn, kGameImageName, "", "ButtonGoogleSignIn", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(OnDisable);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(RegisterSocialLoginDelegate);
    ORVEX_METHOD(UnregisterSocialLoginDelegate);
    ORVEX_METHOD(LogIntoGPGS);
    ORVEX_METHOD(ReeanbleButtonOnLogOf);
    ORVEX_FIELD(disabledButtonAfterLogin);
    ORVEX_FIELD(socialLoginDelegateRegistered);
}
