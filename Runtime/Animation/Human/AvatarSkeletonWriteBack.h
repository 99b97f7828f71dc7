#pragma once
// The human skeleton's local pose written into the avatar's own skeleton pose after the
// twist distribution: default pose, avatar transform at the root, human-mapped nodes from
// the human pose, and the hips re-expressed under the avatar's real hierarchy.
namespace strovan
{
namespace animation
{
struct AvatarConstant;
struct AvatarResult;
struct AvatarMemory;
struct AvatarScratch;

// Nothing for an avatar without a human description, skeletons or poses.
void AvatarApplyHumanSkeleton(const AvatarConstant& avatar, AvatarResult& result, const AvatarMemory& memory,
                              AvatarScratch& scratch);
} // namespace animation
} // namespace strovan
