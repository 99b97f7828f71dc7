#pragma once
// The avatar skeleton's nodes bound to the transforms below an Animator (a node's ID is the
// hash of its path from the avatar root), the skeleton pose written to them, and the value
// indices of the transforms the controller's clips animate, per node.
#include <cstdint>
#include <vector>

class Object;
class Transform;
struct AnimatorGenericBindings;
namespace strovan
{
namespace animation
{
struct AvatarConstant;
struct SkeletonPose;
} // namespace animation
} // namespace strovan

struct AvatarBindings
{
    // One per avatar skeleton node; null where no transform has the node's path or the
    // transform went away.
    std::vector<Transform*> nodes;
    std::vector<Object*> tracked;
};

// Bindings for every node of the avatar's skeleton (none without a skeleton).
AvatarBindings* CreateAvatarBindings(Transform& root, const strovan::animation::AvatarConstant& avatar);
// Removes the destroy callbacks, then frees the record; nothing for null.
void DestroyAvatarBindings(AvatarBindings* bindings);

// Local positions and rotations of the pose to the bound transforms (their scales stay what
// the scene or the clips' own scale curves make them) without notifying them (safe on a worker thread for the Animator's own transforms). Node 0 is the
// Animator's own transform, which root motion places: it is not written.
void WriteSkeletonPoseToTransforms(const AvatarBindings& bindings, const strovan::animation::SkeletonPose& pose);

// Three value indices per node {position, rotation, scale} into the animated values, -1 for
// a channel no clip animates: out holds 3 x the node count.
void FillSkeletonValueBindings(const AvatarBindings& avatar, const AnimatorGenericBindings& animated, int32_t* out);
