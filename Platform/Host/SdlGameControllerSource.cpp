#include "Platform/Host/SdlGameControllerSource.h"
#include <SDL2/SDL.h>
#include <algorithm>
#include <string>

namespace
{
// Analogue triggers count as pressed past this, as a platform gamepad's do.
constexpr float kTriggerPressThreshold = 0.1f;

float Stick(SDL_GameController* controller, SDL_GameControllerAxis axis)
{
    return std::clamp(SDL_GameControllerGetAxis(controller, axis) / 32767.0f, -1.0f, 1.0f);
}

HostGamepadButton Button(SDL_GameController* controller, SDL_GameControllerButton button)
{
    HostGamepadButton result;
    result.pressed = SDL_GameControllerGetButton(controller, button) != 0;
    result.value = result.pressed ? 1.0f : 0.0f;
    return result;
}

HostGamepadButton Trigger(SDL_GameController* controller, SDL_GameControllerAxis axis)
{
    HostGamepadButton result;
    result.value = std::clamp(SDL_GameControllerGetAxis(controller, axis) / 32767.0f, 0.0f, 1.0f);
    result.pressed = result.value > kTriggerPressThreshold;
    return result;
}

HostGamepadState ReadState(SDL_GameController* controller)
{
    HostGamepadState state;
    // SDL's sticks point down for positive y; the platform's point up.
    state.leftStickX = Stick(controller, SDL_CONTROLLER_AXIS_LEFTX);
    state.leftStickY = -Stick(controller, SDL_CONTROLLER_AXIS_LEFTY);
    state.rightStickX = Stick(controller, SDL_CONTROLLER_AXIS_RIGHTX);
    state.rightStickY = -Stick(controller, SDL_CONTROLLER_AXIS_RIGHTY);
    state.directionalPadUp = Button(controller, SDL_CONTROLLER_BUTTON_DPAD_UP);
    state.directionalPadRight = Button(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    state.directionalPadDown = Button(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    state.directionalPadLeft = Button(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    state.directionalPadX = state.directionalPadRight.value - state.directionalPadLeft.value;
    state.directionalPadY = state.directionalPadUp.value - state.directionalPadDown.value;
    state.buttonA = Button(controller, SDL_CONTROLLER_BUTTON_A);
    state.buttonB = Button(controller, SDL_CONTROLLER_BUTTON_B);
    state.buttonX = Button(controller, SDL_CONTROLLER_BUTTON_X);
    state.buttonY = Button(controller, SDL_CONTROLLER_BUTTON_Y);
    state.leftShoulder = Button(controller, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    state.rightShoulder = Button(controller, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    state.leftTrigger = Trigger(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    state.rightTrigger = Trigger(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    return state;
}

// The standard layout with both sticks and both triggers is the extended profile.
bool HasExtendedProfile(SDL_GameController* controller)
{
    return SDL_GameControllerHasAxis(controller, SDL_CONTROLLER_AXIS_LEFTX) &&
           SDL_GameControllerHasAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX) &&
           SDL_GameControllerHasAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT) &&
           SDL_GameControllerHasAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
}
} // namespace

struct SdlGameControllerSource::Device
{
    SDL_GameController* controller = nullptr;
    SDL_JoystickID instance = -1;
    bool pauseDown = false;
    HostGameControllerRef host;
};

std::unique_ptr<SdlGameControllerSource> SdlGameControllerSource::Create()
{
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return nullptr;
    return std::unique_ptr<SdlGameControllerSource>(new SdlGameControllerSource());
}

SdlGameControllerSource::SdlGameControllerSource()
{
}

SdlGameControllerSource::~SdlGameControllerSource()
{
    for (const std::unique_ptr<Device>& device : m_Devices)
        SDL_GameControllerClose(device->controller);
    m_Devices.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGameControllerSource::UpdateDevices()
{
    // Also looks for devices that came or went.
    SDL_GameControllerUpdate();

    m_Devices.erase(std::remove_if(m_Devices.begin(), m_Devices.end(),
                                   [](const std::unique_ptr<Device>& device) {
                                       if (SDL_GameControllerGetAttached(device->controller))
                                           return false;
                                       SDL_GameControllerClose(device->controller);
                                       return true;
                                   }),
                    m_Devices.end());

    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index)
    {
        if (!SDL_IsGameController(index))
            continue;
        const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(index);
        const bool known = std::any_of(m_Devices.begin(), m_Devices.end(),
                                       [instance](const std::unique_ptr<Device>& device) { return device->instance == instance; });
        if (known)
            continue;
        SDL_GameController* controller = SDL_GameControllerOpen(index);
        if (controller == nullptr)
            continue;
        std::unique_ptr<Device> device(new Device());
        device->controller = controller;
        device->instance = instance;
        const char* name = SDL_GameControllerName(controller);
        SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
        const bool wired = SDL_JoystickCurrentPowerLevel(joystick) == SDL_JOYSTICK_POWER_WIRED;
        device->host = std::make_shared<HostGameController>(name != nullptr ? name : "", name != nullptr, wired,
                                                            HasExtendedProfile(controller));
        m_Devices.push_back(std::move(device));
    }

    m_Controllers.clear();
    for (const std::unique_ptr<Device>& device : m_Devices)
    {
        device->host->SetState(ReadState(device->controller));
        const bool pauseDown = SDL_GameControllerGetButton(device->controller, SDL_CONTROLLER_BUTTON_START) != 0;
        if (pauseDown && !device->pauseDown)
            device->host->PressPause();
        device->pauseDown = pauseDown;
        m_Controllers.push_back(device->host);
    }
}

const std::vector<HostGameControllerRef>& SdlGameControllerSource::GetControllers()
{
    UpdateDevices();
    return m_Controllers;
}
