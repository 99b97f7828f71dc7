#include "Classes/Orvex/GameControllers.h"
#include <cstdio>
#include <cstring>
#include <memory>
#include "Platform/Host/GameControllerSource.h"
#include "Platform/Host/SdlGameControllerSource.h"
#include "Runtime/Player/InputManager.h"

namespace
{
enum
{
    kPauseFlagCount = 4,
    kJoystickNameBufferSize = 128,
};

struct ControllerModule
{
    bool loaded = false;
    std::unique_ptr<GameControllerSource> ownSource;
    GameControllerSource* source = nullptr;
    bool pauseFlags[kPauseFlagCount] = {};
    // The list of the latest poll: the pause handler may run during the next one.
    std::vector<HostGameControllerRef> polled;
};

ControllerModule gModule;

const std::vector<HostGameControllerRef>* Controllers()
{
    if (gModule.source == nullptr)
        return nullptr;
    gModule.polled = gModule.source->GetControllers();
    return &gModule.polled;
}

void OnControllerPaused(HostGameController& controller)
{
    const std::vector<HostGameControllerRef>& controllers = gModule.polled;
    for (size_t i = 0; i < controllers.size() && i < kPauseFlagCount; ++i)
    {
        if (controllers[i].get() == &controller)
        {
            gModule.pauseFlags[i] = !gModule.pauseFlags[i];
            return;
        }
    }
}

void SetAxis(int joystick, int axis, float value)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetJoystickPosition(joystick, axis, value);
}

// The key, then the axis of the same number: 1.0 only when fully pressed.
void SetButton(int joystick, int button, const HostGamepadButton& element)
{
    SetJoystickButtonState(joystick, button, element.pressed);
    SetAxis(joystick, button, float(int(element.value)));
}

void ApplyController(int joystick, const HostGameController& controller)
{
    const HostGamepadState& state = controller.GetState();
    const bool extended = controller.HasExtendedProfile();
    if (extended)
    {
        SetAxis(joystick, 0, state.leftStickX);
        SetAxis(joystick, 1, -state.leftStickY);
        SetAxis(joystick, 2, state.rightStickX);
        SetAxis(joystick, 3, -state.rightStickY);
    }
    else
    {
        SetAxis(joystick, 0, state.directionalPadX);
        SetAxis(joystick, 1, -state.directionalPadY);
    }
    SetButton(joystick, 4, state.directionalPadUp);
    SetButton(joystick, 5, state.directionalPadRight);
    SetButton(joystick, 6, state.directionalPadDown);
    SetButton(joystick, 7, state.directionalPadLeft);
    SetButton(joystick, 14, state.buttonA);
    SetButton(joystick, 13, state.buttonB);
    SetButton(joystick, 12, state.buttonY);
    SetButton(joystick, 15, state.buttonX);
    SetButton(joystick, 8, state.leftShoulder);
    SetButton(joystick, 9, state.rightShoulder);
    if (extended)
    {
        SetButton(joystick, 10, state.leftTrigger);
        SetButton(joystick, 11, state.rightTrigger);
    }
}
} // namespace

void LoadGameControllerFramework()
{
    if (gModule.loaded)
        return;
    gModule.loaded = true;
    if (gModule.source != nullptr)
        return;
    gModule.ownSource = SdlGameControllerSource::Create();
    gModule.source = gModule.ownSource.get();
}

void SetGameControllerSource(GameControllerSource* source)
{
    gModule.ownSource.reset();
    gModule.source = source;
}

void UnloadGameControllerFramework()
{
    gModule.ownSource.reset();
    gModule = ControllerModule();
}

int GetJoystickCount()
{
    const std::vector<HostGameControllerRef>* controllers = Controllers();
    return controllers != nullptr ? int(controllers->size()) : 0;
}

void GetPlatformJoystickName(int index, char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0)
        return;
    const std::vector<HostGameControllerRef>* controllers = Controllers();
    if (controllers == nullptr || index < 0 || size_t(index) >= controllers->size())
    {
        std::snprintf(buffer, size, "%s", "unknown");
        return;
    }
    const HostGameController& controller = *(*controllers)[size_t(index)];
    const char* profile = controller.HasExtendedProfile() ? "extended" : "basic";
    const std::string& vendor = controller.GetVendorName();
    const char* attachment = "unknown";
    if (controller.HasVendorName() && vendor.find("Forwarded") == std::string::npos)
        attachment = controller.IsAttachedToDevice() ? "wired" : "wireless";
    std::snprintf(buffer, size, "[%s,%s] joystick %d by %s", profile, attachment, index + 1,
                  controller.HasVendorName() ? vendor.c_str() : "unknown");
}

void GetPlatformJoystickNames(std::vector<std::string>& names)
{
    names.clear();
    const int count = GetJoystickCount();
    for (int i = 0; i < count; ++i)
    {
        char buffer[kJoystickNameBufferSize];
        std::memset(buffer, 0, sizeof(buffer));
        GetPlatformJoystickName(i, buffer, sizeof(buffer));
        names.push_back(buffer);
    }
}

void UpdateGameControllers()
{
    const std::vector<HostGameControllerRef>* controllers = Controllers();
    if (controllers == nullptr)
        return;
    for (size_t i = 0; i < controllers->size(); ++i)
    {
        HostGameController& controller = *(*controllers)[i];
        const int joystick = int(i) + 1;
        if (!controller.HasPauseHandler())
            controller.SetPauseHandler(&OnControllerPaused);
        ApplyController(joystick, controller);
        if (i < kPauseFlagCount)
        {
            SetJoystickButtonState(joystick, 0, gModule.pauseFlags[i]);
            gModule.pauseFlags[i] = false;
        }
    }
}

void SetJoystickButtonState(int joystickNumber, int buttonNumber, bool pressed)
{
    InputManager* input = GetInputManagerPtr();
    if (input == nullptr)
        return;
    char name[64];
    std::snprintf(name, sizeof(name), "joystick %d button %d", joystickNumber, buttonNumber);
    // Joysticks past the key table's eleventh have no key: code 0 is no key at all.
    if (const int code = StringToKeyCode(name))
        input->SetKeyState(code, pressed);
    std::snprintf(name, sizeof(name), "joystick button %d", buttonNumber);
    if (const int code = StringToKeyCode(name))
        input->SetKeyState(code, pressed);
}
