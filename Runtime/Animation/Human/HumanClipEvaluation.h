#pragma once
// A humanoid clip leaf's pose and root motion: the body pose relative to the clip's motion
// transform, the motion transform (from motion curves, or derived from the root and feet by
// the clip's baking settings), the step since the previous evaluation as velocities, the
// previous foot transforms and a match-target goal; and the left/right mirror of a pose.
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
// Left and right exchanged in place: muscles, goals, root and fingers.
void HumanPoseMirror(HumanPose& pose);
// (t w, normalise(w q.xyz, q.w), unit scale).
xform XformWeight(const xform& x, float weight);
} // namespace human
} // namespace strovan
