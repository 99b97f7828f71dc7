#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <memory>
#include "Platform/Host/SdlGameControllerSource.h"

namespace
{
// A controller of SDL2's standard layout attached as SDL's virtual device, driven by the test.
class VirtualPad
{
public:
    VirtualPad()
    {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Orvex Test Pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0)
            joystick = SDL_JoystickOpen(index);
    }
    ~VirtualPad()
    {
        if (joystick != nullptr)
        {
            const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
            SDL_JoystickClose(joystick);
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == id)
                    SDL_JoystickDetachVirtual(i);
        }
    }
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};
} // namespace

TEST(SdlGameControllerSourceTest, StandardLayoutControllerAppearsWithItsState)
{
    std::unique_ptr<SdlGameControllerSource> source = SdlGameControllerSource::Create();
    if (!source)
        GTEST_SKIP() << "SDL's game-controller subsystem does not start here: " << SDL_GetError();
    const size_t before = source->GetControllers().size();
    {
        VirtualPad pad;
        ASSERT_NE(nullptr, pad.joystick) << SDL_GetError();
        ASSERT_EQ(before + 1, source->GetControllers().size());
        // Values move after the controller has been opened, as a player's hands do.
        SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);
        SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
        SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_A, 1);
        SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);

        const std::vector<HostGameControllerRef>& controllers = source->GetControllers();
        ASSERT_EQ(before + 1, controllers.size());
        HostGameController& controller = *controllers.back();
        EXPECT_EQ("Orvex Test Pad", controller.GetVendorName());
        EXPECT_TRUE(controller.HasExtendedProfile());
        const HostGamepadState& state = controller.GetState();
        // SDL's up is negative; the platform's is positive.
        EXPECT_FLOAT_EQ(1.0f, state.leftStickY);
        EXPECT_TRUE(state.rightTrigger.pressed);
        EXPECT_FLOAT_EQ(1.0f, state.rightTrigger.value);
        EXPECT_TRUE(state.buttonA.pressed);
        EXPECT_FALSE(state.buttonB.pressed);
        EXPECT_FLOAT_EQ(-1.0f, state.directionalPadX);

        // Start is the pause button: its handler runs once per press.
        int pauses = 0;
        controller.SetPauseHandler([&pauses](HostGameController&) { ++pauses; });
        SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_START, 1);
        source->GetControllers();
        source->GetControllers();
        SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_START, 0);
        source->GetControllers();
        EXPECT_EQ(1, pauses);
    }
    // Gone with its device.
    EXPECT_EQ(before, source->GetControllers().size());
}
