#pragma once
// The accelerometer, gyroscope and fused device motion as the engine sees them: samples
// and readings are turned to the orientation in which the game is shown, accelerometer
// samples become acceleration events, and the gyroscope state is polled once per frame.
// Main thread, except the accelerometer handler, which runs on the sample queue's thread.

// While off, the gyroscope and device motion never start. On at process start.
void SetMotionFeatureSwitch(bool enabled);
bool GetMotionFeatureSwitch();

// Creates the motion manager on first call; starts gyroscope and device motion (switch on)
// and, on the first call only, the accelerometer at the player settings' frequency.
void StartMotionSensors();
void StopGyroscope();
// Stops every update and releases the motion manager.
void StopMotionSensors();
bool IsGyroscopeAvailable();
// Once per frame before the touches: the gyroscope state from the latest readings.
void UpdateMotionSensors();

// The scripting API's gyroscope switch: starts the sensors when enabled, else stops the gyroscope.
void SetGyroEnabled(int enabled);

// The accelerometer's update interval in seconds; 0 while it does not run.
double GetAccelerometerUpdateInterval();
