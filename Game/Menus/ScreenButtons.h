#pragma once
// The menu screens' buttons that only move the flow: back and forward for the main menu's
// controller, opening the touch options, closing the top popup, and the achievement accept
// that returns to the main menu.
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
} // namespace Game
