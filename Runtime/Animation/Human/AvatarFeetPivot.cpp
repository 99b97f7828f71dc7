#include "Runtime/Animation/Human/AvatarFeetPivot.h"
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/MotionBlending.h"
#include "Runtime/Animation/Controller/MotionOutput.h"
#include "Runtime/Animation/Human/HumanMath.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"

namespace strovan
{
namespace animation
{
using namespace math;

namespace
{
// Component-wise quotient; a zero scale lane leaves that lane as it is rather than making
// an infinity the speeds would carry on.
float4 DivideByScale(const float4& v, const float4& s)
{
    return float4(s.x != 0.0f ? v.x / s.x : v.x, s.y != 0.0f ? v.y / s.y : v.y, s.z != 0.0f ? v.z / s.z : v.z, 0.0f);
}

float FootSpeed(const xform& delta, const human::HumanGoal& goal, const xform& previous, float dt)
{
    if (dt == 0.0f)
        return 0.0f;
    const float4 g = delta.t + QuatRotate(delta.q, delta.s * goal.m_X.t);
    float4 local = DivideByScale(QuatRotate(QuatConj(previous.q), g - previous.t), previous.s);
    local.w = 0.0f;
    return human::Length4(local) / dt;
}
} // namespace

void EvaluateFeetPivotAndRoot(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarResult& result,
                              AvatarMemory& memory, AvatarScratch& scratch)
{
    if (!IsHumanoidAvatar(&avatar) || result.motion == nullptr || result.humanPoseB == nullptr)
        return;
    MotionOutput& motion = *result.motion;
    const human::HumanGoal& left = result.humanPoseB->m_GoalArray[0];
    const human::HumanGoal& right = result.humanPoseB->m_GoalArray[1];
    xform delta = MotionDeltaTransform(motion);
    const float leftSpeed = FootSpeed(delta, left, motion.m_PrevLeftFootX, motion.m_DeltaTime);
    const float rightSpeed = FootSpeed(delta, right, motion.m_PrevRightFootX, motion.m_DeltaTime);

    if (!memory.m_FirstEval)
    {
        const float4 previousPivot = motion.m_PrevLeftFootX.t +
                                     (motion.m_PrevRightFootX.t - motion.m_PrevLeftFootX.t) * memory.m_PivotWeight;
        const float k = input.pivotFactor * motion.m_PivotXZWeight;
        float4 correction = memory.m_Pivot - previousPivot;
        correction = float4(correction.x * k, 0.0f, correction.z * k, 0.0f);
        delta.t = delta.t + QuatRotate(delta.q, delta.s * correction);
        SetVelocityFromDelta(motion, delta);
    }

    // The pivot leans towards the foot that moves least: it is the one carrying the body.
    const float sum = leftSpeed + rightSpeed;
    float p = 0.0f;
    if (sum > 0.0f)
    {
        const float r = leftSpeed / sum;
        p = r > 1.0f ? 0.5f : human::Clamp01(r) - 0.5f;
    }
    memory.m_PivotWeight = 0.5f + p * motion.m_PivotXZWeight;
    memory.m_Pivot = left.m_X.t + (right.m_X.t - left.m_X.t) * memory.m_PivotWeight;

    const float scale = avatar.m_Humanoid.IsNull() ? 1.0f : avatar.m_Humanoid->m_Scale;
    delta.t = delta.t * scale;
    scratch.rootX = XformMul(memory.m_AvatarX, delta);
}
} // namespace animation
} // namespace strovan
