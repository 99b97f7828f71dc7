#include "Tools/PlayerDataBuilder/InputSettingsAuthoring.h"
#include <string>
#include "Runtime/Player/InputAxis.h"
#include "Runtime/Player/InputManager.h"

namespace
{
// The engine's joystick numbers (1 to 11) and the standard layout's four stick axes.
constexpr int kJoysticks = 11;
constexpr int kStickAxes = 4;
} // namespace

void AuthorInputSettings(InputManager& input)
{
    for (int joystick = 1; joystick <= kJoysticks; ++joystick)
        for (int axis = 0; axis < kStickAxes; ++axis)
        {
            InputAxis stick("joystick " + std::to_string(joystick) + " axis " + std::to_string(axis));
            stick.MakeJoystick(axis);
            stick.joyNum = joystick;
            stick.dead = 0.0f;
            input.GetAxes().push_back(stick);
        }
}
