#pragma once
// The one concrete controller asset: the compiled controller in an allocator of its own,
// checked when it loads; a controller that fails the checks is dropped with an error.
#include <cstdint>
#include <map>
#include <string>
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/RuntimeAnimatorController.h"

struct StateKey
{
    uint32_t m_StateID = 0;
    int32_t m_LayerIndex = 0;

    bool operator<(const StateKey& o) const
    {
        return m_StateID != o.m_StateID ? m_StateID < o.m_StateID : m_LayerIndex < o.m_LayerIndex;
    }
    static const char* GetTypeString() { return "StateKey"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_StateID, "m_StateID");
        transfer.Transfer(m_LayerIndex, "m_LayerIndex");
    }
};

struct StateRange
{
    uint32_t m_StartIndex = 0;
    uint32_t m_Count = 0;

    static const char* GetTypeString() { return "StateRange"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_StartIndex, "m_StartIndex");
        transfer.Transfer(m_Count, "m_Count");
    }
};

struct StateMachineBehaviourVectorDescription
{
    dynamic_array<std::pair<StateKey, StateRange>> m_StateMachineBehaviourRanges{kMemAnimation};
    dynamic_array<uint32_t> m_StateMachineBehaviourIndices{kMemAnimation};

    // The range of the state's behaviours; null when it has none.
    const StateRange* Find(uint32_t stateID, int32_t layerIndex) const;

    static const char* GetTypeString() { return "StateMachineBehaviourVectorDescription"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

class AnimatorController : public RuntimeAnimatorController
{
    REGISTER_DERIVED_CLASS(AnimatorController, RuntimeAnimatorController)
public:
    explicit AnimatorController(MemoryLabel label);
    ~AnimatorController() override;

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    void CopyAnimationClips(dynamic_array<PPtr<AnimationClip>>& clips) const override;

    const strovan::animation::ControllerConstant* GetControllerConstant() const override { return m_Controller; }
    const dynamic_array<PPtr<AnimationClip>>& GetAnimationClips() const override { return m_AnimationClips; }
    std::string StringFromID(uint32_t id) const override;
    const dynamic_array<PPtr<MonoBehaviour>>& GetStateMachineBehaviours() const override
    {
        return m_StateMachineBehaviours;
    }
    bool GetMultiThreadedStateMachine() const override { return m_MultiThreadedStateMachine; }
    const StateMachineBehaviourVectorDescription& GetStateMachineBehaviourVectorDescription() const
    {
        return m_StateMachineBehaviourVectorDescription;
    }

    // Test and tool setters: the controller takes a copy of the blob into its allocator.
    void SetControllerConstant(const strovan::animation::ControllerConstant* controller);
    std::map<uint32_t, std::string>& GetTOS() { return m_TOS; }
    dynamic_array<PPtr<AnimationClip>>& GetAnimationClipsForWriting() { return m_AnimationClips; }
    StateMachineBehaviourVectorDescription& GetDescriptionForWriting() { return m_StateMachineBehaviourVectorDescription; }
    dynamic_array<PPtr<MonoBehaviour>>& GetStateMachineBehavioursForWriting() { return m_StateMachineBehaviours; }
    void SetMultiThreadedStateMachine(bool value) { m_MultiThreadedStateMachine = value; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    void ClearData();

    dynamic_array<PPtr<AnimationClip>> m_AnimationClips;
    strovan::memory::ChainedAllocator m_Allocator{4096};
    strovan::animation::ControllerConstant* m_Controller = nullptr;
    uint32_t m_ControllerSize = 0;
    std::map<uint32_t, std::string> m_TOS;
    bool m_MultiThreadedStateMachine = true;
    StateMachineBehaviourVectorDescription m_StateMachineBehaviourVectorDescription;
    dynamic_array<PPtr<MonoBehaviour>> m_StateMachineBehaviours;
};
