#pragma once
// What the reflection-probe manager reads and writes of one probe. No component of this engine
// carries probes yet; one that does owns a record like this and adds it to the manager's list.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

enum ReflectionProbeMode
{
    kReflectionProbeBaked = 0,
    kReflectionProbeRealtime = 1,
    kReflectionProbeCustom = 2,
};

enum ReflectionProbeTimeSlicing
{
    kProbeTimeSlicingAllFacesAtOnce = 0,
    kProbeTimeSlicingIndividualFaces = 1,
    kProbeTimeSlicingNone = 2,
};

constexpr int kProbeRefreshEveryFrame = 1;

struct ReflectionProbe
{
    // Placement (the probe's game object).
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf rotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    Vector3f scale = Vector3f(1.0f, 1.0f, 1.0f);

    int type = 0; // 0 cube, 1 planar
    int mode = kReflectionProbeBaked;
    int refreshMode = 0;
    int timeSlicingMode = kProbeTimeSlicingAllFacesAtOnce;
    int resolution = 128;
    int importance = 1;
    Vector3f boxSize = Vector3f(10.0f, 10.0f, 10.0f);
    Vector3f boxOffset = Vector3f(0.0f, 0.0f, 0.0f);
    float intensity = 1.0f;
    bool hdr = false;
    bool boxProjection = false;

    // What the probe's camera renders.
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float shadowDistance = 100.0f;
    uint32_t cullingMask = 0xffffffffu;
    uint32_t clearFlags = 1;
    ColorRGBAf backgroundColor = ColorRGBAf(0.192f, 0.302f, 0.475f, 0.0f);
    bool occlusionCulling = true;

    // Texture references (instance IDs, 0 for none).
    InstanceID bakedTexture = 0;
    InstanceID customTexture = 0;
    InstanceID targetTexture = 0;
    InstanceID realtimeTexture = 0;

    // The manager's bookkeeping.
    bool hasRealtimeResult = false;
    bool pending = false;
    int requestFrame = -1;
    int slot = -1;
    int texturePair = -1; // index into the manager's pool while an update runs
};
