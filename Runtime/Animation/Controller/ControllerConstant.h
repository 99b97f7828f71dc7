#pragma once
// The compiled, read-only controller: layers, state machines, the parameter set and its
// defaults. It lives in the controller asset's allocator, every reference an OffsetPtr, and
// every Animator playing the controller reads it.
#include <cstdint>
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Controller/StateMachineConstant.h"
#include "Runtime/Animation/Controller/ValueArray.h"

namespace strovan
{
namespace animation
{
enum LayerBlendingMode : int32_t
{
    kLayerBlendingOverride = 0,
    kLayerBlendingAdditive = 1,
};

constexpr uint32_t kNoStateMachine = 0xFFFFFFFFu;

struct HumanPoseMask
{
    uint32_t word0 = 0;
    uint32_t word1 = 0;

    bool Test(uint32_t bit) const { return bit < 32 ? (word0 >> bit) & 1u : bit < 64 && ((word1 >> (bit - 32)) & 1u); }

    static const char* GetTypeString() { return "HumanPoseMask"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(word0, "word0");
        transfer.Transfer(word1, "word1");
    }
};

struct SkeletonMaskElement
{
    uint32_t m_PathHash = 0;
    float m_Weight = 0.0f;

    static const char* GetTypeString() { return "SkeletonMaskElement"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_PathHash, "m_PathHash");
        transfer.Transfer(m_Weight, "m_Weight");
    }
};

struct SkeletonMask
{
    BlobArray<SkeletonMaskElement> m_Data;

    static const char* GetTypeString() { return "SkeletonMask"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlob(m_Data, "m_Data", transfer);
    }
};

struct LayerConstant
{
    uint32_t m_StateMachineIndex = 0;
    uint32_t m_StateMachineMotionSetIndex = 0;
    HumanPoseMask m_BodyMask;
    OffsetPtr<SkeletonMask> m_SkeletonMask;
    uint32_t m_Binding = 0;
    int32_t m_LayerBlendingMode = kLayerBlendingOverride;
    float m_DefaultWeight = 0.0f;
    bool m_IKPass = true;
    bool m_SyncedLayerAffectsTiming = false;

    static const char* GetTypeString() { return "LayerConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_StateMachineIndex, "m_StateMachineIndex");
        transfer.Transfer(m_StateMachineMotionSetIndex, "m_StateMachineMotionSetIndex");
        transfer.Transfer(m_BodyMask, "m_BodyMask");
        TransferOffsetPtr(m_SkeletonMask, "m_SkeletonMask", transfer);
        transfer.Transfer(m_Binding, "m_Binding");
        transfer.Transfer(m_LayerBlendingMode, "(int&)m_LayerBlendingMode");
        transfer.Transfer(m_DefaultWeight, "m_DefaultWeight");
        transfer.Transfer(m_IKPass, "m_IKPass");
        transfer.Transfer(m_SyncedLayerAffectsTiming, "m_SyncedLayerAffectsTiming");
        transfer.Align();
    }
};

struct ControllerConstant
{
    BlobArray<PointerSlot<LayerConstant>> m_LayerArray;
    BlobArray<PointerSlot<StateMachineConstant>> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;
    OffsetPtr<ValueArray> m_DefaultValues;

    static const char* GetTypeString() { return "ControllerConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlob(m_LayerArray, "m_LayerArray", transfer);
        TransferBlob(m_StateMachineArray, "m_StateMachineArray", transfer);
        TransferOffsetPtr(m_Values, "m_Values", transfer);
        TransferInline(m_DefaultValues, "m_DefaultValues", transfer);
    }
};

// Field renames that let older stored controllers load.
void RegisterControllerFieldRenames();
} // namespace animation
} // namespace strovan
