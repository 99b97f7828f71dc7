#pragma once
// What every Animator of one controller binds against alike, built once per controller and
// shared by them: the merged binding set with its clip set (per-clip index tables, the
// described values, per-layer masks), which layers carry root motion, and the empty avatar
// a generic Animator plays with. Animators hold a reference, so a controller that rebuilds
// it never pulls it from under an Animator still bound to the old one.
#include <memory>
#include <utility>
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"

class AnimationClip;
struct ControllerBindingSet;
namespace strovan
{
namespace animation
{
struct AvatarConstant;
struct ControllerConstant;
} // namespace animation
} // namespace strovan

struct ClipSetHolder
{
    ClipSetHolder();
    ~ClipSetHolder();
    ClipSetHolder(const ClipSetHolder&) = delete;
    ClipSetHolder& operator=(const ClipSetHolder&) = delete;

    // Whether it was built from this constant and these clips.
    bool IsBuiltFrom(const strovan::animation::ControllerConstant* constant,
                     const dynamic_array<PPtr<AnimationClip>>& clipList) const;

    strovan::memory::ChainedAllocator allocator;
    std::unique_ptr<ControllerBindingSet> bindingSet;
    const bool* layerRootMotion = nullptr; // per layer
    const strovan::animation::AvatarConstant* genericAvatar = nullptr;
    const strovan::animation::ControllerConstant* controller = nullptr;
    // Per clip its ID and the muscle clip it had: a clip that loads, or gets new samples,
    // after the build needs a new set.
    dynamic_array<std::pair<InstanceID, const void*>> clips;
};

// Null (with an error) when the records cannot be allocated.
std::shared_ptr<const ClipSetHolder> BuildClipSetHolder(const strovan::animation::ControllerConstant& controller,
                                                        const dynamic_array<PPtr<AnimationClip>>& clips);
