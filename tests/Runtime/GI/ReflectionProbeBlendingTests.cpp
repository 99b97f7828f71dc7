// Which probes a renderer blends: slots by type, the overlap ranking and the blend weight.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/GI/ReflectionProbeBlending.h"
#include "Runtime/GI/ReflectionProbeData.h"

namespace
{
ReflectionProbeCubeEntry Probe(const Vector3f& centre, const Vector3f& extents, TextureID texture, int importance = 1)
{
    ReflectionProbeCubeEntry entry;
    entry.boxCenter = centre;
    entry.boxExtents = extents;
    entry.texture = texture;
    entry.position = centre;
    entry.importance = importance;
    return entry;
}

ReflectionProbeData Defaults()
{
    ReflectionProbeData data;
    InitReflectionProbeData(data);
    data.probes[0].texture = data.probes[1].texture = 99;
    return data;
}

// A renderer 8 x 1 x 1 around the origin.
const AABB kBounds(Vector3f(0, 0, 0), Vector3f(4, 0.5f, 0.5f));
} // namespace

TEST(ReflectionProbeBlending, WithoutProbesRenderersGetTheDefaultsAtWeightOne)
{
    ReflectionProbeData out;
    InitReflectionProbeData(out);
    ComputeRendererReflectionData(nullptr, 0, kBounds, 1, -1, Defaults(), out);
    EXPECT_EQ(out.probes[0].texture, 99);
    EXPECT_FLOAT_EQ(out.probes[0].blend, 1.0f);
    EXPECT_FLOAT_EQ(out.probes[1].blend, 0.0f);
}

TEST(ReflectionProbeBlending, TwoEqualProbesOverlappingBy2And6ShareByOverlap)
{
    // Overlaps of 2 (x -4..-2) and 6 (x -2..4) with the renderer; the larger comes first.
    const ReflectionProbeCubeEntry probes[] = {Probe(Vector3f(-5, 0, 0), Vector3f(3, 1, 1), 1),
                                               Probe(Vector3f(4, 0, 0), Vector3f(6, 1, 1), 2)};
    EXPECT_FLOAT_EQ(ComputeProbeOverlapWeight(kBounds, probes[0]), 2.0f);
    EXPECT_FLOAT_EQ(ComputeProbeOverlapWeight(kBounds, probes[1]), 6.0f);
    ReflectionProbeData out;
    ComputeRendererReflectionData(probes, 2, kBounds, 1, -1, Defaults(), out);
    EXPECT_EQ(out.probes[0].texture, 2);
    EXPECT_EQ(out.probes[1].texture, 1);
    EXPECT_FLOAT_EQ(out.probes[0].blend, 0.75f);
    EXPECT_FLOAT_EQ(out.probes[1].blend, 0.25f) << "the probe overlapping by 2";
}

TEST(ReflectionProbeBlending, ImportanceRanksBeforeOverlapAndAnAnchorProbeStandsAlone)
{
    const ReflectionProbeCubeEntry probes[] = {Probe(Vector3f(-5, 0, 0), Vector3f(3, 1, 1), 1, 5),
                                               Probe(Vector3f(4, 0, 0), Vector3f(6, 1, 1), 2, 1),
                                               Probe(Vector3f(50, 0, 0), Vector3f(1, 1, 1), 3, 1)};
    ReflectionProbeData out;
    ComputeRendererReflectionData(probes, 3, kBounds, 1, -1, Defaults(), out);
    EXPECT_EQ(out.probes[0].texture, 1);
    EXPECT_FLOAT_EQ(out.probes[0].blend, 2.0f / 8.0f) << "overlap over the renderer's volume";

    ComputeRendererReflectionData(probes, 3, kBounds, 1, 2, Defaults(), out);
    EXPECT_EQ(out.probes[0].texture, 3);
    EXPECT_EQ(out.probes[1].texture, 99);
    EXPECT_FLOAT_EQ(out.probes[0].blend, 1.0f);
}

TEST(ReflectionProbeBlending, ABoxProjectedSlotGrowsToHoldTheRenderer)
{
    ReflectionProbeCubeEntry probe = Probe(Vector3f(3, 0, 0), Vector3f(2, 2, 2), 1);
    probe.boxProjection = true;
    ReflectionProbeData out;
    ComputeRendererReflectionData(&probe, 1, kBounds, 1, -1, Defaults(), out);
    EXPECT_FLOAT_EQ(out.probes[0].position.w, 1.0f);
    EXPECT_FLOAT_EQ(out.probes[0].boxCenter.x, 0.5f);
    EXPECT_FLOAT_EQ(out.probes[0].boxExtents.x, 4.5f);
    EXPECT_FLOAT_EQ(out.probes[0].blend, 1.0f) << "one probe without usage 2 is used whole";
}

TEST(ReflectionProbeBlending, UsageTwoWithOneProbeBlendsTowardsTheDefault)
{
    const ReflectionProbeCubeEntry probe = Probe(Vector3f(-5, 0, 0), Vector3f(3, 1, 1), 1);
    ReflectionProbeData out;
    ComputeRendererReflectionData(&probe, 1, kBounds, 2, -1, Defaults(), out);
    EXPECT_FLOAT_EQ(out.probes[0].blend, 0.25f);
    EXPECT_EQ(out.probes[1].texture, 99);
}

TEST(ReflectionProbeBlending, AProbeOfAnUnknownTypeGetsNoSlot)
{
    const int types[] = {kReflectionProbeCube, 7, kReflectionProbeCube, kReflectionProbePlanar, -1};
    int slots[5] = {};
    AssignReflectionProbeSlots(types, 5, slots);
    const int expected[] = {0, -1, 1, 0, -1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(slots[i], expected[i]) << i;
}
