#include "Runtime/Animation/Controller/AnimatorController.h"
#include <algorithm>
#include <new>
#include <utility>
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/ControllerValidation.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferRemainingBytes.h"

using strovan::animation::ControllerConstant;

namespace
{
bool RangeBefore(const std::pair<StateKey, StateRange>& a, const std::pair<StateKey, StateRange>& b)
{
    return a.first < b.first;
}
} // namespace

const StateRange* StateMachineBehaviourVectorDescription::Find(uint32_t stateID, int32_t layerIndex) const
{
    const std::pair<StateKey, StateRange> key{StateKey{stateID, layerIndex}, StateRange{}};
    auto found = std::lower_bound(m_StateMachineBehaviourRanges.begin(), m_StateMachineBehaviourRanges.end(), key,
                                  RangeBefore);
    if (found == m_StateMachineBehaviourRanges.end() || found->first.m_StateID != stateID ||
        found->first.m_LayerIndex != layerIndex)
        return nullptr;
    return &found->second;
}

template <class TransferFunction> void StateMachineBehaviourVectorDescription::Transfer(TransferFunction& transfer)
{
    transfer.TransferWithTypeString(m_StateMachineBehaviourRanges, "m_StateMachineBehaviourRanges", "map");
    // The lookup searches by key: ranges stored out of order are sorted once here.
    if (transfer.IsReading())
        std::stable_sort(m_StateMachineBehaviourRanges.begin(), m_StateMachineBehaviourRanges.end(), RangeBefore);
    transfer.Transfer(m_StateMachineBehaviourIndices, "m_StateMachineBehaviourIndices");
}

AnimatorController::AnimatorController(MemoryLabel label)
    : RuntimeAnimatorController(label), m_AnimationClips(kMemAnimation), m_StateMachineBehaviours(kMemAnimation)
{
}

AnimatorController::~AnimatorController() = default;

void AnimatorController::ClearData()
{
    DropClipSet();
    m_Controller = nullptr;
    m_TOS.clear();
    m_Allocator.Reset();
    m_AnimationClips.clear();
    m_StateMachineBehaviours.clear();
    m_StateMachineBehaviourVectorDescription.m_StateMachineBehaviourRanges.clear();
    m_StateMachineBehaviourVectorDescription.m_StateMachineBehaviourIndices.clear();
    m_MultiThreadedStateMachine = true;
}

void AnimatorController::CleanupBeforeDelete()
{
    ClearData();
    Super::CleanupBeforeDelete();
}

void AnimatorController::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    // The clip set the Animators bind against is built again on its next use.
    DropClipSet();
    UpdateDependencies();
}

void AnimatorController::CopyAnimationClips(dynamic_array<PPtr<AnimationClip>>& clips) const
{
    clips = dynamic_array<PPtr<AnimationClip>>(m_AnimationClips);
}

std::string AnimatorController::StringFromID(uint32_t id) const
{
    auto found = m_TOS.find(id);
    return found == m_TOS.end() ? std::string() : found->second;
}

void AnimatorController::SetControllerConstant(const ControllerConstant* controller)
{
    // Bound Animators point into the blob about to be freed: they let go first.
    NotifyUsersOfChange();
    m_Controller = nullptr;
    m_Allocator.Reset();
    m_ControllerSize = 0;
    if (controller == nullptr)
        return;
    // A copy through the stored form: the blob lands in this asset's allocator.
    dynamic_array<uint8_t> bytes(kMemAnimation);
    StreamWriteTransfer writer(bytes, 0);
    const_cast<ControllerConstant*>(controller)->Transfer(writer);
    m_ControllerSize = uint32_t(bytes.size());
    m_Allocator.Reserve(m_ControllerSize);
    void* memory = m_Allocator.Allocate(sizeof(ControllerConstant), 16);
    if (memory == nullptr)
        return;
    ControllerConstant* copy = new (memory) ControllerConstant();
    StreamReadTransfer reader(bytes.data(), bytes.size(), 0, kMemAnimation);
    reader.SetUserData(&m_Allocator);
    copy->Transfer(reader);
    if (!reader.HasFailed())
        m_Controller = copy;
}

template <class TransferFunction> void AnimatorController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(5);
    transfer.Transfer(m_ControllerSize, "m_ControllerSize");
    void* previousUserData = transfer.GetUserData();
    transfer.SetUserData(&m_Allocator);
    if (transfer.IsReading() && m_Controller == nullptr)
    {
        m_Allocator.Reserve(uint32_t(std::min<size_t>(m_ControllerSize, TransferRemainingBytes(transfer))));
        if (void* memory = m_Allocator.Allocate(sizeof(ControllerConstant), 16))
            m_Controller = new (memory) ControllerConstant();
    }
    if (m_Controller != nullptr)
        transfer.Transfer(*m_Controller, "m_Controller");
    else
    {
        // No blob (or no memory for one): an empty controller stands in its place.
        ControllerConstant empty;
        transfer.Transfer(empty, "m_Controller");
    }
    transfer.SetUserData(previousUserData);

    dynamic_array<std::pair<uint32_t, std::string>> names(kMemAnimation);
    if (!transfer.IsReading())
        for (const auto& entry : m_TOS)
            names.push_back(entry);
    transfer.TransferWithTypeString(names, "m_TOS", "map");
    if (transfer.IsReading() && transfer.DidReadLastField())
    {
        // The first name stored for an ID wins.
        m_TOS.clear();
        for (const auto& entry : names)
            m_TOS.emplace(entry.first, entry.second);
    }
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
    transfer.Transfer(m_StateMachineBehaviourVectorDescription, "m_StateMachineBehaviourVectorDescription");
    transfer.Transfer(m_StateMachineBehaviours, "m_StateMachineBehaviours");
    transfer.Transfer(m_MultiThreadedStateMachine, "m_MultiThreadedStateMachine", 1);
    transfer.Align();

    if (transfer.IsReading() && m_Controller != nullptr &&
        !strovan::animation::ValidateControllerConstant(*m_Controller))
    {
        // Nothing may evaluate a blob whose indices lead outside it.
        m_Controller = nullptr;
        m_Allocator.Reset();
    }
}

IMPLEMENT_SERIALIZED_CLASS(AnimatorController)
