#include "Runtime/Animation/Controller/BehaviourSender.h"
#include <cstdio>
#include "Runtime/Animation/Controller/AnimatorController.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingInvocation.h"

namespace strovan
{
namespace animation
{
namespace
{
struct MessageArguments
{
    ManagedObject animator = nullptr;
    void* stateInfo = nullptr; // null: a sub-state-machine message, intArgument is the path
    int32_t intArgument = 0;
};

// The script method slot of a message, or -1.
int MethodSlot(uint32_t messageID)
{
    switch (messageID)
    {
    case kMessageOnStateEnter: return kSlotOnStateEnter;
    case kMessageOnStateExit: return kSlotOnStateEnter + 1;
    case kMessageOnStateUpdate: return kSlotOnStateEnter + 2;
    case kMessageOnStateMove: return kSlotOnStateEnter + 3;
    case kMessageOnStateIK: return kSlotOnStateEnter + 4;
    case kMessageOnStateMachineEnter: return kSlotOnStateEnter + 5;
    case kMessageOnStateMachineExit: return kSlotOnStateEnter + 6;
    default: return -1;
    }
}

bool SendBehaviourMessage(const BehaviourSender& sender, const StateKey& key, const MessageArguments& arguments,
                          uint32_t messageID)
{
    if (sender.description == nullptr)
        return false;
    const StateRange* range = sender.description->Find(key.m_StateID, key.m_LayerIndex);
    if (range == nullptr)
        return false;
    const dynamic_array<uint32_t>& indices = sender.description->m_StateMachineBehaviourIndices;
    bool anySucceeded = false;
    for (uint32_t p = range->m_StartIndex; p - range->m_StartIndex < range->m_Count; ++p)
    {
        if (!KeepRunning(sender))
            break;
        if (p >= indices.size())
            break;
        const uint32_t d = indices[p];
        if (d >= sender.behaviourCount)
            continue;
        MonoBehaviour* behaviour = sender.behaviours[d].Get();
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr || !behaviour->GetEnabled())
            continue;
        const int slot = MethodSlot(messageID);
        if (slot < 0)
        {
            char text[64];
            std::snprintf(text, sizeof(text), "Unknow Message ID: %x", messageID);
            ErrorStringObject(text, sender.animator != nullptr ? sender.animator->GetAnimator() : nullptr);
            continue;
        }
        ManagedMethod method = behaviour->GetMethod(slot);
        if (method == nullptr)
            continue;
        ScriptingInvocation invocation(method);
        invocation.target = behaviour->GetInstance();
        invocation.objectInstanceID = behaviour->GetInstanceID();
        invocation.logException = true;
        invocation.AddObject(arguments.animator);
        if (arguments.stateInfo != nullptr)
            invocation.AddPointer(arguments.stateInfo);
        invocation.AddInt(arguments.intArgument);
        ManagedObject exception = nullptr;
        invocation.Invoke(&exception);
        if (exception == nullptr)
            anySucceeded = true;
    }
    return anySucceeded;
}

ManagedObject AnimatorObject(const BehaviourSender& sender)
{
    Object* animator = sender.animator != nullptr ? sender.animator->GetAnimator() : nullptr;
    return animator != nullptr ? GetManagedWrapperOfObject(animator) : nullptr;
}
} // namespace

BehaviourSender MakeBehaviourSender(IStateMachineBehaviourSender& animator)
{
    BehaviourSender sender;
    sender.animator = &animator;
    sender.description = animator.GetStateMachineBehaviourVectorDescription();
    sender.behaviours = animator.GetStateMachineBehaviours(sender.behaviourCount);
    return sender;
}

bool KeepRunning(const BehaviourSender& sender)
{
    return sender.animator != nullptr && sender.animator->IsInitialized();
}

bool SendStateMessage(const BehaviourSender& sender, uint32_t fullPathID, void* stateInfo, int32_t layerIndex,
                      uint32_t messageID)
{
    MessageArguments arguments;
    arguments.animator = AnimatorObject(sender);
    arguments.stateInfo = stateInfo;
    arguments.intArgument = layerIndex;
    StateKey key;
    key.m_StateID = fullPathID;
    key.m_LayerIndex = layerIndex;
    return SendBehaviourMessage(sender, key, arguments, messageID);
}

bool SendStateMachineMessage(const BehaviourSender& sender, uint32_t pathID, uint32_t messageID)
{
    MessageArguments arguments;
    arguments.animator = AnimatorObject(sender);
    arguments.intArgument = int32_t(pathID);
    StateKey key;
    key.m_StateID = pathID;
    key.m_LayerIndex = 0;
    return SendBehaviourMessage(sender, key, arguments, messageID);
}
} // namespace animation
} // namespace strovan
