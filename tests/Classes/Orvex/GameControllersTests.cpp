#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Classes/Orvex/GameControllers.h"
#include "Platform/Host/GameControllerSource.h"
#include "tests/Runtime/iOS/ShellInputTestSupport.h"

using shelltest::ShellInputTest;

namespace
{
class FakeControllerSource : public GameControllerSource
{
public:
    const std::vector<HostGameControllerRef>& GetControllers() override { return controllers; }
    std::vector<HostGameControllerRef> controllers;
};

HostGamepadButton Pressed(float value = 1.0f)
{
    HostGamepadButton button;
    button.value = value;
    button.pressed = true;
    return button;
}

class GameControllersTest : public ShellInputTest
{
protected:
    void SetUp() override
    {
        ShellInputTest::SetUp();
        SetGameControllerSource(&source);
        LoadGameControllerFramework();
    }

    HostGameController& Add(const std::string& vendor, bool extended, bool wired = true, bool hasVendor = true)
    {
        source.controllers.push_back(std::make_shared<HostGameController>(vendor, hasVendor, wired, extended));
        return *source.controllers.back();
    }
    bool Key(const std::string& name) const { return input->GetKey(StringToKeyCode(name)); }
    float Axis(int joystick, int axis) const { return input->GetJoystickPosition(joystick, axis); }

    FakeControllerSource source;
};
} // namespace

TEST_F(GameControllersTest, ExtendedProfileSticksTriggersAndButtons)
{
    HostGameController& pad = Add("Acme", true);
    HostGamepadState state;
    state.leftStickX = 0.5f;
    state.leftStickY = 1.0f;
    state.rightStickX = -0.25f;
    state.rightStickY = -0.75f;
    state.leftTrigger = Pressed(0.5f);
    state.rightTrigger = Pressed(1.0f);
    state.buttonA = Pressed();
    state.buttonX = Pressed();
    state.directionalPadLeft = Pressed();
    state.rightShoulder = Pressed();
    pad.SetState(state);
    Frame();

    EXPECT_FLOAT_EQ(0.5f, Axis(1, 0));
    // Up on the stick is negative on the axis.
    EXPECT_FLOAT_EQ(-1.0f, Axis(1, 1));
    EXPECT_FLOAT_EQ(-0.25f, Axis(1, 2));
    EXPECT_FLOAT_EQ(0.75f, Axis(1, 3));
    // A half-pressed trigger presses its key; its axis reads 1 only when fully pressed.
    EXPECT_TRUE(Key("joystick 1 button 10"));
    EXPECT_FLOAT_EQ(0.0f, Axis(1, 10));
    EXPECT_TRUE(Key("joystick 1 button 11"));
    EXPECT_FLOAT_EQ(1.0f, Axis(1, 11));
    const struct
    {
        int button;
        bool pressed;
    } buttons[] = {{4, false}, {5, false}, {6, false}, {7, true},   {8, false}, {9, true},
                   {12, false}, {13, false}, {14, true}, {15, true}, {0, false}};
    for (const auto& b : buttons)
    {
        EXPECT_EQ(b.pressed, Key("joystick 1 button " + std::to_string(b.button))) << b.button;
        EXPECT_EQ(b.pressed, Key("joystick button " + std::to_string(b.button))) << b.button;
    }
    EXPECT_TRUE(pad.HasPauseHandler());
}

TEST_F(GameControllersTest, BasicProfileUsesThePadForTheAxesAndHasNoTriggers)
{
    HostGameController& pad = Add("Acme", false);
    HostGamepadState state;
    state.directionalPadX = -1.0f;
    state.directionalPadY = 1.0f;
    state.directionalPadUp = Pressed();
    state.directionalPadLeft = Pressed();
    state.leftStickX = 0.9f;
    state.leftTrigger = Pressed();
    pad.SetState(state);
    Frame();
    EXPECT_FLOAT_EQ(-1.0f, Axis(1, 0));
    EXPECT_FLOAT_EQ(-1.0f, Axis(1, 1));
    EXPECT_TRUE(Key("joystick 1 button 4"));
    EXPECT_TRUE(Key("joystick 1 button 7"));
    EXPECT_FALSE(Key("joystick 1 button 10"));
    EXPECT_FLOAT_EQ(0.0f, Axis(1, 2));
}

TEST_F(GameControllersTest, GenericButtonKeyEndsInTheLastControllersState)
{
    Add("First", true);
    HostGameController& second = Add("Second", true);
    HostGamepadState state;
    state.buttonA = Pressed();
    second.SetState(state);
    Frame();
    EXPECT_FALSE(Key("joystick 1 button 14"));
    EXPECT_TRUE(Key("joystick 2 button 14"));
    EXPECT_TRUE(Key("joystick button 14"));
}

TEST_F(GameControllersTest, PauseShowsAsButtonZeroForOneFrame)
{
    HostGameController& pad = Add("Acme", true);
    Frame();
    EndFrame();
    pad.PressPause();
    Frame();
    EXPECT_TRUE(Key("joystick 1 button 0"));
    EndFrame();
    Frame();
    EXPECT_FALSE(Key("joystick 1 button 0"));
    EndFrame();
    // Pressed twice between two frames: the flag toggles back.
    pad.PressPause();
    pad.PressPause();
    Frame();
    EXPECT_FALSE(input->GetKeyDown(StringToKeyCode("joystick 1 button 0")));
}

TEST_F(GameControllersTest, JoystickNames)
{
    Add("Acme Pad", true, true);
    Add("Acme Pad", false, false);
    Add("Forwarded Pad", true, true);
    Add("", true, true, false);
    std::vector<std::string> names = {"left over"};
    GetPlatformJoystickNames(names);
    const std::vector<std::string> expected = {"[extended,wired] joystick 1 by Acme Pad",
                                               "[basic,wireless] joystick 2 by Acme Pad",
                                               "[extended,unknown] joystick 3 by Forwarded Pad",
                                               "[extended,unknown] joystick 4 by unknown"};
    EXPECT_EQ(expected, names);
    EXPECT_EQ(4, GetJoystickCount());

    char small[12];
    GetPlatformJoystickName(0, small, sizeof(small));
    EXPECT_EQ("[extended,w", std::string(small));
    char buffer[64];
    GetPlatformJoystickName(4, buffer, sizeof(buffer));
    EXPECT_EQ("unknown", std::string(buffer));
    GetPlatformJoystickName(-1, buffer, sizeof(buffer));
    EXPECT_EQ("unknown", std::string(buffer));
    // Vendors longer than the 128-byte buffer are cut, never overrun.
    source.controllers.clear();
    Add(std::string(300, 'v'), true);
    GetPlatformJoystickNames(names);
    ASSERT_EQ(1u, names.size());
    EXPECT_EQ(127u, names[0].size());
}

TEST_F(GameControllersTest, WithoutTheFrameworkThereAreNoControllers)
{
    Add("Acme", true);
    UnloadGameControllerFramework();
    std::vector<std::string> names = {"left over"};
    GetPlatformJoystickNames(names);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(0, GetJoystickCount());
    Frame();
    EXPECT_FALSE(source.controllers[0]->HasPauseHandler());
}

TEST_F(GameControllersTest, ControllersPastTheKeyTableSetOnlyTheGenericKey)
{
    for (int i = 0; i < 12; ++i)
        Add("Pad", true);
    HostGamepadState state;
    state.buttonB = Pressed();
    source.controllers[11]->SetState(state);
    Frame();
    EXPECT_TRUE(Key("joystick button 13"));
    EXPECT_FALSE(Key("joystick 11 button 13"));
}
