#pragma once
// The tests a state machine step makes of its transitions: exit times, conditions on the
// parameters, trigger consumption and the resolution of selector chains.
#include <cstdint>

namespace strovan
{
template <class T> struct PointerSlot;

namespace animation
{
struct ValueArrayConstant;
struct ValueArray;
struct ConditionConstant;
struct TransitionConstant;
struct StateMachineConstant;
struct BehaviourSender;

struct TransitionResult
{
    bool taken = false;
    float overshoot = 0.0f;
};

// The index of the value whose ID is id in the set, or -1.
int32_t FindValueIndex(const ValueArrayConstant* valueSet, uint32_t id);

bool EvaluateCondition(const ConditionConstant& condition, const ValueArrayConstant* valueSet, const ValueArray& values);

// Exit time between the previous and the current normalized time, then the conditions.
TransitionResult EvaluateTransition(const TransitionConstant& transition, float normalizedTime,
                                    float previousNormalizedTime, const ValueArrayConstant* valueSet,
                                    const ValueArray& values);

// Marks in triggerScratch (one byte per bool value) the triggers the If conditions test.
void ConsumeTriggers(const PointerSlot<ConditionConstant>* conditions, uint32_t count,
                     const ValueArrayConstant* valueSet, uint8_t* triggerScratch);

// Follows selector chains from destination to a state index: the first selector transition
// whose conditions hold leads on. transitionType gains 2 for an entry selector, 4 for an exit
// one. A chain without a passing transition, a destination of -1 or a selector visited twice
// ends in state 0. With a sender, each selector passed sends its sub-state-machine enter or
// exit message, and the chain ends at 0 once the Animator has dropped its controller memory.
uint32_t ResolveDestination(const StateMachineConstant& machine, const ValueArrayConstant* valueSet,
                            const ValueArray& values, uint32_t destination, uint8_t* triggerScratch,
                            uint32_t& transitionType, const BehaviourSender* sender = nullptr);
} // namespace animation
} // namespace strovan
