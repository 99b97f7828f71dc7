#include "Runtime/Animation/Animator.h"
#include <algorithm>
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/ClipSetHolder.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/ClipSampling.h"
#include "Runtime/Animation/Controller/ControllerEvaluation.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Animation/Controller/ValueArrayOperations.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/AnimatorUpdate.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarBindings.h"
#include "Runtime/Animation/AvatarRootSearch.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Animation/Controller/AnimatorController.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/CloneObject.h"

using namespace strovan::animation;

namespace
{
// Per-Animator records grow in blocks of this size.
constexpr uint32_t kRecordBlockSize = 4096;

bool IsSharedBehaviour(MonoBehaviour& behaviour)
{
    MonoScriptCache* cache = behaviour.GetScriptCache();
    return cache != nullptr && cache->IsSharedBetweenAnimators();
}

// A live script object behind the reference, else null.
MonoBehaviour* LiveBehaviour(const PPtr<MonoBehaviour>& reference)
{
    MonoBehaviour* behaviour = reference.Get();
    return behaviour != nullptr && behaviour->GetInstance() != nullptr ? behaviour : nullptr;
}

// The node paths of the referenced avatar asset, by node ID; null for a constant set in code.
const std::map<uint32_t, std::string>* AvatarPathsOf(const AvatarConstant* setInCode, InstanceID avatar)
{
    if (setInCode != nullptr)
        return nullptr;
    Avatar* asset = ResolvePPtrAs<Avatar>(avatar, 0);
    return asset != nullptr ? &asset->GetTOS() : nullptr;
}

void CollectRenderers(Transform& transform, dynamic_array<Renderer*>& out)
{
    if (Orvex::GameObject* gameObject = transform.GetGameObjectPtr())
        if (Orvex::Component* component = gameObject->GetComponentByClassID(ClassID(Renderer)))
            out.push_back(static_cast<Renderer*>(component));
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        CollectRenderers(transform.GetChild(i), out);
}
} // namespace

Animator::Animator(MemoryLabel label)
    : Behaviour(label), m_CullingMode(kCullingAlwaysAnimate), m_UpdateMode(kUpdateNormal), m_ApplyRootMotion(false),
      m_LinearVelocityBlending(false), m_HasTransformHierarchy(true), m_AllowConstantClipSamplingOptimization(true),
      m_Behaviours(label), m_Clips(label), m_Renderers(label), m_AvatarPlayback(label)
{
}

Animator::~Animator()
{
    StopFollowingRenderers();
    ClearBindings();
}

void Animator::CleanupBeforeDelete()
{
    if (AnimatorManager* manager = AnimatorManager::Get())
        manager->RemoveAnimator(*this);
    // Both remove events from other objects, which only the main thread may edit; the
    // destructor may run on the batch-delete worker.
    StopFollowingRenderers();
    ClearBindings();
    Super::CleanupBeforeDelete();
}

void Animator::Reset()
{
    Super::Reset();
    m_CullingMode = kCullingAlwaysAnimate;
    m_ApplyRootMotion = false;
    m_UpdateMode = kUpdateNormal;
    m_HasTransformHierarchy = true;
}

void Animator::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    const bool inMatchingList = m_UpdateMode == kUpdateAnimatePhysics ? m_FixedListIndex != -1 : m_FrameListIndex != -1;
    if (!inMatchingList)
        RemoveFromManager();
    Rebind();
    RefreshRenderers();
    UpdateManagerMembership();
}

void Animator::Deactivate(Orvex::DeactivateOperation operation)
{
    Super::Deactivate(operation);
    ClearBindings();
    StopFollowingRenderers();
}

void Animator::AddToManager()
{
    if (AnimatorManager* manager = AnimatorManager::Get())
        manager->AddAnimator(*this);
}

void Animator::RemoveFromManager()
{
    if (AnimatorManager* manager = AnimatorManager::Get())
        manager->RemoveAnimator(*this);
}

void Animator::SetCullingMode(int mode)
{
    m_CullingMode = mode;
    RefreshRenderers();
}

void Animator::SetUpdateMode(int mode)
{
    if (mode == m_UpdateMode)
        return;
    const bool listed = IsInManagerList();
    if (listed)
        RemoveFromManager();
    m_UpdateMode = mode;
    if (listed)
        AddToManager();
}

bool Animator::IsInitialized() const
{
    return m_ControllerMemory != nullptr;
}

bool Animator::EnsureInitialized()
{
    if (!IsInitialized())
        Rebind();
    return IsInitialized();
}

Transform& Animator::GetAvatarRoot() const
{
    return AvatarRootOf(m_Context != nullptr ? m_Context->avatar : nullptr);
}

Transform& Animator::AvatarRootOf(const AvatarConstant* avatar) const
{
    Transform& own = *GetGameObject().GetTransformPtr();
    const Skeleton* skeleton = avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    if (skeleton == nullptr || skeleton->m_Count == 0)
        return own;
    Transform* found = FindAvatarRoot(*skeleton, own, m_HasTransformHierarchy);
    return found != nullptr ? *found : own;
}

void Animator::StoreWorldPlacement(int changeMask)
{
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr;
    if (transform == nullptr || m_AvatarMemory == nullptr)
        return;
    strovan::xform& placement = m_AvatarMemory->m_AvatarX;
    if (changeMask & 1)
    {
        const Vector3f t = transform->GetPosition();
        placement.t = strovan::float4(t.x, t.y, t.z, 0.0f);
    }
    if (changeMask & 2)
    {
        const Quaternionf q = transform->GetRotation();
        placement.q = strovan::float4(q.x, q.y, q.z, q.w);
    }
    if (changeMask & 8)
    {
        const Vector3f s = transform->GetLossyScale();
        placement.s = strovan::float4(s.x, s.y, s.z, 1.0f);
    }
}

void Animator::ResetAvatarMemory()
{
    // The placement is kept from the first bind on, with or without a controller.
    m_AvatarMemory = strovan::memory::New<AvatarMemory>(*m_Allocator);
    StoreWorldPlacement(1 | 2 | 8);
}

void Animator::OnTransformChanged(int changeMask)
{
    StoreWorldPlacement(changeMask);
}

void Animator::Rebind()
{
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    ClearBindings();

    // The avatar part: without an avatar constant from an avatar asset the Animator plays generic.
    m_Allocator.reset(new strovan::memory::ChainedAllocator(kRecordBlockSize));
    m_AvatarFirstEval = true;
    m_SkeletonPoseOutputReady = false;
    ResetAvatarMemory();

    RuntimeAnimatorController* controller = m_Controller.Get();
    if (controller == nullptr)
        return;
    const ControllerConstant* constant = controller->GetControllerConstant();
    if (constant == nullptr)
        return;

    // The merged bindings of the controller's clips (shared by its Animators), bound to this
    // hierarchy. A change of the controller or of its clips reaches the Animator as a message.
    m_ControllerUser.SetList(&controller->GetUsers());
    std::shared_ptr<const ClipSetHolder> holder = controller->GetClipSet();
    const AvatarConstant* source = ResolveAvatarSource();
    // The clips' and the skeleton's paths start at the avatar root.
    Transform& avatarRoot = AvatarRootOf(source);
    AnimatorGenericBindings* bindings =
        holder ? BindAnimatorHierarchy(*holder->bindingSet, avatarRoot, source,
                                       m_AllowConstantClipSamplingOptimization, *m_Allocator)
               : nullptr;
    if (bindings == nullptr)
    {
        ErrorStringObject("Animator could not allocate its evaluation records", this);
        m_ControllerUser.Clear();
        m_Allocator->Reset();
        ResetAvatarMemory();
        return;
    }
    strovan::memory::Allocator& allocator = *m_Allocator;
    const ControllerClipSet* clipSet = holder->bindingSet->clipSet;
    const ValueArrayConstant* outputSet = bindings->values;
    const bool humanoid = IsHumanoidAvatar(source);
    // Humanoid clips and a root-motion node carry root motion without generic motion curves.
    const bool wantMotion = clipSet->flags != 0 || humanoid || HasRootMotionNode(source);
    ControllerMemory* memory = CreateControllerMemory(*constant, allocator, outputSet, wantMotion, humanoid);
    // What the evaluation only works in is lent by the thread that runs it, not kept here.
    ClipCacheSet* caches = AllocClipCaches(*clipSet, false, allocator, true);
    ControllerScratch* scratch =
        memory != nullptr
            ? AllocControllerScratch(*constant, *clipSet, allocator, outputSet, wantMotion, humanoid, true)
            : nullptr;
    AvatarMemory* avatarMemory = m_AvatarMemory;
    const AvatarConstant* bound = source != nullptr ? source : holder->genericAvatar;
    AvatarScratch* avatarScratch = AllocAvatarScratch(bound, allocator);
    AvatarResult* result =
        AllocAvatarResult(bound, outputSet, wantMotion, allocator, m_HasTransformHierarchy);
    AvatarFrameInput* input = AllocAvatarFrameInput(allocator);
    EvaluationContext* context = strovan::memory::New<EvaluationContext>(allocator);
    if (memory == nullptr || caches == nullptr || scratch == nullptr || avatarMemory == nullptr ||
        avatarScratch == nullptr || result == nullptr || input == nullptr || context == nullptr)
    {
        ErrorStringObject("Animator could not allocate its evaluation records", this);
        DestroyAnimatorBindings(bindings);
        m_ControllerUser.Clear();
        m_Allocator->Reset();
        ResetAvatarMemory();
        return;
    }
    avatarMemory->m_ControllerMemory = memory;
    avatarScratch->controllerScratch = scratch;
    input->layerJumps = scratch->layerJumps;
    ValueArrayCopy(*bindings->defaultValues, *result->values);
    for (uint32_t i = 0; i < memory->m_LayerCount; ++i)
        ValueArrayCopy(*bindings->defaultValues, *memory->m_BlendingStateArray.Get()[i].m_DynamicValuesBlending);
    // The avatar skeleton's nodes on this hierarchy, and which of them the clips animate.
    AvatarBindings* avatarBindings =
        m_HasTransformHierarchy
            ? CreateAvatarBindings(avatarRoot, *bound)
            : CreateOptimizedAvatarBindings(avatarRoot, *bound,
                                            AvatarPathsOf(m_AvatarSource, m_Avatar.m_InstanceID));
    const size_t nodeCount = avatarBindings->nodes.size();
    int32_t* skeletonBindings = nodeCount ? strovan::memory::NewArray<int32_t>(allocator, 3 * nodeCount) : nullptr;
    if (nodeCount != 0 && skeletonBindings == nullptr)
    {
        ErrorStringObject("Animator could not allocate its evaluation records", this);
        DestroyAvatarBindings(avatarBindings);
        DestroyAnimatorBindings(bindings);
        m_ControllerUser.Clear();
        m_Allocator->Reset();
        ResetAvatarMemory();
        return;
    }
    if (skeletonBindings != nullptr && m_HasTransformHierarchy)
        FillSkeletonValueBindings(*avatarBindings, *bindings, skeletonBindings);
    else if (skeletonBindings != nullptr)
        FillSkeletonValueBindingsByPath(*bound, *holder->bindingSet, *bindings, skeletonBindings);
    context->skeletonBindings = skeletonBindings;
    context->valueSet = outputSet;
    context->defaultValues = bindings->defaultValues;
    context->layerRootMotion = holder->layerRootMotion;
    context->avatar = bound;
    context->controller = constant;
    context->clipSet = clipSet;

    m_ControllerConstant = constant;
    m_ClipSet = clipSet;
    m_Scratch = scratch;
    m_ClipSetHolder = std::move(holder);
    m_Bindings = bindings;
    m_AvatarBindings = avatarBindings;
    m_AvatarConstant = m_ClipSetHolder->genericAvatar;
    m_AvatarMemory = avatarMemory;
    m_AvatarScratch = avatarScratch;
    m_Result = result;
    m_Input = input;
    m_Caches = caches;
    m_Context = context;
    m_Humanoid = IsHumanoidAvatar(bound);
    m_ControllerMemory = memory;
    m_BoundControllerID = controller->GetInstanceID();

    InstantiateBehaviours(*controller);
    ResolveClips();
}

bool Animator::IsHumanoid() const
{
    return m_Humanoid;
}

void Animator::SetAvatarConstant(const AvatarConstant* avatar)
{
    m_AvatarSource = avatar;
}

void Animator::SetAvatarFirstEval(bool value)
{
    StoreIfChanged(m_AvatarFirstEval, value);
    if (m_AvatarMemory != nullptr)
        StoreIfChanged(m_AvatarMemory->m_FirstEval, value);
}

void Animator::SetSkeletonPoseOutputReady(bool value)
{
    StoreIfChanged(m_SkeletonPoseOutputReady, value);
    if (m_AvatarMemory != nullptr)
        StoreIfChanged(m_AvatarMemory->m_SkeletonPoseOutputReady, value);
}

const AvatarConstant* Animator::ResolveAvatarSource()
{
    if (m_AvatarSource != nullptr)
        return m_AvatarSource;
    Avatar* asset = ResolvePPtrAs<Avatar>(m_Avatar.m_InstanceID, 0);
    if (asset == nullptr || asset->GetAvatarConstant() == nullptr)
        return nullptr;
    m_AvatarUser.SetList(&asset->GetUsers());
    return asset->GetAvatarConstant();
}

void Animator::ResolveClips()
{
    m_Clips.clear();
    RuntimeAnimatorController* controller = m_Controller.Get();
    if (controller == nullptr)
        return;
    for (const PPtr<AnimationClip>& reference : controller->GetAnimationClips())
        m_Clips.push_back(reference.Get());
}

void Animator::InstantiateBehaviours(RuntimeAnimatorController& controller)
{
    m_MultiThreaded = controller.GetMultiThreadedStateMachine();
    const dynamic_array<PPtr<MonoBehaviour>>& shared = controller.GetStateMachineBehaviours();
    m_Behaviours.clear();
    m_Behaviours.insert(m_Behaviours.end(), shared.begin(), shared.end());
    for (PPtr<MonoBehaviour>& entry : m_Behaviours)
    {
        MonoBehaviour* behaviour = LiveBehaviour(entry);
        if (behaviour == nullptr || IsSharedBehaviour(*behaviour))
            continue;
        Object* clone = CloneObject(*behaviour);
        MonoBehaviour* instance = clone != nullptr && clone->IsDerivedFrom(ClassID(MonoBehaviour))
                                      ? static_cast<MonoBehaviour*>(clone)
                                      : nullptr;
        if (instance != nullptr)
            instance->SetHideFlags(kBehaviourCloneHideFlags);
        entry = PPtr<MonoBehaviour>(instance);
    }
}

void Animator::DestroyBehaviours()
{
    for (PPtr<MonoBehaviour>& entry : m_Behaviours)
    {
        MonoBehaviour* behaviour = LiveBehaviour(entry);
        if (behaviour != nullptr && !IsSharedBehaviour(*behaviour))
            DestroyObjectImmediate(behaviour);
    }
    m_Behaviours.clear();
}

void Animator::ClearBindings()
{
    m_Clips.clear();
    InvokeEvent(kObjectEventAnimatorClear);
    SyncFence(m_JobFence);
    DestroyAnimatorBindings(m_Bindings);
    m_Bindings = nullptr;
    DestroyAvatarBindings(m_AvatarBindings);
    m_AvatarBindings = nullptr;
    m_AvatarUser.Clear();
    m_ControllerUser.Clear();
    m_ClipSetHolder.reset();
    m_ControllerConstant = nullptr;
    m_ControllerMemory = nullptr;
    m_Scratch = nullptr;
    m_ClipSet = nullptr;
    m_AvatarConstant = nullptr;
    m_AvatarMemory = nullptr;
    m_AvatarScratch = nullptr;
    m_Result = nullptr;
    m_Input = nullptr;
    m_Caches = nullptr;
    m_Context = nullptr;
    m_Humanoid = false;
    m_BoundControllerID = 0;
    m_Allocator.reset();
    DestroyBehaviours();
}

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller)
{
    const InstanceID id = controller != nullptr ? controller->GetInstanceID() : 0;
    if (id == m_Controller.GetInstanceID())
        return;
    m_Controller = PPtr<RuntimeAnimatorController>(controller);
    if (controller == nullptr)
        ClearBindings();
    Rebind();
    RefreshRenderers();
    UpdateManagerMembership();
}

void Animator::UpdateManagerMembership()
{
    const bool belongs = HasController() && IsAddedToManager();
    if (IsInManagerList() && !belongs)
        RemoveFromManager();
    else if (!IsInManagerList() && belongs)
        AddToManager();
}

const PPtr<MonoBehaviour>* Animator::GetStateMachineBehaviours(uint32_t& count) const
{
    count = uint32_t(m_Behaviours.size());
    return m_Behaviours.empty() ? nullptr : m_Behaviours.data();
}

const ControllerBindingSet* Animator::GetBindingSet() const
{
    return m_ClipSetHolder ? m_ClipSetHolder->bindingSet.get() : nullptr;
}

bool Animator::HasRootMotion() const
{
    if (m_Humanoid || (m_Context != nullptr && HasRootMotionNode(m_Context->avatar)))
        return true;
    return m_ClipSet != nullptr && (m_ClipSet->flags & kClipSetHasMotionCurves) != 0;
}

const StateMachineBehaviourVectorDescription* Animator::GetStateMachineBehaviourVectorDescription() const
{
    RuntimeAnimatorController* controller = m_Controller.Get();
    if (controller == nullptr || !controller->IsDerivedFrom(ClassID(AnimatorController)))
        return nullptr;
    return &static_cast<AnimatorController*>(controller)->GetStateMachineBehaviourVectorDescription();
}

// Visibility.

void Animator::StopFollowingRenderers()
{
    for (Renderer* renderer : m_Renderers)
        renderer->RemoveEvent(&Animator::OnRendererEvent, this);
    m_Renderers.clear();
}

void Animator::RefreshRenderers()
{
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    StopFollowingRenderers();
    if (m_CullingMode == kCullingAlwaysAnimate)
    {
        m_Visible = true;
        return;
    }
    if (Transform* transform = gameObject->GetTransformPtr())
        CollectRenderers(*transform, m_Renderers);
    for (Renderer* renderer : m_Renderers)
        renderer->AddEvent(&Animator::OnRendererEvent, this);
    if (m_Renderers.empty())
        m_Visible = false;
}

void Animator::RecomputeVisibility()
{
    bool visible = false;
    for (Renderer* renderer : m_Renderers)
        visible = visible || renderer->IsVisibleInScene();
    OnVisibilityChanged(visible);
}

void Animator::OnRendererEvent(void* userData, Object* renderer, ObjectEventKind kind)
{
    Animator& self = *static_cast<Animator*>(userData);
    switch (kind)
    {
    case kObjectEventBecameVisible:
        self.OnVisibilityChanged(true);
        break;
    case kObjectEventBecameInvisible:
        self.RecomputeVisibility();
        break;
    case kObjectEventWillDestroy:
    {
        auto found = std::find(self.m_Renderers.begin(), self.m_Renderers.end(), static_cast<Renderer*>(renderer));
        if (found != self.m_Renderers.end())
        {
            *found = self.m_Renderers.back();
            self.m_Renderers.pop_back();
        }
        self.RecomputeVisibility();
        break;
    }
    default:
        break;
    }
}

void Animator::OnVisibilityChanged(bool visible)
{
    const bool becameVisible = visible && !m_Visible;
    m_Visible = visible;
    if (!becameVisible || !::IsPlaying())
        return;
    const float deltaTime = GetTimeManager().GetDeltaTime();
    if (deltaTime == 0.0f || !IsInManagerList() || !EnsureInitialized())
        return;
    const bool firstHalf = m_CullingMode == kCullingCompletely || m_AvatarFirstEval;
    SetAvatarFirstEval(true);
    SetSkeletonPoseOutputReady(false);
    Animator* self = this;
    UpdateAnimators(&self, 1, deltaTime, firstHalf, true, 0.0f);
}
