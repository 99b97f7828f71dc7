#include "Runtime/Animation/Controller/HumanPoseBlending.h"
#include <cmath>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"

namespace strovan
{
namespace animation
{
using namespace math;
using human::HumanPose;

namespace
{
constexpr uint32_t kRootBit = 0;
constexpr uint32_t kFirstMuscleBit = 1;
constexpr uint32_t kFirstGoalBit = 53;
constexpr uint32_t kLeftFingersBit = 57;
constexpr uint32_t kRightFingersBit = 58;

bool AllBits(const HumanPoseMask& mask)
{
    for (uint32_t bit = 0; bit <= kRightFingersBit; ++bit)
        if (!mask.Test(bit))
            return false;
    return true;
}

void LerpXform(xform& d, const xform& s, float w)
{
    d.t = d.t + (s.t - d.t) * w;
    d.s = d.s + (s.s - d.s) * w;
    d.q = Normalize4(d.q + (QuatAlignedTo(d.q, s.q) - d.q) * w);
}

void AddXform(xform& d, const xform& s, float w)
{
    const float4 r = Normalize4(float4(w * s.q.x, w * s.q.y, w * s.q.z, s.q.w));
    d.t = d.t + QuatRotate(d.q, d.s * (s.t * w));
    d.q = Normalize4(QuatMul(d.q, r));
}

// Weighted translations and hemisphere-aligned rotations; the rest weight is identity.
template <class SourceOf>
void BlendXforms(xform& o, uint32_t n, const float* weights, float total, SourceOf sourceOf)
{
    o.t = float4(0, 0, 0, 0);
    o.q = float4(0, 0, 0, 0);
    for (uint32_t i = 0; i < n; ++i)
    {
        const xform& s = sourceOf(i);
        o.t = o.t + s.t * weights[i];
        o.q = o.q + QuatAlignedTo(o.q, s.q) * weights[i];
    }
    o.q = Normalize4(o.q + float4(0, 0, 0, std::fmin(1.0f, std::fmax(0.0f, 1.0f - total))));
    o.s = float4(1, 1, 1, 1);
}

// f(destination value, source value) for each muscle and finger value the mask lets through.
template <class F> void ForEachMaskedDoF(HumanPose& d, const HumanPose& s, const HumanPoseMask& mask, F f)
{
    for (int k = 0; k < human::kBodyDoFCount; ++k)
        if (mask.Test(kFirstMuscleBit + uint32_t(k)))
            f(d.m_DoFArray[k], s.m_DoFArray[k]);
    if (mask.Test(kLeftFingersBit))
        for (int k = 0; k < human::kHandDoFCount; ++k)
            f(d.m_LeftHandPose.m_DoFArray[k], s.m_LeftHandPose.m_DoFArray[k]);
    if (mask.Test(kRightFingersBit))
        for (int k = 0; k < human::kHandDoFCount; ++k)
            f(d.m_RightHandPose.m_DoFArray[k], s.m_RightHandPose.m_DoFArray[k]);
}

template <class F> void ForEachMaskedXform(HumanPose& d, const HumanPose& s, const HumanPoseMask& mask, F f)
{
    for (int g = 0; g < human::kGoalCount; ++g)
        if (mask.Test(kFirstGoalBit + uint32_t(g)))
            f(d.m_GoalArray[g].m_X, s.m_GoalArray[g].m_X);
    if (mask.Test(kRootBit))
        f(d.m_RootX, s.m_RootX);
}
} // namespace

void HumanPoseReset(HumanPose& pose)
{
    pose.m_RootX = xform();
    for (human::HumanGoal& goal : pose.m_GoalArray)
        goal.m_X = xform();
    for (float& v : pose.m_DoFArray)
        v = 0.0f;
    for (float& v : pose.m_LeftHandPose.m_DoFArray)
        v = 0.0f;
    for (float& v : pose.m_RightHandPose.m_DoFArray)
        v = 0.0f;
}

void HumanPoseCopy(HumanPose& destination, const HumanPose& source, bool fingersAndMusclesOnly)
{
    if (!fingersAndMusclesOnly)
    {
        destination.m_RootX = source.m_RootX;
        for (int g = 0; g < human::kGoalCount; ++g)
            destination.m_GoalArray[g].m_X = source.m_GoalArray[g].m_X;
    }
    for (int k = 0; k < human::kBodyDoFCount; ++k)
        destination.m_DoFArray[k] = source.m_DoFArray[k];
    for (int k = 0; k < human::kHandDoFCount; ++k)
    {
        destination.m_LeftHandPose.m_DoFArray[k] = source.m_LeftHandPose.m_DoFArray[k];
        destination.m_RightHandPose.m_DoFArray[k] = source.m_RightHandPose.m_DoFArray[k];
    }
}

void HumanPoseCopyMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask)
{
    if (AllBits(mask))
    {
        HumanPoseCopy(destination, source, false);
        return;
    }
    HumanPoseReset(destination);
    ForEachMaskedDoF(destination, source, mask, [](float& d, const float& s) { d = s; });
    ForEachMaskedXform(destination, source, mask, [](xform& d, const xform& s) { d = s; });
}

void HumanPoseBlend(HumanPose& out, const HumanPose* const* sources, const float* weights, uint32_t n)
{
    float total = 0.0f;
    for (uint32_t i = 0; i < n; ++i)
        total += weights[i];
    BlendXforms(out.m_RootX, n, weights, total, [&](uint32_t i) -> const xform& { return sources[i]->m_RootX; });
    for (int g = 0; g < human::kGoalCount; ++g)
        BlendXforms(out.m_GoalArray[g].m_X, n, weights, total,
                    [&](uint32_t i) -> const xform& { return sources[i]->m_GoalArray[g].m_X; });
    for (int k = 0; k < human::kBodyDoFCount; ++k)
    {
        float v = 0.0f;
        for (uint32_t i = 0; i < n; ++i)
            v += sources[i]->m_DoFArray[k] * weights[i];
        out.m_DoFArray[k] = v;
    }
    for (int k = 0; k < human::kHandDoFCount; ++k)
    {
        float left = 0.0f, right = 0.0f;
        for (uint32_t i = 0; i < n; ++i)
        {
            left += sources[i]->m_LeftHandPose.m_DoFArray[k] * weights[i];
            right += sources[i]->m_RightHandPose.m_DoFArray[k] * weights[i];
        }
        out.m_LeftHandPose.m_DoFArray[k] = left;
        out.m_RightHandPose.m_DoFArray[k] = right;
    }
}

void HumanPoseLerpMasked(HumanPose& destination, const HumanPose& source, float weight, const HumanPoseMask& mask)
{
    if (!(weight > 0.0f))
        return;
    if (weight >= 1.0f)
    {
        ForEachMaskedDoF(destination, source, mask, [](float& d, const float& s) { d = s; });
        ForEachMaskedXform(destination, source, mask, [](xform& d, const xform& s) { d = s; });
        return;
    }
    ForEachMaskedDoF(destination, source, mask, [weight](float& d, const float& s) { d += weight * (s - d); });
    ForEachMaskedXform(destination, source, mask, [weight](xform& d, const xform& s) { LerpXform(d, s, weight); });
}

void HumanPoseAddMasked(HumanPose& destination, const HumanPose& source, float weight, const HumanPoseMask& mask)
{
    if (!(weight > 0.0f))
        return;
    ForEachMaskedDoF(destination, source, mask, [weight](float& d, const float& s) { d += weight * s; });
    ForEachMaskedXform(destination, source, mask, [weight](xform& d, const xform& s) { AddXform(d, s, weight); });
}
} // namespace animation
} // namespace strovan
