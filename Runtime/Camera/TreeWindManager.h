#pragma once
// Advances every registered tree wind once a frame from the scene's wind zones, and keeps the
// pool of local winds (a wind applying inside world bounds) and the global wind-zone list.
// Nothing in this player registers winds or zones; their owners use the operations below.
// Main thread only.
#include <cstdint>
#include "Runtime/Camera/TreeWind.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/AABB.h"

class Transform;

struct WindZone
{
    enum Mode
    {
        kDirectional = 0,
        kSpherical = 1,
    };
    Transform* transform = nullptr; // position and forward axis
    int32_t mode = kDirectional;
    float radius = 20.0f;
    float windMain = 1.0f;
    // Read by the particles' external forces only; the tree winds take the main strength.
    float windTurbulence = 1.0f;
    float windPulseMagnitude = 0.5f;
    float windPulseFrequency = 0.01f;

    // The zone's pull on the bounds as (unit direction, main strength); false when a
    // spherical zone does not reach them.
    bool ComputeForce(const AABB& bounds, Vector4f& out) const;
};

struct LocalTreeWind
{
    TreeWind wind;
    AABB bounds;
    bool enabled = true;
};

class TreeWindManager
{
public:
    TreeWindManager();
    ~TreeWindManager();
    TreeWindManager(const TreeWindManager&) = delete;
    TreeWindManager& operator=(const TreeWindManager&) = delete;

    void Register(TreeWind& wind);
    void Unregister(TreeWind& wind);
    // The wind is advanced by the next update; an unmarked one only keeps the time.
    void MarkUsed(TreeWind& wind);
    LocalTreeWind* CreateLocalWind(const TreeWindParameters& parameters, const AABB& bounds);
    void DestroyLocalWind(LocalTreeWind* wind);

    void Update(float time);
    // Starts a new frame: the directional wind is summed again at the next update.
    void NextFrame() { ++m_Frame; }
    const Vector3f& GetDirectionalWind() const { return m_DirectionalWind; }

private:
    struct Entry
    {
        TreeWind* wind;
        uint8_t usedThisFrame;
    };
    dynamic_array<Entry> m_Winds;
    dynamic_array<LocalTreeWind*> m_LocalWinds;
    Vector3f m_DirectionalWind = Vector3f(0.0f, 0.0f, 0.0f);
    uint32_t m_DirectionalFrame = 0xFFFFFFFFu;
    uint32_t m_Frame = 0;
};

// Null before the module's initialisation and after its cleanup.
TreeWindManager* GetTreeWindManagerPtr();
// The per-frame step of the frame loop's wind slot: a new frame, then the manager's update.
void UpdateTreeWinds(float time);

// The engine's one list of active wind zones (tree winds and particles read it), in the order
// added; adding one twice keeps one entry.
void AddWindZone(const WindZone& zone);
void RemoveWindZone(const WindZone& zone);
const dynamic_array<const WindZone*>& GetWindZoneList();
// The summed (direction x strength) of the zones of one mode that reach the bounds.
Vector3f GetWindZoneForce(const AABB& bounds, int mode);
