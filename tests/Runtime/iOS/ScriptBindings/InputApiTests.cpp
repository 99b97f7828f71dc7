#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "../ShellInputTestSupport.h"
#include <memory>
#include "Platform/Host/GameControllerSource.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/Input.h"

using OrvexEngine::Input;
using OrvexEngine::KeyCode;
namespace api = OrvexEngine;

namespace
{
// What game code sees of the frame: every touch through touchCount and GetTouch.
std::vector<OrvexEngine::Touch> ScriptTouches()
{
    std::vector<OrvexEngine::Touch> touches;
    const int32_t count = Input::get_touchCount();
    for (int32_t i = 0; i < count; ++i)
        touches.push_back(Input::GetTouch(i));
    return touches;
}

template <class Call> std::string ArgumentErrorOf(Call call)
{
    try
    {
        call();
    }
    catch (const ArgumentException& error)
    {
        return std::string(error.get_Message().View());
    }
    return "no ArgumentException";
}

class InputApiTest : public shelltest::ShellInputTest
{
};
} // namespace

TEST_F(InputApiTest, TouchesReachScriptsScaledFlippedAndPhasedPerFrame)
{
    EXPECT_EQ(0, Input::get_touchCount());

    HostTouchRef finger = Down(100.0f, 150.0f, 10.0);
    Frame();
    std::vector<OrvexEngine::Touch> touches = ScriptTouches();
    ASSERT_EQ(1u, touches.size());
    EXPECT_EQ(0, touches[0].get_fingerId());
    EXPECT_EQ(api::TouchPhase::Began, touches[0].get_phase());
    // 320 x 480 points on a 640 x 960 pixel screen; y turned to grow upwards.
    EXPECT_FLOAT_EQ(200.0f, touches[0].get_position().x);
    EXPECT_FLOAT_EQ(660.0f, touches[0].get_position().y);
    EXPECT_FLOAT_EQ(100.0f, touches[0].m_RawPosition.x);
    EXPECT_FLOAT_EQ(150.0f, touches[0].m_RawPosition.y);
    EndFrame();

    // Two movements in one frame add up, in pixels and in seconds.
    Move(finger, 105.0f, 150.0f, 10.25);
    Move(finger, 105.0f, 170.0f, 10.75);
    Frame();
    touches = ScriptTouches();
    ASSERT_EQ(1u, touches.size());
    EXPECT_EQ(api::TouchPhase::Moved, touches[0].get_phase());
    EXPECT_FLOAT_EQ(10.0f, touches[0].m_PositionDelta.x);
    EXPECT_NEAR(-40.0f, touches[0].m_PositionDelta.y, 1e-3f);
    EXPECT_FLOAT_EQ(0.75f, touches[0].m_TimeDelta);
    EXPECT_FLOAT_EQ(210.0f, touches[0].get_position().x);
    EXPECT_NEAR(620.0f, touches[0].get_position().y, 1e-3f);
    EndFrame();

    Frame();
    touches = ScriptTouches();
    ASSERT_EQ(1u, touches.size());
    EXPECT_EQ(api::TouchPhase::Stationary, touches[0].get_phase());
    EXPECT_FLOAT_EQ(0.0f, touches[0].m_PositionDelta.x);
    EXPECT_FLOAT_EQ(0.0f, touches[0].m_PositionDelta.y);
    EndFrame();

    // An ended touch is seen once, then it is gone.
    Up(finger, 11.0);
    Frame();
    touches = ScriptTouches();
    ASSERT_EQ(1u, touches.size());
    EXPECT_EQ(api::TouchPhase::Ended, touches[0].get_phase());
    EndFrame();
    Frame();
    EXPECT_EQ(0, Input::get_touchCount());
}

TEST_F(InputApiTest, TapBetweenFramesIsBeganThenEndedNeverBoth)
{
    HostTouchRef tap = Down(10.0f, 10.0f, 1.0);
    Up(tap, 1.05);
    Frame();
    std::vector<OrvexEngine::Touch> touches = ScriptTouches();
    ASSERT_EQ(1u, touches.size());
    EXPECT_EQ(api::TouchPhase::Began, touches[0].get_phase());
    EndFrame();
    Frame();
    touches = ScriptTouches();
    ASSERT_EQ(1u, touches.size());
    EXPECT_EQ(api::TouchPhase::Ended, touches[0].get_phase());
}

TEST_F(InputApiTest, TwoFingersComeInFingerOrderAndAFreedIdIsReused)
{
    HostTouchRef first = Down(10.0f, 10.0f, 1.0);
    HostTouchRef second = Down(20.0f, 10.0f, 1.0);
    Frame();
    std::vector<OrvexEngine::Touch> touches = ScriptTouches();
    ASSERT_EQ(2u, touches.size());
    EXPECT_EQ(0, touches[0].get_fingerId());
    EXPECT_EQ(1, touches[1].get_fingerId());
    EndFrame();
    Up(first, 1.1);
    Frame();
    EndFrame();
    HostTouchRef third = Down(30.0f, 10.0f, 1.2);
    Frame();
    touches = ScriptTouches();
    ASSERT_EQ(2u, touches.size());
    EXPECT_EQ(0, touches[0].get_fingerId());
    EXPECT_EQ(api::TouchPhase::Began, touches[0].get_phase());
    EXPECT_FLOAT_EQ(60.0f, touches[0].get_position().x);
    EXPECT_EQ(1, touches[1].get_fingerId());
}

TEST_F(InputApiTest, TouchIndexOutsideTheFrameRaisesIndexOutOfBounds)
{
    Down(10.0f, 10.0f, 1.0);
    Frame();
    ASSERT_EQ(1, Input::get_touchCount());
    for (int32_t index : {1, -1, 128})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ("Index out of bounds.", ArgumentErrorOf([index] { Input::GetTouch(index); }));
    }
}

TEST_F(InputApiTest, KeysByCodeAndName)
{
    input->SetKeyState(static_cast<int>(KeyCode::Space), true);
    input->SetKeyState(static_cast<int>(KeyCode::Space), false);
    // Pressed and released within the frame: held, down and up all answer true.
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(ScriptString("space")));
    EndFrame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));

    input->SetKeyState(static_cast<int>(KeyCode::Mouse0), true);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(569)));
    EXPECT_EQ(0.0f, Input::GetAxis(ScriptString("No Such Axis")));
}

TEST_F(InputApiTest, BadKeysAndButtonsRaiseTheirErrors)
{
    struct Case
    {
        const char* what;
        bool (*call)();
        const char* message;
    };
    const Case cases[] = {
        {"key 570", [] { return Input::GetKey(static_cast<KeyCode>(570)); }, "Invalid KeyCode enum."},
        {"key -1", [] { return Input::GetKeyDown(static_cast<KeyCode>(-1)); }, "Invalid KeyCode enum."},
        {"key up 600", [] { return Input::GetKeyUp(static_cast<KeyCode>(600)); }, "Invalid KeyCode enum."},
        {"name", [] { return Input::GetKey(ScriptString("no such key")); }, "Input Key named: no such key is unknown"},
        {"button 7", [] { return Input::GetMouseButton(7); }, "Invalid mouse button index."},
        {"button -1", [] { return Input::GetMouseButtonDown(-1); }, "Invalid mouse button index."},
        {"button up 9", [] { return Input::GetMouseButtonUp(9); }, "Invalid mouse button index."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.message, ArgumentErrorOf(c.call));
    }
}

TEST_F(InputApiTest, MouseTextAndCompositionComeFromTheInputManager)
{
    input->SetMousePosition(Vector2f(12.5f, 40.0f));
    input->SetInputString("ab");
    input->SetCompositionString("kana");
    const OrvexEngine::Vector3 mouse = Input::get_mousePosition();
    EXPECT_EQ(12.5f, mouse.x);
    EXPECT_EQ(40.0f, mouse.y);
    EXPECT_EQ(0.0f, mouse.z);
    EXPECT_EQ("ab", Input::get_inputString().View());
    EXPECT_EQ("kana", Input::get_compositionString().View());
    Input::set_compositionCursorPos(OrvexEngine::Vector2(3.0f, 4.0f));
    EXPECT_EQ(Vector2f(3.0f, 4.0f), input->GetCompositionCursorPos());
    Input::set_imeCompositionMode(OrvexEngine::IMECompositionMode::Off);
    EXPECT_EQ(2, input->GetIMECompositionMode());
}

TEST_F(InputApiTest, TheGyroscopeIsOneObjectReadingTheSensorState)
{
    Ref<OrvexEngine::Gyroscope> gyro = Input::get_gyro();
    ASSERT_TRUE(gyro);
    EXPECT_EQ(gyro.Get(), Input::get_gyro().Get());
    EXPECT_EQ(0, gyro->m_GyroIndex);

    const GyroscopeState saved = GetGyroscopeState();
    GyroscopeState state = saved;
    state.userAcceleration = Vector3f(0.5f, -1.0f, 2.0f);
    state.attitude = Quaternionf(0.0f, 0.0f, 0.6f, 0.8f);
    SetGyroscopeState(state);
    EXPECT_EQ(-1.0f, gyro->get_userAcceleration().y);
    EXPECT_EQ(0.8f, gyro->get_attitude().w);
    SetGyroscopeState(saved);
}

TEST_F(InputApiTest, TheScriptGyroscopeSwitchStartsAndStopsItsReadings)
{
    HostSensorAvailability availability;
    availability.gyroscope = true;
    availability.deviceMotion = true;
    SetHostSensorAvailability(availability);
    HostDeviceMotion motion;
    motion.attitude[0] = motion.attitude[1] = motion.attitude[2] = 0.0;
    motion.attitude[3] = 1.0;
    motion.userAcceleration.y = 0.5;
    SetHostDeviceMotion(motion);

    // Turned to the content orientation, so the reading's length is what is compared.
    const auto length = [](const OrvexEngine::Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); };
    Ref<OrvexEngine::Gyroscope> gyro = Input::get_gyro();
    gyro->set_enabled(true);
    UpdateMotionSensors();
    EXPECT_FLOAT_EQ(0.5f, length(gyro->get_userAcceleration())) << "started by the script";
    gyro->set_enabled(false);
    UpdateMotionSensors();
    EXPECT_EQ(0.0f, length(gyro->get_userAcceleration())) << "stopped by the script";
}

TEST_F(InputApiTest, AccelerationIsTheLatestSample)
{
    AddAccelerationEvent(0.25f, -0.5f, -1.0f, 1.0);
    AddAccelerationEvent(0.0f, 0.75f, -1.0f, 1.1);
    const OrvexEngine::Vector3 acceleration = Input::get_acceleration();
    EXPECT_EQ(0.0f, acceleration.x);
    EXPECT_EQ(0.75f, acceleration.y);
    EXPECT_EQ(-1.0f, acceleration.z);
}

namespace
{
class ScriptedControllers : public GameControllerSource
{
public:
    const std::vector<HostGameControllerRef>& GetControllers() override { return controllers; }
    std::vector<HostGameControllerRef> controllers;
};
} // namespace

TEST_F(InputApiTest, JoystickNamesComeInThePlatformsOrder)
{
    EXPECT_EQ(0, Input::GetJoystickNames().Length());
    ScriptedControllers source;
    source.controllers.push_back(std::make_shared<HostGameController>("Acme Pad", true, true, true));
    source.controllers.push_back(std::make_shared<HostGameController>("Other Pad", true, false, false));
    SetGameControllerSource(&source);
    LoadGameControllerFramework();
    const ScriptArray<ScriptString> names = Input::GetJoystickNames();
    ASSERT_EQ(2, names.Length());
    EXPECT_EQ("[extended,wired] joystick 1 by Acme Pad", names.Get(0).View());
    EXPECT_EQ("[basic,wireless] joystick 2 by Other Pad", names.Get(1).View());
    UnloadGameControllerFramework();
}
