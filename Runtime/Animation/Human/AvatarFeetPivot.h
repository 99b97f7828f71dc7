#pragma once
// The last step of a humanoid controller evaluation: the feet pivot carried from frame to
// frame (the root motion is corrected so the body turns about the supporting foot) and the
// avatar root the human pose job works from.
namespace strovan
{
namespace animation
{
struct AvatarConstant;
struct AvatarFrameInput;
struct AvatarMemory;
struct AvatarResult;
struct AvatarScratch;

// Nothing unless the avatar is humanoid and the result has its motion and final human pose.
void EvaluateFeetPivotAndRoot(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarResult& result,
                              AvatarMemory& memory, AvatarScratch& scratch);
} // namespace animation
} // namespace strovan
