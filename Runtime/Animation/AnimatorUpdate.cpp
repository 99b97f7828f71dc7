#include "Runtime/Animation/AnimatorUpdate.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/StateMachineEvaluation.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Transform/Transform.h"

using namespace strovan::animation;

namespace
{
// Up to this many Animators the job table stays on the stack.
constexpr size_t kStackJobEntries = 248;
constexpr unsigned kMessageEnterExitUpdate = 1 | 2 | 4;
constexpr unsigned kMessageMove = 8;

// The record of "OnAnimatorMoveBuiltin", laid out as the bodies that answer it read it.
struct BuiltinMoveRecord
{
    Vector3f deltaPosition;
    Quaternionf rotation;
    float gravityWeight;
    uint8_t handled;
};

AnimatorEvaluationSteps gSteps;

// A zero-length rotation stands for no rotation.
Quaternionf NormalizeOrIdentity(const Quaternionf& q)
{
    const float length = Magnitude(q);
    return length > 0.0f ? q * (1.0f / length) : Quaternionf::identity();
}

// The animators of one job group, by index.
struct JobTable
{
    explicit JobTable(size_t count)
    {
        entries = count <= kStackJobEntries
                      ? stackEntries
                      : static_cast<Animator**>(ORVEX_MALLOC_ALIGNED(kMemTempAlloc, count * sizeof(Animator*), 16));
    }
    ~JobTable()
    {
        if (entries != stackEntries)
            ORVEX_FREE(kMemTempAlloc, entries);
    }
    JobTable(const JobTable&) = delete;
    JobTable& operator=(const JobTable&) = delete;

    alignas(16) Animator* stackEntries[kStackJobEntries];
    Animator** entries;
    int count = 0;
};

float DeltaTimeOf(const Animator& animator, float deltaTime, float unscaledDeltaTime)
{
    return animator.GetUpdateMode() == Animator::kUpdateUnscaledTime && ::IsPlaying() ? unscaledDeltaTime : deltaTime;
}

bool IsCulled(const Animator& animator)
{
    return animator.GetCullingMode() == Animator::kCullingCompletely && !animator.GetAvatarFirstEval() &&
           !animator.IsVisible();
}

void PrepareFrame(Animator& animator, float deltaTime)
{
    animator.SetFrameDeltaTime(deltaTime * animator.GetSpeed());
    ControllerMemory* memory = animator.GetControllerMemory();
    if (memory->m_FirstEval == 0 && deltaTime != 0.0f)
        memory->m_FirstEval = 1;
}

void EvaluateAnimatorStateMachines(Animator& animator)
{
    EvaluateStateMachines(animator.GetFrameDeltaTime(), animator.GetControllerMemory(),
                          *animator.GetControllerScratch(), animator.GetControllerConstant(), animator.GetClipSet());
}

void EvaluateControllerJob(void* userData, unsigned index)
{
    Animator& animator = *static_cast<Animator**>(userData)[index];
    animator.GetRootMotionDeltaPosition() = Vector3f(0.0f, 0.0f, 0.0f);
    if (animator.GetMultiThreadedStateMachine())
        EvaluateAnimatorStateMachines(animator);
    if (gSteps.evaluateController != nullptr)
        gSteps.evaluateController(animator);
}

void WritePoseJob(void* userData, unsigned index)
{
    if (gSteps.writePose != nullptr)
        gSteps.writePose(*static_cast<Animator**>(userData)[index]);
}

bool SendStateMachineMessages(Animator& animator, unsigned mask)
{
    if (animator.GetStateMachineBehaviours().empty() || animator.GetControllerMemory()->m_FirstEval == 0)
        return false;
    return gSteps.sendStateMachineMessages != nullptr && gSteps.sendStateMachineMessages(animator, mask);
}

void RunJobGroup(JobTable& table, JobForEachFunc* job)
{
    if (table.count == 0)
        return;
    JobFence fence;
    ScheduleJobForEach(fence, job, table.entries, table.count);
    SyncFence(fence);
}

// Fills the table with the initialized Animators of the list.
void CollectInitialized(const dynamic_array<Animator*>& list, JobTable& table)
{
    table.count = 0;
    for (Animator* animator : list)
        if (animator->IsInitialized())
            table.entries[table.count++] = animator;
}

void ApplyBuiltinRootMotion(Animator& animator)
{
    Orvex::GameObject& gameObject = animator.GetGameObject();
    AnimatorPlacement& placement = animator.GetPlacement();
    BuiltinMoveRecord record{animator.GetRootMotionDeltaPosition(), NormalizeOrIdentity(placement.q), 0.0f, 0};
    MessageData data;
    data.SetPointer(kMessageParamAnimatorMove, &record);
    gameObject.SendMessageToComponents(kAnimatorMoveBuiltin, data);
    if (record.handled == 0)
        if (Transform* transform = gameObject.GetTransformPtr())
            transform->SetPositionAndRotation(placement.t, record.rotation);
}

void ApplyRootMotion(Animator& animator)
{
    animator.SetCallbackFlags(animator.GetCallbackFlags() | Animator::kCallbackApplyingRootMotion);
    Orvex::GameObject& gameObject = animator.GetGameObject();
    bool scriptMoved = false;
    if (gameObject.WillHandleMessage(kAnimatorMove))
    {
        MessageData data;
        gameObject.SendMessageToComponents(kAnimatorMove, data);
        scriptMoved = true;
    }
    bool behaviourMoved = false;
    if (animator.IsInitialized())
    {
        const bool disabled = GetDisableImmediateDestruction();
        SetDisableImmediateDestruction(true);
        behaviourMoved = SendStateMachineMessages(animator, kMessageMove);
        SetDisableImmediateDestruction(disabled);
    }
    if (!scriptMoved && !behaviourMoved && animator.GetApplyRootMotion() && animator.IsInitialized())
        ApplyBuiltinRootMotion(animator);
    if (Transform* transform = gameObject.GetTransformPtr())
    {
        AnimatorPlacement& placement = animator.GetPlacement();
        transform->GetPositionAndRotation(placement.t, placement.q);
    }
    animator.SetCallbackFlags(animator.GetCallbackFlags() & ~Animator::kCallbackApplyingRootMotion);
}

void RunFirstHalf(Animator* const* animators, size_t count, float deltaTime, float unscaledDeltaTime,
                  JobTable& table)
{
    dynamic_array<Animator*> selected(kMemTempAlloc);
    selected.reserve(count);
    for (size_t i = 0; i < count; ++i)
        if (animators[i]->EnsureInitialized() && !IsCulled(*animators[i]))
            selected.push_back(animators[i]);
    for (Animator* animator : selected)
    {
        PrepareFrame(*animator, DeltaTimeOf(*animator, deltaTime, unscaledDeltaTime));
        SyncFence(animator->GetJobFence());
        animator->SetSkeletonPoseOutputReady(false);
    }
    for (Animator* animator : selected)
        if (!animator->GetMultiThreadedStateMachine() && animator->IsInitialized())
            EvaluateAnimatorStateMachines(*animator);

    CollectInitialized(selected, table);
    RunJobGroup(table, &EvaluateControllerJob);

    const bool disabled = GetDisableImmediateDestruction();
    SetDisableImmediateDestruction(true);
    for (Animator* animator : selected)
    {
        if (animator->IsInitialized() && gSteps.fireAnimationEvents != nullptr)
            gSteps.fireAnimationEvents(*animator);
        if (animator->IsInitialized())
            SendStateMachineMessages(*animator, kMessageEnterExitUpdate);
    }
    SetDisableImmediateDestruction(disabled);

    for (Animator* animator : selected)
    {
        if (!animator->IsInitialized())
            continue;
        ApplyRootMotion(*animator);
        if (animator->IsInitialized() && animator->GetControllerMemory()->m_FirstEval == 1)
            animator->GetControllerMemory()->m_FirstEval = 2;
    }
}

void RunSecondHalf(Animator* const* animators, size_t count, float deltaTime, JobTable& table)
{
    dynamic_array<Animator*> visible(kMemTempAlloc);
    visible.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        Animator& animator = *animators[i];
        if (!animator.EnsureInitialized())
            continue;
        if (animator.IsVisible())
            visible.push_back(&animator);
        // An invisible, completely culled Animator has had its one evaluation: it waits for
        // its renderers now (becoming visible marks it for evaluation again).
        else if (deltaTime != 0.0f)
            animator.SetAvatarFirstEval(false);
    }
    // Humanoid avatars are not part of this player: every Animator takes the generic path.
    CollectInitialized(visible, table);
    RunJobGroup(table, &WritePoseJob);

    const bool disabled = GetDisableImmediateDestruction();
    SetDisableImmediateDestruction(true);
    for (Animator* animator : visible)
    {
        Orvex::GameObject* gameObject = animator->GetGameObjectPtr();
        if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
            continue;
        if (animator->IsInitialized() && gSteps.writeProperties != nullptr)
            gSteps.writeProperties(*animator);
        if (deltaTime != 0.0f)
            animator->SetAvatarFirstEval(false);
    }
    SetDisableImmediateDestruction(disabled);
}
} // namespace

AnimatorEvaluationSteps& GetAnimatorEvaluationSteps()
{
    return gSteps;
}

void UpdateAnimators(Animator* const* animators, size_t count, float deltaTime, bool firstHalf, bool secondHalf,
                     float unscaledDeltaTime)
{
    if (count == 0)
        return;
    JobTable table(count);
    if (table.entries == nullptr)
        return;
    if (firstHalf)
        RunFirstHalf(animators, count, deltaTime, unscaledDeltaTime, table);
    if (secondHalf)
        RunSecondHalf(animators, count, deltaTime, table);
}
