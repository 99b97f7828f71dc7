#pragma once
// The avatar skeleton's nodes bound to the transforms below an Animator (a node's ID is the
// hash of its path from the avatar root), the skeleton pose written to them, and the value
// indices of the transforms the controller's clips animate, per node.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Object;
class Transform;
struct AnimatorGenericBindings;
struct ControllerBindingSet;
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
// For an optimized hierarchy, whose bones are no transforms: node 0 is the root, and a node is
// exposed by a direct child of the root named after the last part of the node's path (names:
// the avatar's paths by node ID, may be null) or whose path from the root is the node's.
AvatarBindings* CreateOptimizedAvatarBindings(Transform& root,
                                              const strovan::animation::AvatarConstant& avatar,
                                              const std::map<uint32_t, std::string>* names);
// Removes the destroy callbacks, then frees the record; nothing for null.
void DestroyAvatarBindings(AvatarBindings* bindings);

// Local positions and rotations of the pose to the bound transforms (their scales stay what
// the scene or the clips' own scale curves make them) without notifying them (safe on a worker thread for the Animator's own transforms). Node 0 is the
// Animator's own transform, which root motion places: it is not written.
void WriteSkeletonPoseToTransforms(const AvatarBindings& bindings, const strovan::animation::SkeletonPose& pose);

// Three value indices per node {position, rotation, scale} into the animated values, -1 for
// a channel no clip animates: out holds 3 x the node count.
void FillSkeletonValueBindings(const AvatarBindings& avatar, const AnimatorGenericBindings& animated, int32_t* out);
// The same without transforms, by the bound curves' paths: a curve animates the node whose ID
// is its path. out holds 3 x the skeleton's node count.
void FillSkeletonValueBindingsByPath(const strovan::animation::AvatarConstant& avatar,
                                     const ControllerBindingSet& set, const AnimatorGenericBindings& animated,
                                     int32_t* out);
// The exposed transforms of an optimized hierarchy to the world placement of their nodes in the
// global pose (node 0, the root, is root motion's).
void WriteOptimizedExposedTransforms(const AvatarBindings& bindings,
                                     const strovan::animation::SkeletonPose& globalPose);
