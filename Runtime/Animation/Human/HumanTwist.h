#pragma once
// Twist moved along a limb: each segment keeps a share of its twist about its bone axis
// and the segment below takes the rest, keeping its global orientation; and the end bone's
// twist moved into the mid bone after a rotation goal has set the end.
#include <cstdint>

namespace strovan
{
namespace animation
{
struct SkeletonPose;
}
namespace human
{
struct HumanDescription;
using animation::SkeletonPose;

// Bones a and b are human bone numbers, b the child of a on the limb; factor is the share
// of a's twist a keeps. Nothing when either bone is missing.
void TwistSolve(const HumanDescription& human, SkeletonPose& local, SkeletonPose& work, int32_t boneA, int32_t boneB,
                float factor);
// The eight limb pairs, forearms first, with the description's twist factors.
void HumanTwistSolve(const HumanDescription& human, SkeletonPose& local, SkeletonPose& work);
// threshold in degrees; iterations below 1 do nothing.
void TwistTransfer(const HumanDescription& human, SkeletonPose& local, SkeletonPose& work, int32_t midBone,
                   int32_t endBone, float thresholdDegrees, int32_t iterations);
} // namespace human
} // namespace strovan
