#pragma once
// The root motion of a generic clip played from a previous to a current normalized time:
// the motion transform now, at the clip's start and stop, and the step between the two
// times as velocities, across loop wraps and in either direction.
#include <cstdint>

namespace strovan
{
struct float4;
struct xform;
namespace animation
{
struct Clip;
struct ClipMuscleConstant;
struct ClipSamplingCache;
struct MotionOutput;

struct ClipInput
{
    float time = 0.0f;
    float previousTime = 0.0f;
    int32_t targetGoalIndex = 0;
    float targetTime = 1.0f;
    float timeScale = 1.0f;
    bool mirror = false;
    float cycleOffset = 0.0f;
};

bool HasMotionCurves(const ClipMuscleConstant& clip);
bool HasRootCurves(const ClipMuscleConstant& clip);

xform MotionXAtTime(const ClipMuscleConstant& clip, ClipSamplingCache& cache, float clipTime);
xform RootXAtTime(const ClipMuscleConstant& clip, ClipSamplingCache& cache, float clipTime);
xform MotionXAtStart(const ClipMuscleConstant& clip);
xform MotionXAtStop(const ClipMuscleConstant& clip);
xform RootXAtStart(const ClipMuscleConstant& clip);
xform RootXAtStop(const ClipMuscleConstant& clip);

// x composed with itself count times (identity for none).
xform ComposeRepeated(const xform& x, int32_t count);
// current relative to previous, across wraps whole cycles of first → last.
xform RootMotionDelta(const xform& current, const xform& previous, const xform& first, const xform& last,
                      int32_t wraps);
// Angular velocity of the rotation q over the motion's m_DeltaTime.
void StoreAngularVelocity(MotionOutput& motion, const float4& q);

// Writes m_DeltaTime, the velocities, m_MotionX, m_MotionStartX and m_MotionStopX.
void ComputeClipRootMotion(const ClipMuscleConstant& clip, const ClipInput& input, MotionOutput& motion,
                           ClipSamplingCache& cache);
} // namespace animation
} // namespace strovan
