#include "Platform/Host/HostMotionSensors.h"

namespace
{
struct SensorFeed
{
    std::recursive_mutex mutex;
    HostSensorAvailability availability;
    HostVector3 gyro;
    HostDeviceMotion deviceMotion;
    // The manager whose accelerometer updates run, and its handler.
    const HostMotionManager* accelerometerOwner = nullptr;
    HostMotionManager::AccelerometerHandler handler;
};

SensorFeed& Feed()
{
    static SensorFeed feed;
    return feed;
}
} // namespace

HostMotionManager::HostMotionManager()
{
}

HostMotionManager::~HostMotionManager()
{
    StopAccelerometerUpdates();
}

bool HostMotionManager::IsAccelerometerAvailable() const
{
    return GetHostSensorAvailability().accelerometer;
}

bool HostMotionManager::IsGyroAvailable() const
{
    return GetHostSensorAvailability().gyroscope;
}

bool HostMotionManager::IsDeviceMotionAvailable() const
{
    return GetHostSensorAvailability().deviceMotion;
}

void HostMotionManager::StartAccelerometerUpdates(const AccelerometerHandler& handler)
{
    SensorFeed& feed = Feed();
    std::lock_guard<std::recursive_mutex> lock(feed.mutex);
    feed.accelerometerOwner = this;
    feed.handler = handler;
}

void HostMotionManager::StopAccelerometerUpdates()
{
    SensorFeed& feed = Feed();
    std::lock_guard<std::recursive_mutex> lock(feed.mutex);
    if (feed.accelerometerOwner != this)
        return;
    feed.accelerometerOwner = nullptr;
    feed.handler = nullptr;
}

bool HostMotionManager::IsAccelerometerActive() const
{
    SensorFeed& feed = Feed();
    std::lock_guard<std::recursive_mutex> lock(feed.mutex);
    return feed.accelerometerOwner == this;
}

bool HostMotionManager::GetGyroData(HostVector3& rotationRate) const
{
    if (!m_GyroActive || !IsGyroAvailable())
        return false;
    SensorFeed& feed = Feed();
    std::lock_guard<std::recursive_mutex> lock(feed.mutex);
    rotationRate = feed.gyro;
    return true;
}

bool HostMotionManager::GetDeviceMotion(HostDeviceMotion& motion) const
{
    if (!m_DeviceMotionActive || !IsDeviceMotionAvailable())
        return false;
    SensorFeed& feed = Feed();
    std::lock_guard<std::recursive_mutex> lock(feed.mutex);
    motion = feed.deviceMotion;
    return true;
}

void SetHostSensorAvailability(const HostSensorAvailability& availability)
{
    SensorFeed& feed = Feed();
    std::lock_guard<std::recursive_mutex> lock(feed.mutex);
    feed.availability = availability;
}

HostSensorAvailability GetHostSensorAvailability()
{
    SensorFeed& feed = Feed();
    std::lock_guard<std::recursive_mutex> lock(feed.mutex);
    return feed.availability;
}

void PushAccelerometerSample(double x, double y, double z, double timestamp)
{
    SensorFeed& feed = Feed();
    // Held while the handler runs, so a manager cannot stop and go away under it.
    std::lock_guard<std::recursive_mutex> lock(feed.mutex);
    if (feed.handler && feed.availability.accelerometer)
        feed.handler(x, y, z, timestamp);
}

void SetHostGyroReading(const HostVector3& rotationRate)
{
    SensorFeed& feed = Feed();
    std::lock_guard<std::recursive_mutex> lock(feed.mutex);
    feed.gyro = rotationRate;
}

void SetHostDeviceMotion(const HostDeviceMotion& motion)
{
    SensorFeed& feed = Feed();
    std::lock_guard<std::recursive_mutex> lock(feed.mutex);
    feed.deviceMotion = motion;
}

void ResetHostSensors()
{
    SensorFeed& feed = Feed();
    std::lock_guard<std::recursive_mutex> lock(feed.mutex);
    feed.availability = HostSensorAvailability();
    feed.gyro = HostVector3();
    feed.deviceMotion = HostDeviceMotion();
}
