#include "Runtime/iOS/AccelerationInput.h"
#include <cstdint>
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/iOS/TouchInput.h"

namespace
{
struct AccelerationStore
{
    Mutex mutex;
    std::vector<AccelerationEvent> events;
    Vector3f current;
    uint32_t eventsFrame = 0;
    double lastSampleTime = -1.0;
};

AccelerationStore& Store()
{
    static AccelerationStore store;
    return store;
}

GyroscopeState gGyroscope;

void ResetUnderLock(AccelerationStore& store)
{
    store.events.clear();
    store.current = Vector3f();
}
} // namespace

void AddAccelerationEvent(float x, float y, float z, double timestamp)
{
    AccelerationStore& store = Store();
    Mutex::AutoLock lock(store.mutex);
    const uint32_t frame = GetInputFrameCount();
    if (store.eventsFrame != frame)
        ResetAccelerationEvents();
    AccelerationEvent event;
    event.x = x;
    event.y = y;
    event.z = z;
    event.deltaTime = store.lastSampleTime > 0.0 ? float(timestamp - store.lastSampleTime) : 0.0f;
    store.events.push_back(event);
    store.current = Vector3f(x, y, z);
    store.lastSampleTime = timestamp;
    store.eventsFrame = frame;
}

void ResetAccelerationEvents()
{
    AccelerationStore& store = Store();
    Mutex::AutoLock lock(store.mutex);
    ResetUnderLock(store);
}

Vector3f GetAcceleration()
{
    AccelerationStore& store = Store();
    Mutex::AutoLock lock(store.mutex);
    return store.current;
}

std::vector<AccelerationEvent> GetAccelerationEvents()
{
    AccelerationStore& store = Store();
    Mutex::AutoLock lock(store.mutex);
    return store.events;
}

void ReleaseAccelerationInput()
{
    AccelerationStore& store = Store();
    Mutex::AutoLock lock(store.mutex);
    ResetUnderLock(store);
    store.eventsFrame = 0;
    store.lastSampleTime = -1.0;
    gGyroscope = GyroscopeState();
}

const GyroscopeState& GetGyroscopeState()
{
    return gGyroscope;
}

void SetGyroscopeState(const GyroscopeState& state)
{
    gGyroscope = state;
}

Vector3f GetGyroUserAcceleration()
{
    return gGyroscope.userAcceleration;
}

Quaternionf GetGyroAttitude()
{
    return gGyroscope.attitude;
}

int GetMainGyroIndex()
{
    return 0;
}
