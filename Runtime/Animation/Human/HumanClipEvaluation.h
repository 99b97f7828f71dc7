#pragma once
// A humanoid clip leaf's pose and root motion: the body pose relative to the clip's motion
// transform, the motion transform (from motion curves, or derived from the root and feet by
// the clip's baking settings), the step since the previous evaluation as velocities, the
// previous foot transforms and a match-target goal.
#include <cstdint>

namespace strovan
{
struct xform;
namespace animation
{
struct ClipInput;
struct ClipMuscleConstant;
struct ClipSamplingCache;
struct MotionOutput;
}
namespace human
{
struct HumanPose;

// Root, goals, muscles and finger values from curve values (count of them); missing or
// out-of-range curves give 0 (quaternion w 1).
void HumanPoseFromValues(const animation::ClipMuscleConstant& clip, const float* values, uint32_t count,
                         HumanPose& pose);
// The same from the start member of each of the clip's value deltas.
void HumanPoseFromStartValues(const animation::ClipMuscleConstant& clip, HumanPose& pose);
xform GoalXFormFromClip(const animation::ClipMuscleConstant& clip, animation::ClipSamplingCache& cache, float clipTime,
                        int32_t goal);
void EvaluatePreviousTransforms(const animation::ClipMuscleConstant& clip, const animation::ClipInput& input,
                                animation::MotionOutput& motion, animation::ClipSamplingCache& cache);
// values are the clip's sampled curves at the current clip time. The motion's previous
// transforms must have been set by EvaluatePreviousTransforms.
void EvaluateHumanClip(const animation::ClipMuscleConstant& clip, const animation::ClipInput& input, const float* values,
                       uint32_t count, animation::MotionOutput& motion, HumanPose& pose,
                       animation::ClipSamplingCache& cache);
// An additive layer's leaf: the pose (root under the motion transform) less the clip's start
// pose, goals at the identity, and no root motion.
void HumanClipAdditiveDelta(const animation::ClipMuscleConstant& clip, animation::MotionOutput& motion, HumanPose& pose);
// The feet's linear and angular speeds over the leaf's step raise allowance (left linear,
// left angular, right linear, right angular) to the largest seen; nothing for a step of 0.
void RaiseFootSpeedAllowance(const animation::MotionOutput& motion, const HumanPose& pose, float allowance[4]);
} // namespace human
} // namespace strovan
