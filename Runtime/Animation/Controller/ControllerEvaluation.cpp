#include "Runtime/Animation/Controller/ControllerEvaluation.h"
#include <cmath>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/ClipSampling.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/HumanPoseBlending.h"
#include "Runtime/Animation/Controller/LeafClipEvaluation.h"
#include "Runtime/Animation/Controller/MotionBlending.h"
#include "Runtime/Animation/Controller/MotionOutput.h"
#include "Runtime/Animation/Controller/ValueArrayOperations.h"
#include "Runtime/Animation/Human/AvatarFeetPivot.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"

namespace strovan
{
namespace animation
{
using namespace math;

namespace
{
constexpr float kSingleLeafTolerance = 0.000001f;

bool SetHasLeaves(const StateOutput& state, uint32_t motionSet, uint32_t motionSetCount)
{
    return motionSet < motionSetCount && state.leafLists[motionSet].count > 0;
}

// The layer's leaf slots into its values and the layer's blending state; the answer is where
// the layer's values are: the output itself when layer 0's leaves wrote it, a lone leaf's
// slot, or the scratch's leaf values. Only the values maskB flags are the layer's.
const ValueArray* BlendLeafValues(const EvaluationContext& context, ControllerScratch& c, uint32_t n, bool additive,
                                  AvatarResult* layerZeroResult, BlendingState& layerState)
{
    const ValueArray& defaults = *context.defaultValues;
    const ValueArrayMask& written = *c.maskB;
    const float* weights = c.leafSlots->weights;
    const ValueArray* layerValues = c.leafValues;
    if (n == 0)
        ValueArrayCopyMasked(defaults, *c.leafValues, written);
    else if (n == 1 && std::fabs(weights[0] - 1.0f) <= kSingleLeafTolerance)
        // Read where it lies rather than copied into the leaf values first.
        layerValues = layerZeroResult != nullptr ? layerZeroResult->values : c.leafSlots->values[0];
    else
    {
        // The slot arrays stand in for the sources; slot 0 of layer 0 is the output itself.
        // Layer 0 at its weight of 1 replaces the output where it writes, so an override
        // layer 0 blends straight into the output (value by value, each source read before
        // its value is written).
        ValueArray* first = c.leafSlots->values[0];
        if (layerZeroResult != nullptr)
            c.leafSlots->values[0] = layerZeroResult->values;
        ValueArray* blended = layerZeroResult != nullptr && !additive ? layerZeroResult->values : c.leafValues;
        ValueArrayBlend(additive ? nullptr : &defaults, *blended, c.leafSlots->values, weights, n, written);
        c.leafSlots->values[0] = first;
        layerValues = blended;
    }
    if (!layerState.m_DynamicValuesBlending.IsNull())
    {
        ValueArrayCopyMerged(*layerValues, defaults, *layerState.m_DynamicValuesBlending, written);
        MaskFill(*layerState.m_DynamicValuesBlendingMask, true);
    }
    return layerValues;
}

void BlendLeafMotions(ControllerScratch& c, uint32_t n, bool generic, bool humanoid, const HumanPoseMask& mask,
                      BlendingState& layerState)
{
    if (n == 0 || c.leafMotion == nullptr || c.leafSlots->motion == nullptr)
        return;
    const float* weights = c.leafSlots->weights;
    if (n == 1 && std::fabs(weights[0] - 1.0f) <= kSingleLeafTolerance)
        MotionOutputCopy(*c.leafMotion, *c.leafSlots->motion[0], generic, humanoid, mask);
    else
        MotionOutputBlend(*c.leafMotion, c.leafSlots->motion, weights, n, generic, humanoid, mask);
    if (!layerState.m_MotionBlending.IsNull())
        MotionOutputCopy(*layerState.m_MotionBlending, *c.leafMotion, generic, humanoid, mask);
}

void BlendLeafHumanPoses(ControllerScratch& c, uint32_t n, BlendingState& layerState)
{
    if (n == 0 || c.leafHumanPose == nullptr || c.leafSlots->humanPoses == nullptr)
        return;
    const float* weights = c.leafSlots->weights;
    if (n == 1 && std::fabs(weights[0] - 1.0f) <= kSingleLeafTolerance)
        HumanPoseCopy(*c.leafHumanPose, *c.leafSlots->humanPoses[0], false);
    else
        HumanPoseBlend(*c.leafHumanPose, c.leafSlots->humanPoses, weights, n);
    if (!layerState.m_HumanPoseBlending.IsNull())
        HumanPoseCopy(*layerState.m_HumanPoseBlending, *c.leafHumanPose, false);
}

void BlendLayerHumanPose(const ControllerScratch& c, const human::HumanDescription& human, uint32_t layerIndex,
                         float weight, bool additive, const HumanPoseMask& bodyMask, AvatarResult& result)
{
    if (c.leafHumanPose == nullptr || result.humanPoseA == nullptr || result.humanPoseB == nullptr)
        return;
    if (layerIndex == 0)
    {
        HumanPoseCopyMasked(*result.humanPoseA, *c.leafHumanPose, bodyMask);
        HumanPoseCopyMasked(*result.humanPoseB, *c.leafHumanPose, bodyMask);
        return;
    }
    if (!(weight > 0.0f))
        return;
    // Finger bits count only for the hands the humanoid description has.
    HumanPoseMask mask = bodyMask;
    if (!human.m_HasLeftHand)
        mask.word1 &= ~(1u << (57 - 32));
    if (!human.m_HasRightHand)
        mask.word1 &= ~(1u << (58 - 32));
    auto apply = [&](human::HumanPose& pose) {
        if (additive)
            HumanPoseAddMasked(pose, *c.leafHumanPose, weight, mask);
        else
            HumanPoseLerpMasked(pose, *c.leafHumanPose, weight, mask);
    };
    apply(*result.humanPoseB);
    if (mask.Test(0))
        apply(*result.humanPoseA);
}

void BlendLayerMotion(const ControllerScratch& c, uint32_t layerIndex, float weight, bool additive, bool generic,
                      bool humanoid, const HumanPoseMask& mask, MotionOutput& out)
{
    if (c.leafMotion == nullptr)
        return;
    if (layerIndex == 0)
        out = *c.leafMotion;
    else if (weight > 0.0f && !additive)
        MotionOutputLerp(out, *c.leafMotion, weight, generic, humanoid, mask);
}
} // namespace

AvatarKind GetAvatarKind(const EvaluationContext& context)
{
    if (IsHumanoidAvatar(context.avatar))
        return AvatarKind::kHumanoid;
    if (HasRootMotionNode(context.avatar) ||
        (context.clipSet != nullptr && (context.clipSet->flags & kClipSetHasMotionCurves) != 0))
        return AvatarKind::kGenericWithMotion;
    return AvatarKind::kPlain;
}

void SaveInterruptedState(const BlendingState& layerState, BlendingState& interrupted, bool generic, bool humanoid,
                          const HumanPoseMask& bodyMask)
{
    if (!layerState.m_DynamicValuesBlending.IsNull() && !interrupted.m_DynamicValuesBlending.IsNull())
    {
        ValueArrayCopy(*layerState.m_DynamicValuesBlending, *interrupted.m_DynamicValuesBlending);
        MaskCopy(*interrupted.m_DynamicValuesBlendingMask, *layerState.m_DynamicValuesBlendingMask);
    }
    if (!layerState.m_MotionBlending.IsNull() && !interrupted.m_MotionBlending.IsNull())
        MotionOutputCopy(*interrupted.m_MotionBlending, *layerState.m_MotionBlending, generic, humanoid, bodyMask);
    if (!layerState.m_HumanPoseBlending.IsNull() && !interrupted.m_HumanPoseBlending.IsNull())
        HumanPoseCopy(*interrupted.m_HumanPoseBlending, *layerState.m_HumanPoseBlending, false);
}

uint32_t EvaluateLayer(const EvaluationContext& context, AvatarKind kind, const AvatarFrameInput& input,
                       uint32_t layerIndex, AvatarMemory& avatarMemory, AvatarScratch& scratch,
                       AvatarResult* layerZeroResult, ClipCacheSet& clipMemories, const ValueArray*& layerValues)
{
    layerValues = nullptr;
    ControllerMemory& memory = *avatarMemory.m_ControllerMemory;
    ControllerScratch& c = *scratch.controllerScratch;
    const LayerConstant& layer = *context.controller->m_LayerArray[layerIndex];
    const uint32_t machineIndex = layer.m_StateMachineIndex;
    if (machineIndex == kNoStateMachine || machineIndex >= memory.m_StateMachineCount)
        return 0;
    const StateMachineScratch& o = c.stateMachineScratch[machineIndex];
    const StateMachineMemory& m = memory.GetStateMachine(machineIndex);
    BlendingState& layerState = memory.m_BlendingStateArray.Get()[layerIndex];
    BlendingState& interrupted = memory.m_InteruptedTransitionsBlendingStateArray.Get()[layerIndex];
    const bool generic = kind == AvatarKind::kGenericWithMotion;
    const bool humanoid = kind == AvatarKind::kHumanoid;
    const bool additive = layer.m_LayerBlendingMode == kLayerBlendingAdditive;
    const uint32_t motionSet = layer.m_StateMachineMotionSetIndex;

    uint32_t slots = 0;
    if (o.interrupted)
        SaveInterruptedState(layerState, interrupted, generic, humanoid, layer.m_BodyMask);

    const float tw = o.transitionWeight;
    const bool nextHasLeaves = SetHasLeaves(o.next, motionSet, o.motionSetCount);
    if (m.m_InInterruptedTransition)
        AddInterruptedLeaf(interrupted, context, kind, layerIndex, slots, scratch, layerZeroResult, 1.0f - tw);
    else
    {
        const bool nextEmpty = o.next.writeDefaultValues && !nextHasLeaves;
        EvaluateClipLeaves(context, kind, input, layerIndex, additive, false, slots, memory, scratch, layerZeroResult,
                           clipMemories, nextEmpty ? 1.0f : 1.0f - tw);
    }
    const bool currentEmpty = o.current.writeDefaultValues && !SetHasLeaves(o.current, motionSet, o.motionSetCount) &&
                              !m.m_InInterruptedTransition;
    // Outside a transition the next state has no leaves: without leaves, only a state that
    // keeps the layer's values adds a slot.
    const float nextWeight = currentEmpty ? 1.0f : tw;
    if (nextHasLeaves || (!o.next.writeDefaultValues && nextWeight > 0.0f))
        EvaluateClipLeaves(context, kind, input, layerIndex, additive, true, slots, memory, scratch, layerZeroResult,
                           clipMemories, nextWeight);

    // The first slot's mask started the layer's; with none the layer wrote nothing.
    if (slots == 0)
        MaskFill(*c.maskB, false);
    layerValues = BlendLeafValues(context, c, slots, additive, layerZeroResult, layerState);
    if (kind != AvatarKind::kPlain)
        BlendLeafMotions(c, slots, generic, humanoid, layer.m_BodyMask, layerState);
    if (humanoid)
        BlendLeafHumanPoses(c, slots, layerState);
    return slots;
}

void EvaluateController(const EvaluationContext& context, const AvatarFrameInput& input, AvatarResult& result,
                        AvatarMemory& avatarMemory, AvatarScratch& scratch, ClipCacheSet& clipMemories)
{
    ControllerScratch& c = *scratch.controllerScratch;
    const AvatarKind kind = GetAvatarKind(context);
    const bool withMotion = kind != AvatarKind::kPlain && result.motion != nullptr;
    c.leafStateCount = 0;
    if (withMotion)
        MotionOutputReset(*result.motion);
    if (kind == AvatarKind::kHumanoid)
        for (float& allowance : scratch.footSpeedAllowance)
            allowance = 0.0f;

    const ControllerConstant* controller = context.controller;
    ControllerMemory* memory = avatarMemory.m_ControllerMemory.Get();
    const bool evaluated = controller != nullptr && memory != nullptr && memory->m_StateMachineCount > 0;
    if (evaluated)
    {
        const ControllerClipSet& clips = *context.clipSet;
        // Every value is at its default until a layer writes it; a first layer whose leaves
        // wrote the output sets every flag itself (the masks share one layout).
        bool stillDefaultSet = false;
        for (uint32_t i = 0; i < controller->m_LayerArray.count && i < memory->m_LayerCount; ++i)
        {
            const LayerConstant& layer = *controller->m_LayerArray[i];
            if (layer.m_StateMachineIndex == kNoStateMachine || layer.m_StateMachineIndex >= memory->m_StateMachineCount)
                continue;
            float w = 1.0f;
            if (i > 0)
            {
                const StateMachineMemory& machine = memory->GetStateMachine(layer.m_StateMachineIndex);
                const float autoWeight = layer.m_StateMachineMotionSetIndex < machine.m_MotionSetCount
                                             ? machine.m_MotionSetAutoWeightArray.Get()[layer.m_StateMachineMotionSetIndex]
                                             : 0.0f;
                w = memory->m_LayerWeights.Get()[i] * autoWeight;
            }
            const bool additive = layer.m_LayerBlendingMode == kLayerBlendingAdditive;
            const ValueArray* layerValues = nullptr;
            const uint32_t n = EvaluateLayer(context, kind, input, i, avatarMemory, scratch, i == 0 ? &result : nullptr,
                                             clipMemories, layerValues);
            if (clips.layerData != nullptr && i < clips.layerCount && clips.layerData[i] != nullptr)
                MaskAnd(*c.maskB, *clips.layerData[i]);
            // Layer 0's leaves wrote the output values themselves.
            if (layerValues == result.values)
                MaskCopyInverted(*c.maskC, *c.maskB);
            else if (layerValues != nullptr)
            {
                if (!stillDefaultSet)
                    MaskFill(*c.maskC, true);
                ValueArrayLayerBlend(*context.defaultValues, *layerValues, *c.maskB, w, additive, *result.values,
                                     *c.maskC);
            }
            stillDefaultSet = stillDefaultSet || layerValues != nullptr;
            if (withMotion)
            {
                // A layer with nothing playing leaves the root motion alone: its leaf motion
                // still holds another layer's.
                if (i == 0 && n == 0)
                    MotionOutputReset(*result.motion);
                else if (n > 0)
                {
                    const bool generic = kind == AvatarKind::kGenericWithMotion && context.layerRootMotion != nullptr &&
                                         context.layerRootMotion[i];
                    BlendLayerMotion(c, i, w, additive, generic, kind == AvatarKind::kHumanoid, layer.m_BodyMask,
                                     *result.motion);
                }
            }
            if (kind == AvatarKind::kHumanoid)
            {
                // As with the motion: without a slot the leaf pose is another layer's.
                if (i == 0 && n == 0 && result.humanPoseA != nullptr && result.humanPoseB != nullptr)
                {
                    HumanPoseReset(*result.humanPoseA);
                    HumanPoseReset(*result.humanPoseB);
                }
                else if (n > 0)
                    BlendLayerHumanPose(c, *context.avatar->m_Humanoid, i, w, additive, layer.m_BodyMask, result);
            }
        }
        if (!stillDefaultSet)
            MaskFill(*c.maskC, true);
        ValueArrayCopyMasked(*context.defaultValues, *result.values, *c.maskC);
        if (context.valueSet != nullptr && controller->m_Values && memory->m_Values)
            CopyValuesByTargetMap(*context.valueSet, *result.values, *controller->m_Values, *memory->m_Values,
                                  clips.valueIndex);
    }

    if (withMotion)
    {
        MotionOutput& motion = *result.motion;
        motion.m_DeltaTime = input.deltaTime;
        if (!input.linearVelocityBlending)
        {
            const float dt = input.deltaTime;
            motion.m_Velocity = dt != 0.0f ? motion.m_Velocity * (1.0f / dt) : float4(0, 0, 0, 0);
            motion.m_AngularVelocity = dt != 0.0f ? motion.m_AngularVelocity * (1.0f / dt) : float4(0, 0, 0, 0);
        }
    }
    if (kind == AvatarKind::kHumanoid)
        EvaluateFeetPivotAndRoot(*context.avatar, input, result, avatarMemory, scratch);
}
} // namespace animation
} // namespace strovan
