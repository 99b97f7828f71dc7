#include "Runtime/Animation/Controller/TransitionEvaluation.h"
#include "Runtime/Animation/Controller/BehaviourSender.h"
#include <cmath>
#include "Runtime/Animation/Controller/ControllerConstant.h"

namespace strovan
{
namespace animation
{
int32_t FindValueIndex(const ValueArrayConstant* valueSet, uint32_t id)
{
    if (valueSet == nullptr)
        return -1;
    for (uint32_t i = 0; i < valueSet->m_ValueArray.count; ++i)
        if (valueSet->m_ValueArray[i].m_ID == id)
            return int32_t(i);
    return -1;
}

bool EvaluateCondition(const ConditionConstant& condition, const ValueArrayConstant* valueSet, const ValueArray& values)
{
    const uint32_t mode = condition.m_ConditionMode;
    if (mode == 0 || mode == 5 || mode > kConditionNotEqual)
        return false;
    const int32_t k = FindValueIndex(valueSet, condition.m_EventID);
    if (k < 0)
        return false;
    const ValueConstant& value = valueSet->m_ValueArray[k];
    const float threshold = condition.m_EventThreshold;
    switch (value.m_Type)
    {
        case kBoolType:
        case kTriggerType:
        {
            if (value.m_Index >= values.m_BoolValues.count || (mode != kConditionIf && mode != kConditionIfNot))
                return false;
            const bool b = values.m_BoolValues[value.m_Index];
            return mode == kConditionIf ? b : !b;
        }
        case kIntType:
        {
            if (value.m_Index >= values.m_IntValues.count)
                return false;
            const float v = float(values.m_IntValues[value.m_Index]);
            switch (mode)
            {
                case kConditionGreater: return v > threshold;
                case kConditionLess: return v < threshold;
                case kConditionEquals: return v == threshold;
                case kConditionNotEqual: return v != threshold;
                default: return false;
            }
        }
        case kFloatType:
        {
            if (value.m_Index >= values.m_FloatValues.count)
                return false;
            const float v = values.m_FloatValues[value.m_Index];
            if (mode == kConditionGreater)
                return v > threshold;
            if (mode == kConditionLess)
                return v < threshold;
            return false;
        }
        default: return false;
    }
}

TransitionResult EvaluateTransition(const TransitionConstant& transition, float t, float q,
                                    const ValueArrayConstant* valueSet, const ValueArray& values)
{
    TransitionResult result;
    result.taken = transition.m_ConditionConstantArray.count > 0;
    if (transition.m_HasExitTime)
    {
        result.taken = false;
        const float e = transition.m_ExitTime;
        bool passed = false;
        if (e > 1.0f)
        {
            passed = q < e && e <= t;
            result.overshoot = t - e;
        }
        else
        {
            const float fq = q - std::trunc(q);
            const float ft = t - std::trunc(t);
            float a = fq, b = ft;
            if (fq > ft)
            {
                a = fq - 1.0f;
                b = ft + 1.0f;
            }
            if (a < e && e <= ft)
            {
                passed = true;
                result.overshoot = ft - e;
            }
            else if (fq < e && e <= b)
            {
                passed = true;
                result.overshoot = b - e;
            }
        }
        if (!passed)
        {
            result.overshoot = 0.0f;
            return result;
        }
        result.taken = true;
    }
    for (const PointerSlot<ConditionConstant>& condition : transition.m_ConditionConstantArray)
        if (!(result.taken = EvaluateCondition(*condition, valueSet, values)))
            break;
    if (!result.taken)
        result.overshoot = 0.0f;
    return result;
}

void ConsumeTriggers(const PointerSlot<ConditionConstant>* conditions, uint32_t count,
                     const ValueArrayConstant* valueSet, uint8_t* triggerScratch)
{
    if (triggerScratch == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i)
    {
        const ConditionConstant& condition = *conditions[i];
        if (condition.m_ConditionMode != kConditionIf)
            continue;
        const int32_t k = FindValueIndex(valueSet, condition.m_EventID);
        if (k >= 0 && valueSet->m_ValueArray[k].m_Type == kTriggerType)
            triggerScratch[valueSet->m_ValueArray[k].m_Index] = 1;
    }
}

uint32_t ResolveDestination(const StateMachineConstant& machine, const ValueArrayConstant* valueSet,
                            const ValueArray& values, uint32_t destination, uint8_t* triggerScratch,
                            uint32_t& transitionType, const BehaviourSender* sender)
{
    // Each selector can lead on once: a chain that comes back to one has no end.
    uint32_t steps = 0;
    while (true)
    {
        if (ShouldAbort(sender))
            return 0;
        if (destination == kNoDestination)
            return 0;
        if (destination < kSelectorStateEncoding)
            return destination;
        const uint32_t k = destination - kSelectorStateEncoding;
        if (k >= machine.m_SelectorStateConstantArray.count || steps++ >= machine.m_SelectorStateConstantArray.count)
            return 0;
        const SelectorStateConstant& selector = *machine.m_SelectorStateConstantArray[k];
        transitionType |= selector.m_IsEntry ? 2u : 4u;
        if (sender != nullptr)
        {
            SendStateMachineMessage(*sender, selector.m_FullPathID,
                                    selector.m_IsEntry ? kMessageOnStateMachineEnter : kMessageOnStateMachineExit);
            if (!KeepRunning(*sender))
                return 0;
        }
        const SelectorTransitionConstant* chosen = nullptr;
        for (const PointerSlot<SelectorTransitionConstant>& candidate : selector.m_TransitionConstantArray)
        {
            bool holds = true;
            for (const PointerSlot<ConditionConstant>& condition : candidate->m_ConditionConstantArray)
                if (!(holds = EvaluateCondition(*condition, valueSet, values)))
                    break;
            if (holds)
            {
                chosen = candidate.Get();
                break;
            }
        }
        if (chosen == nullptr)
            return 0;
        ConsumeTriggers(chosen->m_ConditionConstantArray.begin(), chosen->m_ConditionConstantArray.count, valueSet,
                        triggerScratch);
        destination = chosen->m_Destination;
    }
}
} // namespace animation
} // namespace strovan
