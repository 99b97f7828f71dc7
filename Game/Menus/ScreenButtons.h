#pragma once
// The menu screens' buttons that only move the flow: back and forward for the main menu's
// controller, opening the touch options, closing the top popup, the achievement accept that
// returns to the main menu, and the social-gaming sign-in.
#include "Game/Menus/ButtonBase.h"

namespace Game
{
class PopupBase2;

class ButtonBack : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonBack)
public:
    void OnButtonUp() override;
};

class ButtonChapterSelectionPlay : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonChapterSelectionPlay)
public:
    void OnButtonUp() override;
};

class ButtonOpenOptionMenu : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonOpenOptionMenu)
public:
    void OnButtonUp() override;
};

class ButtonClosePopup2 : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonClosePopup2)
public:
    void OnButtonUp() override;
    Ref<PopupBase2> myPopup;
};

class ButtonClosePopup : public ButtonClosePopup2
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonClosePopup)
};

class ButtonCloseOptionMenu : public ButtonClosePopup2
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonCloseOptionMenu)
};

class ButtonHighscoreAccept : public ButtonClosePopup2
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonHighscoreAccept)
};

// Back to the main menu's main page, or the in-level menu's previous state.
class ButtonAchievementAccept : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonAchievementAccept)
public:
    void OnButtonUp() override;
};

// The sign-in to the social-gaming service. This platform signs in by itself, so the button
// takes itself out of the gamepad row and goes at start; while it is hidden (signed in) its
// neighbours link past it.
class ButtonGoogleSignIn : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonGoogleSignIn)
public:
    void OnButtonStart() override;
    void OnButtonUp() override;
    void OnEnable();
    void OnDisable();
    void OnDestroy() { UnregisterSocialLoginDelegate(); }
    // The left neighbour's holder links right to this button's right neighbour, that one's
    // button left to this one's left neighbour; a missing one is left as it is.
    void ChangeLeftAndRightOnDisable();
    void RegisterSocialLoginDelegate();
    void UnregisterSocialLoginDelegate();
    void LogIntoGPGS();
    void ReeanbleButtonOnLogOf();

    bool disabledButtonAfterLogin = false;
    bool socialLoginDelegateRegistered = false;

private:
    void LinkNeighboursTo(const Ref<OrvexEngine::GameObject>& right, const Ref<OrvexEngine::GameObject>& left);
};
} // namespace Game
