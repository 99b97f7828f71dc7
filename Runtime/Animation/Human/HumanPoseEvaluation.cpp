#include "Runtime/Animation/Human/HumanPoseEvaluation.h"
#include <cmath>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Human/HumanMath.h"
#include "Runtime/Animation/Human/HumanPoseToSkeleton.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"

namespace strovan
{
namespace animation
{
using namespace math;
using human::Length4;
using human::QuatNormalizeSafe;

namespace
{
float Allowed(float speed, float allowance, float floor, float doubling)
{
    float allowed = speed + allowance;
    if (!(allowed > floor))
        allowed = 0.0f;
    if (allowed > doubling)
        allowed *= 2.0f;
    return allowed;
}
} // namespace

void FootStabilize(bool left, const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarMemory& memory,
                   const AvatarScratch& scratch, AvatarResult& result)
{
    const human::HumanDescription& human = *avatar.m_Humanoid.Get();
    human::HumanGoal& goal = result.humanPoseB->m_GoalArray[left ? 0 : 1];
    goal.m_WeightT = 1.0f;
    goal.m_WeightR = 1.0f;
    const float dt = input.deltaTime;
    // Without elapsed time no speed can be measured: the goal keeps its place this time.
    if (input.stabilizeFeet && !memory.m_FirstEval && dt > 0.0f)
    {
        xform& remembered = left ? memory.m_LeftFootX : memory.m_RightFootX;
        const float linearAllowance = scratch.footSpeedAllowance[left ? 0 : 2];
        const float angularAllowance = scratch.footSpeedAllowance[left ? 1 : 3];
        const xform F = remembered;
        const xform& G = goal.m_X;

        const float4 avatarTurn =
            human::QuatToAngles(QuatNormalizeSafe(QuatMul(QuatConj(memory.m_AvatarX.q), scratch.rootX.q)));
        const float angularSpeed = Length4(avatarTurn) / dt;

        const float4 d = G.t - F.t;
        float4 dl = QuatRotate(QuatConj(F.q), d);
        dl.w = d.w;
        const float dist = Length4(dl);
        if (dist > 0.0f)
        {
            const float linearSpeed =
                Length4(QuatRotate(QuatConj(memory.m_AvatarX.q), scratch.rootX.t - memory.m_AvatarX.t)) / dt;
            const float allowed = Allowed(linearSpeed, linearAllowance, 0.1f, 1.0f);
            const float needed = dist / dt;
            dl = dl * ((allowed < needed ? allowed : needed) / needed);
        }
        float4 b = human::QuatToAngles(QuatNormalizeSafe(QuatMul(QuatConj(F.q), G.q)));
        const float ang = Length4(b);

        xform next = F;
        next.t = F.t + QuatRotate(F.q, F.s * dl);
        next.t.w = F.t.w + dl.w * F.s.w;
        if (ang > 0.0f)
        {
            const float allowed = Allowed(angularSpeed, angularAllowance, 0.17453292f, 1.74532926f);
            const float needed = ang / dt;
            b = b * ((allowed < needed ? allowed : needed) / needed);
            const float4 l = QuatNormalizeSafe(float4(human::HalfAngleTangent(b.x), human::HalfAngleTangent(b.y),
                                                      human::HalfAngleTangent(b.z), 1.0f));
            next.q = QuatNormalizeSafe(QuatMul(F.q, l));
        }
        remembered.t = next.t;
        remembered.q = next.q;
        goal.m_X.t = next.t;
        goal.m_X.q = next.q;
        goal.m_X.s = F.s;
    }
    const float v = (left ? -1.0f : 1.0f) * human.m_Scale * human.m_FeetSpacing;
    const float4& q = goal.m_X.q;
    goal.m_X.t.x += memory.m_AvatarX.s.x * 2.0f * v * (q.y * q.w + q.x * q.z);
    goal.m_X.t.z += memory.m_AvatarX.s.z * v * (1.0f - 2.0f * (q.x * q.x + q.y * q.y));
}

void AvatarEvaluateHumanPose(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarResult& result,
                             AvatarMemory& memory, AvatarScratch& scratch, const ControllerConstant* controller)
{
    if (controller == nullptr || !IsHumanoidAvatar(&avatar) || result.humanPoseA == nullptr ||
        result.humanPoseB == nullptr || scratch.humanPoseA == nullptr || scratch.humanPoseB == nullptr)
        return;
    const human::HumanDescription& human = *avatar.m_Humanoid.Get();
    const xform avatarX = memory.m_AvatarX;
    human::HumanPose alternatePose;
    const human::HumanPose* alternate = nullptr;
    if (input.bodyFromFinalPose)
        human::HumanPoseCopyWhole(*result.humanPoseA, *result.humanPoseB);
    else if (controller->m_LayerArray.count >= 2)
    {
        human::HumanPoseCopyWhole(alternatePose, *result.humanPoseB);
        alternate = &alternatePose;
    }
    human::HumanPoseApplyToSkeleton(human, *result.humanPoseA, alternate, avatarX, *result.humanPoseB,
                                    *scratch.humanPoseA, *scratch.humanPoseB);
    for (human::HumanGoal& goal : result.humanPoseB->m_GoalArray)
        goal.m_WeightT = goal.m_WeightR = goal.m_HintWeightT = 0.0f;
    result.humanPoseB->m_LookAtWeight = float4();
    if (scratch.ikOnFeet)
    {
        FootStabilize(true, avatar, input, memory, scratch, result);
        FootStabilize(false, avatar, input, memory, scratch, result);
    }
}
} // namespace animation
} // namespace strovan
