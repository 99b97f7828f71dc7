#pragma once
// The per-Animator mutable state of a controller: each state machine's position and
// running transition, the layer weights and the current parameter values.
#include <cstdint>
#include "Runtime/Animation/Controller/ValueArray.h"

namespace strovan
{
namespace memory
{
class Allocator;
}

namespace animation
{
struct ControllerConstant;
struct ValueArrayConstant;

struct StateMachineMemory
{
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<float> m_MotionSetAutoWeightArray;
    uint32_t m_CurrentStateIndex = 0;
    uint32_t m_NextStateIndex = 0;
    uint32_t m_ExitStateIndex = 0;
    int32_t m_TransitionIndex = -1;
    int32_t m_TransitionSourceStateIndex = -1;
    uint32_t m_TransitionType = 1;
    float m_CurrentStatePreviousTime = 0.0f;
    float m_NextStatePreviousTime = 0.0f;
    float m_CurrentStateDuration = 0.0f;
    float m_NextStateDuration = 0.0f;
    float m_ExitStateDuration = 0.0f;
    float m_TransitionStartTime = 0.0f;
    float m_TransitionTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;
    bool m_InDynamicTransition = false;
    bool m_ActiveGotoState = false;
    bool m_FixedTransition = false;
};

struct MotionOutput;

// One layer's blended output: its values and which it wrote, its root motion and pose.
struct BlendingState
{
    OffsetPtr<ValueArray> m_DynamicValuesBlending;
    OffsetPtr<ValueArrayMask> m_DynamicValuesBlendingMask;
    OffsetPtr<MotionOutput> m_MotionBlending;
    OffsetPtr<human::HumanPose> m_HumanPoseBlending;
    float m_BlendFactor = 0.0f;
};

struct ControllerMemory
{
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory;
    uint32_t m_LayerCount = 0;
    OffsetPtr<BlendingState> m_InteruptedTransitionsBlendingStateArray;
    OffsetPtr<BlendingState> m_BlendingStateArray;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<ValueArray> m_Values;
    int32_t m_FirstEval = 0;

    StateMachineMemory& GetStateMachine(uint32_t i) const { return *m_StateMachineMemory.Get()[i]; }
};

// A value array with one slot per value of the set, by type: bools false, numbers 0,
// quaternions identity, scales one. Null when the allocator refuses.
ValueArray* CreateValueArray(const ValueArrayConstant* valueSet, memory::Allocator& allocator);

// A mask of the set's int, float, position, quaternion and scale values, all false.
ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant* valueSet, memory::Allocator& allocator);

// The memory for a controller; null (with an error) when the allocator refuses. Each layer's
// two blending states are laid out by outputSet (the bound values), with a motion record
// when wantMotion and a human pose when humanoid.
ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, memory::Allocator& allocator,
                                         const ValueArrayConstant* outputSet = nullptr, bool wantMotion = false,
                                         bool humanoid = false);

// The avatar-level state root motion carries between frames, and the controller memory.
struct AvatarMemory
{
    OffsetPtr<ControllerMemory> m_ControllerMemory;
    xform m_AvatarX;
    xform m_LeftFootX;
    xform m_RightFootX;
    float4 m_Pivot;
    float m_PivotWeight = 0.5f;
    bool m_FirstEval = true;
    bool m_SkeletonPoseOutputReady = false;
};
} // namespace animation
} // namespace strovan
