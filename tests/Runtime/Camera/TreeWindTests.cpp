#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Camera/TreeWind.h"
#include "Runtime/Camera/TreeWindManager.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

namespace
{
// Oscillator 0 runs at 2 clock units a second at every strength.
TreeWindParameters SteadyParameters()
{
    TreeWindParameters p;
    for (float& s : p.oscillators[0].samples)
        s = 2.0f;
    for (int i = 0; i < kTreeWindCurveSamples; ++i)
        p.globalHeight.samples[i] = float(i);
    p.gustFrequency = 0.0f;
    return p;
}

class TreeWindTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetTreeWindRandom(); }
    void TearDown() override { ResetTreeWindRandom(); }
};

TEST_F(TreeWindTest, CurvesBlendTheSamplesAroundNineTimesTheStrength)
{
    TreeWindCurve curve;
    for (int i = 0; i < kTreeWindCurveSamples; ++i)
        curve.samples[i] = float(i * i);
    struct Case
    {
        float strength;
        float expected;
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{1.0f / 9.0f, 1.0f}, Case{1.5f / 9.0f, 2.5f}, Case{1.0f, 81.0f},
                          Case{2.0f, 81.0f}, Case{-0.5f, 0.0f}})
        EXPECT_NEAR(EvaluateTreeWindCurve(curve, c.strength), c.expected, 1e-4f) << "strength " << c.strength;
}

TEST_F(TreeWindTest, WithoutZonesAUsedWindIsDrivenTowardsNoStrength)
{
    TreeWindManager manager;
    TreeWindParameters p = SteadyParameters();
    p.strengthResponse = 2.0f;
    TreeWind wind(p);
    wind.gustingEnabled = false;
    manager.Register(wind);
    // Blow at full strength first.
    wind.SetTime(0.0);
    wind.SetDirectionAndStrength(Vector3f(0, 0, 1), 1.0f);
    wind.Advance(true, 10.0);
    ASSERT_FLOAT_EQ(wind.GetStrength(), 1.0f);

    for (int frame = 1; frame <= 60; ++frame)
    {
        manager.MarkUsed(wind);
        manager.NextFrame();
        manager.Update(10.0f + float(frame) * 0.1f);
    }
    EXPECT_EQ(Magnitude(manager.GetDirectionalWind()), 0.0f);
    EXPECT_FLOAT_EQ(wind.GetStrength(), 0.0f);
    // The direction being turned to stays.
    EXPECT_FLOAT_EQ(wind.GetDirectionTarget().z, 1.0f);
    EXPECT_FLOAT_EQ(wind.GetOutput(kWindVector).w, 0.0f);
    manager.Unregister(wind);
}

TEST_F(TreeWindTest, AWindUnusedForTenSecondsAdvancesByOneFrame)
{
    TreeWindManager manager;
    TreeWind wind(SteadyParameters());
    manager.Register(wind);
    manager.MarkUsed(wind);
    manager.Update(1.0f);
    const double before = wind.GetOscillatorTime(0);
    for (float t = 1.5f; t <= 11.0f; t += 0.5f)
        manager.Update(t);
    EXPECT_EQ(wind.GetOscillatorTime(0), before) << "unused winds only keep the time";
    manager.MarkUsed(wind);
    manager.Update(11.1f);
    EXPECT_NEAR(wind.GetOscillatorTime(0) - before, 2.0 * 0.1, 1e-4);
    manager.Unregister(wind);
}

TEST_F(TreeWindTest, GustFrequencyDecidesWhetherGustsStart)
{
    struct Case
    {
        float frequency;
        bool gusts;
    };
    for (const Case& c : {Case{0.0f, false}, Case{100.0f, true}})
    {
        ResetTreeWindRandom();
        TreeWindParameters p = SteadyParameters();
        p.gustFrequency = c.frequency;
        p.gustStrengthA = 0.5f;
        p.gustStrengthB = 0.5f;
        p.gustDurationA = 1.0f;
        p.gustDurationB = 1.0f;
        TreeWind wind(p);
        wind.Advance(true, 0.0);
        float most = 0.0f;
        for (int frame = 1; frame <= 200; ++frame)
        {
            wind.Advance(true, frame * 0.05);
            most = std::max(most, wind.GetGust());
        }
        if (c.gusts)
            EXPECT_GT(most, 0.4f) << "frequency " << c.frequency;
        else
            EXPECT_EQ(most, 0.0f) << "frequency " << c.frequency;
    }
    // The first update has no elapsed time: no gust whatever the frequency.
    TreeWindParameters p = SteadyParameters();
    p.gustFrequency = 100.0f;
    p.gustStrengthA = p.gustStrengthB = 0.5f;
    TreeWind wind(p);
    wind.Advance(true, 3.0);
    wind.Advance(true, 3.0);
    EXPECT_EQ(wind.GetGust(), 0.0f);
}

TEST_F(TreeWindTest, FullStrengthReadsSampleNine)
{
    TreeWind wind(SteadyParameters());
    wind.gustingEnabled = false;
    wind.SetTime(0.0);
    wind.SetDirectionAndStrength(Vector3f(1, 0, 0), 1.0f);
    wind.Advance(true, 100.0);
    EXPECT_FLOAT_EQ(wind.GetOutput(kWindVector).w, 1.0f);
    EXPECT_FLOAT_EQ(wind.GetOutput(kWindGlobal).y, 9.0f);
    EXPECT_FLOAT_EQ(wind.GetOutput(kWindGlobal).z, 1.0f) << "exponent 0 gives 1";
}

TEST_F(TreeWindTest, AReversalTakesTheDirectionResponse)
{
    TreeWindParameters p = SteadyParameters();
    p.directionResponse = 4.0f;
    TreeWind wind(p);
    wind.gustingEnabled = false;
    wind.SetTime(0.0);
    // Opposite directions have no midway direction: the wind turns over at half the change,
    // which lasts the whole response for a reversal.
    wind.SetDirectionAndStrength(Vector3f(-1, 0, 0), 0.5f);
    wind.Advance(true, 1.96);
    EXPECT_FLOAT_EQ(wind.GetDirection().x, 1.0f);
    wind.Advance(true, 2.04);
    EXPECT_FLOAT_EQ(wind.GetDirection().x, -1.0f);

    // A quarter turn takes three quarters of the response.
    TreeWind turn(p);
    turn.gustingEnabled = false;
    turn.SetTime(0.0);
    turn.SetDirectionAndStrength(Vector3f(0, 0, 1), 0.5f);
    turn.Advance(true, 2.25);
    EXPECT_LT(turn.GetDirection().z, 0.99f);
    turn.Advance(true, 3.0);
    EXPECT_NEAR(turn.GetDirection().z, 1.0f, 1e-6f);
}

TEST_F(TreeWindTest, ADisabledWindWritesTheRestOutputs)
{
    TreeWindParameters p = SteadyParameters();
    p.anchorOffset = Vector3f(0, 2, 0);
    TreeWind wind(p);
    wind.SetTime(0.0);
    wind.SetDirectionAndStrength(Vector3f(0, 0, 1), 1.0f);
    wind.Advance(true, 50.0);
    const float anchorLength = wind.GetOutput(kWindBranchAnchor).w;
    ASSERT_GT(anchorLength, 0.0f);
    wind.Advance(false, 51.0);
    const Vector4f& v = wind.GetOutput(kWindVector);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.w, 0.0f);
    const Vector4f& g = wind.GetOutput(kWindGlobal);
    EXPECT_EQ(g.z, 1.0f);
    EXPECT_EQ(g.w, 1.0f);
    EXPECT_EQ(wind.GetOutput(kWindLeaf1Ripple).z, 1.0f);
    EXPECT_EQ(wind.GetOutput(kWindLeaf2Ripple).z, 1.0f);
    EXPECT_EQ(wind.GetOutput(kWindFrondRipple).w, 1.0f);
    EXPECT_EQ(wind.GetOutput(kWindBranchAnchor).w, anchorLength);
    EXPECT_EQ(wind.GetOutput(kWindBranchAnchor).x, 0.0f);
    EXPECT_EQ(wind.GetOutput(kWindBranch).x, 0.0f);
}

TEST_F(TreeWindTest, ModuleInitialisationMakesTheManagerAndLocalWindsFollowSphericalZones)
{
    ExecuteStaticInitializations();
    TreeWindManager* manager = GetTreeWindManagerPtr();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(GetWindZoneList().empty());
    LocalTreeWind* local =
        manager->CreateLocalWind(SteadyParameters(), AABB(Vector3f(10, 0, 0), Vector3f(1, 1, 1)));
    ASSERT_NE(local, nullptr);
    local->wind.gustingEnabled = false;
    UpdateTreeWinds(0.0f);
    UpdateTreeWinds(100.0f);
    // No zones: no wind.
    EXPECT_EQ(local->wind.GetStrength(), 0.0f);
    manager->DestroyLocalWind(local);
}
} // namespace
