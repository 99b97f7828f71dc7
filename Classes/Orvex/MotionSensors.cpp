#include "Classes/Orvex/MotionSensors.h"
#include <cmath>
#include <memory>
#include "Classes/Orvex/SensorOrientation.h"
#include "Platform/Host/HostMotionSensors.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/ScreenHost.h"
#include "Runtime/iOS/AccelerationInput.h"

namespace
{
struct MotionModule
{
    std::unique_ptr<HostMotionManager> manager;
    // The sample queue: the host delivers samples on the feeding thread, so it is a flag.
    bool sampleQueue = false;
    // No operation changes it.
    float motionUpdateInterval = 0.0f;
    bool featureSwitch = true;
};

MotionModule gMotion;

int ContentOrientation()
{
    return GetScreenHost().GetContentOrientation();
}

Vector3f ToFloat(const HostVector3& v)
{
    return Vector3f(float(v.x), float(v.y), float(v.z));
}

void OnAccelerometerData(double x, double y, double z, double timestamp)
{
    const Vector3f sample = CompensateVector(Vector3f(float(x), float(y), float(z)), ContentOrientation());
    AddAccelerationEvent(sample.x, sample.y, sample.z, timestamp);
}
} // namespace

void SetMotionFeatureSwitch(bool enabled)
{
    gMotion.featureSwitch = enabled;
}

bool GetMotionFeatureSwitch()
{
    return gMotion.featureSwitch;
}

void StartMotionSensors()
{
    gMotion.sampleQueue = true;
    const bool existed = gMotion.manager != nullptr;
    if (!existed)
        gMotion.manager.reset(new HostMotionManager());
    HostMotionManager& manager = *gMotion.manager;

    if (gMotion.featureSwitch)
    {
        if (manager.IsGyroAvailable())
        {
            manager.StartGyroUpdates();
            manager.SetGyroUpdateInterval(gMotion.motionUpdateInterval);
        }
        if (manager.IsDeviceMotionAvailable())
        {
            manager.StartDeviceMotionUpdates();
            manager.SetDeviceMotionUpdateInterval(gMotion.motionUpdateInterval);
        }
    }
    if (existed)
        return;

    const PlayerSettings* settings = GetPlayerSettingsPtr();
    const int frequency = settings != nullptr ? settings->GetAccelerometerFrequency() : 0;
    if (manager.IsAccelerometerAvailable() && frequency >= 1)
    {
        manager.StartAccelerometerUpdates(&OnAccelerometerData);
        manager.SetAccelerometerUpdateInterval(1.0 / frequency);
    }
}

void StopGyroscope()
{
    if (!gMotion.manager)
        return;
    gMotion.manager->StopGyroUpdates();
    gMotion.manager->StopDeviceMotionUpdates();
}

void StopMotionSensors()
{
    if (gMotion.manager)
    {
        gMotion.manager->StopGyroUpdates();
        gMotion.manager->StopDeviceMotionUpdates();
        gMotion.manager->StopAccelerometerUpdates();
    }
    gMotion.manager.reset();
    gMotion.sampleQueue = false;
}

bool IsGyroscopeAvailable()
{
    return gMotion.manager != nullptr && gMotion.manager->IsGyroAvailable();
}

void UpdateMotionSensors()
{
    GyroscopeState state;
    if (!gMotion.manager)
    {
        SetGyroscopeState(state);
        return;
    }
    HostVector3 raw;
    gMotion.manager->GetGyroData(raw);
    HostDeviceMotion motion;
    Quaternionf attitude;
    if (gMotion.manager->GetDeviceMotion(motion))
    {
        attitude = motion.hasAttitude ? Quaternionf(float(motion.attitude[0]), float(motion.attitude[1]),
                                                    float(motion.attitude[2]), float(motion.attitude[3]))
                                      : Quaternionf(0.0f, 0.0f, 0.0f, 0.0f);
        state.rotationRate = ToFloat(motion.rotationRate);
        state.userAcceleration = ToFloat(motion.userAcceleration);
        state.gravity = ToFloat(motion.gravity);
    }
    const int orientation = ContentOrientation();
    state.rawRotationRate = CompensateVector(ToFloat(raw), orientation);
    state.rotationRate = CompensateVector(state.rotationRate, orientation);
    state.userAcceleration = CompensateVector(state.userAcceleration, orientation);
    state.gravity = CompensateVector(state.gravity, orientation);
    state.attitude = CompensateAttitude(attitude, orientation);
    SetGyroscopeState(state);
}

void SetGyroEnabled(int enabled)
{
    if (enabled == 1)
        StartMotionSensors();
    else
        StopGyroscope();
}

double GetAccelerometerUpdateInterval()
{
    if (!gMotion.manager || !gMotion.manager->IsAccelerometerActive())
        return 0.0;
    return gMotion.manager->GetAccelerometerUpdateInterval();
}
