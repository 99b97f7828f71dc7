#include "Runtime/GI/ReflectionProbeBlending.h"
#include <algorithm>
#include <cmath>
#include "Runtime/GI/ReflectionProbeData.h"

namespace
{
constexpr float kMinimumWeight = 0.00001f;

struct Candidate
{
    int slot;
    float weight;
    int importance;
};

AABB BoxOf(const ReflectionProbeCubeEntry& probe)
{
    return AABB(probe.boxCenter, probe.boxExtents);
}

float Volume(const AABB& box)
{
    return std::max(2.0f * box.m_Extent.x * 2.0f * box.m_Extent.y * 2.0f * box.m_Extent.z, kMinimumWeight);
}

void Grow(ReflectionProbeBlend& slot, const AABB& bounds)
{
    const Vector3f lo = Min(slot.boxCenter - slot.boxExtents, bounds.m_Center - bounds.m_Extent);
    const Vector3f hi = Max(slot.boxCenter + slot.boxExtents, bounds.m_Center + bounds.m_Extent);
    slot.boxCenter = (lo + hi) * 0.5f;
    slot.boxExtents = (hi - lo) * 0.5f;
}
} // namespace

void AssignReflectionProbeSlots(const int* types, int count, int* slots)
{
    int cube = 0, planar = 0;
    for (int i = 0; i < count; ++i)
    {
        if (types[i] == kReflectionProbeCube)
            slots[i] = cube++;
        else if (types[i] == kReflectionProbePlanar)
            slots[i] = planar++;
        else
            slots[i] = -1;
    }
}

float ComputeProbeOverlapWeight(const AABB& bounds, const ReflectionProbeCubeEntry& probe)
{
    const Vector3f lo = Max(bounds.m_Center - bounds.m_Extent, probe.boxCenter - probe.boxExtents);
    const Vector3f hi = Min(bounds.m_Center + bounds.m_Extent, probe.boxCenter + probe.boxExtents);
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z)
        return -1.0f;
    return std::max((hi.x - lo.x) * (hi.y - lo.y) * (hi.z - lo.z), kMinimumWeight);
}

float ComputeProbeBlendWeight(int usage, float weight0, int importance0, const AABB& box0, const float* weight1,
                              const int* importance1, const AABB* box1, const AABB& bounds)
{
    const float volume = Volume(bounds);
    if (weight1 == nullptr || importance1 == nullptr || box1 == nullptr)
        return usage == 2 ? std::clamp(weight0 / volume, 0.0f, 1.0f) : 1.0f;
    if (importance0 > *importance1)
        return weight0 / volume;
    if (importance0 < *importance1)
        return 1.0f - *weight1 / volume;
    if (box1->IsInside(box0))
        return weight0 / volume;
    if (box0.IsInside(*box1))
        return 1.0f - *weight1 / volume;
    return weight0 / (weight0 + *weight1);
}

void ComputeRendererReflectionData(const ReflectionProbeCubeEntry* entries, int count, const AABB& bounds, int usage,
                                   int anchorSlot, const ReflectionProbeData& defaults, ReflectionProbeData& out)
{
    Candidate candidates[2];
    int found = 0;
    auto offer = [&](const Candidate& candidate) {
        // Keeps the best two in order: importance, then clearly larger overlap, then nearer box.
        auto before = [&](const Candidate& a, const Candidate& b) {
            if (a.importance != b.importance)
                return a.importance > b.importance;
            const float difference = a.weight - b.weight;
            if (difference * difference > kMinimumWeight)
                return a.weight > b.weight;
            return SqrMagnitude(entries[a.slot].boxCenter - bounds.m_Center) <
                   SqrMagnitude(entries[b.slot].boxCenter - bounds.m_Center);
        };
        if (found < 2)
            candidates[found++] = candidate;
        else if (before(candidate, candidates[1]))
            candidates[1] = candidate;
        if (found == 2 && before(candidates[1], candidates[0]))
            std::swap(candidates[0], candidates[1]);
    };
    if (anchorSlot >= 0 && anchorSlot < count)
    {
        offer({anchorSlot, 1.0f, entries[anchorSlot].importance});
        usage = 3;
    }
    else
        for (int slot = 0; slot < count; ++slot)
        {
            const float weight = ComputeProbeOverlapWeight(bounds, entries[slot]);
            if (weight > 0.0f)
                offer({slot, weight, entries[slot].importance});
        }

    out = defaults;
    if (found == 0)
    {
        out.probes[0].blend = 1.0f;
        out.probes[1].blend = 0.0f;
        return;
    }
    for (int k = 0; k < found; ++k)
    {
        const ReflectionProbeCubeEntry& entry = entries[candidates[k].slot];
        ReflectionProbeBlend& slot = out.probes[k];
        slot.boxCenter = entry.boxCenter;
        slot.boxExtents = entry.boxExtents;
        slot.texture = entry.texture;
        slot.hdrDecode = entry.hdrDecode;
        slot.position = Vector4f(entry.position.x, entry.position.y, entry.position.z, entry.boxProjection ? 1.0f : 0.0f);
    }
    float weight = 1.0f;
    if (usage != 3)
    {
        const AABB box0 = BoxOf(entries[candidates[0].slot]);
        if (found == 2)
        {
            const AABB box1 = BoxOf(entries[candidates[1].slot]);
            weight = ComputeProbeBlendWeight(usage, candidates[0].weight, candidates[0].importance, box0,
                                             &candidates[1].weight, &candidates[1].importance, &box1, bounds);
        }
        else
            weight = ComputeProbeBlendWeight(usage, candidates[0].weight, candidates[0].importance, box0, nullptr,
                                             nullptr, nullptr, bounds);
    }
    out.probes[0].blend = weight;
    out.probes[1].blend = 1.0f - weight;
    for (ReflectionProbeBlend& slot : out.probes)
        if (slot.position.w > 0.0f)
            Grow(slot, bounds);
}
