#include "Runtime/Animation/Controller/ClipRootMotion.h"
#include <cmath>
#include <cstdint>
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/ClipSampling.h"
#include "Runtime/Animation/Controller/MotionOutput.h"

namespace strovan
{
namespace animation
{
using namespace math;

namespace
{
constexpr int32_t kMotionCurves = 0;
constexpr int32_t kRootCurves = 7;
constexpr float kPi = 3.14159265f;
constexpr int32_t kSequentialCompositions = 64;

bool AnyCurve(const ClipMuscleConstant& clip, int32_t first)
{
    for (int32_t i = first; i < first + 7; ++i)
        if (clip.m_IndexArray[i] != -1)
            return true;
    return false;
}

// A quaternion divided by its length; a zero one stays zero.
float4 NormalizeBySqrt(const float4& q)
{
    const float length = std::sqrt(Dot4(q, q));
    return length > 0.0f ? q * (1.0f / length) : q;
}

// The seven curves from first on as a transform; a missing curve is 0, Q.w 1.
template <class ValueOf> xform XformFromCurves(const ClipMuscleConstant& clip, int32_t first, ValueOf valueOf)
{
    float v[7];
    for (int32_t i = 0; i < 7; ++i)
    {
        const int32_t curve = clip.m_IndexArray[first + i];
        v[i] = curve != -1 ? valueOf(curve) : (i == 6 ? 1.0f : 0.0f);
    }
    xform x;
    x.t = float4(v[0], v[1], v[2], 0.0f);
    x.q = NormalizeBySqrt(float4(v[3], v[4], v[5], v[6]));
    return x;
}

xform AtTime(const ClipMuscleConstant& clip, ClipSamplingCache& cache, float clipTime, int32_t first)
{
    const Clip* c = clip.m_Clip.Get();
    return XformFromCurves(clip, first, [&](int32_t curve) {
        return c != nullptr ? SampleClipCurve(*c, clipTime, cache, curve) : 0.0f;
    });
}

xform AtEdge(const ClipMuscleConstant& clip, int32_t first, bool stop)
{
    return XformFromCurves(clip, first, [&](int32_t curve) {
        if (curve < 0 || uint32_t(curve) >= clip.m_ValueArrayDelta.count)
            return 0.0f;
        return stop ? clip.m_ValueArrayDelta[curve].m_Stop : clip.m_ValueArrayDelta[curve].m_Start;
    });
}

// inverse(x) * y without scale.
xform Relative(const xform& x, const xform& y)
{
    xform r;
    const float4 c = QuatConj(x.q);
    r.t = QuatRotate(c, y.t - x.t);
    r.q = Normalize4(QuatMul(c, y.q));
    return r;
}

float4 VerticalTurn(const float4& q)
{
    return NormalizeBySqrt(float4(0.0f, q.y, 0.0f, q.w));
}

float4 TurnAboutY(float degrees)
{
    const float a = degrees * 0.0174533f;
    const float m = std::fabs(a) + kPi;
    float wrapped = m - 2.0f * kPi * std::trunc(m / (2.0f * kPi)) - kPi;
    wrapped = std::copysign(wrapped, a);
    float sine, cosine;
    SinCosHalf(0.5f * wrapped, sine, cosine);
    return float4(0.0f, sine, 0.0f, cosine);
}

// Root curves stand for motion only once cut to the clip's settings.
void Reshape(const ClipMuscleConstant& clip, const xform& start, const float4& offset, xform& x)
{
    x.q = VerticalTurn(x.q);
    const float4 startTurn = VerticalTurn(start.q);
    if (clip.m_LoopBlendOrientation)
        x.q = startTurn;
    if (clip.m_KeepOriginalOrientation)
        x.q = Normalize4(QuatMul(QuatConj(startTurn), x.q));
    if (clip.m_LoopBlendPositionY)
        x.t.y = start.t.y;
    if (clip.m_KeepOriginalPositionY)
        x.t.y -= start.t.y;
    if (clip.m_LoopBlendPositionXZ)
    {
        x.t.x = start.t.x;
        x.t.z = start.t.z;
    }
    if (clip.m_KeepOriginalPositionXZ)
    {
        x.t.x -= start.t.x;
        x.t.z -= start.t.z;
    }
    x.t.y += clip.m_Level;
    x.q = Normalize4(QuatMul(offset, x.q));
}

struct ClipPosition
{
    float whole;
    float fraction;
};

ClipPosition PositionOf(const ClipMuscleConstant& clip, float time, float offset, bool negative, bool backward)
{
    ClipPosition p{0.0f, 0.0f};
    if (clip.m_LoopTime)
    {
        p.fraction = std::modf(time + clip.m_CycleOffset + offset, &p.whole);
        if (negative)
            p.fraction += 1.0f;
    }
    else
        p.fraction = time < 0.0f ? 0.0f : (time > 1.0f ? 1.0f : time);
    if (backward)
        p.fraction = 1.0f - p.fraction;
    return p;
}
} // namespace

bool HasMotionCurves(const ClipMuscleConstant& clip)
{
    return AnyCurve(clip, kMotionCurves);
}

bool HasRootCurves(const ClipMuscleConstant& clip)
{
    return AnyCurve(clip, kRootCurves);
}

xform MotionXAtTime(const ClipMuscleConstant& clip, ClipSamplingCache& cache, float clipTime)
{
    return AtTime(clip, cache, clipTime, kMotionCurves);
}

xform RootXAtTime(const ClipMuscleConstant& clip, ClipSamplingCache& cache, float clipTime)
{
    return AtTime(clip, cache, clipTime, kRootCurves);
}

xform MotionXAtStart(const ClipMuscleConstant& clip)
{
    return AtEdge(clip, kMotionCurves, false);
}

xform MotionXAtStop(const ClipMuscleConstant& clip)
{
    return AtEdge(clip, kMotionCurves, true);
}

xform RootXAtStart(const ClipMuscleConstant& clip)
{
    return AtEdge(clip, kRootCurves, false);
}

xform RootXAtStop(const ClipMuscleConstant& clip)
{
    return AtEdge(clip, kRootCurves, true);
}

xform ComposeRepeated(const xform& x, int32_t count)
{
    xform r;
    if (count <= 0)
        return r;
    r = x;
    r.s = float4(1, 1, 1, 1);
    if (count <= kSequentialCompositions)
    {
        for (int32_t i = 1; i < count; ++i)
            r = XformMulNoScale(r, x);
        return r;
    }
    // A huge time step must not cost a composition per cycle: square and multiply.
    xform result;
    xform power = r;
    for (uint32_t n = uint32_t(count); n != 0; n >>= 1)
    {
        if (n & 1u)
            result = XformMulNoScale(result, power);
        power = XformMulNoScale(power, power);
    }
    return result;
}

xform RootMotionDelta(const xform& current, const xform& previous, const xform& first, const xform& last,
                      int32_t wraps)
{
    if (wraps <= 0)
        return Relative(previous, current);
    const xform rest = Relative(previous, last);
    const xform cycle = Relative(first, last);
    const xform begun = Relative(first, current);
    return XformMulNoScale(XformMulNoScale(rest, ComposeRepeated(cycle, wraps - 1)), begun);
}

void StoreAngularVelocity(MotionOutput& motion, const float4& q)
{
    const float4 n = Normalize4(q);
    const float4 v(n.x, n.y, n.z, 0.0f);
    const float length = std::sqrt(Dot3(v, v));
    if (length == 0.0f || motion.m_DeltaTime == 0.0f)
    {
        motion.m_AngularVelocity = float4(0, 0, 0, 0);
        return;
    }
    const float angle = 2.0f * AsinFast(length);
    motion.m_AngularVelocity = v * (angle / length / motion.m_DeltaTime);
    motion.m_AngularVelocity.w = 0.0f;
}

void ComputeClipRootMotion(const ClipMuscleConstant& clip, const ClipInput& input, MotionOutput& motion,
                           ClipSamplingCache& cache)
{
    motion.m_Velocity = float4(0, 0, 0, 0);
    motion.m_AngularVelocity = float4(0, 0, 0, 0);
    motion.m_MotionX = xform();
    const bool motionCurves = HasMotionCurves(clip);
    if (!motionCurves && !HasRootCurves(clip))
        return;

    const bool backward = std::signbit(input.timeScale);
    const float s = backward ? -1.0f : 1.0f;
    // Left open: a negative current time lifts both fractions by one.
    const bool negative = clip.m_LoopTime && input.time < 0.0f;
    const ClipPosition now = PositionOf(clip, input.time, input.cycleOffset, negative, backward);
    const ClipPosition before = PositionOf(clip, input.previousTime, input.cycleOffset, negative, backward);
    const float length = clip.m_StopTime - clip.m_StartTime;
    const float nowTime = clip.m_StartTime + now.fraction * length;
    const float beforeTime = clip.m_StartTime + before.fraction * length;
    // Times too far apart (or not numbers) count as many wraps as an int holds, or none.
    const float wrapCount = clip.m_LoopTime ? std::fabs(now.whole - before.whole) : 0.0f;
    const int32_t wraps = !(wrapCount < 2147483520.0f) ? (std::isnan(wrapCount) ? 0 : INT32_MAX) : int32_t(wrapCount);
    const bool forward = (input.time - input.previousTime) * s >= 0.0f;

    xform c, p, start, stop;
    if (motionCurves)
    {
        c = MotionXAtTime(clip, cache, nowTime);
        p = MotionXAtTime(clip, cache, beforeTime);
        start = MotionXAtStart(clip);
        stop = MotionXAtStop(clip);
    }
    else
    {
        c = RootXAtTime(clip, cache, nowTime);
        p = RootXAtTime(clip, cache, beforeTime);
        start = RootXAtStart(clip);
        stop = RootXAtStop(clip);
        xform reference = start;
        reference.q = VerticalTurn(reference.q);
        const float4 offset = TurnAboutY(clip.m_OrientationOffsetY);
        Reshape(clip, reference, offset, c);
        Reshape(clip, reference, offset, p);
        Reshape(clip, reference, offset, start);
        Reshape(clip, reference, offset, stop);
    }
    motion.m_MotionX = c;
    motion.m_MotionStartX = start;
    motion.m_MotionStopX = stop;

    xform step = forward ? RootMotionDelta(c, p, start, stop, wraps) : RootMotionDelta(c, p, stop, start, wraps);
    if (motionCurves)
    {
        if (clip.m_LoopBlendOrientation)
            step.q = QuatIdentity();
        if (clip.m_LoopBlendPositionY)
            step.t.y = 0.0f;
        if (clip.m_LoopBlendPositionXZ)
        {
            step.t.x = 0.0f;
            step.t.z = 0.0f;
        }
    }

    const float dt = input.timeScale != 0.0f ? (input.time - input.previousTime) * length / std::fabs(input.timeScale) : 0.0f;
    motion.m_DeltaTime = dt;
    motion.m_Velocity = dt != 0.0f ? step.t * (1.0f / dt) : float4(0, 0, 0, 0);
    motion.m_Velocity.w = 0.0f;
    StoreAngularVelocity(motion, step.q);
}
} // namespace animation
} // namespace strovan
