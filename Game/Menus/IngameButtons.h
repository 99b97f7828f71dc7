#pragma once
// The buttons of the in-level menus: the extra-time offer, play-on from the finished and
// lost panels, the pause menu's resume, restart and main menu, and the versus popup's way
// back to the level selection. On the way out they decide whether the shop teaser comes
// first.
#include <vector>
#include "Game/Menus/ButtonBase.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"

class EventDelegate;

namespace Game
{
class ButtonHolder;

class ButtonExtraTimeGetIt : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonExtraTimeGetIt)
public:
    // The saved coins and those of this level together must reach the price of 100.
    void OnButtonUp() override;

    Ref<EventDelegate> enoughCoinsAction;
    Ref<EventDelegate> notEnoughCoinsAction;
};

// Continues with the next level of the chapter, or after the last one to the chapter selection.
class ButtonFinishPlay : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonFinishPlay)
public:
    void OnButtonUp() override;
    void GotoMainMenuWithShopScreen();
};

class ButtonLostPlay : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonLostPlay)
public:
    void OnButtonStart() override;
    void OnButtonUp() override;
    void GotoMainMenuWithShopScreen();
    // Takes the button out of the gamepad row: its neighbours link to each other.
    void DisableThisButton();

    ScriptArray<Ref<ButtonBase>> otherButtonsPositionsScripts;
    Ref<ButtonHolder> buttonLocalHighscoreHolder;
};

class ButtonPauseMainMenu : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonPauseMainMenu)
public:
    void OnButtonUp() override;
    void GotoMainMenu();
    void GotoMainMenuWithShopScreen();
};

class ButtonPausePlay : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonPausePlay)
public:
    void OnButtonStart() override {}
    void OnButtonUp() override;

    Ref<OrvexEngine::GameObject> panelIngame;
};

class ButtonPauseRestart : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonPauseRestart)
public:
    void OnButtonUp() override;
};

class ButtonVSMainMenu : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonVSMainMenu)
public:
    void OnButtonUp() override;
    void GotoMainMenu();
    // As if the player had released the button.
    void KlickThisButton() { OnMouseUpAsButton(); }
};

// The level scene's name: "Chapter_" chapter "_Level_" level.
ScriptString LevelSceneName(int32_t chapter, int32_t level);
} // namespace Game
