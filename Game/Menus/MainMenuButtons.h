#pragma once
// The main menu page's own buttons: play, which moves on once the player was asked for
// analytics consent, and the game's page on the social network.
#include "Game/Menus/ButtonBase.h"

namespace Game
{
class ButtonMainMenuPlay : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonMainMenuPlay)
public:
    void OnButtonUp() override;
};

class ButtonMainMenuFacebook : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonMainMenuFacebook)
public:
    // Opens the page of the setting; an empty setting opens nothing.
    void OnButtonUp() override;
};
} // namespace Game
