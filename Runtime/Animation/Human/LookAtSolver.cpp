#include "Runtime/Animation/Human/LookAtSolver.h"
#include <cmath>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Human/HumanMath.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"

namespace strovan
{
namespace human
{
using namespace math;
using animation::SkeletonPoseComputeGlobalChain;
using animation::SkeletonPoseComputeLocalRotationChain;

namespace
{
float4 PostOf(const Skeleton& skeleton, int32_t node)
{
    const Axes* axes = skeleton.AxesOf(node);
    return axes != nullptr ? axes->m_PostQ : QuatIdentity();
}

// Rotation of the x, y, z lanes; the w lane of v is kept.
float4 RotateKeepW(const float4& q, const float4& v)
{
    float4 r = QuatRotate(q, v);
    r.w = v.w;
    return r;
}

struct HeadFrame
{
    float4 rotation; // R: the head's look axis is its -Y
    float4 eyeCentre;
};

HeadFrame HeadFrameOf(const HumanDescription& human, const SkeletonPose& global)
{
    const Skeleton& skeleton = human.GetSkeleton();
    const int32_t head = human.Node(kHead);
    HeadFrame f;
    f.rotation = QuatNormalizeSafe(QuatMul(global[head].q, PostOf(skeleton, head)));
    f.eyeCentre = global[head].t;
    const int32_t left = human.Node(kLeftEye);
    const int32_t right = human.Node(kRightEye);
    if (left >= 0 && right >= 0)
    {
        const SkeletonPose& defaults = *human.m_SkeletonPose.Get();
        const float4 m = (defaults[left].t + defaults[right].t) * 0.5f;
        f.eyeCentre = global[head].t + RotateKeepW(global[head].q, global[head].s * m);
    }
    return f;
}

void AimStep(const Skeleton& skeleton, SkeletonPose& local, SkeletonPose& global, int32_t node, const float4& r)
{
    global[node].q = QuatNormalizeSafe(QuatMul(r, global[node].q));
    SkeletonPoseComputeLocalRotationChain(skeleton, global, local, node, node);
}
} // namespace

float4 AimRotation(const float4& pivot, const float4& origin, const float4& frame, const float4& axis,
                   const float4& target, float weight)
{
    const float dist = Length4(target - origin);
    const float4 E = origin - RotateKeepW(frame, axis * dist) - pivot;
    const float4 F = target - pivot;
    const float4 q = ShortestArc(E, F);
    return QuatNormalizeSafe(float4(weight * q.x, weight * q.y, weight * q.z, q.w));
}

float4 LookAtClampTarget(const HumanDescription& human, const HumanPose& pose, const SkeletonPose& global)
{
    const float wx = Clamp01(pose.m_LookAtWeight.x);
    if (!(wx > 0.0f) || human.Node(kHead) < 0)
        return pose.m_LookAtPosition;
    const HeadFrame head = HeadFrameOf(human, global);
    const float4 C = head.eyeCentre;
    const float4 V = pose.m_LookAtPosition - C;
    const float d = Length4(V);
    const float4 F = RotateKeepW(head.rotation, float4(0, -d, 0, 0));
    float4 q = QuatNormalizeSafe(ShortestArc(F, V));
    if (q.w < 0.0f)
        q = q * -1.0f;
    const float h = (1.0f - wx) * 90.0f * 0.0174532924f;
    float unused, c;
    SinCosHalf(h, unused, c);
    if (c > q.w)
    {
        const float k = (c - q.w) / c;
        q = float4(q.x * (1.0f - k), q.y * (1.0f - k), q.z * (1.0f - k), c + (1.0f - c) * k);
    }
    float4 T = C + RotateKeepW(q, F);
    T.w = C.w;
    return T;
}

void LookAtSolve(const HumanDescription& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global)
{
    const int32_t head = human.Node(kHead);
    const int32_t spine = human.Node(kSpine);
    if (head < 0 || spine < 0)
        return;
    const Skeleton& skeleton = human.GetSkeleton();
    const float4 W(Clamp01(pose.m_LookAtWeight.x), Clamp01(pose.m_LookAtWeight.y), Clamp01(pose.m_LookAtWeight.z),
                   Clamp01(pose.m_LookAtWeight.w));
    const float4 T = LookAtClampTarget(human, pose, global);
    const float4 up(0, 1, 0, 0);
    const int32_t chest = human.Node(kChest);
    const int32_t neck = human.Node(kNeck);

    if (W.y > 0.0f)
    {
        const float ws = chest >= 0 ? W.y * 0.5f : W.y;
        AimStep(skeleton, local, global, spine,
                AimRotation(global[spine].t, global[head].t, HeadFrameOf(human, global).rotation, up, T, ws));
        if (chest >= 0)
        {
            SkeletonPoseComputeGlobalChain(skeleton, local, global, head, spine);
            AimStep(skeleton, local, global, chest,
                    AimRotation(global[chest].t, global[head].t, HeadFrameOf(human, global).rotation, up, T, W.y));
        }
    }
    if (W.z > 0.0f)
    {
        SkeletonPoseComputeGlobalChain(skeleton, local, global, head, spine);
        if (neck >= 0)
        {
            const HeadFrame f = HeadFrameOf(human, global);
            AimStep(skeleton, local, global, neck, AimRotation(global[neck].t, f.eyeCentre, f.rotation, up, T, W.z * 0.5f));
        }
        for (int i = 0; i < 3; ++i)
        {
            const HeadFrame f = HeadFrameOf(human, global);
            AimStep(skeleton, local, global, head, AimRotation(global[head].t, f.eyeCentre, f.rotation, up, T, W.z * W.z));
            SkeletonPoseComputeGlobalChain(skeleton, local, global, head, head);
        }
    }
    if (W.w > 0.0f)
        for (int32_t bone : {kLeftEye, kRightEye})
        {
            const int32_t eye = human.Node(bone);
            if (eye < 0)
                continue;
            SkeletonPoseComputeGlobalChain(skeleton, local, global, eye, spine);
            const float4 frame = QuatNormalizeSafe(QuatMul(global[eye].q, PostOf(skeleton, eye)));
            AimStep(skeleton, local, global, eye,
                    AimRotation(global[eye].t, global[eye].t, frame, float4(-1, 0, 0, 0), T, W.w));
        }
}
} // namespace human
} // namespace strovan
