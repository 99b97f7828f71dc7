#pragma once
// The engine's side of the motion sensors: accelerometer samples of the current input
// frame with the latest acceleration (written on the sensor queue's thread, under a
// recursive mutex), and the gyroscope state the shell writes once per frame.
#include <vector>
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

struct AccelerationEvent
{
    // In g, turned to the content orientation.
    float x, y, z;
    // Seconds since the previous sample; 0 for the first.
    float deltaTime;
};

struct GyroscopeState
{
    Vector3f rawRotationRate;
    Vector3f gravity;
    Vector3f rotationRate;
    Vector3f userAcceleration;
    Quaternionf attitude;
};

// A sample at t seconds; the first sample of a new input frame drops the earlier frame's.
void AddAccelerationEvent(float x, float y, float z, double timestamp);
void ResetAccelerationEvents();
Vector3f GetAcceleration();
// The samples of the current input frame, in arrival order.
std::vector<AccelerationEvent> GetAccelerationEvents();
// Back to process start: no samples, no previous sample time.
void ReleaseAccelerationInput();

const GyroscopeState& GetGyroscopeState();
void SetGyroscopeState(const GyroscopeState& state);
// What the scripting API's gyroscope reads: there is one gyroscope, index 0.
Vector3f GetGyroUserAcceleration();
Quaternionf GetGyroAttitude();
int GetMainGyroIndex();
