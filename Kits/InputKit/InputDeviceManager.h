#pragma once
// The kit's devices: one per connected game controller, in the engine's joystick order.
// What the kit settles:
// - one controller profile: the standard layout the shell's SDL2 host reports (face buttons
//   A, B, X, Y as Action1 to Action4, the D-pad, two sticks with y pointing up);
// - values pass unchanged: sticks come from the named axes AxisName gives, which the shipped
//   input settings declare raw and without a dead zone; buttons from the joystick keys;
// - a control counts as pressed beyond InputControl::kStateThreshold (0.5);
// - the devices are read once a frame: Update is the frame step, for a host that calls it
//   before the scripts' Update; where none does, the first query of a frame reads them. So
//   every reader of one frame sees the same values and edges, and an edge lasts one frame;
// - with no controller connected the active device is the null device (no name, idle
//   controls), from the first frame read after the last one went.
// Main thread only.
#include <string>
#include <vector>
#include "Kits/InputKit/InputDevice.h"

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
