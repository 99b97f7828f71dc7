#pragma once
// A game controller as the kit offers it: its name, the four face buttons, the D-pad and
// both sticks, every control with its held state, edges and value. The null device has no
// name and idle controls; it stands for "no controller".
#include <string>
#include "Kits/InputKit/InputControl.h"

// What one frame read of a controller in the standard layout; y axes point up.
struct InputDeviceReading
{
    float action1 = 0.0f, action2 = 0.0f, action3 = 0.0f, action4 = 0.0f;
    float dpadLeft = 0.0f, dpadRight = 0.0f, dpadUp = 0.0f, dpadDown = 0.0f;
    float leftStickX = 0.0f, leftStickY = 0.0f, rightStickX = 0.0f, rightStickY = 0.0f;
};

class InputDevice
{
public:
    InputDevice() = default;
    explicit InputDevice(const std::string& name) : Name(name) {}

    // The idle device without a name; never updated.
    static const InputDevice& Null();

    void Update(const InputDeviceReading& reading);
    void Reset();
    // Any control held this frame.
    bool AnyControlIsPressed() const;

    std::string Name;
    InputControl Action1, Action2, Action3, Action4;
    InputControl DPadLeft, DPadRight, DPadUp, DPadDown;
    InputControl LeftStickX, LeftStickY, RightStickX, RightStickY;
    TwoAxisInputControl LeftStick;
};
