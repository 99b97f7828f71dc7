#include "Kits/InputKit/InputDeviceManager.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Time.h"

namespace
{
// The engine's joystick keys and axes of a controller in the standard layout.
enum
{
    kFirstJoystickKey = 350,
    kKeysPerJoystick = 20,
    kButtonDPadUp = 4,
    kButtonDPadRight = 5,
    kButtonDPadDown = 6,
    kButtonDPadLeft = 7,
    kButtonY = 12,
    kButtonB = 13,
    kButtonA = 14,
    kButtonX = 15,
    kAxisLeftX = 0,
    kAxisLeftY = 1,
    kAxisRightX = 2,
    kAxisRightY = 3,
};

struct DeviceState
{
    std::vector<InputDevice> devices;
    size_t active = 0;
    int readFrame = -1;
    bool read = false;
};

DeviceState& State()
{
    static DeviceState state;
    return state;
}

float Button(int joystick, int button)
{
    const int code = kFirstJoystickKey + (joystick - 1) * kKeysPerJoystick + button;
    return OrvexEngine::Input::GetKey(OrvexEngine::KeyCode(code)) ? 1.0f : 0.0f;
}

float Axis(int joystick, int axis)
{
    return OrvexEngine::Input::GetAxisRaw(ScriptString(InputDeviceManager::AxisName(joystick, axis)));
}

InputDeviceReading Read(int joystick)
{
    InputDeviceReading reading;
    reading.action1 = Button(joystick, kButtonA);
    reading.action2 = Button(joystick, kButtonB);
    reading.action3 = Button(joystick, kButtonX);
    reading.action4 = Button(joystick, kButtonY);
    reading.dpadLeft = Button(joystick, kButtonDPadLeft);
    reading.dpadRight = Button(joystick, kButtonDPadRight);
    reading.dpadUp = Button(joystick, kButtonDPadUp);
    reading.dpadDown = Button(joystick, kButtonDPadDown);
    reading.leftStickX = Axis(joystick, kAxisLeftX);
    // The engine's vertical joystick axes point down.
    reading.leftStickY = -Axis(joystick, kAxisLeftY);
    reading.rightStickX = Axis(joystick, kAxisRightX);
    reading.rightStickY = -Axis(joystick, kAxisRightY);
    return reading;
}

void UpdateIfNewFrame()
{
    DeviceState& state = State();
    const int frame = OrvexEngine::Time::get_frameCount();
    if (state.read && frame == state.readFrame)
        return;
    InputDeviceManager::Update();
}
} // namespace

const InputDevice& InputDeviceManager::ActiveDevice()
{
    UpdateIfNewFrame();
    const DeviceState& state = State();
    if (state.devices.empty())
        return InputDevice::Null();
    return state.devices[state.active];
}

const std::vector<InputDevice>& InputDeviceManager::Devices()
{
    UpdateIfNewFrame();
    return State().devices;
}

void InputDeviceManager::Update()
{
    DeviceState& state = State();
    state.read = true;
    state.readFrame = OrvexEngine::Time::get_frameCount();

    const ScriptArray<ScriptString> names = OrvexEngine::Input::GetJoystickNames();
    const int listed = names.IsNull() ? 0 : names.Length();
    const size_t count = size_t(listed < kMaxDevices ? listed : kMaxDevices);
    // A controller that changes name in its slot is another controller: it starts idle.
    state.devices.resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        const std::string name = DeviceNameOf(std::string(names.Get(int(i)).View()));
        if (state.devices[i].Name != name)
        {
            state.devices[i] = InputDevice(name);
        }
    }
    if (state.active >= count)
        state.active = 0;
    for (size_t i = 0; i < count; ++i)
    {
        state.devices[i].Update(Read(int(i) + 1));
        if (i != state.active && state.devices[i].AnyControlIsPressed())
            state.active = i;
    }
}

void InputDeviceManager::Reset()
{
    State() = DeviceState();
}

std::string InputDeviceManager::AxisName(int joystick, int axis)
{
    return "joystick " + std::to_string(joystick) + " axis " + std::to_string(axis);
}

std::string InputDeviceManager::DeviceNameOf(const std::string& joystickName)
{
    static const char kVendorMark[] = " by ";
    if (joystickName.empty() || joystickName[0] != '[')
        return joystickName;
    const size_t at = joystickName.find(kVendorMark);
    if (at == std::string::npos)
        return joystickName;
    return joystickName.substr(at + sizeof(kVendorMark) - 1);
}
