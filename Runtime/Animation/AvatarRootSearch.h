#pragma once
// Which transform below an Animator plays the avatar skeleton's root: the one beneath which
// the most skeleton nodes are found where their path hashes put them.
class Transform;
namespace strovan
{
namespace animation
{
struct Skeleton;
}
} // namespace strovan

// The best-scoring transform of the start transform's hierarchy (depth first, earlier wins a
// tie), or null when none matches a node. With hasTransformHierarchy the nodes are matched at
// their places below the candidate; without, by the candidate's direct children's names alone.
Transform* FindAvatarRoot(const strovan::animation::Skeleton& skeleton, Transform& start,
                          bool hasTransformHierarchy);
