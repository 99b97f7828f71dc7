#pragma once
// The per-Animator records the controller evaluation reads and writes besides the controller
// memory: the frame's input, the avatar-level scratch and the evaluation's result.
#include <cstdint>
#include "Runtime/Animation/Human/HumanPose.h"

namespace strovan
{
namespace memory
{
class Allocator;
}

namespace animation
{
struct AvatarConstant;
struct ControllerMemory;
struct ControllerScratch;
struct LayerJump;
struct MotionOutput;
struct SkeletonPose;
struct ValueArray;
struct ValueArrayConstant;
struct BehaviourSender;

struct AvatarFrameInput
{
    LayerJump* layerJumps = nullptr;
    float deltaTime = 0.0f;
    int32_t targetGoalIndex = -1;
    float targetTime = 1.0f;
    float pivotFactor = 1.0f;
    bool stabilizeFeet = false;
    bool bodyFromFinalPose = false;
    bool linearVelocityBlending = false;
    BehaviourSender* sender = nullptr;
};

struct alignas(16) AvatarScratch
{
    SkeletonPose* humanPoseA = nullptr;
    SkeletonPose* humanPoseB = nullptr;
    SkeletonPose* humanPoseC = nullptr;
    SkeletonPose* rootMotionPoseA = nullptr;
    SkeletonPose* rootMotionPoseB = nullptr;
    human::HumanPose* humanPose = nullptr;
    ControllerScratch* controllerScratch = nullptr;
    xform rootX;
    float footSpeedAllowance[4] = {};
    bool ikOnFeet = false;
};

struct AvatarResult
{
    ValueArray* values = nullptr;
    SkeletonPose* skeletonPose = nullptr;
    MotionOutput* motion = nullptr;
    human::HumanPose* humanPoseA = nullptr;
    human::HumanPose* humanPoseB = nullptr;
};

// Each null (with an error) when the allocator refuses.
AvatarFrameInput* AllocAvatarFrameInput(memory::Allocator& allocator);
AvatarScratch* AllocAvatarScratch(const AvatarConstant* avatar, memory::Allocator& allocator);
// The values are laid out by outputSet; a motion record when wantMotion. A skeleton pose when
// the avatar skeleton has nodes, unless the bones are transforms (hasTransformHierarchy) of a
// generic avatar.
AvatarResult* AllocAvatarResult(const AvatarConstant* avatar, const ValueArrayConstant* outputSet,
                                bool wantMotion, memory::Allocator& allocator,
                                bool hasTransformHierarchy = true);

// The last step of a controller bind: the bound values' defaults into the result's values
// and every layer's current values.
void CopyBoundDefaults(const ValueArray& defaults, AvatarResult& result, ControllerMemory& memory);
} // namespace animation
} // namespace strovan
