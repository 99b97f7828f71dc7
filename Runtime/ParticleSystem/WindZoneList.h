#pragma once
// The engine's list of active wind zones as the particle system reads it. The wind zone
// component itself belongs elsewhere; whatever owns a zone adds it here while it is active
// and removes it before it goes away. Main thread only.
#include <cstdint>
#include <vector>

class Transform;

struct WindZoneSource
{
    enum Mode
    {
        kDirectional = 0,
        kSpherical = 1,
    };

    // Gives the zone's position and its axis (the local Z axis in world space).
    Transform* transform = nullptr;
    int32_t mode = kDirectional;
    float radius = 20.0f;
    float windMain = 1.0f;
    // Not used by particles.
    float windTurbulence = 1.0f;
    float windPulseMagnitude = 0.5f;
    float windPulseFrequency = 0.01f;
};

// In the order added. Adding a zone twice keeps one entry.
void AddActiveWindZone(const WindZoneSource* zone);
void RemoveActiveWindZone(const WindZoneSource* zone);
const std::vector<const WindZoneSource*>& GetActiveWindZones();
