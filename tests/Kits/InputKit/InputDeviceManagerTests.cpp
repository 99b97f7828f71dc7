#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Classes/Orvex/GameControllers.h"
#include "Platform/Host/GameControllerSource.h"
#include "Kits/InputKit/InputDeviceManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Player/InputManager.h"
#include "Tools/PlayerDataBuilder/InputSettingsAuthoring.h"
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
        DeclareAxes(GetInputManager());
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
    // The stick axes of two controllers, made here.
    virtual void DeclareAxes(InputManager& input)
    {
        for (int joystick = 1; joystick <= 2; ++joystick)
            for (int axis = 0; axis < 4; ++axis)
            {
                InputAxis stick(InputDeviceManager::AxisName(joystick, axis));
                stick.MakeJoystick(axis);
                stick.joyNum = joystick;
                stick.dead = 0.0f;
                input.GetAxes().push_back(stick);
            }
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
// The axes as the data builder ships them in the input settings.
class ShippedSettingsTest : public InputKitTest
{
protected:
    void DeclareAxes(InputManager& input) override { AuthorInputSettings(input); }
};
} // namespace

TEST_F(ShippedSettingsTest, EveryJoysticksStickAxesAreDeclaredRaw)
{
    for (int joystick = 1; joystick <= InputDeviceManager::kMaxDevices; ++joystick)
        for (int axis = 0; axis < 4; ++axis)
        {
            const std::string name = InputDeviceManager::AxisName(joystick, axis);
            const InputAxis* found = nullptr;
            for (const InputAxis& declared : GetInputManager().GetAxes())
                if (declared.GetName() == name)
                    found = &declared;
            ASSERT_NE(found, nullptr) << name;
            EXPECT_EQ(found->type, InputAxis::kJoystickAxis) << name;
            EXPECT_EQ(found->joyNum, joystick) << name;
            EXPECT_EQ(found->axis, axis) << name;
            EXPECT_EQ(found->dead, 0.0f) << name;
        }
}

TEST_F(ShippedSettingsTest, TheStickReadsUnchangedAndAPressLastsItsFrame)
{
    Add("First Pad");
    HostGameController& second = Add("Second Pad");
    HostGamepadState state;
    state.leftStickX = -0.8f;
    state.leftStickY = 0.3f;
    state.rightStickX = 0.05f;
    state.buttonA.value = 1.0f;
    state.buttonA.pressed = true;
    second.SetState(state);
    Frame();
    const InputDevice& device = InputDeviceManager::ActiveDevice();
    EXPECT_EQ("Second Pad", device.Name);
    EXPECT_FLOAT_EQ(-0.8f, device.LeftStickX.Value());
    EXPECT_FLOAT_EQ(0.3f, device.LeftStick.Y());
    EXPECT_FLOAT_EQ(0.05f, device.RightStickX.Value()) << "no dead zone";
    EXPECT_TRUE(device.Action1.WasPressed());
    state.buttonA = HostGamepadButton();
    second.SetState(state);
    Frame();
    EXPECT_FALSE(InputDeviceManager::ActiveDevice().Action1.WasPressed());
    EXPECT_FALSE(InputDeviceManager::ActiveDevice().Action1.IsPressed());
}

TEST_F(ShippedSettingsTest, UnpluggedTheNullDeviceIsActiveFromTheNextFrame)
{
    HostGameController& pad = Add("Acme Pad");
    HostGamepadState state;
    state.leftStickX = 1.0f;
    pad.SetState(state);
    Frame();
    EXPECT_EQ("Acme Pad", InputDeviceManager::ActiveDevice().Name);
    source.controllers.clear();
    Frame();
    EXPECT_EQ(&InputDevice::Null(), &InputDeviceManager::ActiveDevice());
    EXPECT_EQ("", InputDeviceManager::ActiveDevice().Name);
    EXPECT_FALSE(InputDeviceManager::ActiveDevice().AnyControlIsPressed());
}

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
