#pragma once
// The connection of a controller's binding set to the transforms and components that exist
// below an Animator: one curve target per transform, float and object-reference binding,
// the default values of the bound values, and destroy tracking that nulls the pointer to
// any target that goes away.
#include <cstdint>
#include <vector>
#include "Runtime/Animation/GenericBindingCache.h"
#include "Runtime/Core/Math/Quaternion.h"

class Transform;
struct ControllerBindingSet;
namespace strovan
{
namespace memory
{
class Allocator;
}
namespace animation
{
struct AvatarConstant;
struct ValueArray;
struct ValueArrayConstant;
} // namespace animation
} // namespace strovan

struct TransformCurveTarget
{
    uint32_t channel = 0; // 1 position, 2 rotation, 3 scale
    // The target's value in its channel's array: its place among the channel's earlier targets.
    uint32_t index = 0;
    Transform* transform = nullptr;
};

struct AnimatorGenericBindings
{
    std::vector<TransformCurveTarget> transformTargets;
    std::vector<GenericCurveTarget> floatTargets;
    std::vector<GenericCurveTarget> referenceTargets;
    uint32_t channelMask = 0;
    bool hasRectTransform = false;
    bool onlyVaryingTransformsKept = false;
    int32_t rootPositionIndex = -1;
    int32_t rootRotationIndex = -1;
    int32_t rootScaleIndex = -1;
    // The bound values (the set's, cut to the kept transforms) and their defaults.
    strovan::animation::ValueArrayConstant* values = nullptr;
    strovan::animation::ValueArray* defaultValues = nullptr;
    // Every object a callback was registered on.
    std::vector<Object*> tracked;
    // The animator transform's children, when each of them is a bound leaf: then they are
    // all the pose moves below it. Emptied when a tracked object goes.
    std::vector<Transform*> boundLeafChildren;
    // Some float or reference target is bound: writing them notifies their objects.
    bool notifiesTargets = false;
};

// A transform of the hierarchy with the hash of its path from the root (0 for the root).
struct TransformPathEntry
{
    uint32_t pathHash;
    Transform* transform;
};
// The root and everything below it, parents before children.
void CollectTransformPaths(Transform& root, std::vector<TransformPathEntry>& out);
// The first transform of that path; null when none.
Transform* FindTransformPath(const std::vector<TransformPathEntry>& entries, uint32_t hash);

// Null when the allocator refuses. With a humanoid avatar, transform curves of its human bones
// stay unbound: the human pose moves those.
AnimatorGenericBindings* BindAnimatorHierarchy(const ControllerBindingSet& set, Transform& animatorTransform,
                                               const strovan::animation::AvatarConstant* avatar,
                                               bool trimConstants, strovan::memory::Allocator& allocator);
// Removes the destroy callbacks, then frees the record (its value arrays live in the allocator).
void DestroyAnimatorBindings(AnimatorGenericBindings* bindings);
// Transform bindings kept after trimming: constant ones equal (within 1e-5) to what their
// transforms hold are dropped from the end.
uint32_t CountKeptTransformBindings(const ControllerBindingSet& set, const std::vector<Transform*>& targets);

// Writing the evaluated values into the scene.
void WriteFloatTargets(const AnimatorGenericBindings& bindings, const strovan::animation::ValueArray& values);
void WriteReferenceTargets(const AnimatorGenericBindings& bindings, const strovan::animation::ValueArray& values);
void WriteTransformTargets(const AnimatorGenericBindings& bindings, const strovan::animation::ValueArray& values,
                           const Transform* excluded);
void WriteRootTransform(const AnimatorGenericBindings& bindings, const strovan::animation::ValueArray& values,
                        Transform& animatorTransform, bool keepPositionAndRotation);
bool HasRootTransformBindings(const AnimatorGenericBindings& bindings, bool ignorePositionAndRotation);
// Sends the pending changes of the bound leaf children in place (Transform::
// SendPendingChangeIfSilent), touching nothing but them and the animator transform's child
// list. True when the animator transform's children are still those leaves and each took
// its change: then nothing below the animator transform is left pending.
bool SendBoundLeafChanges(const AnimatorGenericBindings& bindings, const Transform& animatorTransform);
// A zero-length rotation stands for no rotation.
Quaternionf NormalizeRotation(float x, float y, float z, float w);
