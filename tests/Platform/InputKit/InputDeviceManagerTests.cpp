#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "Classes/Orvex/GameControllers.h"
#include "Platform/Host/GameControllerSource.h"
#include "Platform/InputKit/InputDeviceManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Player/InputManager.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"

namespace
{
class ScriptedControllers : public GameControllerSource
{
public:
    const std::vector<HostGameControllerRef>& GetControllers() override { return controllers; }
    std::vector<HostGameControllerRef> controllers;
};

// The kit over the engine's joystick input, with the stick axes of two controllers.
class InputKitTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        m_OwnsInput = GetInputManagerPtr() == nullptr;
        if (m_OwnsInput)
        {
            InputManager::InitializeClass();
            SetManagerByIndex(kInputManager,
                              Object::Produce(ClassID(InputManager), 0, kMemManager, ObjectCreationMode::Default));
        }
        m_Axes = GetInputManager().GetAxes().size();
        for (int joystick = 1; joystick <= 2; ++joystick)
            for (int axis = 0; axis < 4; ++axis)
            {
                InputAxis stick(InputDeviceManager::AxisName(joystick, axis));
                stick.MakeJoystick(axis);
                stick.joyNum = joystick;
                stick.dead = 0.0f;
                GetInputManager().GetAxes().push_back(stick);
            }
        SetGameControllerSource(&source);
        LoadGameControllerFramework();
        InputDeviceManager::Reset();
    }
    void TearDown() override
    {
        InputDeviceManager::Reset();
        UnloadGameControllerFramework();
        if (m_OwnsInput)
        {
            Object* manager = OptionalManagerByIndex(kInputManager);
            SetManagerByIndex(kInputManager, nullptr);
            DestroySingleObject(manager);
        }
        else
        {
            GetInputManager().GetAxes().resize(m_Axes);
            GetInputManager().ClearAllInput();
        }
        ScriptHostTest::TearDown();
    }
    HostGameController& Add(const char* vendor)
    {
        source.controllers.push_back(std::make_shared<HostGameController>(vendor, true, true, true));
        return *source.controllers.back();
    }
    // The shell's controller poll, then a frame.
    void Frame()
    {
        UpdateGameControllers();
        RunFrame();
    }

    ScriptedControllers source;

private:
    bool m_OwnsInput = false;
    size_t m_Axes = 0;
};
} // namespace

TEST_F(InputKitTest, WithoutControllersTheActiveDeviceIsTheNullDevice)
{
    Frame();
    EXPECT_EQ(&InputDevice::Null(), &InputDeviceManager::ActiveDevice());
    EXPECT_TRUE(InputDeviceManager::Devices().empty());
}

TEST_F(InputKitTest, ControlsReadTheStandardLayoutAndEdgesLastOneFrame)
{
    HostGameController& pad = Add("Acme Pad");
    HostGamepadState state;
    state.buttonA.value = 1.0f;
    state.buttonA.pressed = true;
    state.directionalPadLeft.value = 1.0f;
    state.directionalPadLeft.pressed = true;
    state.leftStickX = -0.8f;
    state.leftStickY = 0.6f;
    state.rightStickY = -0.25f;
    pad.SetState(state);
    Frame();
    const InputDevice& device = InputDeviceManager::ActiveDevice();
    EXPECT_EQ("Acme Pad", device.Name);
    EXPECT_TRUE(device.Action1.WasPressed());
    EXPECT_FALSE(device.Action2.IsPressed());
    EXPECT_TRUE(device.DPadLeft.IsPressed());
    EXPECT_FALSE(device.DPadRight.IsPressed());
    EXPECT_FLOAT_EQ(-0.8f, device.LeftStickX.Value());
    // Sticks point up, as the controller reports them.
    EXPECT_FLOAT_EQ(0.6f, device.LeftStickY.Value());
    EXPECT_FLOAT_EQ(-0.25f, device.RightStickY.Value());
    // Every read of one frame sees the same edge; the next frame has none.
    EXPECT_TRUE(InputDeviceManager::ActiveDevice().Action1.WasPressed());
    Frame();
    EXPECT_TRUE(InputDeviceManager::ActiveDevice().Action1.IsPressed());
    EXPECT_FALSE(InputDeviceManager::ActiveDevice().Action1.WasPressed());
    pad.SetState(HostGamepadState());
    Frame();
    EXPECT_TRUE(InputDeviceManager::ActiveDevice().Action1.WasReleased());
    Frame();
    EXPECT_FALSE(InputDeviceManager::ActiveDevice().Action1.WasReleased());
}

TEST_F(InputKitTest, TheControllerUsedLastIsTheActiveOne)
{
    Add("First Pad");
    HostGameController& second = Add("Second Pad");
    Frame();
    EXPECT_EQ("First Pad", InputDeviceManager::ActiveDevice().Name);
    HostGamepadState state;
    state.buttonY.value = 1.0f;
    state.buttonY.pressed = true;
    second.SetState(state);
    Frame();
    EXPECT_EQ("Second Pad", InputDeviceManager::ActiveDevice().Name);
    EXPECT_TRUE(InputDeviceManager::ActiveDevice().Action4.WasPressed());
    // Unplugged, the remaining one serves.
    source.controllers.pop_back();
    Frame();
    EXPECT_EQ("First Pad", InputDeviceManager::ActiveDevice().Name);
}
