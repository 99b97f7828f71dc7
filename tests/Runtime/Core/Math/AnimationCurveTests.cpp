#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include "Runtime/Core/Math/AnimationCurve.h"

namespace
{
const float kInf = std::numeric_limits<float>::infinity();

AnimationCurve MakeCurve(const std::vector<Keyframe>& keys, int pre = kWrapClamp, int post = kWrapClamp)
{
    AnimationCurve curve;
    curve.Assign(keys.data(), keys.data() + keys.size());
    curve.SetPreInfinity(pre);
    curve.SetPostInfinity(post);
    return curve;
}

// Keys at 0 and 2 with flat slopes: a smooth step from 0 to 1.
AnimationCurve SmoothStepOverTwo(int pre, int post)
{
    return MakeCurve({Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Keyframe(2.0f, 1.0f, 0.0f, 0.0f)}, pre, post);
}

float SmoothStepOverTwoAt(float time)
{
    const float u = time / 2.0f;
    return 3.0f * u * u - 2.0f * u * u * u;
}

void ExpectEmptyCache(const AnimationCurve::Cache& cache, const char* what)
{
    EXPECT_EQ(cache.index, 0) << what;
    EXPECT_EQ(cache.time, kInf) << what;
}
} // namespace

TEST(AnimationCurve, SmoothStepBetweenTwoKeys)
{
    struct Case
    {
        float t, expected;
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1.0f, 1.0f}};
    for (const Case& c : cases)
    {
        AnimationCurve curve = MakeCurve({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 0)});
        EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.expected) << c.t;
        EXPECT_FLOAT_EQ(curve.EvaluateClamp(c.t), c.expected) << c.t;
        EXPECT_FLOAT_EQ(curve.EvaluateWithoutCache(c.t), c.expected) << c.t;
    }
}

TEST(AnimationCurve, HermiteWithSlopesAgreesAcrossEvaluations)
{
    AnimationCurve curve = MakeCurve(
        {Keyframe(0, 1, 0, 2), Keyframe(0.5f, -1, -3, 1), Keyframe(2, 4, 0.5f, 0.5f), Keyframe(3, 0, -2, 0)});
    for (float t = 0.0f; t <= 3.0f; t += 0.0625f)
    {
        const float withoutCache = curve.EvaluateWithoutCache(t);
        EXPECT_NEAR(curve.Evaluate(t), withoutCache, 2e-5f) << t;
        EXPECT_NEAR(curve.EvaluateClamp(t), withoutCache, 2e-5f) << t;
    }
    // At the keys the value is the key's value.
    for (int i = 0; i < curve.GetKeyCount(); ++i)
        EXPECT_NEAR(curve.EvaluateWithoutCache(curve.GetKey(i).time), curve.GetKey(i).value, 1e-6f) << i;
}

TEST(AnimationCurve, WrapModes)
{
    struct Case
    {
        const char* name;
        int pre, post;
        float t;
        float wrapped; // WrapTime's answer, the time whose value t takes
    };
    const Case cases[] = {
        {"repeat after", kWrapClamp, kWrapRepeat, 5.0f, 1.0f},
        {"repeat after, later lap", kWrapClamp, kWrapRepeat, 3.5f, 1.5f},
        {"repeat before", kWrapRepeat, kWrapClamp, -0.5f, 1.5f},
        {"repeat before, lap start", kWrapRepeat, kWrapClamp, -2.0f, 0.0f},
        {"repeat before, two laps", kWrapRepeat, kWrapClamp, -3.0f, 1.0f},
        {"ping-pong after, going back", kWrapClamp, kWrapPingPong, 3.0f, 1.0f},
        {"ping-pong after, second lap", kWrapClamp, kWrapPingPong, 5.0f, 1.0f},
        {"ping-pong after, at start", kWrapClamp, kWrapPingPong, 4.0f, 0.0f},
        {"ping-pong after, at end", kWrapClamp, kWrapPingPong, 6.0f, 2.0f},
        {"ping-pong before", kWrapPingPong, kWrapClamp, -0.5f, 0.5f},
        {"ping-pong before, back again", kWrapPingPong, kWrapClamp, -3.0f, 1.0f},
        {"clamp after", kWrapRepeat, kWrapClamp, 5.0f, 2.0f},
        {"clamp before", kWrapClamp, kWrapRepeat, -5.0f, 0.0f},
        {"other mode repeats after", kWrapClamp, 7, 5.0f, 1.0f},
        {"other mode repeats before", -1, kWrapClamp, -0.5f, 1.5f},
        {"inside the range", kWrapPingPong, kWrapRepeat, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AnimationCurve curve = SmoothStepOverTwo(c.pre, c.post);
        EXPECT_FLOAT_EQ(curve.WrapTime(c.t), c.wrapped);
        const float expected = SmoothStepOverTwoAt(c.wrapped);
        EXPECT_NEAR(curve.EvaluateWithoutCache(c.t), expected, 1e-6f);
        EXPECT_NEAR(curve.Evaluate(c.t), expected, 1e-6f);
        // Again, now through whatever the first evaluation cached.
        EXPECT_NEAR(curve.Evaluate(c.t), expected, 1e-6f);
        // Clamped evaluation ignores the wrap modes.
        const float clamped = c.t < 0.0f ? 0.0f : (c.t > 2.0f ? 1.0f : expected);
        EXPECT_NEAR(curve.EvaluateClamp(c.t), clamped, 1e-6f);
    }
}

TEST(AnimationCurve, RepeatAtExactlyTheLastKeyStartsTheNextLap)
{
    AnimationCurve curve = SmoothStepOverTwo(kWrapClamp, kWrapRepeat);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.0f);
    AnimationCurve clamped = SmoothStepOverTwo(kWrapClamp, kWrapClamp);
    EXPECT_FLOAT_EQ(clamped.Evaluate(2.0f), 1.0f);
    const AnimationCurve::Cache& cache = clamped.GetEvaluationCache();
    EXPECT_EQ(cache.time, 2.0f);
    EXPECT_EQ(cache.timeEnd, kInf);
}

TEST(AnimationCurve, ClampedEndsFillConstantCaches)
{
    AnimationCurve curve = SmoothStepOverTwo(kWrapClamp, kWrapClamp);

    EXPECT_EQ(curve.Evaluate(-5.0f), 0.0f);
    EXPECT_EQ(curve.GetEvaluationCache().time, -1005.0f);
    EXPECT_EQ(curve.GetEvaluationCache().timeEnd, 0.0f);
    // Inside [t - 1000, first key) the cache serves, unchanged.
    EXPECT_EQ(curve.Evaluate(-500.0f), 0.0f);
    EXPECT_EQ(curve.GetEvaluationCache().time, -1005.0f);
    // Before it, the cache is filled anew.
    EXPECT_EQ(curve.Evaluate(-2000.0f), 0.0f);
    EXPECT_EQ(curve.GetEvaluationCache().time, -3000.0f);

    EXPECT_EQ(curve.Evaluate(7.0f), 1.0f);
    EXPECT_EQ(curve.GetEvaluationCache().index, 1);
    EXPECT_EQ(curve.GetEvaluationCache().time, 2.0f);
    EXPECT_EQ(curve.GetEvaluationCache().timeEnd, kInf);
    EXPECT_EQ(curve.Evaluate(1e9f), 1.0f);

    // The clamped-evaluation cache works the same way and is separate.
    EXPECT_EQ(curve.EvaluateClamp(-10.0f), 0.0f);
    EXPECT_EQ(curve.GetClampCache().time, -1010.0f);
    EXPECT_EQ(curve.GetClampCache().timeEnd, 0.0f);
    EXPECT_EQ(curve.GetEvaluationCache().time, 2.0f);
    EXPECT_EQ(curve.EvaluateClamp(-100.0f), 0.0f);
    EXPECT_EQ(curve.GetClampCache().time, -1010.0f);
    EXPECT_EQ(curve.EvaluateClamp(3.0f), 1.0f);
    EXPECT_EQ(curve.GetClampCache().time, 2.0f);
    EXPECT_EQ(curve.GetClampCache().timeEnd, kInf);
}

TEST(AnimationCurve, LastKeyTimeUnderClampedEvaluation)
{
    AnimationCurve curve = MakeCurve({Keyframe(0, 3, 0, 0), Keyframe(1, 5, 1, 1), Keyframe(2, 8, 2, 2)});
    // Through the segment search: a zero-length segment of the last key with itself.
    EXPECT_FLOAT_EQ(curve.EvaluateClamp(2.0f), 8.0f);
    const AnimationCurve::Cache& cache = curve.GetClampCache();
    EXPECT_EQ(cache.index, 2);
    EXPECT_EQ(cache.time, 2.0f);
    EXPECT_EQ(cache.timeEnd, 2.0f);
}

TEST(AnimationCurve, RepeatCachesWithTimeOffset)
{
    AnimationCurve curve = SmoothStepOverTwo(kWrapRepeat, kWrapRepeat);
    EXPECT_NEAR(curve.Evaluate(5.0f), SmoothStepOverTwoAt(1.0f), 1e-6f);
    const AnimationCurve::Cache& cache = curve.GetEvaluationCache();
    EXPECT_EQ(cache.index, 0);
    EXPECT_FLOAT_EQ(cache.time, 4.0f);
    EXPECT_FLOAT_EQ(cache.timeEnd, 6.0f);
    EXPECT_NEAR(curve.Evaluate(5.5f), SmoothStepOverTwoAt(1.5f), 1e-6f);
    EXPECT_FLOAT_EQ(cache.time, 4.0f);

    EXPECT_NEAR(curve.Evaluate(-0.5f), SmoothStepOverTwoAt(1.5f), 1e-6f);
    EXPECT_FLOAT_EQ(cache.time, -2.0f);
    EXPECT_FLOAT_EQ(cache.timeEnd, 0.0f);
}

TEST(AnimationCurve, StepKeys)
{
    struct Case
    {
        const char* name;
        std::vector<Keyframe> keys;
        std::vector<std::pair<float, float>> samples; // (t, expected)
    };
    const std::vector<Case> cases = {
        {"left out slope infinite",
         {Keyframe(0, 1, 0, kInf), Keyframe(1, 5, 0, 0), Keyframe(2, 3, 0, 0)},
         {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.999f, 1.0f}, {1.0f, 5.0f}, {1.5f, 4.0f}, {2.0f, 3.0f}}},
        {"right in slope infinite",
         {Keyframe(0, 1, 0, 0), Keyframe(1, 5, kInf, 0), Keyframe(2, 3, 0, 0)},
         {{0.25f, 1.0f}, {0.75f, 1.0f}, {1.0f, 5.0f}, {1.5f, 4.0f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const auto& sample : c.samples)
        {
            AnimationCurve curve = MakeCurve(c.keys);
            EXPECT_FLOAT_EQ(curve.Evaluate(sample.first), sample.second) << sample.first;
            EXPECT_FLOAT_EQ(curve.EvaluateClamp(sample.first), sample.second) << sample.first;
            EXPECT_FLOAT_EQ(curve.EvaluateWithoutCache(sample.first), sample.second) << sample.first;
        }
    }
}

TEST(AnimationCurve, ConsecutiveEvaluationsInOneSegmentKeepTheCache)
{
    AnimationCurve curve =
        MakeCurve({Keyframe(0, 0, 1, 1), Keyframe(1, 2, 0, 0), Keyframe(2, 1, -1, -1), Keyframe(3, 4, 0, 0)});
    const AnimationCurve::Cache& cache = curve.GetEvaluationCache();
    ExpectEmptyCache(cache, "new curve");
    ExpectEmptyCache(curve.GetClampCache(), "new curve");

    struct Step
    {
        float t;
        int index;
        float start, end;
    };
    const Step steps[] = {{0.2f, 0, 0, 1}, {0.7f, 0, 0, 1}, {0.0f, 0, 0, 1}, {1.5f, 1, 1, 2}, {1.0f, 1, 1, 2},
                          {2.999f, 2, 2, 3}, {0.5f, 0, 0, 1}};
    for (const Step& s : steps)
    {
        const float value = curve.Evaluate(s.t);
        EXPECT_NEAR(value, curve.EvaluateWithoutCache(s.t), 1e-5f) << s.t;
        EXPECT_EQ(cache.index, s.index) << s.t;
        EXPECT_EQ(cache.time, s.start) << s.t;
        EXPECT_EQ(cache.timeEnd, s.end) << s.t;
    }
    // EvaluateWithoutCache leaves the cache as it was.
    curve.EvaluateWithoutCache(2.5f);
    EXPECT_EQ(cache.index, 0);
}

TEST(AnimationCurve, KeyChangesEmptyBothCaches)
{
    struct Case
    {
        const char* name;
        void (*change)(AnimationCurve&);
    };
    const Case cases[] = {
        {"AddKey", [](AnimationCurve& c) { EXPECT_EQ(c.AddKey(Keyframe(0.5f, 10)), 1); }},
        {"AddKey at an existing time", [](AnimationCurve& c) { EXPECT_EQ(c.AddKey(Keyframe(1, 10)), -1); }},
        {"RemoveKeys", [](AnimationCurve& c) { c.RemoveKeys(1, 2); }},
        {"ScaleTime", [](AnimationCurve& c) { c.ScaleTime(2.0f); }},
        {"Assign", [](AnimationCurve& c) {
             const Keyframe key(0.25f, 7);
             c.Assign(&key, &key + 1);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AnimationCurve curve = MakeCurve({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 0), Keyframe(2, 0, 0, 0)});
        curve.Evaluate(0.5f);
        curve.EvaluateClamp(1.5f);
        ASSERT_NE(curve.GetEvaluationCache().time, kInf);
        ASSERT_NE(curve.GetClampCache().time, kInf);
        c.change(curve);
        ExpectEmptyCache(curve.GetEvaluationCache(), "evaluation");
        ExpectEmptyCache(curve.GetClampCache(), "clamped");
    }

    // The stale polynomial is not used after a change.
    AnimationCurve curve = MakeCurve({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 0)});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.EvaluateClamp(0.5f), 0.5f);
    curve.AddKey(Keyframe(0.5f, 10, 0, 0));
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 10.0f);
    EXPECT_FLOAT_EQ(curve.EvaluateClamp(0.5f), 10.0f);
}

TEST(AnimationCurve, FindIndexForSamplingProbes)
{
    std::vector<Keyframe> keys;
    for (int i = 0; i < 10; ++i)
        keys.push_back(Keyframe(float(i), float(i)));
    const AnimationCurve curve = MakeCurve(keys);
    // Keys 0, 1, 1, 2: the probe and the binary search answer differently at time 1.
    const AnimationCurve duplicates =
        MakeCurve({Keyframe(0, 0), Keyframe(1, 1), Keyframe(1, 2), Keyframe(2, 3)});

    struct Case
    {
        const char* name;
        const AnimationCurve* curve;
        int cacheIndex;
        float t;
        int lhs, rhs;
    };
    const Case cases[] = {
        {"forward, same segment", &curve, 0, 0.5f, 0, 1},
        {"forward, third segment", &curve, 0, 2.5f, 2, 3},
        {"forward past the probes", &curve, 0, 3.5f, 3, 4},
        {"at the cached key", &curve, 5, 5.0f, 5, 6},
        {"back two keys", &curve, 5, 3.5f, 3, 4},
        {"back past the probes", &curve, 5, 2.5f, 2, 3},
        {"beyond the last key", &curve, 8, 9.5f, 9, 9},
        {"at the last key", &curve, 9, 9.0f, 9, 9},
        {"at the last key from before", &curve, 7, 9.0f, 9, 9},
        {"no cached index", &curve, -1, 4.5f, 4, 5},
        {"cached index past the keys", &curve, 25, 4.5f, 4, 5},
        {"before the first key", &curve, 0, -1.0f, 0, 1},
        {"probe back stops at the first equal key", &duplicates, 1, 1.0f, 1, 2},
        {"binary search takes the last equal key", &duplicates, -1, 1.0f, 2, 3},
        {"probe forward passes equal keys", &duplicates, 0, 1.0f, 2, 3},
        {"probe back to the start", &duplicates, 2, 0.5f, 0, 1},
    };
    for (const Case& c : cases)
    {
        AnimationCurve::Cache cache;
        cache.index = c.cacheIndex;
        int lhs = -100, rhs = -100;
        c.curve->FindIndexForSampling(cache, c.t, lhs, rhs);
        EXPECT_EQ(lhs, c.lhs) << c.name;
        EXPECT_EQ(rhs, c.rhs) << c.name;
    }
}

TEST(AnimationCurve, FindIndexForSamplingBinarySearchOverManyKeys)
{
    std::vector<Keyframe> keys;
    for (int i = 0; i < 1000; ++i)
        keys.push_back(Keyframe(float(i) * 0.5f, 0.0f));
    const AnimationCurve curve = MakeCurve(keys);
    AnimationCurve::Cache cache;
    cache.index = 0;
    for (float t : {1.75f, 10.0f, 10.25f, 123.4f, 250.0f, 498.9f, 499.4f})
    {
        int lhs, rhs;
        curve.FindIndexForSampling(cache, t, lhs, rhs);
        const int expected = int(std::floor(t / 0.5f));
        EXPECT_EQ(lhs, expected) << t;
        EXPECT_EQ(rhs, expected + 1) << t;
        EXPECT_LE(curve.GetKey(lhs).time, t);
        EXPECT_LT(t, curve.GetKey(rhs).time);
    }
}

TEST(AnimationCurve, CalculateCacheDataOfZeroLengthSegment)
{
    const AnimationCurve curve =
        MakeCurve({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 2), Keyframe(1, 3, 4, 0), Keyframe(2, 5, 0, 0)});
    AnimationCurve::Cache cache;
    curve.CalculateCacheData(cache, 1, 2, 10.0f);
    const float len = 0.0001f;
    const float m1 = len * 2.0f, m2 = len * 4.0f, dy = 2.0f;
    EXPECT_EQ(cache.index, 1);
    EXPECT_EQ(cache.time, 11.0f);
    EXPECT_EQ(cache.timeEnd, 11.0f);
    EXPECT_FLOAT_EQ(cache.coeff[0], (m1 + m2 - 2.0f * dy) / (len * len * len));
    EXPECT_FLOAT_EQ(cache.coeff[1], (3.0f * dy - 2.0f * m1 - m2) / (len * len));
    EXPECT_EQ(cache.coeff[2], 2.0f);
    EXPECT_EQ(cache.coeff[3], 1.0f);

    // An ordinary segment with an offset.
    curve.CalculateCacheData(cache, 2, 3, -1.0f);
    EXPECT_EQ(cache.index, 2);
    EXPECT_EQ(cache.time, 0.0f);
    EXPECT_EQ(cache.timeEnd, 1.0f);
    EXPECT_FLOAT_EQ(cache.coeff[0], (0.0f + 0.0f - 4.0f) / 1.0f);
    EXPECT_FLOAT_EQ(cache.coeff[1], (6.0f - 0.0f - 0.0f) / 1.0f);
    EXPECT_EQ(cache.coeff[2], 0.0f);
    EXPECT_EQ(cache.coeff[3], 3.0f);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesDuplicateTimes)
{
    struct Step
    {
        float time;
        float value;
        int expectedIndex;
    };
    const Step steps[] = {{2, 20, 0}, {0, 0, 0}, {1, 10, 1}, {3, 30, 3}, {1, 99, -1}, {-1, -10, 0}, {3, 99, -1}};
    AnimationCurve curve;
    for (const Step& s : steps)
        EXPECT_EQ(curve.AddKey(Keyframe(s.time, s.value)), s.expectedIndex) << s.time;

    const float times[] = {-1, 0, 1, 2, 3};
    const float values[] = {-10, 0, 10, 20, 30};
    ASSERT_EQ(curve.GetKeyCount(), 5);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(curve.GetKey(i).time, times[i]) << i;
        EXPECT_EQ(curve.GetKey(i).value, values[i]) << i;
    }
}

TEST(AnimationCurve, RemoveKeys)
{
    struct Case
    {
        int first, end;
        std::vector<float> remainingTimes;
        bool refused;
    };
    const std::vector<Case> cases = {
        {1, 3, {0, 3, 4}, false},
        {0, 0, {0, 1, 2, 3, 4}, false},
        {4, 5, {0, 1, 2, 3}, false},
        {0, 5, {}, false},
        {-1, 2, {0, 1, 2, 3, 4}, true},
        {3, 2, {0, 1, 2, 3, 4}, true},
        {0, 6, {0, 1, 2, 3, 4}, true},
    };
    for (const Case& c : cases)
    {
        AnimationCurve curve;
        for (int i = 0; i < 5; ++i)
            curve.AddKey(Keyframe(float(i), float(i)));
        testing::internal::CaptureStdout();
        curve.RemoveKeys(c.first, c.end);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(log.find("key range out of bounds") != std::string::npos, c.refused) << c.first << " " << c.end;

        std::vector<float> times;
        for (int i = 0; i < curve.GetKeyCount(); ++i)
            times.push_back(curve.GetKey(i).time);
        EXPECT_EQ(times, c.remainingTimes) << c.first << " " << c.end;
    }
}

TEST(AnimationCurve, ScaleTime)
{
    const std::vector<Keyframe> keys = {Keyframe(0, 0, 0, 1), Keyframe(1, 2, -2, kInf), Keyframe(3, 1, 4, 0)};
    for (float factor : {2.0f, 0.5f})
    {
        AnimationCurve original = MakeCurve(keys);
        AnimationCurve scaled = MakeCurve(keys);
        scaled.ScaleTime(factor);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_FLOAT_EQ(scaled.GetKey(i).time, keys[i].time * factor);
            EXPECT_FLOAT_EQ(scaled.GetKey(i).value, keys[i].value);
            EXPECT_FLOAT_EQ(scaled.GetKey(i).inSlope, keys[i].inSlope / factor);
            EXPECT_EQ(scaled.GetKey(i).outSlope, keys[i].outSlope / factor);
        }
        // The shape stretches: the scaled curve at factor * t is the original at t.
        for (float t = 0.0f; t <= 3.0f; t += 0.125f)
            EXPECT_NEAR(scaled.Evaluate(t * factor), original.Evaluate(t), 1e-5f) << factor << " " << t;
    }
}

TEST(AnimationCurve, GetRange)
{
    AnimationCurve empty;
    EXPECT_EQ(empty.GetRange().first, kInf);
    EXPECT_EQ(empty.GetRange().second, -kInf);
    AnimationCurve curve = MakeCurve({Keyframe(-1.5f, 0), Keyframe(0, 1), Keyframe(4.25f, 2)});
    EXPECT_EQ(curve.GetRange().first, -1.5f);
    EXPECT_EQ(curve.GetRange().second, 4.25f);
    AnimationCurveQuat quat;
    EXPECT_EQ(quat.GetRange().first, kInf);
    EXPECT_EQ(quat.GetRange().second, -kInf);
}

TEST(AnimationCurve, SingleKeyAndEmptyCurves)
{
    for (int mode : {kWrapPingPong, kWrapRepeat, kWrapClamp})
    {
        AnimationCurve single = MakeCurve({Keyframe(1.0f, 7.0f, 3.0f, 3.0f)}, mode, mode);
        AnimationCurve empty = MakeCurve({}, mode, mode);
        for (float t : {-100.0f, 0.0f, 1.0f, 1.5f, 100.0f})
        {
            EXPECT_EQ(single.Evaluate(t), 7.0f) << mode << " " << t;
            EXPECT_EQ(single.EvaluateClamp(t), 7.0f) << mode << " " << t;
            EXPECT_EQ(single.EvaluateWithoutCache(t), 7.0f) << mode << " " << t;
            EXPECT_EQ(empty.Evaluate(t), 0.0f) << mode << " " << t;
            EXPECT_EQ(empty.EvaluateClamp(t), 0.0f) << mode << " " << t;
            EXPECT_EQ(empty.EvaluateWithoutCache(t), 0.0f) << mode << " " << t;
        }
    }
}

TEST(AnimationCurve, WrappingKeysThatShareOneTimeStaysFinite)
{
    // Nothing to repeat or ping-pong over: every time maps onto the shared time.
    for (int mode : {int(kWrapPingPong), int(kWrapRepeat), 5})
    {
        AnimationCurve curve = MakeCurve({Keyframe(1, 2, 0, 0), Keyframe(1, 4, 0, 0)}, mode, mode);
        for (float t : {-3.0f, 0.0f, 5.0f})
        {
            EXPECT_EQ(curve.WrapTime(t), 1.0f) << mode << " " << t;
            const float value = curve.Evaluate(t);
            EXPECT_TRUE(std::isfinite(value)) << mode << " " << t;
            EXPECT_EQ(value, 2.0f) << mode << " " << t;
            EXPECT_EQ(curve.EvaluateWithoutCache(t), 2.0f) << mode << " " << t;
        }
    }
}

TEST(AnimationCurveVec3, EvaluateClampStepsPerComponent)
{
    typedef KeyframeTpl<Vector3f> Key;
    const Key keys[] = {
        Key(0, Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, kInf, 0)),
        Key(1, Vector3f(1, 1, 1), Vector3f(0, 0, kInf), Vector3f(0, 0, 0)),
        Key(2, Vector3f(3, 2, 1), Vector3f(0, 0, 0), Vector3f(0, 0, 0)),
    };
    AnimationCurveVec3 curve;
    curve.Assign(keys, keys + 3);

    struct Case
    {
        float t;
        Vector3f expected;
    };
    const Case cases[] = {
        {-4.0f, Vector3f(0, 0, 0)},   {0.5f, Vector3f(0.5f, 0, 0)}, {0.25f, Vector3f(0.15625f, 0, 0)},
        {1.0f, Vector3f(1, 1, 1)},    {1.5f, Vector3f(2, 1.5f, 1)}, {2.0f, Vector3f(3, 2, 1)},
        {9.0f, Vector3f(3, 2, 1)},
    };
    for (const Case& c : cases)
    {
        const Vector3f v = curve.EvaluateClamp(c.t);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(v[k], c.expected[k], 1e-6f) << c.t << " component " << k;
    }

    AnimationCurveVec3 empty;
    EXPECT_EQ(empty.EvaluateClamp(1.0f), Vector3f(0, 0, 0));
    AnimationCurveVec3 single;
    single.AddKey(keys[2]);
    EXPECT_EQ(single.EvaluateClamp(-1.0f), Vector3f(3, 2, 1));
}

TEST(AnimationCurveQuat, EvaluateClampStepsAllComponentsTogether)
{
    typedef KeyframeTpl<Quaternionf> Key;
    const Quaternionf zero(0, 0, 0, 0);
    struct Case
    {
        const char* name;
        Quaternionf leftOut, rightIn;
        Quaternionf expectedAtHalf;
    };
    const Case cases[] = {
        {"smooth", zero, zero, Quaternionf(0.5f, 0.5f, 0.5f, 0.5f)},
        {"one out slope infinite", Quaternionf(0, 0, kInf, 0), zero, Quaternionf(0, 0, 0, 1)},
        {"one in slope infinite", zero, Quaternionf(0, 0, 0, kInf), Quaternionf(0, 0, 0, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Key keys[] = {Key(0, Quaternionf(0, 0, 0, 1), zero, c.leftOut),
                            Key(1, Quaternionf(1, 1, 1, 0), c.rightIn, zero)};
        AnimationCurveQuat curve;
        curve.Assign(keys, keys + 2);
        const Quaternionf half = curve.EvaluateClamp(0.5f);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(half[k], c.expectedAtHalf[k], 1e-6f) << k;
        EXPECT_EQ(curve.EvaluateClamp(-1.0f), Quaternionf(0, 0, 0, 1));
        EXPECT_EQ(curve.EvaluateClamp(1.0f), Quaternionf(1, 1, 1, 0));
        EXPECT_EQ(curve.EvaluateClamp(2.0f), Quaternionf(1, 1, 1, 0));
    }

    // An empty rotation curve answers zeros, not the identity.
    AnimationCurveQuat empty;
    EXPECT_EQ(empty.EvaluateClamp(0.0f), zero);
}
