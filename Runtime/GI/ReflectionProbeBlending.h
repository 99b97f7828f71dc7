#pragma once
// Which two cube probes a renderer blends and by how much: the probes whose boxes meet the
// renderer's bounds, ranked by importance, overlap and nearness, and the share of the first.
// Works on the manager's per-slot records, so any probe source can feed it.
#include <cstdint>
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

struct ReflectionProbeData;

// One cube probe slot as the manager keeps it.
struct ReflectionProbeCubeEntry
{
    Vector3f boxCenter = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f boxExtents = Vector3f(0.0f, 0.0f, 0.0f);
    TextureID texture = 0;
    Vector4f hdrDecode = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    bool boxProjection = false;
    int32_t importance = 0;
};

enum ReflectionProbeType
{
    kReflectionProbeCube = 0,
    kReflectionProbePlanar = 1,
};

// Slots in list order: cube probes count up from 0, planar probes apart from them, and a probe
// of any other type gets -1 (no slot: it never shares one with a cube probe).
void AssignReflectionProbeSlots(const int* types, int count, int* slots);

// Volume of the overlap of the two boxes, at least 0.00001; -1 when they do not meet.
float ComputeProbeOverlapWeight(const AABB& bounds, const ReflectionProbeCubeEntry& probe);

// How much of the first candidate a renderer of the given bounds uses; second may be null.
float ComputeProbeBlendWeight(int usage, float weight0, int importance0, const AABB& box0, const float* weight1,
                              const int* importance1, const AABB* box1, const AABB& bounds);

// The two probes and the weight for a renderer; anchorSlot (-1: none) names a cube slot the
// renderer's anchor carries, used alone. No candidate: the defaults at weight 1.
void ComputeRendererReflectionData(const ReflectionProbeCubeEntry* entries, int count, const AABB& bounds, int usage,
                                   int anchorSlot, const ReflectionProbeData& defaults, ReflectionProbeData& out);
