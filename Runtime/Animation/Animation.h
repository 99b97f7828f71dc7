#pragma once
// The legacy animation component: a behaviour that owns a list of clips, makes one state
// per clip, plays, cross-fades and queues them, and samples their curves onto the
// transforms and properties of its own hierarchy once a frame.
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/Animation/AnimationBinding.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/BaseClasses/ObjectEvent.h"
#include "Runtime/Core/GameObjects/Behaviour.h"

class AnimationState;
class Renderer;
class Transform;

class Animation : public Orvex::Behaviour
{
    REGISTER_DERIVED_CLASS(Animation, Orvex::Behaviour)
public:
    enum PlayMode
    {
        kStopSameLayer = 0,
        kQueue = 1,
        kStopAll = 4,
    };
    enum CullingType
    {
        kCullingAlwaysAnimate = 0,
        kCullingBasedOnRenderers = 1,
    };
    enum DirtyBits : uint32_t
    {
        kRebuildBoundCurves = 1,
        kResortStates = 2,
    };
    static constexpr int kMaxCachedStates = 32;

    struct QueuedAnimation
    {
        int playMode;
        int reserved;
        float fadeLength;
        AnimationState* state;
    };
    // A node of the animation manager's lists.
    struct ListNode
    {
        ListNode* previous = nullptr;
        ListNode* next = nullptr;
        Animation* owner = nullptr;
        bool IsInList() const { return next != nullptr; }
        void Unlink();
    };

    explicit Animation(MemoryLabel label);
    ~Animation() override;

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    void Deactivate(Orvex::DeactivateOperation operation) override;
    void AddToManager() override { RegisterInManagers(); }
    void RemoveFromManager() override { UnregisterFromManagers(); }
    void RegisterInManagers();
    void UnregisterFromManagers();

    // Playing.
    void BuildAnimationStates();
    AnimationState* GetState(const std::string& name);
    AnimationState* GetStateByClip(const AnimationClip* clip);
    bool IsPlaying(const std::string& name);
    bool IsPlayingAny() const;
    int GetStateCount();
    AnimationState* GetStateAt(int index);
    bool Play(const std::string& name, int playMode);
    void PlayState(AnimationState* state, int playMode);
    bool PlayDefaultAnimation(int playMode);
    void CrossFade(const std::string& name, float fadeLength, int playMode);
    AnimationState* QueueCrossFade(const std::string& name, float fadeLength, int queueMode, int playMode);
    void CrossFadeState(AnimationState* target, float fadeLength, int playMode, bool clearQueue);
    AnimationState* QueueCrossFadeState(AnimationState* state, float fadeLength, int queueMode, int playMode);
    void StopAll();
    void UpdateQueuedAnimations(bool& needsSample);

    // Update and sampling.
    void UpdateAnimation(double time);
    void Sample();
    void SyncLayerTime(int layer);
    void AddSyncedLayer(int layer) { m_SyncedLayers.push_back(layer); }

    // Culling.
    void SetupCulling();
    void RecomputeVisibility();
    void SetVisible(bool visible);
    static void OnRendererEvent(void* userData, Object* renderer, ObjectEventKind kind);

    void SetClips(const std::vector<PPtr<AnimationClip>>& clips) { m_Animations = clips; }
    void AddClip(AnimationClip& clip) { m_Animations.push_back(PPtr<AnimationClip>(&clip)); }
    void SetDefaultClip(AnimationClip* clip) { m_Animation = PPtr<AnimationClip>(clip); }
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int mode) { m_WrapMode = mode; }
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool on) { m_PlayAutomatically = on; }
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetAnimatePhysics(bool on);
    int GetCullingType() const { return m_CullingType; }
    void SetCullingType(int type);
    bool IsVisible() const { return m_Visible; }
    const dynamic_array<CurveTarget>& GetBoundCurves() const { return m_BoundCurves; }
    uint32_t GetTransformMask() const { return m_TransformMask; }
    const std::vector<Transform*>& GetAnimatedTransforms() const { return m_AnimatedTransforms; }
    size_t GetQueueSize() const { return m_Queue.size(); }
    ListNode& GetListNode() { return m_ListNode; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    friend class AnimationSampler;
    AnimationState* CloneAnimationState(AnimationState* state);
    void DestroyState(size_t index);
    void ClearCullingRenderers();
    void FreeBoundCurves();
    void SampleInternal();
    void BuildBoundCurves();
    bool UpdateActiveStateCache();
    void SortStates();
    void SendTransformChanged();
    void RemoveRenderer(Renderer* renderer);

    int32_t m_WrapMode;
    bool m_PlayAutomatically;
    bool m_AnimatePhysics;
    bool m_Visible;
    int32_t m_CullingType;
    std::vector<Transform*> m_AnimatedTransforms;
    uint32_t m_TransformMask;
    std::vector<Renderer*> m_CullingRenderers;
    dynamic_array<CurveTarget> m_BoundCurves;
    std::vector<AnimationState*> m_States;
    AnimationState* m_ActiveStateCache[kMaxCachedStates];
    int32_t m_ActiveStateCount;
    uint32_t m_Dirty;
    ListNode m_ListNode;
    std::vector<int32_t> m_SyncedLayers;
    PPtr<AnimationClip> m_Animation;
    std::vector<PPtr<AnimationClip>> m_Animations;
    std::vector<QueuedAnimation> m_Queue;
};
