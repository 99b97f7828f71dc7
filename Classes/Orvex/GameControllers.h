#pragma once
// Game controllers as the engine's joysticks: polled once per frame, their sticks become
// joystick axes and their buttons joystick keys of the input manager. Joystick numbers
// start at 1 for the first controller. Main thread only.
#include <cstddef>
#include <string>
#include <vector>

class GameControllerSource;

// Once per process, before the application starts: the SDL2 controllers, unless a source
// was installed first. Without one there are no controllers.
void LoadGameControllerFramework();
// Installs a source in place of SDL2's (scripted runs, tests); null removes it. The caller
// keeps ownership.
void SetGameControllerSource(GameControllerSource* source);
// Drops the source, the loaded flag and the pause flags, as at process start.
void UnloadGameControllerFramework();

int GetJoystickCount();
// "[%s,%s] joystick %d by %s", cut to the buffer; "unknown" when no controller has the index.
void GetPlatformJoystickName(int index, char* buffer, size_t size);
void GetPlatformJoystickNames(std::vector<std::string>& names);
// Per-frame poll; the end of UpdateInputForFrame.
void UpdateGameControllers();
// Sets "joystick %d button %d" and then "joystick button %d".
void SetJoystickButtonState(int joystickNumber, int buttonNumber, bool pressed);
