#include "Kits/InputKit/InputDevice.h"

const InputDevice& InputDevice::Null()
{
    static const InputDevice device;
    return device;
}

void InputDevice::Update(const InputDeviceReading& reading)
{
    Action1.Update(reading.action1);
    Action2.Update(reading.action2);
    Action3.Update(reading.action3);
    Action4.Update(reading.action4);
    DPadLeft.Update(reading.dpadLeft);
    DPadRight.Update(reading.dpadRight);
    DPadUp.Update(reading.dpadUp);
    DPadDown.Update(reading.dpadDown);
    LeftStickX.Update(reading.leftStickX);
    LeftStickY.Update(reading.leftStickY);
    RightStickX.Update(reading.rightStickX);
    RightStickY.Update(reading.rightStickY);
    LeftStick.Update(reading.leftStickX, reading.leftStickY);
}

void InputDevice::Reset()
{
    const std::string name = Name;
    *this = InputDevice(name);
}

bool InputDevice::AnyControlIsPressed() const
{
    const InputControl* controls[] = {&Action1, &Action2, &Action3, &Action4, &DPadLeft, &DPadRight,
                                      &DPadUp, &DPadDown, &LeftStickX, &LeftStickY, &RightStickX, &RightStickY};
    for (const InputControl* control : controls)
        if (control->IsPressed())
            return true;
    return false;
}
