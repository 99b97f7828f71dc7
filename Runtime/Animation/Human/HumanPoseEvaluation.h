#pragma once
// The humanoid evaluation step: the blended human pose turned into the human skeleton pose,
// its IK request cleared, and the foot goals held where the feet were last frame as far as
// the avatar's own motion and the feet's allowances permit, then spread by the feet spacing.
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

// Nothing without a controller or a human description with nodes.
void AvatarEvaluateHumanPose(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarResult& result,
                             AvatarMemory& memory, AvatarScratch& scratch, const ControllerConstant* controller);
// left: goal 0 and the left foot memory; otherwise goal 1 and the right. A delta time of 0
// (or less) only applies the feet spacing.
void FootStabilize(bool left, const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarMemory& memory,
                   const AvatarScratch& scratch, AvatarResult& result);
} // namespace animation
} // namespace strovan
