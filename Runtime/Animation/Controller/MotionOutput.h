#pragma once
// The root motion of one leaf, layer or whole evaluation: the step's velocities and the
// motion, root and foot transforms the blending and the avatar root need.
#include "Runtime/Animation/Human/HumanPose.h"

namespace strovan
{
namespace animation
{
struct alignas(16) MotionOutput
{
    float m_DeltaTime = 0.0f;
    float4 m_Velocity;
    float4 m_AngularVelocity;
    xform m_PrevMotionX;
    xform m_MotionX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    xform m_PrevRootX;
    xform m_PrevLeftFootX;
    xform m_PrevRightFootX;
    xform m_TargetX;
    float m_GravityWeight = 0.0f;
    float m_PivotXZWeight = 0.0f;
};
} // namespace animation
} // namespace strovan
