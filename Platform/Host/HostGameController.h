#pragma once
// One game controller as the shell reads it: the gamepad profile it offers, its vendor,
// whether it is wired, the latest state of its elements, and the handler its pause button
// calls. Every controller here has SDL2's standard layout; a controller without sticks and
// triggers offers only the basic profile.
#include <functional>
#include <string>

struct HostGamepadButton
{
    // 0 to 1; digital buttons are 0 or 1.
    float value = 0.0f;
    bool pressed = false;
};

struct HostGamepadState
{
    // -1 to 1, y upwards.
    float leftStickX = 0.0f;
    float leftStickY = 0.0f;
    float rightStickX = 0.0f;
    float rightStickY = 0.0f;
    float directionalPadX = 0.0f;
    float directionalPadY = 0.0f;
    HostGamepadButton directionalPadUp;
    HostGamepadButton directionalPadRight;
    HostGamepadButton directionalPadDown;
    HostGamepadButton directionalPadLeft;
    HostGamepadButton buttonA;
    HostGamepadButton buttonB;
    HostGamepadButton buttonX;
    HostGamepadButton buttonY;
    HostGamepadButton leftShoulder;
    HostGamepadButton rightShoulder;
    HostGamepadButton leftTrigger;
    HostGamepadButton rightTrigger;
};

class HostGameController
{
public:
    typedef std::function<void(HostGameController&)> PauseHandler;

    HostGameController(const std::string& vendorName, bool hasVendorName, bool attachedToDevice, bool extendedProfile);

    bool HasVendorName() const { return m_HasVendorName; }
    const std::string& GetVendorName() const { return m_VendorName; }
    bool IsAttachedToDevice() const { return m_AttachedToDevice; }
    bool HasExtendedProfile() const { return m_ExtendedProfile; }

    const HostGamepadState& GetState() const { return m_State; }
    void SetState(const HostGamepadState& state) { m_State = state; }

    bool HasPauseHandler() const { return static_cast<bool>(m_PauseHandler); }
    void SetPauseHandler(const PauseHandler& handler) { m_PauseHandler = handler; }
    // The pause button went down: calls the handler when there is one.
    void PressPause();

private:
    std::string m_VendorName;
    bool m_HasVendorName;
    bool m_AttachedToDevice;
    bool m_ExtendedProfile;
    HostGamepadState m_State;
    PauseHandler m_PauseHandler;
};
