#pragma once
// Sends the state and sub-state-machine messages to the script behaviours attached to an
// animator controller's states, over the Animator's sender interface. Behaviours that are
// gone, disabled or lack the method are skipped; a call that throws is logged and the next
// one still runs.
#include <cstdint>

class MonoBehaviour;
class Object;
struct StateMachineBehaviourVectorDescription;
template <class T> class PPtr;

namespace strovan
{
namespace animation
{
enum BehaviourMessageID : uint32_t
{
    kMessageOnStateEnter = 1,
    kMessageOnStateExit = 2,
    kMessageOnStateUpdate = 4,
    kMessageOnStateMove = 8,
    kMessageOnStateIK = 16,
    kMessageOnStateMachineEnter = 32,
    kMessageOnStateMachineExit = 64,
};

// What the Animator offers the state-machine step and the sender, in this order.
class IStateMachineBehaviourSender
{
public:
    virtual ~IStateMachineBehaviourSender() = default;
    // True while the Animator still holds its controller memory.
    virtual bool IsInitialized() const = 0;
    // Null with the count 0 when there are none.
    virtual const PPtr<MonoBehaviour>* GetStateMachineBehaviours(uint32_t& count) const = 0;
    virtual const StateMachineBehaviourVectorDescription* GetStateMachineBehaviourVectorDescription() const = 0;
    virtual Object* GetAnimator() = 0;
};

// One sending pass.
struct BehaviourSender
{
    const StateMachineBehaviourVectorDescription* description = nullptr;
    const PPtr<MonoBehaviour>* behaviours = nullptr;
    uint32_t behaviourCount = 0;
    IStateMachineBehaviourSender* animator = nullptr;
};

BehaviourSender MakeBehaviourSender(IStateMachineBehaviourSender& animator);

bool KeepRunning(const BehaviourSender& sender);
// A sender is present and its Animator dropped the controller memory: the step must stop.
inline bool ShouldAbort(const BehaviourSender* sender)
{
    return sender != nullptr && !KeepRunning(*sender);
}

// stateInfo is the state information record handed to the methods by reference.
bool SendStateMessage(const BehaviourSender& sender, uint32_t fullPathID, void* stateInfo, int32_t layerIndex,
                      uint32_t messageID);
// Sub-state machines are keyed under layer 0.
bool SendStateMachineMessage(const BehaviourSender& sender, uint32_t pathID, uint32_t messageID);
} // namespace animation
} // namespace strovan
