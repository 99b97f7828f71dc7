#pragma once
// One step of every state machine of a controller: pending jumps, state times, the
// transitions to take, their progress and completion, and the trigger reset.
#include <cstdint>

namespace strovan
{
namespace animation
{
struct BehaviourSender;
struct ControllerClipSet;
struct ControllerConstant;
struct ControllerMemory;
struct ControllerScratch;
struct LayerJump;
struct MotionSetTable;
struct StateMachineConstant;
struct StateMachineMemory;
struct StateMachineScratch;
struct TransitionConstant;
struct ValueArray;
struct ValueArrayConstant;

struct StateMachineInput
{
    float deltaTime = 0.0f;
    ValueArray* values = nullptr;
    const ValueArrayConstant* valueSet = nullptr;
    const float* motionSetWeights = nullptr;
    LayerJump* layerJump = nullptr;
    int32_t firstEval = 0;
    uint8_t* triggerScratch = nullptr;
    const BehaviourSender* sender = nullptr;
};

// The first state whose full path, path or name ID (in that order) is id; -1 for none.
int32_t FindStateIndex(const StateMachineConstant& machine, uint32_t id);
const TransitionConstant* GetActiveTransition(const StateMachineConstant& machine, const StateMachineMemory& memory);

void EvaluateStateMachine(const StateMachineConstant& machine, const StateMachineInput& input,
                          StateMachineScratch& scratch, StateMachineMemory& memory, MotionSetTable& table,
                          const ControllerClipSet* clips);

// With a sender (the step on the main thread) the sub-state-machine messages are sent while
// selectors are passed, and the step stops at once when the Animator drops its controller
// memory in one of them: nothing of the memory or scratch is touched after that.
void EvaluateStateMachines(float deltaTime, ControllerMemory* memory, ControllerScratch& scratch,
                           const ControllerConstant* controller, const ControllerClipSet* clips,
                           const BehaviourSender* sender = nullptr);
} // namespace animation
} // namespace strovan
