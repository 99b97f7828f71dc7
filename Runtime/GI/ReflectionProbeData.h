#pragma once
// The reflection probes an object is drawn with: two probes, each with its cube texture, HDR
// decode vector, box, position and blend value. Until reflection probes exist every renderer
// gets the defaults: the black cube, no box, blend 1 for the first probe and 0 for the second.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class BaseRenderer;

struct ReflectionProbeBlend
{
    TextureID texture;
    Vector4f hdrDecode = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    Vector3f boxCenter = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f boxExtents = Vector3f(0.0f, 0.0f, 0.0f);
    Vector4f position = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    float blend = 0.0f;
};

struct ReflectionProbeData
{
    ReflectionProbeBlend probes[2];
};
bool operator==(const ReflectionProbeData& a, const ReflectionProbeData& b);
inline bool operator!=(const ReflectionProbeData& a, const ReflectionProbeData& b)
{
    return !(a == b);
}

void InitReflectionProbeData(ReflectionProbeData& data);
class ReflectionProbes;
void GetDefaultReflectionProbeData(ReflectionProbeData& out, const ReflectionProbes* manager);
// Default data when the renderer's probe usage is 0 or less, else the manager's blend at the
// renderer's anchor (the defaults while there are no probes to blend).
void GetRendererReflectionProbes(const BaseRenderer& renderer, const AABB& worldBounds,
                                 const ReflectionProbeData& defaults, ReflectionProbeData& out);
