#include "Game/Menus/SliderGamepadSensitivity.h"
#include <string>
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Input/InputController.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

namespace Game
{
void SliderGamepadSensitivity::OnSliderChange(float value)
{
    InputController::gamepadSensitivity = (value + 1.0f) * 0.5f * 2.0f;
    DebugQRT::Log(ScriptValue(ScriptString("GPS Value: " + std::to_string(InputController::gamepadSensitivity))));
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::SliderGamepadSensitivity;
ORVEX_SCRIPT_CLASS(SliderGamepadSensitivity, kGameImageName, "", "SliderGamepadSensitivity", Game::Slider,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnSliderChange);
}
