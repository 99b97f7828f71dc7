#pragma once
// The input settings the player data ships beside the engine's defaults: the input kit's
// stick axes, "joystick <n> axis <a>" for the four stick axes of every joystick the engine
// numbers, raw and without a dead zone, so the kit reads the controller's values unchanged.
class InputManager;

void AuthorInputSettings(InputManager& input);
