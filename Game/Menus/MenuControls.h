#pragma once
// The menus as the input layer sees them: the buttons' gate and the current menu
// controller's gamepad-information popup.
namespace Game
{
class MenuControlsLink;

MenuControlsLink& MenuControls();
} // namespace Game
