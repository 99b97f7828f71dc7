#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>
#include "Runtime/ParticleSystem/Modules/MinMaxCurve.h"
#include "Runtime/ParticleSystem/Modules/PiecewiseCubic.h"
#include "Runtime/ParticleSystem/Modules/TwoPieceCubic.h"

TEST(MinMaxCurve, ModesEvaluate)
{
    MinMaxCurve curve;
    curve.scalar = 2.0f;
    EXPECT_EQ(2.0f, curve.Evaluate(0.3f, 0.9f));

    curve.minMaxState = kMMCTwoConstants;
    MinMaxCurve::InitConstantCurve(curve.minCurve, 1.0f);
    MinMaxCurve::InitConstantCurve(curve.maxCurve, 3.0f);
    EXPECT_FLOAT_EQ(3.0f, curve.Evaluate(0.5f, 0.25f)) << "0.75*1*2 + 0.25*3*2";

    curve.minMaxState = kMMCCurve;
    const KeyframeTpl<float> ramp[2] = {KeyframeTpl<float>(0, 0, 1, 1), KeyframeTpl<float>(1, 1, 1, 1)};
    curve.maxCurve.Assign(ramp, ramp + 2);
    EXPECT_NEAR(1.0f, curve.Evaluate(0.5f, 0.0f), 1e-5f);

    curve.minMaxState = kMMCTwoCurves;
    EXPECT_NEAR(0.5f * 1.0f * 2.0f + 0.5f * 0.5f * 2.0f, curve.Evaluate(0.5f, 0.5f), 1e-5f);
}

TEST(MinMaxCurve, EmptyCurvesGiveZeroNotNaN)
{
    MinMaxCurve curve;
    curve.minMaxState = kMMCTwoConstants;
    curve.minCurve.RemoveKeys(0, curve.minCurve.GetKeyCount());
    curve.maxCurve.RemoveKeys(0, curve.maxCurve.GetKeyCount());
    EXPECT_EQ(0.0f, curve.Evaluate(0.5f, 0.5f));
    float lo = 1, hi = 1;
    curve.GetRange(lo, hi);
    EXPECT_EQ(0.0f, lo);
    EXPECT_EQ(0.0f, hi);
    curve.minMaxState = kMMCCurve;
    curve.GetRange(lo, hi);
    EXPECT_TRUE(std::isfinite(lo) && std::isfinite(hi));
    EXPECT_EQ(0.0f, lo);
    EXPECT_EQ(0.0f, hi);
}

TEST(MinMaxCurve, RangeCoversTheCurveOverZeroToOne)
{
    MinMaxCurve curve;
    curve.scalar = 2.0f;
    curve.minMaxState = kMMCCurve;
    const KeyframeTpl<float> hill[3] = {KeyframeTpl<float>(0, 0, 0, 0), KeyframeTpl<float>(0.5f, 3, 0, 0),
                                        KeyframeTpl<float>(1, -1, 0, 0)};
    curve.maxCurve.Assign(hill, hill + 3);
    float lo, hi;
    curve.GetRange(lo, hi);
    EXPECT_FLOAT_EQ(-2.0f, lo);
    EXPECT_FLOAT_EQ(6.0f, hi);

    // A piece that overshoots between its keys: 3x^3 - 6x^2 + 3x peaks at x = 1/3 with 4/9.
    const KeyframeTpl<float> overshoot[2] = {KeyframeTpl<float>(0, 0, 0, 3), KeyframeTpl<float>(1, 0, 0, 0)};
    curve.scalar = 1.0f;
    curve.maxCurve.Assign(overshoot, overshoot + 2);
    curve.GetRange(lo, hi);
    EXPECT_FLOAT_EQ(0.0f, lo);
    EXPECT_NEAR(4.0f / 9.0f, hi, 1e-6f);
}

namespace
{
// count keys spread evenly from first to last.
AnimationCurveTpl<float> KeysFromTo(int count, float first, float last)
{
    AnimationCurveTpl<float> curve;
    for (int i = 0; i < count; ++i)
    {
        const float t = count > 1 ? first + (last - first) * float(i) / float(count - 1) : first;
        curve.AddKey(KeyframeTpl<float>(t, float(i), 0, 0));
    }
    return curve;
}
} // namespace

TEST(MinMaxCurve, PolynomialFormTakesAtMostEightPieces)
{
    EXPECT_TRUE(MinMaxCurve::FitsPiecewiseCubic(AnimationCurveTpl<float>()));
    EXPECT_TRUE(MinMaxCurve::FitsPiecewiseCubic(KeysFromTo(9, 0.0f, 1.0f)));
    EXPECT_FALSE(MinMaxCurve::FitsPiecewiseCubic(KeysFromTo(10, 0.0f, 1.0f)));
    EXPECT_TRUE(MinMaxCurve::FitsPiecewiseCubic(KeysFromTo(7, 0.1f, 0.9f))) << "six pieces and two held ends";
    EXPECT_FALSE(MinMaxCurve::FitsPiecewiseCubic(KeysFromTo(8, 0.1f, 0.9f)));
    EXPECT_TRUE(MinMaxCurve::FitsPiecewiseCubic(KeysFromTo(8, 0.0f, 0.9f)));
}

TEST(MinMaxCurve, MinCurveCountsOnlyInTheTwoValueModes)
{
    MinMaxCurve curve;
    curve.maxCurve = KeysFromTo(3, 0.0f, 1.0f);
    curve.minCurve = KeysFromTo(12, 0.0f, 1.0f);
    curve.minMaxState = kMMCCurve;
    EXPECT_TRUE(curve.IsPolynomialValid());
    curve.minMaxState = kMMCTwoCurves;
    EXPECT_FALSE(curve.IsPolynomialValid());
    curve.minMaxState = kMMCTwoConstants;
    EXPECT_FALSE(curve.IsPolynomialValid());
    curve.minCurve = KeysFromTo(2, 0.0f, 1.0f);
    EXPECT_TRUE(curve.IsPolynomialValid());
    curve.maxCurve = KeysFromTo(11, 0.0f, 1.0f);
    EXPECT_FALSE(curve.IsPolynomialValid());
}

TEST(PiecewiseCubicTest, CubicRootsTable)
{
    struct Case
    {
        double a, b, c, d;
        std::vector<float> roots;
    };
    const Case cases[] = {
        {1, -6, 11, -6, {1, 2, 3}},
        {0, 1, 0, -1, {-1, 1}},
        {0, 0, 2, -4, {2}},
        {0, 1, 0, 1, {}},
        {1, 0, 0, 0, {0}},
        {2, 0, 0, -16, {2}},
    };
    for (const Case& c : cases)
    {
        float roots[3];
        const int count = CubicPolynomialRoots(roots, c.a, c.b, c.c, c.d);
        std::vector<float> found(roots, roots + count);
        std::sort(found.begin(), found.end());
        // A repeated root may come back more than once; each found root must be one of the
        // expected ones and each expected one must be found.
        for (float r : found)
        {
            const double value = ((c.a * r + c.b) * r + c.c) * r + c.d;
            EXPECT_NEAR(0.0, value, 1e-3) << c.a << " " << c.b << " " << c.c << " " << c.d << " root " << r;
        }
        for (float expected : c.roots)
        {
            EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](float r) { return std::fabs(r - expected) < 1e-3f; }))
                << c.a << " " << c.b << " " << c.c << " " << c.d << " misses " << expected;
        }
        if (c.roots.empty())
        {
            EXPECT_EQ(0, count);
        }
    }
}

TEST(MinMaxCurve, IntegratedRangeFindsTheTurningPoint)
{
    // Speed 1 falling to -1: the distance peaks at a quarter when the speed crosses zero and
    // comes back to zero at the end.
    MinMaxCurve curve;
    curve.minMaxState = kMMCCurve;
    const KeyframeTpl<float> ramp[2] = {KeyframeTpl<float>(0, 1, -2, -2), KeyframeTpl<float>(1, -1, -2, -2)};
    curve.maxCurve.Assign(ramp, ramp + 2);
    float lo, hi;
    curve.GetIntegratedRange(lo, hi);
    EXPECT_NEAR(0.25f, hi, 1e-3f);
    EXPECT_NEAR(0.0f, lo, 0.02f);
    EXPECT_LE(lo, 0.0f);

    // Twice integrated, a constant 2 reaches t^2 = 1 at the end.
    MinMaxCurve constant;
    constant.scalar = 2.0f;
    constant.GetDoubleIntegratedRange(lo, hi);
    EXPECT_NEAR(1.0f, hi, 0.03f);
    EXPECT_EQ(0.0f, lo);
}

TEST(TwoPieceCubicTest, WhichCurvesQualify)
{
    struct Case
    {
        std::vector<float> keyTimes;
        bool valid;
    };
    const Case cases[] = {
        {{}, true},
        {{0.3f}, true},
        {{0.0f, 1.0f}, true},
        {{0.00005f, 1.0f}, true},
        {{0.0002f, 1.0f}, false},
        {{0.0f, 0.4f, 1.0f}, true},
        {{0.0f, 0.4f, 0.9f}, false},
        {{0.0f, 0.2f, 0.6f, 1.0f}, false},
    };
    for (const Case& c : cases)
    {
        AnimationCurveTpl<float> curve;
        for (size_t i = 0; i < c.keyTimes.size(); ++i)
            curve.AddKey(KeyframeTpl<float>(c.keyTimes[i], float(i), 0, 0));
        TwoPieceCubic fast;
        fast.segments[0][3] = 42.0f;
        EXPECT_EQ(c.valid, TwoPieceCubic::IsValid(curve)) << c.keyTimes.size() << " keys";
        EXPECT_EQ(c.valid, fast.Build(curve, 1.0f));
        if (!c.valid)
        {
            EXPECT_EQ(42.0f, fast.segments[0][3]) << "a refused curve leaves the form unchanged";
        }
    }
}

TEST(TwoPieceCubicTest, EvaluatesAndIntegratesAsTheKeyCurve)
{
    const KeyframeTpl<float> two[2] = {KeyframeTpl<float>(0, 0, 0, 0), KeyframeTpl<float>(1, 2, 0, 0)};
    const KeyframeTpl<float> three[3] = {KeyframeTpl<float>(0, 1, 2, 2), KeyframeTpl<float>(0.3f, -1, 0, 0),
                                         KeyframeTpl<float>(1, 2, 1, 1)};
    for (int keys : {2, 3})
    {
        AnimationCurveTpl<float> curve;
        if (keys == 2)
            curve.Assign(two, two + 2);
        else
            curve.Assign(three, three + 3);
        TwoPieceCubic fast;
        ASSERT_TRUE(fast.Build(curve, 3.0f));
        EXPECT_FLOAT_EQ(keys == 3 ? 0.3f : 1.0f, fast.splitTime);
        PiecewiseCubic general;
        general.Build(curve, 3.0f);
        TwoPieceCubic once = fast, twice = fast;
        once.Integrate();
        twice.DoubleIntegrate();
        PiecewiseCubic generalOnce = general, generalTwice = general;
        generalOnce.Integrate();
        generalTwice.DoubleIntegrate();
        for (float t : {0.0f, 0.1f, 0.3f, 0.5f, 0.77f, 1.0f})
        {
            EXPECT_NEAR(curve.EvaluateWithoutCache(t) * 3.0f, fast.Evaluate(t), 1e-5f) << keys << " keys, t " << t;
            EXPECT_NEAR(generalOnce.EvaluateIntegrated(t), once.EvaluateIntegrated(t), 1e-5f) << keys << " keys, t " << t;
            EXPECT_NEAR(generalTwice.EvaluateDoubleIntegrated(t), twice.EvaluateDoubleIntegrated(t), 1e-5f)
                << keys << " keys, t " << t;
        }
        // The range over 0..1 against a dense sampling of the integral.
        float lo, hi;
        once.FindMinMaxIntegrated(lo, hi);
        float slo = 0.0f, shi = 0.0f;
        for (int i = 0; i <= 1000; ++i)
        {
            const float v = once.EvaluateIntegrated(float(i) / 1000.0f);
            slo = std::min(slo, v);
            shi = std::max(shi, v);
        }
        EXPECT_NEAR(slo, lo, 1e-4f) << keys << " keys";
        EXPECT_NEAR(shi, hi, 1e-4f) << keys << " keys";
    }

    // A constant 1 integrates to t and twice to t^2 / 2.
    AnimationCurveTpl<float> one;
    MinMaxCurve::InitConstantCurve(one, 1.0f);
    TwoPieceCubic once, twice;
    once.Build(one, 1.0f);
    twice = once;
    once.Integrate();
    twice.DoubleIntegrate();
    EXPECT_FLOAT_EQ(0.6f, once.EvaluateIntegrated(0.6f));
    EXPECT_FLOAT_EQ(0.18f, twice.EvaluateDoubleIntegrated(0.6f));
}

TEST(MinMaxCurve, FastFormsFollowTheModeAndTheScalar)
{
    MinMaxCurve curve;
    EXPECT_FALSE(curve.isOptimized) << "only a read turns the fast form on";
    EXPECT_FLOAT_EQ(1.0f, curve.fastMaxCurve.Evaluate(0.5f));
    curve.minMaxState = kMMCTwoCurves;
    curve.scalar = 2.0f;
    const KeyframeTpl<float> ramp[2] = {KeyframeTpl<float>(0, 0, 1, 1), KeyframeTpl<float>(1, 1, 1, 1)};
    curve.minCurve.Assign(ramp, ramp + 2);
    const float keyValue = curve.Evaluate(0.25f, 0.75f);
    ASSERT_TRUE(curve.BuildFastCurves());
    curve.isOptimized = true;
    EXPECT_NEAR(keyValue, curve.Evaluate(0.25f, 0.75f), 1e-5f);
    EXPECT_NEAR(2.0f * 0.25f, curve.fastMinCurve.Evaluate(0.25f), 1e-5f) << "the two-curve mode pairs minCurve";

    curve.minMaxState = kMMCCurve;
    ASSERT_TRUE(curve.BuildFastCurves());
    EXPECT_FLOAT_EQ(2.0f, curve.fastMinCurve.Evaluate(0.25f)) << "one curve pairs with itself";

    // Four keys: no fast form, and the min curve keeps its last form.
    const KeyframeTpl<float> four[4] = {KeyframeTpl<float>(0, 0, 0, 0), KeyframeTpl<float>(0.3f, 1, 0, 0),
                                        KeyframeTpl<float>(0.6f, 0, 0, 0), KeyframeTpl<float>(1, 1, 0, 0)};
    curve.maxCurve.Assign(four, four + 4);
    EXPECT_FALSE(curve.BuildFastCurves());
    EXPECT_FLOAT_EQ(2.0f, curve.fastMinCurve.Evaluate(0.25f));
}

TEST(MinMaxCurve, ConstantModesIntegrateTheirConstantsInBothForms)
{
    // A curve left in maxCurve after switching to a constant mode does not move particles.
    const KeyframeTpl<float> ramp[2] = {KeyframeTpl<float>(0, 1, 4, 4), KeyframeTpl<float>(1, 5, 4, 4)};
    const KeyframeTpl<float> low[2] = {KeyframeTpl<float>(0, -2, 4, 4), KeyframeTpl<float>(1, 2, 4, 4)};
    struct Case
    {
        int16_t mode;
        float hi, lo; // the constants' single integral at t = 1
    };
    const Case cases[] = {{kMMCScalar, 3.0f, 3.0f}, {kMMCTwoConstants, 3.0f, -6.0f}};
    for (const Case& c : cases)
    {
        for (bool fast : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "mode " << c.mode << (fast ? ", fast form" : ", general form"));
            MinMaxCurve curve;
            curve.minMaxState = c.mode;
            curve.scalar = 3.0f;
            curve.maxCurve.Assign(ramp, ramp + 2);
            curve.minCurve.Assign(low, low + 2);
            curve.isOptimized = fast && curve.BuildFastCurves();
            ASSERT_EQ(fast, curve.isOptimized);
            TwoPieceCubic fastPair[2];
            PiecewiseCubic generalPair[2];
            curve.GetIntegrablePair(fastPair);
            curve.GetIntegrablePair(generalPair);
            for (int k = 0; k < 2; ++k)
            {
                fastPair[k].Integrate();
                generalPair[k].Integrate();
                for (float t : {0.0f, 0.4f, 1.0f})
                {
                    const float expected = (k == 0 ? c.hi : c.lo) * t;
                    EXPECT_NEAR(expected, fastPair[k].EvaluateIntegrated(t), 1e-5f) << "t " << t;
                    EXPECT_NEAR(expected, generalPair[k].EvaluateIntegrated(t), 1e-5f) << "t " << t;
                }
            }
            float lo, hi;
            curve.GetIntegratedRange(lo, hi);
            // The general pieces run to 1.01.
            const float end = fast ? 1.0f : 1.01f;
            EXPECT_NEAR(std::min(0.0f, c.lo * end), lo, 1e-4f);
            EXPECT_NEAR(std::max(0.0f, c.hi * end), hi, 1e-4f);
        }
    }
}
