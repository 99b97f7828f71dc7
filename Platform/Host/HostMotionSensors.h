#pragma once
// The device's motion sensors: which of accelerometer, gyroscope and fused device motion
// it has, and their readings. Nothing on this host measures motion: tests and scripted
// input feed the readings. A motion manager starts and stops updates as the platform's
// does; accelerometer samples reach its handler on the feeding thread (the sample queue).
#include <functional>
#include <mutex>

struct HostVector3
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct HostDeviceMotion
{
    bool hasAttitude = true;
    // x, y, z, w.
    double attitude[4] = {0.0, 0.0, 0.0, 1.0};
    HostVector3 rotationRate;
    HostVector3 userAcceleration;
    HostVector3 gravity;
};

struct HostSensorAvailability
{
    bool accelerometer = true;
    bool gyroscope = false;
    bool deviceMotion = false;
};

class HostMotionManager
{
public:
    // x, y, z in g and the sample's timestamp in seconds.
    typedef std::function<void(double x, double y, double z, double timestamp)> AccelerometerHandler;

    HostMotionManager();
    ~HostMotionManager();
    HostMotionManager(const HostMotionManager&) = delete;
    HostMotionManager& operator=(const HostMotionManager&) = delete;

    bool IsAccelerometerAvailable() const;
    bool IsGyroAvailable() const;
    bool IsDeviceMotionAvailable() const;

    void StartAccelerometerUpdates(const AccelerometerHandler& handler);
    void StopAccelerometerUpdates();
    bool IsAccelerometerActive() const;
    void SetAccelerometerUpdateInterval(double seconds) { m_AccelerometerInterval = seconds; }
    double GetAccelerometerUpdateInterval() const { return m_AccelerometerInterval; }

    void StartGyroUpdates() { m_GyroActive = true; }
    void StopGyroUpdates() { m_GyroActive = false; }
    bool IsGyroActive() const { return m_GyroActive; }
    void SetGyroUpdateInterval(double seconds) { m_GyroInterval = seconds; }
    double GetGyroUpdateInterval() const { return m_GyroInterval; }

    void StartDeviceMotionUpdates() { m_DeviceMotionActive = true; }
    void StopDeviceMotionUpdates() { m_DeviceMotionActive = false; }
    bool IsDeviceMotionActive() const { return m_DeviceMotionActive; }
    void SetDeviceMotionUpdateInterval(double seconds) { m_DeviceMotionInterval = seconds; }
    double GetDeviceMotionUpdateInterval() const { return m_DeviceMotionInterval; }

    // The latest readings while updates run; false without them.
    bool GetGyroData(HostVector3& rotationRate) const;
    bool GetDeviceMotion(HostDeviceMotion& motion) const;

private:
    double m_AccelerometerInterval = 0.0;
    double m_GyroInterval = 0.0;
    double m_DeviceMotionInterval = 0.0;
    bool m_GyroActive = false;
    bool m_DeviceMotionActive = false;
};

// What feeds the sensors. Any thread may push a sample; it reaches the handler of the
// manager whose accelerometer updates run, on the pushing thread.
void SetHostSensorAvailability(const HostSensorAvailability& availability);
HostSensorAvailability GetHostSensorAvailability();
void PushAccelerometerSample(double x, double y, double z, double timestamp);
void SetHostGyroReading(const HostVector3& rotationRate);
void SetHostDeviceMotion(const HostDeviceMotion& motion);
// Back to the device of process start: an accelerometer only, every reading zero.
void ResetHostSensors();
