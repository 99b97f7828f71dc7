#include "Runtime/Animation/Human/HumanIK.h"
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Human/HumanMath.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Animation/Human/LimbSolvers.h"
#include "Runtime/Animation/Human/LookAtSolver.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"

namespace strovan
{
namespace human
{
using namespace math;
using animation::SkeletonPoseComputeGlobalChain;

namespace
{
struct Limb
{
    int32_t top, mid, end;
    bool valid;
};

Limb LimbOf(const HumanDescription& human, int32_t goal)
{
    const int32_t* chain = HumanGoalChain(goal);
    Limb limb{human.Node(chain[1]), human.Node(chain[2]), human.Node(chain[3]), false};
    limb.valid = limb.top >= 0 && limb.mid >= 0 && limb.end >= 0 && human.Node(kHips) >= 0;
    return limb;
}
} // namespace

bool HumanPoseNeedsIK(const HumanPose& pose)
{
    const float4& w = pose.m_LookAtWeight;
    bool need = w.x > 0.0f || w.y > 0.0f || w.z > 0.0f || w.w > 0.0f;
    for (const HumanGoal& goal : pose.m_GoalArray)
        need = need || goal.m_WeightT > 0.0f || goal.m_WeightR > 0.0f || goal.m_HintWeightT > 0.0f;
    return need;
}

void HumanIKSolve(const HumanDescription& human, HumanPose& pose, animation::SkeletonPose& local,
                  animation::SkeletonPose& global, animation::SkeletonPose& work)
{
    const Skeleton& skeleton = human.GetSkeleton();
    LookAtSolve(human, pose, local, global);
    const int32_t hips = human.Node(kHips);
    for (int32_t g = 0; g < kGoalCount; ++g)
    {
        const Limb limb = LimbOf(human, g);
        const HumanGoal& goal = pose.m_GoalArray[g];
        if (!limb.valid)
            continue;
        if (goal.m_WeightT > 0.0f)
        {
            SkeletonPoseComputeGlobalChain(skeleton, local, global, limb.end, hips);
            const float w = Clamp01(goal.m_WeightT);
            const float4 target = global[limb.end].t + (goal.m_X.t - global[limb.end].t) * w;
            const float s = w * (g < 2 ? human.m_LegStretch : human.m_ArmStretch);
            LimbStretch(skeleton, limb.top, limb.mid, limb.end, target, float4(s, s, s, s), local, global);
            SkeletonPoseComputeGlobalChain(skeleton, local, global, limb.end, limb.top);
            TwoBoneIK(skeleton, limb.top, limb.mid, limb.end, goal.m_X, w, local, global);
        }
        if (goal.m_HintWeightT > 0.0f)
        {
            SkeletonPoseComputeGlobalChain(skeleton, local, global, limb.end, limb.top);
            LimbHint(skeleton, limb.top, limb.mid, limb.end, goal.m_HintT, Clamp01(goal.m_HintWeightT), local, global,
                     0.05f);
        }
    }
    for (int32_t g = 0; g < kGoalCount; ++g)
    {
        const Limb limb = LimbOf(human, g);
        const HumanGoal& goal = pose.m_GoalArray[g];
        if (!limb.valid || !(goal.m_WeightR > 0.0f))
            continue;
        SkeletonPoseComputeGlobalChain(skeleton, local, global, limb.end, hips);
        const Axes* axes = skeleton.AxesOf(limb.end);
        const float4 P = axes != nullptr ? axes->m_PostQ : QuatIdentity();
        const float4 C = QuatNormalizeSafe(QuatMul(global[limb.end].q, P));
        const float4 Q0 = QuatAlignedTo(C, goal.m_X.q);
        const float4 Q = QuatNormalizeSafe(C + (Q0 - C) * Clamp01(goal.m_WeightR));
        LimbEndRotation(human, QuatNormalizeSafe(QuatMul(Q, QuatConj(P))), g, local, global, work);
    }
}
} // namespace human

namespace animation
{
void AvatarSolveHumanIK(const AvatarConstant& avatar, const AvatarFrameInput&, AvatarResult& result,
                        AvatarMemory& memory, AvatarScratch& scratch, const ControllerConstant* controller,
                        bool updateHints)
{
    if (controller == nullptr || !IsHumanoidAvatar(&avatar) || result.humanPoseB == nullptr ||
        scratch.humanPoseA == nullptr || scratch.humanPoseB == nullptr || scratch.humanPoseC == nullptr)
        return;
    const human::HumanDescription& human = *avatar.m_Humanoid.Get();
    const Skeleton& skeleton = human.GetSkeleton();
    human::HumanPose& pose = *result.humanPoseB;
    SkeletonPose& local = *scratch.humanPoseA;
    SkeletonPose& global = *scratch.humanPoseB;
    local[0] = pose.m_RootX;
    if (human::HumanPoseNeedsIK(pose))
    {
        SkeletonPoseComputeGlobal(skeleton, local, global);
        human::HumanIKSolve(human, pose, local, global, *scratch.humanPoseC);
    }
    memory.m_LeftFootX = pose.m_GoalArray[0].m_X;
    memory.m_RightFootX = pose.m_GoalArray[1].m_X;
    if (updateHints)
    {
        SkeletonPoseComputeGlobal(skeleton, local, global);
        for (int32_t g = 0; g < human::kGoalCount; ++g)
        {
            const int32_t mid = human.Node(human::HumanGoalChain(g)[2]);
            if (mid >= 0)
                pose.m_GoalArray[g].m_HintT = global[mid].t;
        }
    }
    for (human::HumanGoal& goal : pose.m_GoalArray)
        goal.m_WeightT = goal.m_WeightR = goal.m_HintWeightT = 0.0f;
    pose.m_LookAtWeight = float4();
}
} // namespace animation
} // namespace strovan
