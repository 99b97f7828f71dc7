#include "Runtime/Animation/Controller/LeafClipEvaluation.h"
#include <cmath>
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/ClipRootMotion.h"
#include "Runtime/Animation/Controller/ClipSampling.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/ControllerEvaluation.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/HumanPoseBlending.h"
#include "Runtime/Animation/Controller/MotionBlending.h"
#include "Runtime/Animation/Controller/MotionOutput.h"
#include "Runtime/Animation/Controller/StateMachineEvaluation.h"
#include "Runtime/Animation/Controller/ValueArrayOperations.h"
#include "Runtime/Animation/Human/HumanClipEvaluation.h"
#include "Runtime/Animation/Human/RootMotionRebase.h"

namespace strovan
{
namespace animation
{
using namespace math;

namespace
{
// One step of the float format above 1: a state entered exactly at the clip's end still
// fires an event lying there.
constexpr float kJustAfterOne = 1.00000095367431640625f;
constexpr float kJustBeforeZero = -0.000001f;

// ComputeClipTime, inline for the leaves: called twice or three times per leaf.
inline float ClipTime(float normalizedTime, float startTime, float stopTime, float cycleOffset, bool loop,
                      float direction, float& normalizedClipTime, float& whole, bool negativeTime)
{
    const float clamped = normalizedTime < 0.0f ? 0.0f : (normalizedTime > 1.0f ? 1.0f : normalizedTime);
    const float fraction = math::ModF(normalizedTime + cycleOffset, whole);
    float w = loop ? fraction : clamped;
    if (loop && negativeTime)
        w += 1.0f;
    if (std::signbit(direction))
        w = 1.0f - w;
    normalizedClipTime = w;
    return startTime + w * (stopTime - startTime);
}

// What root motion reads of leaf i: the step's times and the leaf's playing settings, with
// no match target (goal 0 at the clip's end).
ClipInput LeafClipInput(const StateOutput& state, const LeafList& list, uint32_t i)
{
    ClipInput in;
    in.time = state.normalizedTime;
    in.previousTime = state.previousNormalizedTime;
    in.targetGoalIndex = 0;
    in.targetTime = 1.0f;
    in.timeScale = list.timeScales[i];
    in.mirror = list.mirrors[i];
    in.cycleOffset = list.cycleOffsets[i];
    return in;
}

// The humanoid pose also gives the match-target goal the frame asks for.
ClipInput HumanClipInput(const StateOutput& state, const LeafList& list, uint32_t i, const AvatarFrameInput& input)
{
    ClipInput in = LeafClipInput(state, list, i);
    in.targetGoalIndex = input.targetGoalIndex < 0 ? 0 : (input.targetGoalIndex > 5 ? 5 : input.targetGoalIndex);
    in.targetTime = input.targetTime;
    return in;
}

// The slot's written values (maskA) into the layer's (maskB): the first slot's are the
// layer's so far, no clearing pass first.
void AddSlotMask(ControllerScratch& scratch, uint32_t slot)
{
    if (slot == 0)
        MaskCopy(*scratch.maskB, *scratch.maskA);
    else
        MaskOr(*scratch.maskB, *scratch.maskA);
}

ValueArray& SlotValues(ControllerScratch& scratch, AvatarResult* layerZeroResult, uint32_t slot)
{
    return slot == 0 && layerZeroResult != nullptr ? *layerZeroResult->values : *scratch.leafSlots->values[slot];
}
} // namespace

float ComputeClipTime(float normalizedTime, float startTime, float stopTime, float cycleOffset, bool loop,
                      float direction, float& normalizedClipTime, float& whole, bool negativeTime)
{
    return ClipTime(normalizedTime, startTime, stopTime, cycleOffset, loop, direction, normalizedClipTime, whole,
                    negativeTime);
}

void AddInterruptedLeaf(const BlendingState& interrupted, const EvaluationContext& context, AvatarKind kind,
                        uint32_t layerIndex, uint32_t& slotCounter, AvatarScratch& scratch,
                        AvatarResult* layerZeroResult, float weight)
{
    ControllerScratch& c = *scratch.controllerScratch;
    const uint32_t k = slotCounter;
    if (k >= c.leafSlots->count || interrupted.m_DynamicValuesBlending.IsNull())
        return;
    ValueArrayCopy(*interrupted.m_DynamicValuesBlending, SlotValues(c, layerZeroResult, k));
    MaskCopy(*c.maskA, *interrupted.m_DynamicValuesBlendingMask);
    if (kind != AvatarKind::kPlain && c.leafSlots->motion != nullptr && !interrupted.m_MotionBlending.IsNull())
        MotionOutputCopy(*c.leafSlots->motion[k], *interrupted.m_MotionBlending, kind == AvatarKind::kGenericWithMotion,
                         kind == AvatarKind::kHumanoid, context.controller->m_LayerArray[layerIndex]->m_BodyMask);
    AddSlotMask(c, k);
    if (kind == AvatarKind::kHumanoid && c.leafSlots->humanPoses != nullptr && !interrupted.m_HumanPoseBlending.IsNull())
        HumanPoseCopy(*c.leafSlots->humanPoses[k], *interrupted.m_HumanPoseBlending, false);
    c.leafSlots->weights[k] = weight;
    ++slotCounter;
}

void EvaluateClipLeaves(const EvaluationContext& context, AvatarKind kind, const AvatarFrameInput& input,
                        uint32_t layerIndex, bool additive, bool next, uint32_t& slotCounter, ControllerMemory& memory,
                        AvatarScratch& scratch, AvatarResult* layerZeroResult, ClipCacheSet& clipMemories,
                        float stateWeight)
{
    const ControllerConstant& controller = *context.controller;
    const LayerConstant& layer = *controller.m_LayerArray[layerIndex];
    if (layer.m_StateMachineIndex == kNoStateMachine || layer.m_StateMachineIndex >= memory.m_StateMachineCount)
        return;
    ControllerScratch& c = *scratch.controllerScratch;
    const StateMachineScratch& machineScratch = c.stateMachineScratch[layer.m_StateMachineIndex];
    const StateOutput& state = next ? machineScratch.next : machineScratch.current;
    const uint32_t motionSet = layer.m_StateMachineMotionSetIndex;
    const LeafList* list = motionSet < machineScratch.motionSetCount ? &state.leafLists[motionSet] : nullptr;
    const uint32_t leafCount = list != nullptr ? list->count : 0;
    const ControllerClipSet& clips = *context.clipSet;
    const bool rootMotion = kind != AvatarKind::kPlain;
    const bool rootNode = HasRootMotionNode(context.avatar);
    const BlendingState& layerState = memory.m_BlendingStateArray.Get()[layerIndex];
    const StateMachineMemory& machineMemory = memory.GetStateMachine(layer.m_StateMachineIndex);

    for (uint32_t i = 0; i < leafCount; ++i)
    {
        const int32_t clipIndex = list->clipIndices[i];
        if (clipIndex < 0 || uint32_t(clipIndex) >= clips.clipCount)
            continue;
        const ClipSetEntry& entry = clips.clips[clipIndex];
        const ClipMuscleConstant* m = entry.clip;
        ClipSamplingCache* cache = uint32_t(clipIndex) < clipMemories.count ? clipMemories.caches[clipIndex] : nullptr;
        const uint32_t s = slotCounter;
        if (m == nullptr || m->m_Clip.IsNull() || cache == nullptr || s >= c.leafSlots->count)
            continue;
        const float timeScale = list->timeScales[i];
        const float cycleOffset = list->cycleOffsets[i];
        MotionOutput* motion = rootMotion && c.leafSlots->motion != nullptr ? c.leafSlots->motion[s] : nullptr;

        if (motion != nullptr && kind != AvatarKind::kHumanoid)
            ComputeClipRootMotion(*m, LeafClipInput(state, *list, i), *motion, *cache);

        ValueArray& values = SlotValues(c, layerZeroResult, s);
        float w, whole;
        const float offset = m->m_CycleOffset + cycleOffset;
        const float t = ClipTime(state.normalizedTime, m->m_StartTime, m->m_StopTime, offset, m->m_LoopTime,
                                        timeScale, w, whole, state.normalizedTime < 0.0f);
        const bool writesDefaults = state.writeDefaultValues;
        const ValueArray& defaults = writesDefaults || layerState.m_DynamicValuesBlending.IsNull()
                                         ? *context.defaultValues
                                         : *layerState.m_DynamicValuesBlending;
        float* samples = clipMemories.samples->values;
        const bool humanPose = kind == AvatarKind::kHumanoid && c.leafSlots->humanPoses != nullptr;
        // Only the humanoid pose reads the samples themselves.
        if (humanPose || samples == nullptr ||
            !ValuesFromUnstreamedClip(*m->m_Clip, t, *cache, defaults, entry, clips.settings, values, *c.maskA,
                                      !writesDefaults))
        {
            const uint32_t sampleCount = samples != nullptr ? EvaluateClip(*m->m_Clip, t, *cache, samples) : 0;
            if (humanPose)
            {
                // The humanoid pose and its root motion come from the clip's human curves.
                MotionOutput unused;
                MotionOutput& out = motion != nullptr ? *motion : unused;
                human::EvaluatePreviousTransforms(*m, LeafClipInput(state, *list, i), out, *cache);
                human::HumanPose& pose = *c.leafSlots->humanPoses[s];
                human::EvaluateHumanClip(*m, HumanClipInput(state, *list, i, input), samples, sampleCount, out, pose,
                                         *cache);
                if (additive)
                    human::HumanClipAdditiveDelta(*m, out, pose);
                if (input.stabilizeFeet)
                    human::RaiseFootSpeedAllowance(out, pose, scratch.footSpeedAllowance);
            }
            ValuesFromClip(defaults, samples, sampleCount, entry, clips.settings, values, *c.maskA, !writesDefaults);
        }

        AddSlotMask(c, s);
        const bool loopPose = m->m_LoopTime && m->m_LoopBlend;
        if (additive || loopPose)
            ValueDeltasFromClip(*m, entry, *c.maskA, *c.valuesA, *c.valuesB);

        if (motion != nullptr)
        {
            // A root-motion node's chain gives up the motion: the values keep it relative to
            // the moved root. An additive layer carries no motion.
            if (rootNode && additive)
                MotionOutputReset(*motion);
            else if (rootNode && kind != AvatarKind::kHumanoid)
                RootMotionRebaseAll(context, *motion, values, scratch);
            const int32_t gravity = clips.gravityWeightIndex;
            if (gravity >= 0 && uint32_t(gravity) < values.m_FloatValues.count &&
                uint32_t(gravity) < c.maskA->m_FloatValues.count && c.maskA->m_FloatValues[gravity])
                motion->m_GravityWeight = values.m_FloatValues[gravity];
            else if (kind == AvatarKind::kHumanoid || rootNode)
                motion->m_GravityWeight = m->m_LoopBlendPositionY ? 1.0f : 0.0f;
            else
                motion->m_GravityWeight = 1.0f;
            if (!input.linearVelocityBlending)
            {
                motion->m_Velocity = motion->m_Velocity * motion->m_DeltaTime;
                motion->m_AngularVelocity = motion->m_AngularVelocity * motion->m_DeltaTime;
            }
        }

        if (additive)
            ValueArraySub(*c.valuesA, values, *c.maskA);
        if (loopPose)
            ValueArrayLoop(*c.valuesA, *c.valuesB, values, w, *c.maskA);

        const float slotWeight = list->weights[i] * stateWeight;
        c.leafSlots->weights[s] = slotWeight;

        if (c.leafStateCount < c.leafStateCapacity)
        {
            LeafState& leaf = c.leafStates[c.leafStateCount];
            float previousW, previousWhole;
            float previous = ClipTime(state.previousNormalizedTime, m->m_StartTime, m->m_StopTime, offset,
                                             m->m_LoopTime, timeScale, previousW, previousWhole,
                                             state.normalizedTime < 0.0f);
            float current = t;
            const bool entered = (state.messages & kMessagesNotSet) == 0 && (state.messages & kOnStateEnter) != 0;
            const bool exits = (state.messages & kMessagesNotSet) == 0 && (state.messages & kOnStateExit) != 0;
            if (entered && t == 0.0f)
                previous = kJustBeforeZero;
            else if (entered && t == 1.0f)
                previous = kJustAfterOne;
            else if (exits && m->m_LoopTime)
            {
                // The step that completed the transition has already made the destination
                // current and dropped the transition: its kind and the exiting state's
                // duration are what the memory kept of them.
                const StateMachineConstant& machine = *controller.m_StateMachineArray[layer.m_StateMachineIndex];
                const TransitionConstant* transition = GetActiveTransition(machine, machineMemory);
                const bool fixed =
                    machineMemory.m_FixedTransition || (transition != nullptr && transition->m_HasFixedDuration);
                float ew, ewhole;
                const float start = machineMemory.m_TransitionStartTime;
                const float e = ClipTime(start, m->m_StartTime, m->m_StopTime, offset, true, timeScale, ew,
                                                ewhole, start < 0.0f) +
                                machineMemory.m_TransitionDuration *
                                    (fixed ? 1.0f : machineMemory.m_ExitStateDuration);
                if (e <= m->m_StopTime)
                {
                    current = e;
                    if (previous > e)
                        previous = e;
                }
            }
            leaf.clipIndex = entry.clipIndex;
            leaf.layerIndex = int32_t(layerIndex);
            leaf.weight = slotWeight;
            leaf.previousTime = previous;
            leaf.currentTime = current;
            leaf.speed = state.speed * timeScale;
            leaf.fullPathID = state.fullPathID;
            leaf.firstEvaluation = memory.m_FirstEval == 1;
            ++c.leafStateCount;
        }
        ++slotCounter;
    }

    if (!state.writeDefaultValues && leafCount == 0 && stateWeight > 0.0f)
        AddInterruptedLeaf(layerState, context, kind, layerIndex, slotCounter, scratch, layerZeroResult, stateWeight);
}
} // namespace animation
} // namespace strovan
