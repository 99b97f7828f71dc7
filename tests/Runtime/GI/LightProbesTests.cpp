// Light-probe interpolation over small probe sets built in code, and the probe-set table.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/GI/LightProbes.h"
#include "tests/Runtime/GI/LightProbeTestSets.h"
#include "tests/Runtime/Shaders/MaterialTestSupport.h"

namespace
{
TEST(LightProbesTest, InsideOneTetrahedronTheHarmonicsAreTheBarycentricBlend)
{
    ScopedColorSpace linear(1);
    LightProbes probes(kMemTempAlloc);
    Tetrahedron(probes);
    int cell = 0;
    float weights[4];
    SphericalHarmonicsL2 sh;
    probes.GetInterpolatedProbe(Vector3f(0.2f, 0.3f, 0.1f), 1.0f, cell, weights, nullptr, sh);
    EXPECT_EQ(cell, 0);
    EXPECT_FLOAT_EQ(weights[0], 0.2f);
    EXPECT_FLOAT_EQ(weights[3], 0.4f);
    EXPECT_NEAR(sh.sh[0], 0.2f * 1 + 0.3f * 2 + 0.1f * 3 + 0.4f * 4, 1e-5f);
    EXPECT_NEAR(sh.sh[9], 10.0f * (0.2f * 1 + 0.3f * 2 + 0.1f * 3 + 0.4f * 4), 1e-4f);
}

TEST(LightProbesTest, AStaleCellIndexRestartsAtZero)
{
    LightProbes probes(kMemTempAlloc);
    Tetrahedron(probes);
    for (int stale : {1, 7, -3})
    {
        int cell = stale;
        float weights[4];
        EXPECT_TRUE(probes.FindCell(Vector3f(0.1f, 0.1f, 0.1f), cell, weights, nullptr)) << stale;
        EXPECT_EQ(cell, 0);
    }
}

TEST(LightProbesTest, AWalkWithoutAContainingCellNeverWeightsNegatively)
{
    ScopedColorSpace linear(1);
    LightProbes probes(kMemTempAlloc);
    Tetrahedron(probes);
    int cell = 0;
    float weights[4];
    SphericalHarmonicsL2 sh;
    // Weights (2, 0, 0, -1) in the only cell: the -1 goes, the rest renormalise to probe 0.
    probes.GetInterpolatedProbe(Vector3f(2.0f, 0.0f, 0.0f), 1.0f, cell, weights, nullptr, sh);
    for (float w : weights)
        EXPECT_GE(w, 0.0f);
    EXPECT_FLOAT_EQ(weights[0], 1.0f);
    EXPECT_FLOAT_EQ(sh.sh[0], 1.0f);
}

TEST(LightProbesTest, MissingCoefficientsCountAsZeroAndRealtimeDataNeedsEveryProbe)
{
    ScopedColorSpace linear(1);
    LightProbes probes(kMemTempAlloc);
    Tetrahedron(probes);
    probes.bakedCoefficients.resize_uninitialized(2);
    SphericalHarmonicsL2 sh;
    probes.GetProbeCoefficients(3, 1.0f, sh);
    EXPECT_EQ(sh.sh[0], 0.0f);
    std::vector<float> realtime(12 * 4, 0.0f);
    realtime[12 * 3] = 0.5f; // probe 3's red constant
    EXPECT_FALSE(probes.SetRealtimeProbeData(realtime.data(), 3));
    probes.GetProbeCoefficients(3, 2.0f, sh);
    EXPECT_EQ(sh.sh[0], 0.0f);
    EXPECT_TRUE(probes.SetRealtimeProbeData(realtime.data(), 4));
    probes.GetProbeCoefficients(3, 2.0f, sh);
    EXPECT_FLOAT_EQ(sh.sh[0], 1.0f);
}

TEST(LightProbesTest, NoCellsGiveNoCellAndZeroWeights)
{
    LightProbes probes(kMemTempAlloc);
    int cell = 4;
    float weights[4] = {1, 1, 1, 1};
    SphericalHarmonicsL2 sh;
    sh.sh[0] = 5.0f;
    probes.GetInterpolatedProbe(Vector3f(0, 0, 0), 1.0f, cell, weights, nullptr, sh);
    EXPECT_EQ(cell, -1);
    EXPECT_EQ(weights[2], 0.0f);
    EXPECT_EQ(sh.sh[0], 0.0f);
}

TEST(LightProbesTest, OuterCellBehindTheHullFaceAndBeyondIt)
{
    LightProbes probes(kMemTempAlloc);
    probes.positions.push_back(Vector3f(0, 0, 0));
    probes.positions.push_back(Vector3f(1, 0, 0));
    probes.positions.push_back(Vector3f(0, 1, 0));
    for (int i = 0; i < 3; ++i)
        probes.hullRays.push_back(Vector3f(0, 0, 1));
    LightProbeCell outer;
    outer.indices[0] = 0, outer.indices[1] = 1, outer.indices[2] = 2, outer.indices[3] = -2;
    // Quadratic with a = 0, b = 1, c = -q.z: t = q.z, the triangle moved up to the position.
    outer.matrix[10] = 1.0f;
    outer.matrix[8] = -1.0f;
    probes.cells.push_back(outer);
    float weights[4];
    float value = 0.0f;
    int cell = 0;
    // (p2 - p0) x (p1 - p0) points down -z: positions below the face are in front of it.
    EXPECT_TRUE(probes.FindCell(Vector3f(0.25f, 0.25f, -3.0f), cell, weights, &value));
    EXPECT_FLOAT_EQ(value, -3.0f);
    EXPECT_NEAR(weights[1], 0.25f, 1e-5f);
    EXPECT_NEAR(weights[2], 0.25f, 1e-5f);
    EXPECT_EQ(weights[3], 0.0f);
    EXPECT_FALSE(probes.FindCell(Vector3f(0.25f, 0.25f, 2.0f), cell, weights, &value));
    EXPECT_EQ(weights[3], -1.0f);
}

TEST(ProbeSetTableTest, SortedLookupAndAbsentHash)
{
    LightProbeSetRecord records[3];
    for (int i = 0; i < 3; ++i)
    {
        records[i].hash.hashData.u64[0] = uint64_t(3 - i);
        records[i].hash.hashData.u64[1] = 7;
        records[i].firstProbe = 10 * i;
    }
    ProbeSetTable table(kMemTempAlloc);
    table.Rebuild(records, 3);
    EXPECT_EQ(table.GetCount(), 3u);
    EXPECT_EQ(table.GetProbeOffset(records[2].hash), 20);
    EXPECT_EQ(table.GetProbeOffset(records[0].hash), 0);
    Hash128 absent;
    absent.hashData.u64[0] = 9;
    EXPECT_EQ(table.Find(absent), nullptr);
    EXPECT_EQ(table.GetProbeOffset(absent), -1);
    Hash128 between;
    between.hashData.u64[0] = 2;
    between.hashData.u64[1] = 8;
    EXPECT_EQ(table.GetProbeOffset(between), -1);
}
} // namespace
