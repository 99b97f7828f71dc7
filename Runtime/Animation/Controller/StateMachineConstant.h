#pragma once
// The compiled state machines: states with their blend trees, transitions and their
// conditions, and the entry and exit selectors.
#include <cstdint>
#include "Runtime/Animation/Controller/BlendTreeConstant.h"

namespace strovan
{
namespace animation
{
enum ConditionMode : uint32_t
{
    kConditionIf = 1,
    kConditionIfNot = 2,
    kConditionGreater = 3,
    kConditionLess = 4,
    kConditionEquals = 6,
    kConditionNotEqual = 7,
};

enum InterruptionSource : int32_t
{
    kInterruptionNone = 0,
    kInterruptionSource = 1,
    kInterruptionDestination = 2,
    kInterruptionSourceThenDestination = 3,
    kInterruptionDestinationThenSource = 4,
};

// State references below this are state indices; from it on, selector indices.
constexpr uint32_t kSelectorStateEncoding = 30000;
constexpr uint32_t kNoDestination = 0xFFFFFFFFu;

struct ConditionConstant
{
    uint32_t m_ConditionMode = kConditionIf;
    uint32_t m_EventID = 0;
    float m_EventThreshold = 0.0f;
    float m_ExitTime = 0.0f;

    static const char* GetTypeString() { return "ConditionConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ConditionMode, "m_ConditionMode");
        transfer.Transfer(m_EventID, "m_EventID");
        transfer.Transfer(m_EventThreshold, "m_EventThreshold");
        transfer.Transfer(m_ExitTime, "m_ExitTime");
    }
};

struct TransitionConstant
{
    BlobArray<PointerSlot<ConditionConstant>> m_ConditionConstantArray;
    uint32_t m_DestinationState = 0;
    uint32_t m_FullPathID = 0;
    uint32_t m_ID = 0;
    uint32_t m_UserID = 0;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    float m_ExitTime = 0.9f;
    bool m_HasExitTime = false;
    bool m_HasFixedDuration = false;
    int32_t m_InterruptionSource = kInterruptionNone;
    bool m_OrderedInterruption = true;
    bool m_CanTransitionToSelf = false;

    static const char* GetTypeString() { return "TransitionConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlob(m_ConditionConstantArray, "m_ConditionConstantArray", transfer);
        transfer.Transfer(m_DestinationState, "m_DestinationState");
        transfer.Transfer(m_FullPathID, "m_FullPathID");
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_UserID, "m_UserID");
        transfer.Transfer(m_TransitionDuration, "m_TransitionDuration");
        transfer.Transfer(m_TransitionOffset, "m_TransitionOffset");
        transfer.Transfer(m_ExitTime, "m_ExitTime");
        transfer.Transfer(m_HasExitTime, "m_HasExitTime");
        transfer.Transfer(m_HasFixedDuration, "m_HasFixedDuration");
        transfer.Align();
        transfer.Transfer(m_InterruptionSource, "m_InterruptionSource");
        transfer.Transfer(m_OrderedInterruption, "m_OrderedInterruption");
        transfer.Transfer(m_CanTransitionToSelf, "m_CanTransitionToSelf");
        transfer.Align();
    }
};

struct SelectorTransitionConstant
{
    uint32_t m_Destination = 0;
    BlobArray<PointerSlot<ConditionConstant>> m_ConditionConstantArray;

    static const char* GetTypeString() { return "SelectorTransitionConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Destination, "m_Destination");
        TransferBlob(m_ConditionConstantArray, "m_ConditionConstantArray", transfer);
    }
};

struct SelectorStateConstant
{
    BlobArray<PointerSlot<SelectorTransitionConstant>> m_TransitionConstantArray;
    uint32_t m_FullPathID = 0;
    bool m_IsEntry = false;

    static const char* GetTypeString() { return "SelectorStateConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlob(m_TransitionConstantArray, "m_TransitionConstantArray", transfer);
        transfer.Transfer(m_FullPathID, "m_FullPathID");
        transfer.Transfer(m_IsEntry, "m_IsEntry");
        transfer.Align();
    }
};

struct StateConstant
{
    BlobArray<PointerSlot<TransitionConstant>> m_TransitionConstantArray;
    // One entry per motion set in both; the leaf infos share the index array's count.
    BlobArray<int32_t> m_BlendTreeConstantIndexArray;
    OffsetPtr<LeafInfoConstant> m_LeafInfoArray;
    BlobArray<PointerSlot<BlendTreeConstant>> m_BlendTreeConstantArray;
    uint32_t m_NameID = 0;
    uint32_t m_PathID = 0;
    uint32_t m_FullPathID = 0;
    uint32_t m_TagID = 0;
    uint32_t m_SpeedParamID = 0;
    uint32_t m_MirrorParamID = 0;
    uint32_t m_CycleOffsetParamID = 0;
    float m_Speed = 1.0f;
    float m_CycleOffset = 0.0f;
    bool m_IKOnFeet = true;
    bool m_WriteDefaultValues = true;
    bool m_Loop = false;
    bool m_Mirror = false;

    LeafInfoConstant* GetLeafInfo(uint32_t motionSet) const { return m_LeafInfoArray.Get() + motionSet; }

    static const char* GetTypeString() { return "StateConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        TransferBlob(m_TransitionConstantArray, "m_TransitionConstantArray", transfer);
        TransferBlob(m_BlendTreeConstantIndexArray, "m_BlendTreeConstantIndexArray", transfer);
        // Stored as a vector of its own: its count again, then the elements.
        uint32_t leafCount = m_BlendTreeConstantIndexArray.count;
        TransferBlob(leafCount, m_LeafInfoArray, "m_LeafInfoArray", transfer);
        if (transfer.IsReading())
        {
            // The shared count is the one just read; a short index array reads as no motion.
            if (leafCount != m_BlendTreeConstantIndexArray.count)
                ResizeIndexArray(leafCount, transfer);
        }
        TransferBlob(m_BlendTreeConstantArray, "m_BlendTreeConstantArray", transfer);
        transfer.Transfer(m_NameID, "m_NameID");
        transfer.Transfer(m_PathID, "m_PathID");
        transfer.Transfer(m_FullPathID, "m_FullPathID");
        transfer.Transfer(m_TagID, "m_TagID");
        transfer.Transfer(m_SpeedParamID, "m_SpeedParamID");
        transfer.Transfer(m_MirrorParamID, "m_MirrorParamID");
        transfer.Transfer(m_CycleOffsetParamID, "m_CycleOffsetParamID");
        transfer.Transfer(m_Speed, "m_Speed");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_IKOnFeet, "m_IKOnFeet");
        transfer.Transfer(m_WriteDefaultValues, "m_WriteDefaultValues");
        transfer.Transfer(m_Loop, "m_Loop");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Align();
        if (transfer.IsReading() && transfer.IsOldVersionAtMost(1))
            m_CycleOffset = 0.0f;
    }

private:
    template <class TransferFunction> void ResizeIndexArray(uint32_t count, TransferFunction& transfer)
    {
        const BlobArray<int32_t> old = m_BlendTreeConstantIndexArray;
        BlobArrayView<int32_t> view{&m_BlendTreeConstantIndexArray.count, &m_BlendTreeConstantIndexArray.data,
                                    static_cast<memory::Allocator*>(transfer.GetUserData())};
        if (!view.resize(count))
        {
            // Without room the leaf infos cannot be kept either.
            m_LeafInfoArray = nullptr;
            view.clear();
            return;
        }
        for (uint32_t i = 0; i < count; ++i)
            m_BlendTreeConstantIndexArray[i] = i < old.count ? old[i] : -1;
    }
};

struct StateMachineConstant
{
    BlobArray<PointerSlot<StateConstant>> m_StateConstantArray;
    BlobArray<PointerSlot<TransitionConstant>> m_AnyStateTransitionConstantArray;
    BlobArray<PointerSlot<SelectorStateConstant>> m_SelectorStateConstantArray;
    uint32_t m_DefaultState = 0;
    uint32_t m_MotionSetCount = 0;

    static const char* GetTypeString() { return "StateMachineConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlob(m_StateConstantArray, "m_StateConstantArray", transfer);
        TransferBlob(m_AnyStateTransitionConstantArray, "m_AnyStateTransitionConstantArray", transfer);
        TransferBlob(m_SelectorStateConstantArray, "m_SelectorStateConstantArray", transfer);
        transfer.Transfer(m_DefaultState, "m_DefaultState");
        transfer.Transfer(m_MotionSetCount, "m_MotionSetCount");
    }
};
} // namespace animation
} // namespace strovan
