#include <gtest/gtest.h>
#include "Runtime/ParticleSystem/Modules/EmissionModule.h"
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"

namespace
{
struct Emitted
{
    uint32_t total = 0;
    uint32_t rateCount = 0;
};

Emitted Count(const EmissionModule& module, EmissionRunState& state, float t0, float t1, float length = 5.0f,
              Vector3f velocity = Vector3f(0, 0, 0), float dt = 0.1f)
{
    Emitted e;
    module.ComputeEmissionCount(state, e.total, e.rateCount, velocity, t0, t1, dt, length);
    return e;
}
} // namespace

TEST(EmissionModule, RateOverAnIntervalKeepsTheFraction)
{
    EmissionModule module;
    module.GetRate().scalar = 10.0f;
    EmissionRunState state;
    state.toEmitAccumulator = 0.5f;
    const Emitted e = Count(module, state, 1.0f, 1.1f);
    EXPECT_EQ(1u, e.total);
    EXPECT_EQ(1u, e.rateCount);
    EXPECT_NEAR(0.5f, state.toEmitAccumulator, 1e-5f);
    EXPECT_NEAR(1.0f, state.emissionSpacing, 1e-4f);
}

TEST(EmissionModule, SlowRateFirstEmitsOnTheFourthStep)
{
    EmissionModule module;
    module.GetRate().scalar = 3.0f;
    EmissionRunState state;
    const uint32_t expected[] = {0, 0, 0, 1};
    for (int step = 0; step < 4; ++step)
    {
        const float t0 = 0.1f * float(step);
        EXPECT_EQ(expected[step], Count(module, state, t0, t0 + 0.1f).total) << "step " << step + 1;
    }
    EXPECT_NEAR(0.2f, state.toEmitAccumulator, 1e-4f);
}

TEST(EmissionModule, BurstsOnTheWrapCountOnce)
{
    struct Case
    {
        float burstTime;
        float t0, t1;
        uint32_t expected;
    };
    const Case cases[] = {
        {0.0f, 4.99f, 0.01f, 7}, // 0 <= 0 < 0.01
        {5.0f, 4.99f, 0.01f, 7}, // 4.99 <= 5 < 5.0001
        {2.0f, 1.98f, 2.0f, 0},  // the end of the interval is open
        {2.0f, 2.0f, 2.02f, 7},
    };
    for (const Case& c : cases)
    {
        EmissionModule module;
        module.GetRate().scalar = 0.0f;
        module.SetBurstCount(1);
        module.SetBurst(0, c.burstTime, 7);
        EmissionRunState state;
        const Emitted e = Count(module, state, c.t0, c.t1);
        EXPECT_EQ(c.expected, e.total) << c.burstTime << " in " << c.t0 << ".." << c.t1;
        EXPECT_EQ(0u, e.rateCount) << "bursts never count as rate particles";
    }
}

TEST(EmissionModule, BurstCountBeyondTheFourSlotsStaysInBounds)
{
    EmissionModule module;
    module.GetRate().scalar = 0.0f;
    module.SetBurstCount(200);
    for (int i = 0; i < EmissionModule::kMaxNumBursts; ++i)
        module.SetBurst(i, -1.0f, 1);
    module.CheckConsistency();
    for (int i = 0; i < EmissionModule::kMaxNumBursts; ++i)
        EXPECT_EQ(0.0f, module.GetBurstTime(i));
    EmissionRunState state;
    EXPECT_EQ(4u, Count(module, state, 0.0f, 0.5f).total) << "only the four slots are looked at";
}

TEST(EmissionModule, DistanceModeFollowsTheEmitterAndIgnoresBursts)
{
    EmissionModule module;
    module.SetEmissionType(EmissionModule::kEmissionTypeDistance);
    module.GetRate().scalar = 100.0f;
    module.SetBurstCount(1);
    module.SetBurst(0, 0.0f, 30);
    EmissionRunState still;
    EXPECT_EQ(0u, Count(module, still, 0.0f, 0.1f).total);
    EmissionRunState moving;
    EXPECT_EQ(20u, Count(module, moving, 0.0f, 0.1f, 5.0f, Vector3f(2, 0, 0), 0.1f).total);
}

TEST(EmissionModule, HugeRatesSaturate)
{
    EmissionModule module;
    module.GetRate().scalar = 1e30f;
    module.SetBurstCount(1);
    module.SetBurst(0, 0.0f, 65535);
    EmissionRunState state;
    const Emitted e = Count(module, state, 0.0f, 1.0f);
    EXPECT_EQ(UINT32_MAX, e.rateCount);
    EXPECT_EQ(UINT32_MAX, e.total);
    EXPECT_GE(state.toEmitAccumulator, 0.0f);
    EXPECT_LT(state.toEmitAccumulator, 1.0f);
}

TEST(EmissionModule, TwoConstantsUseTheMaximumConstant)
{
    for (const auto& pair : {std::pair<float, float>(2.0f, 10.0f), std::pair<float, float>(10.0f, 2.0f)})
    {
        EmissionModule module;
        MinMaxCurve& rate = module.GetRate();
        rate.minMaxState = kMMCTwoConstants;
        MinMaxCurve::InitConstantCurve(rate.minCurve, pair.first);
        MinMaxCurve::InitConstantCurve(rate.maxCurve, pair.second);
        EmissionRunState state;
        EXPECT_EQ(uint32_t(pair.second), Count(module, state, 0.0f, 1.0f).total);
    }
}

TEST(EmissionModule, NegativeRateScalarIsRaisedToZero)
{
    EmissionModule module;
    module.GetRate().scalar = -3.0f;
    module.CheckConsistency();
    EXPECT_EQ(0.0f, module.GetRate().scalar);
}
