#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "Kits/InputKit/InputControl.h"
#include "Kits/InputKit/InputDevice.h"
#include "Kits/InputKit/InputDeviceManager.h"

TEST(InputControlTest, EdgesLastTheFrameTheyHappenIn)
{
    struct Row
    {
        float value;
        bool pressed, wasPressed, wasReleased;
    };
    InputControl control;
    // Press, hold, release, rest; the kit's threshold is strict.
    for (const Row& row : {Row{1.0f, true, true, false}, Row{0.8f, true, false, false}, Row{0.5f, false, false, true},
                           Row{-0.5f, false, false, false}, Row{-0.51f, true, true, false}, Row{0.0f, false, false, true}})
    {
        control.Update(row.value);
        EXPECT_EQ(row.pressed, control.IsPressed()) << row.value;
        EXPECT_EQ(row.wasPressed, control.WasPressed()) << row.value;
        EXPECT_EQ(row.wasReleased, control.WasReleased()) << row.value;
        EXPECT_EQ(row.value, control.Value());
    }
}

TEST(InputControlTest, ANonFiniteReadingIsIdle)
{
    InputControl control;
    control.Update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(0.0f, control.Value());
    EXPECT_FALSE(control.IsPressed());
}

TEST(InputDeviceTest, TheNullDeviceHasNoNameAndIdleControls)
{
    const InputDevice& none = InputDevice::Null();
    EXPECT_EQ("", none.Name);
    EXPECT_FALSE(none.AnyControlIsPressed());
    EXPECT_FALSE(none.Action1.WasPressed());
    EXPECT_EQ(0.0f, none.LeftStick.X());
}

TEST(InputDeviceTest, TheTwoAxisStickFollowsBothAxes)
{
    InputDevice device("Pad");
    InputDeviceReading reading;
    reading.leftStickX = 0.3f;
    reading.leftStickY = -0.9f;
    device.Update(reading);
    EXPECT_EQ(0.3f, device.LeftStick.X());
    EXPECT_EQ(-0.9f, device.LeftStick.Y());
    EXPECT_TRUE(device.LeftStick.IsPressed());
    EXPECT_TRUE(device.AnyControlIsPressed());
    device.Reset();
    EXPECT_EQ("Pad", device.Name);
    EXPECT_FALSE(device.AnyControlIsPressed());
}

TEST(InputDeviceManagerTest, DeviceNamesAreTheVendorPartOfTheEngineName)
{
    EXPECT_EQ("Playstation 4 Controller",
              InputDeviceManager::DeviceNameOf("[extended,wired] joystick 1 by Playstation 4 Controller"));
    EXPECT_EQ("unknown", InputDeviceManager::DeviceNameOf("[basic,wireless] joystick 2 by unknown"));
    EXPECT_EQ("Plain Name", InputDeviceManager::DeviceNameOf("Plain Name"));
    EXPECT_EQ("[odd", InputDeviceManager::DeviceNameOf("[odd"));
    EXPECT_EQ("", InputDeviceManager::DeviceNameOf(""));
    EXPECT_EQ("joystick 3 axis 2", InputDeviceManager::AxisName(3, 2));
}
