#pragma once
// The component that plays an animator controller on its game object: its stored settings,
// the per-instance evaluation records it builds from the controller, its place in the
// animator manager's lists, the visibility of the renderers below it, its instances of the
// controller's state-machine behaviours, and the parameter, jump and state queries game
// code drives it with.
#include <cstdint>
#include <memory>
#include "Runtime/Animation/AvatarPlayback.h"
#include "Runtime/Animation/Controller/BehaviourSender.h"
#include "Runtime/Animation/Controller/RuntimeAnimatorController.h"
#include "Runtime/Core/BaseClasses/ObjectEvent.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/Jobs/JobFence.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Utilities/StoreIfChanged.h"
#include "Runtime/Player/UserList.h"

class AnimationClip;
class MonoBehaviour;
struct AnimatorGenericBindings;
struct AvatarBindings;
struct ClipSetHolder;
struct ControllerBindingSet;
class Renderer;
class Transform;
struct StateMachineBehaviourVectorDescription;
namespace strovan
{
namespace memory
{
class ChainedAllocator;
}
namespace animation
{
struct AvatarConstant;
struct AvatarFrameInput;
struct AvatarMemory;
struct AvatarResult;
struct AvatarScratch;
struct ClipCacheSet;
struct EvaluationContext;
struct ControllerClipSet;
struct ControllerConstant;
struct ControllerMemory;
struct ControllerScratch;
struct StateMachineMemory;
struct ValueConstant;
} // namespace animation
} // namespace strovan

// The avatar asset reference, resolved at each bind.
struct AvatarReference
{
    InstanceID m_InstanceID = 0;
    static const char* GetTypeString() { return "PPtr<Avatar>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// Where one layer stands, as scripts read it.
struct AnimatorStateInfo
{
    int32_t m_Name = 0;
    int32_t m_Path = 0;
    int32_t m_FullPath = 0;
    float m_NormalizedTime = 0.0f;
    float m_Length = 0.0f;
    int32_t m_Tag = 0;
    int32_t m_Loop = 0;
};
static_assert(sizeof(AnimatorStateInfo) == 28, "scripts read the record field by field");

struct AnimatorTransitionInfo
{
    int32_t m_FullPath = 0;
    int32_t m_UserName = 0;
    int32_t m_Name = 0;
    float m_NormalizedTime = 0.0f;
    bool m_AnyState = false;
    int32_t m_TransitionType = 0;
};
static_assert(sizeof(AnimatorTransitionInfo) == 24, "scripts read the record field by field");

class Animator : public Orvex::Behaviour, public strovan::animation::IStateMachineBehaviourSender
{
    REGISTER_DERIVED_CLASS(Animator, Orvex::Behaviour)
public:
    enum CullingMode
    {
        kCullingAlwaysAnimate = 0,
        kCullingUpdateTransforms = 1,
        kCullingCompletely = 2,
    };
    enum UpdateMode
    {
        kUpdateNormal = 0,
        kUpdateAnimatePhysics = 1,
        kUpdateUnscaledTime = 2,
    };
    enum ParameterError
    {
        kParameterOK = 0,
        kParameterMismatchType = 1,
        kParameterDoesNotExist = 2,
        kAnimatorNotInitialized = 3,
        kParameterIsControlledByCurve = 4,
        kAnimatorInPlaybackMode = 5,
    };
    enum WhichState
    {
        kCurrentState = 0,
        kNextState = 1,
        kExitState = 2,
    };
    static constexpr uint32_t kCallbackApplyingRootMotion = 2;
    static constexpr int kBehaviourCloneHideFlags = 61;

    explicit Animator(MemoryLabel label);
    ~Animator() override;

    static void InitializeClass();
    static void CleanupClass();

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    void CheckConsistency() override {}
    void Reset() override;
    void Deactivate(Orvex::DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Records.
    bool IsInitialized() const override;
    bool HasController() const { return m_Controller.GetInstanceID() != 0; }
    bool EnsureInitialized();
    void Rebind();
    void ClearBindings();
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
    RuntimeAnimatorController* GetRuntimeAnimatorController() const { return m_Controller.Get(); }
    InstanceID GetAvatarInstanceID() const { return m_Avatar.m_InstanceID; }
    InstanceID GetInstanceIDOfController() const { return m_Controller.GetInstanceID(); }
    Transform& GetAvatarRoot() const;
    // True when the bound avatar constant has a human description with nodes.
    bool IsHumanoid() const;
    // The avatar constant an avatar asset supplies (shared, read-only, outliving the
    // Animator's bindings); null plays generic. Takes effect at the next bind.
    void SetAvatarConstant(const strovan::animation::AvatarConstant* avatar);
    // The stored avatar reference, taken at the next bind.
    void SetAvatarInstanceID(InstanceID avatar) { m_Avatar.m_InstanceID = avatar; }
    void UpdateManagerMembership();
    void OnTransformChanged(int changeMask);

    // Visibility.
    void RefreshRenderers();
    void OnVisibilityChanged(bool visible);
    bool IsVisible() const { return m_Visible; }
    const dynamic_array<Renderer*>& GetRenderers() const { return m_Renderers; }

    // Settings.
    int GetCullingMode() const { return m_CullingMode; }
    void SetCullingMode(int mode);
    int GetUpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(int mode);
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool on) { m_ApplyRootMotion = on; }
    bool GetLinearVelocityBlending() const { return m_LinearVelocityBlending; }
    void SetLinearVelocityBlending(bool on) { m_LinearVelocityBlending = on; }
    bool GetHasTransformHierarchy() const { return m_HasTransformHierarchy; }
    void SetHasTransformHierarchy(bool on) { m_HasTransformHierarchy = on; }
    bool GetAllowConstantClipSamplingOptimization() const { return m_AllowConstantClipSamplingOptimization; }
    void SetAllowConstantClipSamplingOptimization(bool on) { m_AllowConstantClipSamplingOptimization = on; }
    float GetSpeed() const { return m_Speed; }

    // Parameters, jumps and queries.
    int SetFloatID(uint32_t id, float value);
    int SetIntegerID(uint32_t id, int32_t value);
    int SetBoolID(uint32_t id, bool value);
    int SetTriggerID(uint32_t id) { return SetBoolID(id, true); }
    int ResetTriggerID(uint32_t id) { return SetBoolID(id, false); }
    int GetBoolID(uint32_t id, bool& value) const;
    int GetIntegerID(uint32_t id, int32_t& value) const;
    int GetFloatID(uint32_t id, float& value) const;
    bool CheckLayer(int layer) const;
    bool CheckGotoState(int layer, uint32_t stateHash) const;
    bool FindStateByHash(uint32_t stateHash, int& layer, int& stateIndex) const;
    void GotoState(int layer, uint32_t stateHash, float normalizedTime, float transitionDuration, float transitionTime);
    bool GetAnimatorStateInfo(int layer, WhichState which, AnimatorStateInfo& info) const;
    bool FindStateInfoByHash(int layer, uint32_t stateHash, AnimatorStateInfo& info) const;
    bool GetAnimatorTransitionInfo(int layer, AnimatorTransitionInfo& info) const;
    void SetSpeed(float value);
    int GetLayerCount() const;

    // State-machine behaviours.
    const dynamic_array<PPtr<MonoBehaviour>>& GetStateMachineBehaviours() const { return m_Behaviours; }
    const PPtr<MonoBehaviour>* GetStateMachineBehaviours(uint32_t& count) const override;
    const StateMachineBehaviourVectorDescription* GetStateMachineBehaviourVectorDescription() const override;
    Object* GetAnimator() override { return this; }

    // Evaluation records, for the update pipeline.
    const strovan::animation::ControllerConstant* GetControllerConstant() const { return m_ControllerConstant; }
    strovan::animation::ControllerMemory* GetControllerMemory() const { return m_ControllerMemory; }
    strovan::animation::ControllerScratch* GetControllerScratch() const { return m_Scratch; }
    const strovan::animation::ControllerClipSet* GetClipSet() const { return m_ClipSet; }
    // The controller's shared clip set this Animator is bound to; null while unbound.
    const ClipSetHolder* GetClipSetHolder() const { return m_ClipSetHolder.get(); }
    const strovan::animation::EvaluationContext* GetEvaluationContext() const { return m_Context; }
    strovan::animation::AvatarFrameInput* GetFrameInput() const { return m_Input; }
    strovan::animation::AvatarResult* GetResult() const { return m_Result; }
    strovan::animation::AvatarMemory* GetAvatarMemory() const { return m_AvatarMemory; }
    strovan::animation::AvatarScratch* GetAvatarScratch() const { return m_AvatarScratch; }
    strovan::animation::ClipCacheSet* GetClipCaches() const { return m_Caches; }
    AnimatorGenericBindings* GetAnimatorBindings() const { return m_Bindings; }
    // The chain of blocks the evaluation records are cut from; null before the first bind.
    const strovan::memory::ChainedAllocator* GetRecordAllocator() const { return m_Allocator.get(); }
    const AvatarBindings* GetAvatarBindings() const { return m_AvatarBindings; }
    const ControllerBindingSet* GetBindingSet() const;
    // Root motion is computed: the avatar is humanoid or has a root-motion node, or the
    // controller's clip set records motion curves.
    bool HasRootMotion() const;
    bool GetMultiThreadedStateMachine() const { return m_MultiThreaded; }
    // The per-frame setters write only a change: the main thread reads these lines each frame
    // while the Animator's job thread works on them.
    float GetFrameDeltaTime() const { return m_FrameDeltaTime; }
    void SetFrameDeltaTime(float value) { StoreIfChanged(m_FrameDeltaTime, value); }
    bool GetAvatarFirstEval() const { return m_AvatarFirstEval; }
    // Kept in the avatar memory too: the humanoid steps read it there.
    void SetAvatarFirstEval(bool value);
    // Kept in the avatar memory too, where the optimized pose readers look.
    void SetSkeletonPoseOutputReady(bool value);
    bool GetSkeletonPoseOutputReady() const { return m_SkeletonPoseOutputReady; }
    // This frame's pose job announced everything below the Animator's transform.
    void SetPoseAnnounced(bool value) { StoreIfChanged(m_PoseAnnounced, value); }
    bool GetPoseAnnounced() const { return m_PoseAnnounced; }
    Vector3f& GetRootMotionDeltaPosition() { return m_DeltaPosition; }
    uint32_t GetCallbackFlags() const { return m_CallbackFlags; }
    void SetCallbackFlags(uint32_t flags) { m_CallbackFlags = flags; }
    JobFence& GetJobFence() { return m_JobFence; }
    const dynamic_array<AnimationClip*>& GetClips() const { return m_Clips; }
    void ResolveClips();

    // Manager slots.
    int32_t GetFrameListIndex() const { return m_FrameListIndex; }
    int32_t GetFixedListIndex() const { return m_FixedListIndex; }
    void SetFrameListIndex(int32_t index) { m_FrameListIndex = index; }
    void SetFixedListIndex(int32_t index) { m_FixedListIndex = index; }
    bool IsInManagerList() const { return m_FrameListIndex != -1 || m_FixedListIndex != -1; }

    // Recording and playback: nothing switches them on, so the buffer stays without capacity.
    AvatarPlayback& GetAvatarPlayback() { return m_AvatarPlayback; }
    int32_t GetRecorderMode() const { return m_RecorderMode; }

private:
    static void OnRendererEvent(void* userData, Object* renderer, ObjectEventKind kind);
    void StopFollowingRenderers();
    void RecomputeVisibility();
    void StoreWorldPlacement(int changeMask);
    // The avatar skeleton's root among the game object's transforms; the own transform when
    // the avatar has no skeleton or nothing matches it.
    Transform& AvatarRootOf(const strovan::animation::AvatarConstant* avatar) const;
    // A fresh avatar memory from the record allocator, placed where the game object is.
    void ResetAvatarMemory();
    // The constant set in code, else the referenced avatar asset's, whose user list the
    // Animator then joins; null plays generic.
    const strovan::animation::AvatarConstant* ResolveAvatarSource();
    void InstantiateBehaviours(RuntimeAnimatorController& controller);
    void DestroyBehaviours();
    const strovan::animation::ValueConstant* FindParameter(uint32_t id, int32_t& position) const;
    int CheckSetter(uint32_t id, uint32_t typeA, uint32_t typeB, const strovan::animation::ValueConstant*& out) const;
    int CheckGetter(uint32_t id, uint32_t typeA, uint32_t typeB, const strovan::animation::ValueConstant*& out) const;
    int ResolveGotoLayer(int layer, uint32_t stateHash, bool log) const;
    template <class T> int SetParameter(uint32_t id, T value, uint32_t typeA, uint32_t typeB);
    template <class T> int GetParameter(uint32_t id, T& value, uint32_t typeA, uint32_t typeB) const;

    // What every pass of a frame's update reads comes first, together: with many Animators
    // each pass meets these lines cold, so fewer of them means fewer misses per Animator.
    strovan::animation::ControllerMemory* m_ControllerMemory = nullptr;
    strovan::animation::ControllerScratch* m_Scratch = nullptr;
    const strovan::animation::ControllerConstant* m_ControllerConstant = nullptr;
    const strovan::animation::ControllerClipSet* m_ClipSet = nullptr;
    strovan::animation::EvaluationContext* m_Context = nullptr;
    strovan::animation::AvatarFrameInput* m_Input = nullptr;
    strovan::animation::AvatarResult* m_Result = nullptr;
    strovan::animation::AvatarMemory* m_AvatarMemory = nullptr;
    strovan::animation::AvatarScratch* m_AvatarScratch = nullptr;
    strovan::animation::ClipCacheSet* m_Caches = nullptr;
    AnimatorGenericBindings* m_Bindings = nullptr;
    float m_FrameDeltaTime = 0.0f;
    float m_Speed = 1.0f;
    uint32_t m_CallbackFlags = 0;
    // Stored settings.
    int32_t m_CullingMode;
    int32_t m_UpdateMode;
    bool m_ApplyRootMotion;
    bool m_LinearVelocityBlending;
    bool m_HasTransformHierarchy;
    bool m_AllowConstantClipSamplingOptimization;
    // Run-time fields.
    bool m_Visible = false;
    bool m_AvatarFirstEval = true;
    bool m_SkeletonPoseOutputReady = false;
    bool m_PoseAnnounced = false;
    bool m_MultiThreaded = true;
    // Whether the bound avatar is humanoid: asked several times a frame, fixed by each bind.
    bool m_Humanoid = false;
    Vector3f m_DeltaPosition = Vector3f(0.0f, 0.0f, 0.0f);
    JobFence m_JobFence;
    dynamic_array<PPtr<MonoBehaviour>> m_Behaviours;
    dynamic_array<AnimationClip*> m_Clips;

    // Stored settings read at bind time.
    AvatarReference m_Avatar;
    PPtr<RuntimeAnimatorController> m_Controller;

    int32_t m_FrameListIndex = -1;
    int32_t m_FixedListIndex = -1;
    std::unique_ptr<strovan::memory::ChainedAllocator> m_Allocator;
    std::shared_ptr<const ClipSetHolder> m_ClipSetHolder;
    AvatarBindings* m_AvatarBindings = nullptr;
    UserListNode m_AvatarUser{this};
    UserListNode m_ControllerUser{this};
    const strovan::animation::AvatarConstant* m_AvatarConstant = nullptr;
    const strovan::animation::AvatarConstant* m_AvatarSource = nullptr;
    dynamic_array<Renderer*> m_Renderers;
    AvatarPlayback m_AvatarPlayback;
    int32_t m_RecorderMode = 0;
    InstanceID m_BoundControllerID = 0;
};
