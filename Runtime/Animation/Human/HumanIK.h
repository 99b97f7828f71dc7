#pragma once
// The humanoid IK pass: the pose's root into the human skeleton, the full-body solve when
// the pose asks for any IK (look-at, then position goals with stretch and hints, then
// rotation goals), the feet remembered for the next stabilisation, the hints refreshed on
// request, and every IK weight cleared.
namespace strovan
{
namespace animation
{
struct AvatarConstant;
struct AvatarFrameInput;
struct AvatarResult;
struct AvatarMemory;
struct AvatarScratch;
struct ControllerConstant;
struct SkeletonPose;

// Nothing without a controller or a human description with nodes.
void AvatarSolveHumanIK(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarResult& result,
                        AvatarMemory& memory, AvatarScratch& scratch, const ControllerConstant* controller,
                        bool updateHints);
} // namespace animation

namespace human
{
struct HumanDescription;
struct HumanPose;

// global must hold the globals of local. A limb lacking a bone is skipped.
void HumanIKSolve(const HumanDescription& human, HumanPose& pose, animation::SkeletonPose& local,
                  animation::SkeletonPose& global, animation::SkeletonPose& work);
// True when any look-at lane or any goal weight asks for IK.
bool HumanPoseNeedsIK(const HumanPose& pose);
} // namespace human
} // namespace strovan
