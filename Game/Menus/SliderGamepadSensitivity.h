#pragma once
// The gamepad sensitivity popup's slider: its knob from -1 to 1 sets the gamepad aiming speed
// from 0 to 2, for the rest of the run.
#include "Game/Menus/Slider.h"

namespace Game
{
class SliderGamepadSensitivity : public Slider
{
    ORVEX_SCRIPT_CLASS_BODY(SliderGamepadSensitivity)
public:
    void OnSliderChange(float value) override;
};
} // namespace Game
