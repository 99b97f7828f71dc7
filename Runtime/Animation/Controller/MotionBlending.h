#pragma once
// Copying, blending and interpolating root-motion records, and turning a record's
// velocities into a step transform and back. Which fields take part is chosen by the
// generic and humanoid flags and the layer's body mask.
#include <cstdint>

namespace strovan
{
struct xform;
namespace animation
{
struct HumanPoseMask;
struct MotionOutput;

// Zero velocities and weights, identity transforms; the previous motion transform stays.
void MotionOutputReset(MotionOutput& motion);
void MotionOutputCopy(MotionOutput& destination, const MotionOutput& source, bool generic, bool humanoid,
                      const HumanPoseMask& mask);
void MotionOutputBlend(MotionOutput& out, const MotionOutput* const* sources, const float* weights, uint32_t n,
                       bool generic, bool humanoid, const HumanPoseMask& mask);
void MotionOutputLerp(MotionOutput& out, const MotionOutput& source, float weight, bool generic, bool humanoid,
                      const HumanPoseMask& mask);

// The step the velocities cover over m_DeltaTime, without scale.
xform MotionDeltaTransform(const MotionOutput& motion);
// m_Velocity = the step's translation over m_DeltaTime (0 when that is 0).
void SetVelocityFromDelta(MotionOutput& motion, const xform& delta);
} // namespace animation
} // namespace strovan
