#include "Runtime/Animation/Controller/StateMachineEvaluation.h"
#include "Runtime/Animation/Controller/BehaviourSender.h"
#include <cmath>
#include <cstring>
#include <limits>
#include "Runtime/Animation/Controller/BlendTreeEvaluation.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/TransitionEvaluation.h"

namespace strovan
{
namespace animation
{
namespace
{
constexpr uint32_t kEnterMessages = kOnStateEnter | kOnStateMove | kOnStateIK;
constexpr uint32_t kUpdateMessages = kOnStateUpdate | kOnStateMove | kOnStateIK;
constexpr uint32_t kExitMessages = kOnStateExit | kOnStateMove | kOnStateIK;

float EvaluateState(const StateConstant& state, const StateMachineInput& input, StateMachineMemory& memory,
                    StateOutput& output, MotionSetTable& table, bool isCurrent, const ControllerClipSet* clips,
                    bool jumpStarted)
{
    // The step emptied the output's leaf lists before its first state.
    output.ikOnFeet = state.m_IKOnFeet;
    output.writeDefaultValues = state.m_WriteDefaultValues;

    const float length =
        EvaluateStateBlendTrees(state, output, table, input.valueSet, *input.values, input.motionSetWeights, 1.0f, clips);
    const float l = length == 0.0f ? 1.0f : length;
    const float v = state.m_SpeedParamID != 0
                        ? ReadFloatParameter(input.valueSet, *input.values, state.m_SpeedParamID, 1.0f)
                        : 1.0f;
    const float e = v * std::fabs(state.m_Speed);
    const float duration = e == 0.0f ? std::numeric_limits<float>::infinity() : l / std::fabs(e);
    const float n = e * input.deltaTime / l;

    float t, q;
    LayerJump* jump = input.layerJump;
    if (memory.m_ActiveGotoState && jump != nullptr && jump->stateID == 0)
    {
        t = jump->normalizedTime + jump->elapsedTime / l;
        q = t - n;
        memory.m_ActiveGotoState = false;
        jump->elapsedTime = 0.0f;
    }
    else if (jumpStarted)
    {
        t = memory.m_NextStatePreviousTime + (jump ? jump->elapsedTime : 0.0f) / l;
        q = t - n;
        if (jump)
            jump->elapsedTime = 0.0f;
    }
    else
    {
        q = isCurrent ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
        t = q + n;
    }
    output.normalizedTime = t;
    output.previousNormalizedTime = q;
    if (isCurrent)
    {
        memory.m_CurrentStatePreviousTime = t;
        memory.m_CurrentStateDuration = duration;
    }
    else
    {
        memory.m_NextStatePreviousTime = t;
        memory.m_NextStateDuration = duration;
    }
    output.fullPathID = state.m_FullPathID;
    output.speed = v;
    if (output.messages == kMessagesNotSet)
        output.messages = input.firstEval == 1 ? kEnterMessages : kUpdateMessages;
    return duration;
}

struct TransitionContext
{
    float time = 0.0f;
    float previousTime = 0.0f;
};

// Takes the first transition of the list whose test passes; limit bounds the list.
bool EvaluateTransitions(const BlobArray<PointerSlot<TransitionConstant>>& list, uint32_t limit,
                         const TransitionContext& context, TransitionResult& result, const StateMachineConstant& machine,
                         const StateMachineInput& input, StateMachineScratch& scratch, StateMachineMemory& memory,
                         int32_t sourceIndex)
{
    const uint32_t count = limit < list.count ? limit : list.count;
    for (uint32_t i = 0; i < count; ++i)
    {
        const TransitionConstant& x = *list[i];
        TransitionResult r = EvaluateTransition(x, context.time, context.previousTime, input.valueSet, *input.values);
        if (!r.taken)
            continue;
        if (!x.m_CanTransitionToSelf && !memory.m_InTransition && x.m_DestinationState == memory.m_CurrentStateIndex)
            continue;
        ConsumeTriggers(x.m_ConditionConstantArray.begin(), x.m_ConditionConstantArray.count, input.valueSet,
                        input.triggerScratch);
        memory.m_InInterruptedTransition = memory.m_InTransition;
        memory.m_InTransition = true;
        memory.m_TransitionType = 1;
        const uint32_t destination =
            ResolveDestination(machine, input.valueSet, *input.values, x.m_DestinationState, input.triggerScratch,
                               memory.m_TransitionType, input.sender);
        if (ShouldAbort(input.sender))
            return false;
        memory.m_NextStateIndex = destination;
        memory.m_TransitionIndex = int32_t(i);
        memory.m_TransitionSourceStateIndex = sourceIndex;
        memory.m_TransitionDuration = x.m_TransitionDuration;
        memory.m_TransitionOffset = x.m_TransitionOffset;
        memory.m_TransitionTime = 0.0f;
        memory.m_TransitionStartTime = x.m_HasExitTime ? x.m_ExitTime : context.time;
        memory.m_FixedTransition = x.m_HasFixedDuration;
        memory.m_ActiveGotoState = true;
        if (input.layerJump != nullptr)
        {
            input.layerJump->stateID = 0;
            input.layerJump->normalizedTime = x.m_TransitionOffset;
            input.layerJump->elapsedTime =
                std::isinf(memory.m_CurrentStateDuration) ? 0.0f : r.overshoot * memory.m_CurrentStateDuration;
        }
        const uint32_t next = memory.m_NextStateIndex;
        scratch.next.fullPathID =
            next < machine.m_StateConstantArray.count ? machine.m_StateConstantArray[next]->m_FullPathID : 0;
        scratch.next.messages = kEnterMessages;
        result = r;
        return true;
    }
    return false;
}
} // namespace

int32_t FindStateIndex(const StateMachineConstant& machine, uint32_t id)
{
    if (id == 0)
        return -1;
    for (uint32_t i = 0; i < machine.m_StateConstantArray.count; ++i)
    {
        const StateConstant& s = *machine.m_StateConstantArray[i];
        if (s.m_FullPathID == id || s.m_PathID == id || s.m_NameID == id)
            return int32_t(i);
    }
    return -1;
}

const TransitionConstant* GetActiveTransition(const StateMachineConstant& machine, const StateMachineMemory& memory)
{
    if (memory.m_TransitionIndex < 0)
        return nullptr;
    const uint32_t index = uint32_t(memory.m_TransitionIndex);
    if (memory.m_TransitionSourceStateIndex < 0)
        return index < machine.m_AnyStateTransitionConstantArray.count ? machine.m_AnyStateTransitionConstantArray[index].Get()
                                                                        : nullptr;
    const uint32_t source = uint32_t(memory.m_TransitionSourceStateIndex);
    if (source >= machine.m_StateConstantArray.count)
        return nullptr;
    const StateConstant& state = *machine.m_StateConstantArray[source];
    return index < state.m_TransitionConstantArray.count ? state.m_TransitionConstantArray[index].Get() : nullptr;
}

void EvaluateStateMachine(const StateMachineConstant& machine, const StateMachineInput& input,
                          StateMachineScratch& scratch, StateMachineMemory& memory, MotionSetTable& table,
                          const ControllerClipSet* clips)
{
    scratch.transitionWeight = 0.0f;
    scratch.interrupted = false;
    const uint32_t sets = scratch.motionSetCount < table.count ? scratch.motionSetCount : table.count;
    for (uint32_t k = 0; k < sets; ++k)
    {
        scratch.current.leafLists[k].count = 0;
        scratch.next.leafLists[k].count = 0;
    }
    float* autoWeights = memory.m_MotionSetAutoWeightArray.Get();
    const uint32_t autoCount = autoWeights ? memory.m_MotionSetCount : 0;
    const uint32_t states = machine.m_StateConstantArray.count;
    if (states == 0 || memory.m_CurrentStateIndex >= states)
    {
        for (uint32_t k = 0; k < autoCount; ++k)
            autoWeights[k] = 0.0f;
        return;
    }

    // 3: the current state.
    scratch.current.messages = kMessagesNotSet;
    scratch.next.messages = kMessagesNotSet;
    const StateConstant& currentState = *machine.m_StateConstantArray[memory.m_CurrentStateIndex];
    const float d = EvaluateState(currentState, input, memory, scratch.current, table, true, clips, false);
    for (uint32_t k = 0; k < autoCount; ++k)
        autoWeights[k] = k < sets && scratch.current.leafLists[k].count > 0 ? 1.0f : 0.0f;

    // 5: a pending state jump.
    bool jumpStarted = false;
    LayerJump* jump = input.layerJump;
    if (memory.m_ActiveGotoState && jump != nullptr)
    {
        const int32_t i = FindStateIndex(machine, jump->stateID);
        if (i >= 0)
        {
            memory.m_ActiveGotoState = false;
            memory.m_InInterruptedTransition = memory.m_InTransition;
            scratch.interrupted = memory.m_InTransition;
            memory.m_InDynamicTransition = memory.m_InTransition = true;
            memory.m_NextStateIndex = uint32_t(i);
            memory.m_TransitionIndex = memory.m_TransitionSourceStateIndex = -1;
            memory.m_TransitionDuration = jump->transitionDuration;
            memory.m_TransitionOffset = jump->normalizedTime;
            memory.m_TransitionTime = jump->transitionTime;
            memory.m_NextStatePreviousTime = jump->normalizedTime + jump->transitionTime;
            memory.m_FixedTransition = jump->fixedDuration;
            scratch.next.fullPathID = jump->stateID;
            scratch.next.messages = kEnterMessages;
            jumpStarted = true;
        }
    }

    // 6-7: transitions.
    const TransitionConstant* active = GetActiveTransition(machine, memory);
    static const uint32_t kPassesBySource[] = {0, 2, 2, 3, 3};
    uint32_t passes = 2;
    if (active != nullptr)
        passes = active->m_InterruptionSource >= 0 && active->m_InterruptionSource <= 4
                     ? kPassesBySource[active->m_InterruptionSource]
                     : 0;
    const bool wasRunning = memory.m_InTransition;
    bool taken = false;
    TransitionResult takenResult;
    // Without a running transition the passes test the any-state list and the current
    // state's; when both are empty, as in many a looping state, they would take nothing.
    const bool nothingToTest = active == nullptr && machine.m_AnyStateTransitionConstantArray.count == 0 &&
                               currentState.m_TransitionConstantArray.count == 0;
    if (nothingToTest && !jumpStarted && !memory.m_InDynamicTransition)
    {
        if (ShouldAbort(input.sender))
            return;
    }
    else if (passes > 0 && !jumpStarted && !memory.m_InDynamicTransition)
    {
        const TransitionContext context{scratch.current.normalizedTime, scratch.current.previousNormalizedTime};
        const int32_t source = active ? active->m_InterruptionSource : 0;
        const bool ordered = active != nullptr && wasRunning && active->m_OrderedInterruption;
        int32_t owner = -1;
        int32_t flag = 0;
        if (ordered)
        {
            if (memory.m_TransitionSourceStateIndex == -1)
                owner = 0;
            else
            {
                flag = memory.m_TransitionSourceStateIndex == int32_t(memory.m_CurrentStateIndex) ? 1 : 2;
                switch (source)
                {
                    case 1: owner = flag == 1 ? 1 : -1; break;
                    case 2: owner = flag == 1 ? -1 : 1; break;
                    case 3: owner = flag == 1 ? 1 : 2; break;
                    case 4: owner = flag == 1 ? 2 : 1; break;
                    default: owner = -1; break;
                }
            }
        }
        const uint32_t activeIndex = uint32_t(memory.m_TransitionIndex);
        for (uint32_t p = 0; p < passes && !taken && !memory.m_InDynamicTransition; ++p)
        {
            if (owner >= 0 && int32_t(p) > owner)
                break;
            const bool restrict = owner >= 0 && int32_t(p) == owner && flag != 2;
            const uint32_t limit = restrict ? activeIndex : UINT32_MAX;
            bool useNext = false;
            if (p == 0)
            {
                // Most lists are empty: no call for them.
                const auto& anyState = machine.m_AnyStateTransitionConstantArray;
                taken = anyState.count != 0 && EvaluateTransitions(anyState, limit, context, takenResult, machine,
                                                                   input, scratch, memory, -1);
                if (ShouldAbort(input.sender))
                    return;
            }
            else
            {
                if (active != nullptr)
                    useNext = source == 2 || (source == 3 && p == 2) || (source == 4 && p == 1);
                const uint32_t index = useNext ? memory.m_NextStateIndex : memory.m_CurrentStateIndex;
                if (index < states)
                {
                    const auto& list = machine.m_StateConstantArray[index]->m_TransitionConstantArray;
                    taken = list.count != 0 && EvaluateTransitions(list, limit, context, takenResult, machine, input,
                                                                   scratch, memory, int32_t(index));
                }
                if (ShouldAbort(input.sender))
                    return;
            }
            scratch.interrupted = taken && wasRunning;
        }
    }

    // 8: the running transition.
    if (!memory.m_InTransition)
        return;
    const bool fixed = memory.m_FixedTransition || (active != nullptr && active->m_HasFixedDuration);
    const float base = fixed ? 1.0f : d;
    float delta = 0.0f;
    if (!taken)
        delta = d == 0.0f ? input.deltaTime : input.deltaTime / base;
    if (memory.m_TransitionDuration == 0.0f)
        memory.m_TransitionTime += 1.0f;
    else
        memory.m_TransitionTime += (delta + (taken ? takenResult.overshoot : 0.0f)) / memory.m_TransitionDuration;
    const float w = memory.m_TransitionTime < 0.0f ? 0.0f : memory.m_TransitionTime > 1.0f ? 1.0f : memory.m_TransitionTime;
    scratch.transitionWeight = w;
    if (memory.m_NextStateIndex < states)
        EvaluateState(*machine.m_StateConstantArray[memory.m_NextStateIndex], input, memory, scratch.next, table, false,
                      clips, memory.m_InDynamicTransition && (jumpStarted || taken));
    for (uint32_t k = 0; k < autoCount && k < sets; ++k)
    {
        const bool current = scratch.current.leafLists[k].count > 0;
        const bool next = scratch.next.leafLists[k].count > 0;
        if (current && !next)
            autoWeights[k] = 1.0f - w;
        else if (!current && next)
            autoWeights[k] = w;
    }
    if (memory.m_TransitionTime >= 1.0f)
    {
        memory.m_ExitStateIndex = memory.m_CurrentStateIndex;
        memory.m_ExitStateDuration = memory.m_CurrentStateDuration;
        scratch.current.messages = kExitMessages;
        memory.m_InTransition = false;
        memory.m_TransitionTime = 0.0f;
        memory.m_TransitionSourceStateIndex = memory.m_TransitionIndex = -1;
        memory.m_TransitionOffset = 0.0f;
        if (memory.m_NextStateIndex < states)
            memory.m_CurrentStateIndex = memory.m_NextStateIndex;
        memory.m_InInterruptedTransition = memory.m_InDynamicTransition = false;
        memory.m_CurrentStatePreviousTime = memory.m_NextStatePreviousTime;
        memory.m_CurrentStateDuration = memory.m_NextStateDuration;
        scratch.transitionWeight = 1.0f;
    }
}

void EvaluateStateMachines(float deltaTime, ControllerMemory* memory, ControllerScratch& scratch,
                           const ControllerConstant* controller, const ControllerClipSet* clips,
                           const BehaviourSender* sender)
{
    if (controller == nullptr || memory == nullptr)
        return;
    scratch.ikOnFeet = false;
    if (scratch.triggerScratch != nullptr)
        std::memset(scratch.triggerScratch, 0, scratch.triggerCount);
    const uint32_t machines =
        memory->m_StateMachineCount < scratch.stateMachineCount ? memory->m_StateMachineCount : scratch.stateMachineCount;
    StateMachineInput input;
    input.deltaTime = deltaTime;
    input.values = memory->m_Values.Get();
    input.valueSet = controller->m_Values.Get();
    input.motionSetWeights = scratch.motionSetValues;
    input.firstEval = memory->m_FirstEval;
    input.triggerScratch = scratch.triggerScratch;
    input.sender = sender;
    // Resolved once: every machine walks the layers.
    const PointerSlot<LayerConstant>* layers = controller->m_LayerArray.begin();
    const uint32_t layerCount = controller->m_LayerArray.count;
    const float* layerWeights = memory->m_LayerWeights.Get();
    float* motionSetValues = scratch.motionSetValues;
    const OffsetPtr<StateMachineMemory>* machineMemory = memory->m_StateMachineMemory.Get();
    const uint32_t machineCount = machines < controller->m_StateMachineArray.count ? machines
                                                                                   : controller->m_StateMachineArray.count;
    for (uint32_t i = 0; i < machineCount; ++i)
    {
        StateMachineScratch& machineScratch = scratch.stateMachineScratch[i];
        input.layerJump = nullptr;
        for (uint32_t l = 0; l < layerCount; ++l)
        {
            const LayerConstant& layer = *layers[l];
            if (layer.m_StateMachineIndex != i)
                continue;
            const uint32_t m = layer.m_StateMachineMotionSetIndex;
            if (m == 0)
            {
                if (motionSetValues)
                    motionSetValues[0] = 1.0f;
                input.layerJump = scratch.layerJumps ? scratch.layerJumps + l : nullptr;
            }
            else if (motionSetValues && m < machineScratch.motionSetCount)
                motionSetValues[m] = layer.m_SyncedLayerAffectsTiming && layerWeights ? layerWeights[l] : 0.0f;
        }
        EvaluateStateMachine(*controller->m_StateMachineArray[i], input, machineScratch, *machineMemory[i].Get(),
                             scratch.motionSets[i], clips);
        if (ShouldAbort(sender))
            return;
        if (machineScratch.current.ikOnFeet || machineScratch.next.ikOnFeet)
            scratch.ikOnFeet = true;
    }
    ValueArray* values = memory->m_Values.Get();
    for (uint32_t k = 0; values != nullptr && k < scratch.triggerCount && k < values->m_BoolValues.count; ++k)
        if (scratch.triggerScratch[k])
            values->m_BoolValues[k] = false;
}
} // namespace animation
} // namespace strovan
