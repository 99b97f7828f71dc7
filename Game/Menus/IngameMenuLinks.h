#pragma once
// The menus as the game's flow and the level reach them: the in-level menu's state and
// panels, the score HUD's wobble, the achievement banner, the popup stack, the button gate,
// the overlay and the HUD. Each call goes to the live owner; without one it does nothing.
namespace Game
{
class IngameMenuLink;
class MenusLink;

MenusLink& MenusOfGame();
IngameMenuLink& IngameMenuOfLevel();
} // namespace Game
