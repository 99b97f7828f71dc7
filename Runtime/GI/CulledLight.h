#pragma once
// The lights of one camera's view, as light culling records them: one record per light that
// takes part in the camera's rendering, directional lights first, then on-screen spot,
// on-screen point, off-screen spot and off-screen point lights. Records point at lights that
// must outlive the camera's render.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/AABB.h"

class Light;
struct ShadowedLightEntry;

struct CulledLight
{
    Light* light = nullptr;
    // The light's shadow-map entry for this camera: set for a record whose shadow and visible
    // flags are both set and whose light casts shadows, else null.
    ShadowedLightEntry* shadowedEntry = nullptr;
    uint8_t shadowFlag = 0;  // shadows are possible this frame (1 for directional records)
    uint8_t visibleFlag = 0; // drawn per pixel where chosen (1 for directional records)
    // LightmapState: 0 not lightmapped, 1 mixed, 2 fully baked.
    int32_t bakeMode = 0;
    uint32_t cullingMask = 0;
    uint32_t reserved = 0;
    uint8_t intersectsNear = 0;
    uint8_t intersectsFar = 0;
    // World box: a spot light's cone, a point light's sphere box; infinite for directional.
    AABB bounds;
    float screenRect[4] = {0.0f, 0.0f, 1.0f, 1.0f}; // x, y, width, height: viewport fractions
    uint8_t hasCookie = 0;
    int32_t renderMode = 0;
    int32_t type = 0;
    int32_t lightIndex = -1; // local lights: index into the camera's local light list
    float position[3] = {0.0f, 0.0f, 0.0f};
    float range = 0.0f;
    float luminance = 0.0f;
    uint8_t offScreen = 0;
    float fade = 1.0f;
    // Local lights: culling sphere (centre, radius).
    float sphere[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Base importance for per-object sorting.
    float importance = 0.0f;
};

// The directional, spot, point, off-screen spot and off-screen point groups, in that order.
struct CulledLightList
{
    explicit CulledLightList(MemoryLabel label) : lights(label) {}
    dynamic_array<CulledLight> lights;
    uint8_t hasMainLight = 0; // record 0 is the main directional light
    int32_t directionalCount = 0;
    int32_t spotCount = 0;
    int32_t pointCount = 0;
    int32_t offscreenSpotCount = 0;
    int32_t offscreenPointCount = 0;
    uint8_t hasShadowedDirectional = 0;

    void Clear()
    {
        lights.clear();
        hasMainLight = 0;
        directionalCount = spotCount = pointCount = offscreenSpotCount = offscreenPointCount = 0;
        hasShadowedDirectional = 0;
    }
};
