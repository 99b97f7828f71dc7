#pragma once
// The kit's devices: one per connected game controller, in the engine's joystick order,
// read once per frame on the first query of that frame, so every reader of one frame sees
// the same edges and an edge lasts one frame. Buttons come from the engine's joystick keys,
// sticks from the named axes AxisName gives, which the project's input settings carry.
// Main thread only.
#include <string>
#include <vector>
#include "Platform/InputKit/InputDevice.h"

class InputDeviceManager
{
public:
    // The controller used last (the first one until another is used); the null device when
    // none is connected.
    static const InputDevice& ActiveDevice();
    static const std::vector<InputDevice>& Devices();
    // Reads every controller now, whether or not this frame was read already.
    static void Update();
    // No devices and no frame read: as at process start.
    static void Reset();

    // "joystick <n> axis <a>": the raw value of axis a of joystick n (1-based).
    static std::string AxisName(int joystick, int axis);
    // A controller name as the engine lists it ("[profile,attachment] joystick n by Vendor")
    // gives the vendor part; any other text stands as it is.
    static std::string DeviceNameOf(const std::string& joystickName);

    // Controllers past this number have no joystick keys in the engine.
    static constexpr int kMaxDevices = 11;
};
