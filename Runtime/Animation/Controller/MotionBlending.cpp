#include "Runtime/Animation/Controller/MotionBlending.h"
#include <cmath>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/MotionOutput.h"

namespace strovan
{
namespace animation
{
using namespace math;

namespace
{
constexpr uint32_t kRootBit = 0;
constexpr uint32_t kLeftFootBit = 53;
constexpr uint32_t kRightFootBit = 54;

struct Groups
{
    bool velocity;
    bool generic;
    bool humanRoot;
    bool leftFoot;
    bool rightFoot;
    bool humanoid;
};

Groups Select(bool generic, bool humanoid, const HumanPoseMask& mask)
{
    return Groups{generic || (humanoid && mask.Test(kRootBit)), generic, humanoid && mask.Test(kRootBit),
                  humanoid && mask.Test(kLeftFootBit), humanoid && mask.Test(kRightFootBit), humanoid};
}

// Each transform of the selected groups, as a member pointer.
template <class F> void ForEachTransform(const Groups& g, F f)
{
    if (g.generic)
    {
        f(&MotionOutput::m_MotionX);
        f(&MotionOutput::m_MotionStartX);
        f(&MotionOutput::m_MotionStopX);
    }
    if (g.humanRoot)
    {
        f(&MotionOutput::m_PrevRootX);
        f(&MotionOutput::m_TargetX);
    }
    if (g.leftFoot)
        f(&MotionOutput::m_PrevLeftFootX);
    if (g.rightFoot)
        f(&MotionOutput::m_PrevRightFootX);
}
} // namespace

void MotionOutputReset(MotionOutput& motion)
{
    const xform identity;
    motion.m_DeltaTime = 0.0f;
    motion.m_Velocity = float4(0, 0, 0, 0);
    motion.m_AngularVelocity = float4(0, 0, 0, 0);
    motion.m_GravityWeight = 0.0f;
    motion.m_PivotXZWeight = 0.0f;
    motion.m_MotionX = motion.m_MotionStartX = motion.m_MotionStopX = identity;
    motion.m_PrevRootX = motion.m_PrevLeftFootX = motion.m_PrevRightFootX = motion.m_TargetX = identity;
}

void MotionOutputCopy(MotionOutput& destination, const MotionOutput& source, bool generic, bool humanoid,
                      const HumanPoseMask& mask)
{
    const Groups g = Select(generic, humanoid, mask);
    if (g.velocity)
    {
        destination.m_Velocity = source.m_Velocity;
        destination.m_AngularVelocity = source.m_AngularVelocity;
        destination.m_GravityWeight = source.m_GravityWeight;
    }
    ForEachTransform(g, [&](xform MotionOutput::*x) { destination.*x = source.*x; });
    if (g.humanoid)
        destination.m_PivotXZWeight = source.m_PivotXZWeight;
}

void MotionOutputBlend(MotionOutput& out, const MotionOutput* const* sources, const float* weights, uint32_t n,
                       bool generic, bool humanoid, const HumanPoseMask& mask)
{
    const Groups g = Select(generic, humanoid, mask);
    const float4 zero(0, 0, 0, 0);
    if (g.velocity)
    {
        out.m_Velocity = out.m_AngularVelocity = zero;
        out.m_GravityWeight = 0.0f;
    }
    if (g.humanoid)
        out.m_PivotXZWeight = 0.0f;
    ForEachTransform(g, [&](xform MotionOutput::*x) {
        (out.*x).t = zero;
        (out.*x).q = zero;
        (out.*x).s = float4(1, 1, 1, 1);
    });

    float total = 0.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        const MotionOutput& s = *sources[i];
        const float w = weights[i];
        total += w;
        if (g.velocity)
        {
            out.m_Velocity = out.m_Velocity + s.m_Velocity * w;
            out.m_AngularVelocity = out.m_AngularVelocity + s.m_AngularVelocity * w;
            out.m_GravityWeight += s.m_GravityWeight * w;
        }
        if (g.humanoid)
            out.m_PivotXZWeight += s.m_PivotXZWeight * w;
        ForEachTransform(g, [&](xform MotionOutput::*x) {
            (out.*x).t = (out.*x).t + (s.*x).t * w;
            (out.*x).q = (out.*x).q + QuatAlignedTo((out.*x).q, (s.*x).q) * w;
        });
    }
    if (total > 0.0f)
    {
        if (g.velocity)
            out.m_GravityWeight /= total;
        if (g.humanoid)
            out.m_PivotXZWeight /= total;
    }
    const float rest = std::fmin(1.0f, std::fmax(0.0f, 1.0f - total));
    ForEachTransform(g, [&](xform MotionOutput::*x) { (out.*x).q = Normalize4((out.*x).q + float4(0, 0, 0, rest)); });
}

void MotionOutputLerp(MotionOutput& out, const MotionOutput& source, float weight, bool generic, bool humanoid,
                      const HumanPoseMask& mask)
{
    if (weight >= 1.0f)
    {
        MotionOutputCopy(out, source, generic, humanoid, mask);
        return;
    }
    const Groups g = Select(generic, humanoid, mask);
    if (g.velocity)
    {
        out.m_Velocity = out.m_Velocity + (source.m_Velocity - out.m_Velocity) * weight;
        out.m_AngularVelocity = out.m_AngularVelocity + (source.m_AngularVelocity - out.m_AngularVelocity) * weight;
        out.m_GravityWeight += (source.m_GravityWeight - out.m_GravityWeight) * weight;
    }
    if (g.humanoid)
        out.m_PivotXZWeight += (source.m_PivotXZWeight - out.m_PivotXZWeight) * weight;
    ForEachTransform(g, [&](xform MotionOutput::*x) {
        xform& o = out.*x;
        const xform& s = source.*x;
        o.t = o.t + (s.t - o.t) * weight;
        o.s = o.s + (s.s - o.s) * weight;
        o.q = Normalize4(o.q + (QuatAlignedTo(o.q, s.q) - o.q) * weight);
    });
}

xform MotionDeltaTransform(const MotionOutput& motion)
{
    xform delta;
    delta.t = motion.m_Velocity * motion.m_DeltaTime;
    delta.t.w = 0.0f;
    float4 v = motion.m_AngularVelocity * motion.m_DeltaTime;
    v.w = 0.0f;
    const float angle = std::sqrt(Dot3(v, v));
    if (angle > 0.0f)
    {
        float sine, cosine;
        SinCosHalf(0.5f * angle, sine, cosine);
        const float k = sine / angle;
        delta.q = float4(v.x * k, v.y * k, v.z * k, cosine);
    }
    return delta;
}

void SetVelocityFromDelta(MotionOutput& motion, const xform& delta)
{
    const float dt = motion.m_DeltaTime;
    motion.m_Velocity = dt != 0.0f ? delta.t * (1.0f / dt) : float4(0, 0, 0, 0);
}
} // namespace animation
} // namespace strovan
