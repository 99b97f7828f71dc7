#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include "Classes/Orvex/LocationServiceDelegate.h"
#include "Classes/Orvex/MotionSensors.h"
#include "Classes/Orvex/SensorOrientation.h"
#include "Platform/Host/HostMotionSensors.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Player/HeadlessScreenHost.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/ScreenHost.h"
#include "tests/Runtime/iOS/ShellInputTestSupport.h"

using shelltest::ShellInputTest;

namespace
{
class OrientedScreenHost : public HeadlessScreenHost
{
public:
    int GetContentOrientation() const override { return orientation; }
    int orientation = 1;
};

class MotionSensorsTest : public ShellInputTest
{
protected:
    void SetUp() override
    {
        ShellInputTest::SetUp();
        SetScreenHost(&screen);
    }
    void TearDown() override
    {
        SetScreenHost(nullptr);
        if (settings != nullptr)
        {
            SetManagerByIndex(kPlayerSettings, nullptr);
            DestroySingleObject(settings);
        }
        ShellInputTest::TearDown();
    }
    // Player settings as built: an accelerometer frequency of 60.
    void UsePlayerSettings()
    {
        settings = Object::Produce(ClassID(PlayerSettings), 0, kMemManager, ObjectCreationMode::Default);
        SetManagerByIndex(kPlayerSettings, settings);
    }

    OrientedScreenHost screen;
    Object* settings = nullptr;
};

void ExpectVector(const Vector3f& expected, const Vector3f& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-6f);
    EXPECT_NEAR(expected.y, actual.y, 1e-6f);
    EXPECT_NEAR(expected.z, actual.z, 1e-6f);
}
} // namespace

TEST_F(MotionSensorsTest, AccelerometerSamplesBecomeEventsOfTheirFrame)
{
    UsePlayerSettings();
    StartMotionSensors();
    EXPECT_DOUBLE_EQ(1.0 / 60.0, GetAccelerometerUpdateInterval());

    PushAccelerometerSample(0.0, -1.0, 0.0, 5.0);
    PushAccelerometerSample(0.5, -0.5, 0.0, 5.25);
    std::vector<AccelerationEvent> events = GetAccelerationEvents();
    ASSERT_EQ(2u, events.size());
    EXPECT_FLOAT_EQ(0.0f, events[0].deltaTime);
    EXPECT_FLOAT_EQ(0.25f, events[1].deltaTime);
    ExpectVector(Vector3f(0.5f, -0.5f, 0.0f), GetAcceleration());

    // The first sample of the next frame drops the earlier frame's.
    UpdateInputForFrame();
    PushAccelerometerSample(0.0, 0.0, -1.0, 5.5);
    events = GetAccelerationEvents();
    ASSERT_EQ(1u, events.size());
    EXPECT_FLOAT_EQ(0.25f, events[0].deltaTime);

    ResetInputState();
    ExpectVector(Vector3f(), GetAcceleration());
    EXPECT_TRUE(GetAccelerationEvents().empty());
}

TEST_F(MotionSensorsTest, WithoutAFrequencyTheAccelerometerNeverStarts)
{
    StartMotionSensors();
    EXPECT_EQ(0.0, GetAccelerometerUpdateInterval());
    PushAccelerometerSample(1.0, 0.0, 0.0, 1.0);
    EXPECT_TRUE(GetAccelerationEvents().empty());
}

TEST_F(MotionSensorsTest, SamplesAreTurnedToTheContentOrientation)
{
    UsePlayerSettings();
    StartMotionSensors();
    const struct
    {
        int orientation;
        Vector3f expected;
    } cases[] = {
        {1, Vector3f(1.0f, 2.0f, 3.0f)},
        {2, Vector3f(-1.0f, -2.0f, 3.0f)},
        {3, Vector3f(-2.0f, 1.0f, 3.0f)},
        {4, Vector3f(2.0f, -1.0f, 3.0f)},
        {0, Vector3f(1.0f, 2.0f, 3.0f)},
    };
    for (const auto& c : cases)
    {
        screen.orientation = c.orientation;
        PushAccelerometerSample(1.0, 2.0, 3.0, 1.0);
        ExpectVector(c.expected, GetAcceleration());
    }
    // Landscape right with the device reporting (1, 0, 0).
    screen.orientation = 3;
    PushAccelerometerSample(1.0, 0.0, 0.0, 2.0);
    ExpectVector(Vector3f(0.0f, 1.0f, 0.0f), GetAcceleration());
}

TEST_F(MotionSensorsTest, SamplesFromTheSampleQueuesThread)
{
    UsePlayerSettings();
    StartMotionSensors();
    std::thread queue([]() {
        for (int i = 1; i <= 200; ++i)
            PushAccelerometerSample(double(i), double(i), double(i), double(i));
    });
    for (int i = 0; i < 200; ++i)
    {
        const Vector3f a = GetAcceleration();
        EXPECT_TRUE(a.x == a.y && a.y == a.z);
    }
    queue.join();
    EXPECT_EQ(200u, GetAccelerationEvents().size());
    ExpectVector(Vector3f(200.0f, 200.0f, 200.0f), GetAcceleration());
}

TEST_F(MotionSensorsTest, GyroscopeStateIsPolledAndTurned)
{
    UpdateMotionSensors();
    EXPECT_FALSE(IsGyroscopeAvailable());
    EXPECT_EQ(1.0f, GetGyroscopeState().attitude.w);

    HostSensorAvailability availability;
    availability.gyroscope = true;
    availability.deviceMotion = true;
    SetHostSensorAvailability(availability);
    HostVector3 raw;
    raw.x = 0.1;
    SetHostGyroReading(raw);
    HostDeviceMotion motion;
    motion.attitude[0] = 0.0;
    motion.attitude[1] = 0.0;
    motion.attitude[2] = 0.0;
    motion.attitude[3] = 1.0;
    motion.userAcceleration.y = 0.5;
    motion.gravity.z = -1.0;
    motion.rotationRate.x = 2.0;
    SetHostDeviceMotion(motion);

    screen.orientation = 2;
    StartMotionSensors();
    EXPECT_TRUE(IsGyroscopeAvailable());
    UpdateMotionSensors();
    const GyroscopeState& state = GetGyroscopeState();
    ExpectVector(Vector3f(-0.1f, 0.0f, 0.0f), state.rawRotationRate);
    ExpectVector(Vector3f(-2.0f, 0.0f, 0.0f), state.rotationRate);
    ExpectVector(Vector3f(0.0f, -0.5f, 0.0f), state.userAcceleration);
    ExpectVector(Vector3f(0.0f, 0.0f, -1.0f), state.gravity);
    // Identity times the upside-down correction.
    EXPECT_FLOAT_EQ(1.0f, state.attitude.z);
    EXPECT_FLOAT_EQ(0.0f, state.attitude.w);
    ExpectVector(state.userAcceleration, GetGyroUserAcceleration());
    EXPECT_FLOAT_EQ(1.0f, GetGyroAttitude().z);
    EXPECT_EQ(0, GetMainGyroIndex());

    // Disabled by a script: readings stop, the attitude goes back to the identity (turned).
    SetGyroEnabled(0);
    UpdateMotionSensors();
    ExpectVector(Vector3f(), GetGyroscopeState().userAcceleration);
    EXPECT_FLOAT_EQ(1.0f, GetGyroscopeState().attitude.z);
    EXPECT_FLOAT_EQ(0.0f, GetGyroscopeState().attitude.w);
    SetGyroEnabled(1);
    UpdateMotionSensors();
    ExpectVector(Vector3f(0.0f, -0.5f, 0.0f), GetGyroscopeState().userAcceleration);
}

TEST_F(MotionSensorsTest, FeatureSwitchOffKeepsTheGyroscopeStopped)
{
    HostSensorAvailability availability;
    availability.gyroscope = true;
    availability.deviceMotion = true;
    SetHostSensorAvailability(availability);
    HostDeviceMotion motion;
    motion.userAcceleration.x = 1.0;
    SetHostDeviceMotion(motion);
    SetMotionFeatureSwitch(false);
    StartMotionSensors();
    UpdateMotionSensors();
    ExpectVector(Vector3f(), GetGyroscopeState().userAcceleration);
    // A device without an attitude reading gives a zero quaternion.
    SetMotionFeatureSwitch(true);
    motion.hasAttitude = false;
    SetHostDeviceMotion(motion);
    StartMotionSensors();
    UpdateMotionSensors();
    EXPECT_EQ(0.0f, GetGyroscopeState().attitude.w);
}

TEST(SensorOrientationTest, HeadingsAndAttitudes)
{
    EXPECT_FLOAT_EQ(280.0f, CompensateHeading(10.0f, 4));
    EXPECT_FLOAT_EQ(100.0f, CompensateHeading(10.0f, 3));
    EXPECT_FLOAT_EQ(190.0f, CompensateHeading(10.0f, 2));
    EXPECT_FLOAT_EQ(10.0f, CompensateHeading(370.0f, 1));
    const Quaternionf turned = CompensateAttitude(Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), 3);
    EXPECT_FLOAT_EQ(0.70710677f, turned.z);
    EXPECT_FLOAT_EQ(-0.70710677f, turned.w);
    const Quaternionf same = CompensateAttitude(Quaternionf(0.1f, 0.2f, 0.3f, 0.9f), 1);
    EXPECT_FLOAT_EQ(0.2f, same.y);
}

TEST(LocationServiceDelegateTest, KeepsTheLastReadingsTurnedToTheContent)
{
    OrientedScreenHost screen;
    screen.orientation = 4;
    SetScreenHost(&screen);
    LocationServiceDelegate delegate;
    EXPECT_EQ(kLocationStatusNone, delegate.GetLocationStatus());
    EXPECT_FALSE(delegate.ShouldDisplayHeadingCalibration());
    delegate.DidUpdateLocations({{1.0, 10.0, 20.0, 30.0, 5.0, 6.0}, {2.0, 11.0, 21.0, 31.0, 7.0, 8.0}});
    EXPECT_EQ(kLocationStatusUpdated, delegate.GetLocationStatus());
    EXPECT_EQ(2.0, delegate.GetLocation().timestamp);
    EXPECT_FLOAT_EQ(11.0f, delegate.GetLocation().latitude);
    EXPECT_FLOAT_EQ(8.0f, delegate.GetLocation().verticalAccuracy);

    delegate.DidUpdateHeading({10.0, 20.0, 1.0, 0.0, 0.5, 3.0});
    EXPECT_EQ(kLocationStatusUpdated, delegate.GetHeadingStatus());
    EXPECT_FLOAT_EQ(280.0f, delegate.GetHeading().magneticHeading);
    EXPECT_FLOAT_EQ(290.0f, delegate.GetHeading().trueHeading);
    EXPECT_FLOAT_EQ(0.0f, delegate.GetHeading().rawX);
    EXPECT_FLOAT_EQ(-1.0f, delegate.GetHeading().rawY);

    // A failure marks both; the records stay.
    delegate.DidFailWithError();
    EXPECT_EQ(kLocationStatusFailed, delegate.GetLocationStatus());
    EXPECT_EQ(kLocationStatusFailed, delegate.GetHeadingStatus());
    EXPECT_FLOAT_EQ(11.0f, delegate.GetLocation().latitude);
    delegate.DidUpdateLocations({});
    EXPECT_FLOAT_EQ(0.0f, delegate.GetLocation().latitude);
    SetScreenHost(nullptr);
}
