#include "Runtime/Animation/AnimatorUpdate.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/MotionBlending.h"
#include "Runtime/Animation/Controller/BehaviourSender.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/ControllerEvaluation.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/EvaluationScratch.h"
#include "Runtime/Animation/Controller/MotionOutput.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/StateMachineEvaluation.h"
#include "Runtime/Animation/AvatarBindings.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Animation/Human/HumanSkeletonJob.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"
#include "Runtime/Animation/AnimatorSkinning.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Utilities/StoreIfChanged.h"
#include <atomic>
#include <cmath>

using namespace strovan::animation;

namespace
{
// Up to this many Animators the job table stays on the stack.
constexpr size_t kStackJobEntries = 248;
constexpr int kAnimatorsPerChunk = 8;
constexpr int kMaxRanges = 16;
constexpr size_t kPrefetchedRecordBytes = 16 * 1024;
constexpr unsigned kMessageEnterExitUpdate = 1 | 2 | 4;
constexpr unsigned kMessageMove = 8;
constexpr unsigned kMessageIK = 16;

// The record of "OnAnimatorMoveBuiltin", laid out as the bodies that answer it read it.
struct BuiltinMoveRecord
{
    Vector3f deltaPosition;
    Quaternionf rotation;
    float gravityWeight;
    uint8_t handled;
};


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

enum class Prefetch : uint8_t
{
    kNothing,
    kObjects,
    kRecords,
    kBoundTransforms,
};

// A job group's Animators in one range per taking thread, each claimed in chunks: one queued
// job per Animator cost more in the queue than a small Animator's evaluation. A thread starts
// on its own range, the same one every frame, so an Animator's records and bound transforms,
// written every frame, stay in that thread's cache (dealt anew each frame, most of them came
// from another core's); one that has finished its range takes chunks from the others', so a
// thread that starts late holds nobody up.
//
// The chunks are taken from the end of the list: the main-thread passes around a group walk
// it from the start, and a crowd's records overflow the caches, so each pass meets first what
// the one before it touched last, rather than what it touched first and lost.
struct ChunkedJobs;
using AnimatorJob = void(ChunkedJobs&, Animator&);

struct ChunkedJobs
{
    AnimatorJob* body;
    Prefetch prefetch;
    Animator* const* entries;
    int count;
    float deltaTime;
    float unscaledDeltaTime = 0.0f;
    // Where the list check leaves each Animator's verdict, by list index (see CheckJob).
    uint8_t* verdicts = nullptr;
    // Each range's cursor is claimed by its own thread and whoever helps: on a line of its own.
    struct alignas(64) Range
    {
        std::atomic<int> next{0};
        int end = 0;
    };
    Range ranges[kMaxRanges];
    int rangeCount = 1;
    // The Animators whose frame a job could not end (see EndQuietFrame).
    std::atomic<int> unfinished{0};
    // The list check found an Animator that sends the list back to the main thread's check:
    // the rest need no looking at.
    std::atomic<bool> checkGivenUp{false};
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

void EvaluateAnimatorStateMachines(Animator& animator, const BehaviourSender* sender)
{
    EvaluateStateMachines(animator.GetFrameDeltaTime(), animator.GetControllerMemory(),
                          *animator.GetControllerScratch(), animator.GetControllerConstant(), animator.GetClipSet(),
                          sender);
}

// The frame's root motion: the delta position in world space, and the placement moved by the
// frame's delta transform (a humanoid's motion is in human-scale units).
void AccumulateRootMotion(Animator& animator)
{
    const MotionOutput* motion = animator.GetResult()->motion;
    AvatarMemory* memory = animator.GetAvatarMemory();
    if (motion == nullptr || memory == nullptr || !animator.HasRootMotion())
        return;
    using strovan::math::operator*;
    const AvatarConstant* avatar = animator.GetEvaluationContext()->avatar;
    const float k = IsHumanoidAvatar(avatar) ? avatar->m_Humanoid->m_Scale : 1.0f;
    strovan::xform& placement = memory->m_AvatarX;
    const strovan::float4 rotation = strovan::math::Normalize4(placement.q);
    const strovan::float4 step = motion->m_Velocity * (motion->m_DeltaTime * k);
    const strovan::float4 delta = strovan::math::QuatRotate(rotation, placement.s * step);
    animator.GetRootMotionDeltaPosition() = Vector3f(delta.x, delta.y, delta.z);
    strovan::xform frame = MotionDeltaTransform(*motion);
    frame.t = frame.t * k;
    placement = strovan::math::XformMul(placement, frame);
}

void EvaluateControllerJob(ChunkedJobs&, Animator& animator)
{
    StoreIfChanged(animator.GetRootMotionDeltaPosition(), Vector3f(0.0f, 0.0f, 0.0f));
    if (animator.GetMultiThreadedStateMachine())
        EvaluateAnimatorStateMachines(animator, nullptr);
    AvatarFrameInput& input = *animator.GetFrameInput();
    input.deltaTime = animator.GetFrameDeltaTime();
    input.linearVelocityBlending = animator.GetLinearVelocityBlending();
    ControllerScratch& scratch = *animator.GetControllerScratch();
    const LentEvaluationScratch lent(scratch, *animator.GetClipCaches());
    // Without the thread's records (the heap refused them) the frame keeps the last pose.
    if (!lent.IsLent() && scratch.lentShape.layout != nullptr)
        return;
    EvaluateController(*animator.GetEvaluationContext(), input, *animator.GetResult(), *animator.GetAvatarMemory(),
                       *animator.GetAvatarScratch(), *animator.GetClipCaches());
    AccumulateRootMotion(animator);
}

// The Animator's world position and rotation into the placement the next evaluation starts from.
void TakePlacement(Animator& animator, const Transform& transform)
{
    AvatarMemory* memory = animator.GetAvatarMemory();
    if (memory == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform.GetPositionAndRotation(position, rotation);
    StoreIfChanged(memory->m_AvatarX.t, strovan::float4(position.x, position.y, position.z, 0.0f));
    StoreIfChanged(memory->m_AvatarX.q, strovan::float4(rotation.x, rotation.y, rotation.z, rotation.w));
}

// What ApplyRootMotion leaves when it has nothing to send and nothing to move: the placement
// taken from the Animator's transform, and the end of the first evaluation.
void TakeQuietRootMotion(Animator& animator)
{
    if (Transform* transform = animator.GetGameObject().GetTransformPtr())
        TakePlacement(animator, *transform);
    if (animator.GetControllerMemory()->m_FirstEval == 1)
        animator.GetControllerMemory()->m_FirstEval = 2;
}

// For a list in which nothing runs between the evaluation and the root motion (see
// RunsNothingAfterEvaluation): the main-thread steps' only effects are taken here, while the
// Animator's records are warm, instead of in two more passes over the list.
void EvaluateQuietControllerJob(ChunkedJobs& jobs, Animator& animator)
{
    EvaluateControllerJob(jobs, animator);
    TakeQuietRootMotion(animator);
}

// The first-half preparation of an Animator of a quiet list, in its evaluation job: nothing
// else of the frame reads or writes its records before the evaluation.
void PrepareInJob(ChunkedJobs& jobs, Animator& animator)
{
    PrepareFrame(animator, DeltaTimeOf(animator, jobs.deltaTime, jobs.unscaledDeltaTime));
    animator.SetSkeletonPoseOutputReady(false);
}

void PrepareAndEvaluateQuietControllerJob(ChunkedJobs& jobs, Animator& animator)
{
    PrepareInJob(jobs, animator);
    EvaluateQuietControllerJob(jobs, animator);
}

// The pose of the skeleton nodes from the first one on, each channel from the animated values
// where a curve drives it, else from the default pose; nodes the node map gives a humanoid
// node are skipped (the humanoid evaluation poses them).
void SetSkeletonPoseFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose,
                               const ValueArray& values, const int32_t* nodeValues, SkeletonPose& out,
                               const int32_t* nodeMap, uint32_t first)
{
    const uint32_t count = skeleton.m_Count < out.m_Count ? skeleton.m_Count : out.m_Count;
    for (uint32_t i = first; i < count && i < defaultPose.m_Count; ++i)
    {
        if (nodeMap != nullptr && nodeMap[i] != -1)
            continue;
        const int32_t* index = nodeValues + 3 * i;
        strovan::xform& x = out[int32_t(i)];
        const strovan::xform& d = defaultPose[int32_t(i)];
        x.t = index[0] >= 0 && uint32_t(index[0]) < values.m_PositionValues.count
                  ? values.m_PositionValues[index[0]]
                  : d.t;
        x.q = index[1] >= 0 && uint32_t(index[1]) < values.m_QuaternionValues.count
                  ? values.m_QuaternionValues[index[1]]
                  : d.q;
        x.s = index[2] >= 0 && uint32_t(index[2]) < values.m_ScaleValues.count
                  ? values.m_ScaleValues[index[2]]
                  : d.s;
    }
}

// Without a transform hierarchy the pose stays in the records: the skeleton's global pose,
// rooted at the Animator's placement, for the exposed transforms and skinning.
void WriteOptimizedPose(Animator& animator)
{
    const AvatarConstant* avatar = animator.GetEvaluationContext()->avatar;
    SkeletonPose* pose = animator.GetResult()->skeletonPose;
    const int32_t* nodeValues = animator.GetEvaluationContext()->skeletonBindings;
    if (avatar == nullptr || avatar->m_AvatarSkeleton.IsNull() || avatar->m_AvatarSkeletonPose.IsNull() ||
        pose == nullptr || nodeValues == nullptr)
        return;
    const bool humanoid = IsHumanoidAvatar(avatar);
    const Skeleton& skeleton = *avatar->m_AvatarSkeleton;
    const int32_t* nodeMap = humanoid && !avatar->m_AvatarToHumanoidIndex.IsNull()
                                 ? avatar->m_AvatarToHumanoidIndex.Get()
                                 : nullptr;
    SetSkeletonPoseFromValues(skeleton, *avatar->m_AvatarSkeletonPose, *animator.GetResult()->values,
                              nodeValues, *pose, nodeMap, 1);
    if (!humanoid && pose->m_Count != 0)
        (*pose)[0] = animator.GetAvatarMemory()->m_AvatarX;
    SkeletonPoseComputeGlobal(skeleton, *pose, *pose);
    animator.SetSkeletonPoseOutputReady(true);
}

// Only the Animator's own bound transforms are touched; its own transform goes through
// root motion on the main thread.
void WritePoseJob(ChunkedJobs&, Animator& animator)
{
    if (!animator.GetHasTransformHierarchy())
    {
        WriteOptimizedPose(animator);
        return;
    }
    // The humanoid skeleton first; the clips' own transform curves (never of a human bone)
    // then move the other transforms.
    const SkeletonPose* pose = animator.GetResult()->skeletonPose;
    if (animator.IsHumanoid() && pose != nullptr && animator.GetAvatarBindings() != nullptr)
        WriteSkeletonPoseToTransforms(*animator.GetAvatarBindings(), *pose);
    WriteTransformTargets(*animator.GetAnimatorBindings(), *animator.GetResult()->values,
                          animator.GetGameObject().GetTransformPtr());
}

// The last pose write of the frame, for a list in which nothing runs between it and the
// change announcement but the announcement itself: an Animator whose children are all
// bound leaves announces them here, while they are warm, and the main thread only looks
// at its own transform.
void WritePoseAndAnnounceJob(ChunkedJobs& jobs, Animator& animator)
{
    WritePoseJob(jobs, animator);
    animator.SetPoseAnnounced(animator.GetHasTransformHierarchy() &&
                              SendBoundLeafChanges(*animator.GetAnimatorBindings(),
                                                   *animator.GetGameObject().GetTransformPtr()));
}

// The second half's last step, for an Animator of a list that binds no float or reference
// target, when it has nothing left to send: its pose announced, its own transform unchanged.
// Otherwise it is counted, and the step stays on the main thread.
void EndQuietFrame(ChunkedJobs& jobs, Animator& animator)
{
    Orvex::GameObject* gameObject = animator.GetGameObjectPtr();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr;
    if (transform == nullptr || !gameObject->IsActiveInHierarchy() || !animator.GetPoseAnnounced() ||
        transform->GetPendingChangeMask() != 0)
    {
        jobs.unfinished.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    if (jobs.deltaTime != 0.0f)
        animator.SetAvatarFirstEval(false);
}

// Both halves in one pass over each Animator, for a list in which nothing runs between
// them (see WritesPoseWithEvaluation): the pose goes out while the records are warm.
void EvaluateAndWritePoseJob(ChunkedJobs& jobs, Animator& animator)
{
    EvaluateQuietControllerJob(jobs, animator);
    WritePoseAndAnnounceJob(jobs, animator);
    EndQuietFrame(jobs, animator);
}

void PrepareEvaluateAndWritePoseJob(ChunkedJobs& jobs, Animator& animator)
{
    PrepareInJob(jobs, animator);
    EvaluateAndWritePoseJob(jobs, animator);
}

bool SendStateMachineMessages(Animator& animator, unsigned mask)
{
    if (animator.GetStateMachineBehaviours().empty() || animator.GetControllerMemory()->m_FirstEval == 0)
        return false;
    const BehaviourSender sender = MakeBehaviourSender(animator);
    const ControllerConstant& controller = *animator.GetControllerConstant();
    const ControllerScratch& scratch = *animator.GetControllerScratch();
    bool took = false;
    for (uint32_t m = 0; m < scratch.stateMachineCount && m < controller.m_StateMachineArray.count; ++m)
        for (uint32_t l = 0; l < controller.m_LayerArray.count; ++l)
        {
            if (controller.m_LayerArray[l]->m_StateMachineIndex != m)
                continue;
            for (const StateOutput* output : {&scratch.stateMachineScratch[m].current, &scratch.stateMachineScratch[m].next})
            {
                const uint32_t flags = output->messages & mask & ~uint32_t(kMessagesNotSet);
                if ((output->messages & kMessagesNotSet) != 0 || flags == 0)
                    continue;
                AnimatorStateInfo info;
                animator.FindStateInfoByHash(int(l), output->fullPathID, info);
                for (uint32_t bit = 1; bit <= kOnStateIK; bit <<= 1)
                    if ((flags & bit) != 0)
                    {
                        took = SendStateMessage(sender, output->fullPathID, &info, int32_t(l), bit) || took;
                        if (!animator.IsInitialized())
                            return took;
                    }
            }
        }
    return took;
}

bool HasClipEvents(Animator& animator)
{
    if (animator.GetClips().empty())
        animator.ResolveClips();
    for (const AnimationClip* clip : animator.GetClips())
        if (clip != nullptr && clip->HasEvents())
            return true;
    return false;
}

// True when, for this Animator, the first half's main-thread steps after the evaluation
// job would call no script, send no message and move no transform: no clip events, no
// behaviours (so the state machines run in the job, too), no OnAnimatorMove, no built-in
// root motion and no root transform to drive.
bool RunsNothingAfterEvaluation(Animator& animator)
{
    if (!animator.GetMultiThreadedStateMachine() || !animator.GetStateMachineBehaviours().empty() ||
        animator.GetApplyRootMotion() || animator.GetAnimatorBindings() == nullptr)
        return false;
    if (HasRootTransformBindings(*animator.GetAnimatorBindings(), false) ||
        animator.GetGameObject().WillHandleMessage(kAnimatorMove))
        return false;
    return !HasClipEvents(animator);
}

// True when, besides running nothing after its evaluation, the Animator's second half would
// only write its pose and announce it: visible, generic, without float or reference targets,
// and at the top of its hierarchy. The evaluation job reads the placement up the parent
// chain, which another Animator's pose job might be writing at the same time.
bool WritesPoseWithEvaluation(Animator& animator)
{
    if (!animator.IsVisible() || animator.IsHumanoid() || animator.GetAnimatorBindings()->notifiesTargets)
        return false;
    const Transform* transform = animator.GetGameObject().GetTransformPtr();
    return transform != nullptr && transform->GetParent() == nullptr;
}

// What the list check found for one Animator of the list (see CheckListEntry).
enum ListVerdict : uint8_t
{
    kVerdictSelected = 1,
    // Not initialized: binding it is main-thread work, so the list is checked there.
    kVerdictUninitialized = 2,
    // The job cannot tell without main-thread work (resolving the clips, asking a script
    // whether it answers OnAnimatorMove) or a wait (a skinning job still reading the pose).
    kVerdictUndecided = 4,
    // Runs something after its evaluation (see RunsNothingAfterEvaluation).
    kVerdictBusy = 8,
    // Quiet, but its pose is not written with the evaluation (see WritesPoseWithEvaluation).
    kVerdictPoseApart = 16,
    // Any of these sends the whole list back to the main thread's check.
    kVerdictsForMainThread = kVerdictUninitialized | kVerdictUndecided | kVerdictBusy,
};

// Whether a component of the game object might answer OnAnimatorMove: false is certain,
// true means the main thread asks (a script's answer comes from the script host).
bool MightHandleMove(const Orvex::GameObject& gameObject)
{
    const MessageHandlers* handlers = GetMessageHandlers();
    if (handlers == nullptr)
        return false;
    for (const Orvex::ComponentPair& pair : gameObject.GetComponentContainer())
        if (pair.component != nullptr && handlers->HasBit(pair.classID, kAnimatorMove.messageID))
            return true;
    return false;
}

// RunsNothingAfterEvaluation and WritesPoseWithEvaluation as a job reads them, with no
// main-thread work; the first half's selection too.
uint8_t ListVerdictOf(Animator& animator)
{
    if (!animator.IsInitialized())
        return kVerdictUninitialized;
    if (IsCulled(animator))
        return 0;
    if (animator.GetJobFence().group != nullptr)
        return kVerdictSelected | kVerdictUndecided;
    if (!animator.GetMultiThreadedStateMachine() || !animator.GetStateMachineBehaviours().empty() ||
        animator.GetApplyRootMotion() || animator.GetAnimatorBindings() == nullptr ||
        HasRootTransformBindings(*animator.GetAnimatorBindings(), false))
        return kVerdictSelected | kVerdictBusy;
    if (animator.GetClips().empty() || MightHandleMove(animator.GetGameObject()))
        return kVerdictSelected | kVerdictUndecided;
    for (const AnimationClip* clip : animator.GetClips())
        if (clip != nullptr && clip->HasEvents())
            return kVerdictSelected | kVerdictBusy;
    return WritesPoseWithEvaluation(animator) ? kVerdictSelected : kVerdictSelected | kVerdictPoseApart;
}

void CheckListEntry(ChunkedJobs& jobs, int index)
{
    if (jobs.checkGivenUp.load(std::memory_order_relaxed))
    {
        jobs.verdicts[index] = kVerdictUndecided;
        return;
    }
    const uint8_t verdict = ListVerdictOf(*jobs.entries[index]);
    if ((verdict & kVerdictsForMainThread) != 0)
        jobs.checkGivenUp.store(true, std::memory_order_relaxed);
    jobs.verdicts[index] = verdict;
}

void FireAnimationEvents(Animator& animator)
{
    // The clips are shared between Animators and warm; the leaf records are the Animator's own.
    if (!HasClipEvents(animator))
        return;
    const ControllerScratch& scratch = *animator.GetControllerScratch();
    const uint32_t count = scratch.leafStateCount;
    for (uint32_t i = 0; i < count && animator.IsInitialized(); ++i)
    {
        const LeafState leaf = animator.GetControllerScratch()->leafStates[i];
        if (leaf.clipIndex < 0 || size_t(leaf.clipIndex) >= animator.GetClips().size())
            continue;
        AnimationClip* clip = animator.GetClips()[size_t(leaf.clipIndex)];
        if (clip == nullptr || !clip->HasEvents())
            continue;
        AnimatorStateInfo info;
        animator.FindStateInfoByHash(leaf.layerIndex, leaf.fullPathID, info);
        AnimatorEventClipInfo clipInfo;
        clipInfo.clipInstanceID = int32_t(clip->GetInstanceID());
        clipInfo.weight = leaf.weight;
        clip->FireEventsInWindow(leaf.previousTime, leaf.currentTime, animator, &info, &clipInfo,
                                 leaf.firstEvaluation ? 1 : 0, leaf.speed < 0.0f);
    }
}

// Each Animator's records are cut from its own chain of blocks, and a crowd's records do
// not stay in the caches from one pass of the frame to the next: the evaluation of one
// Animator of a range overlaps the fetch of the next one's blocks (their first part: a
// large avatar's records would only push out what the evaluation needs).
void PrefetchRecords(const Animator& animator)
{
    const strovan::memory::ChainedAllocator* records = animator.GetRecordAllocator();
    if (records == nullptr)
        return;
    size_t left = kPrefetchedRecordBytes;
    for (const strovan::memory::ChainedAllocator::Block* block = records->GetHead(); block != nullptr && left > 0;
         block = block->next)
    {
        const uintptr_t end = block == records->GetTail() ? records->GetCursor() : block->dataStart + block->capacity;
        for (uintptr_t line = block->dataStart; line < end && left > 0; line += 64, left -= left < 64 ? left : 64)
            __builtin_prefetch(reinterpret_cast<const void*>(line));
    }
}

template <class T> void PrefetchObject(const T& object)
{
    const char* bytes = reinterpret_cast<const char*>(&object);
    for (size_t offset = 0; offset < sizeof(T); offset += 64)
        __builtin_prefetch(bytes + offset);
}

// What writing and then announcing the pose reads: the bound transforms.
void PrefetchBoundTransforms(const Animator& animator)
{
    const AnimatorGenericBindings* bindings = animator.GetAnimatorBindings();
    if (bindings == nullptr)
        return;
    for (const TransformCurveTarget& target : bindings->transformTargets)
        if (target.transform != nullptr)
            PrefetchObject(*target.transform);
}

void RunChunk(ChunkedJobs& jobs, int start, int end)
{
    Animator* const* entries = jobs.entries;
    const int last = jobs.count - 1;
    for (int i = start; i < end; ++i)
    {
        // Two ahead the object, so that one ahead its record pointers are warm.
        if (jobs.prefetch != Prefetch::kNothing)
        {
            if (i + 2 < end)
                PrefetchObject(*entries[last - (i + 2)]);
            if (i + 1 < end && jobs.prefetch == Prefetch::kRecords)
                PrefetchRecords(*entries[last - (i + 1)]);
            else if (i + 1 < end && jobs.prefetch == Prefetch::kBoundTransforms)
                PrefetchBoundTransforms(*entries[last - (i + 1)]);
        }
        if (jobs.verdicts != nullptr)
            CheckListEntry(jobs, last - i);
        else
            jobs.body(jobs, *entries[last - i]);
    }
}

// The calling thread's range in every job group: fixed for the thread's life.
int HomeRange(int rangeCount)
{
    static std::atomic<int> threadsSeen{0};
    thread_local const int thread = threadsSeen.fetch_add(1, std::memory_order_relaxed);
    return thread % rangeCount;
}

void RunChunks(void* userData, unsigned)
{
    ChunkedJobs& jobs = *static_cast<ChunkedJobs*>(userData);
    const int home = HomeRange(jobs.rangeCount);
    for (int k = 0; k < jobs.rangeCount; ++k)
    {
        ChunkedJobs::Range& range = jobs.ranges[(home + k) % jobs.rangeCount];
        for (;;)
        {
            const int start = range.next.fetch_add(kAnimatorsPerChunk, std::memory_order_relaxed);
            if (start >= range.end)
                break;
            RunChunk(jobs, start, start + kAnimatorsPerChunk < range.end ? start + kAnimatorsPerChunk : range.end);
        }
    }
}

// Answers how many Animators the jobs left unfinished (see EndQuietFrame). With verdicts,
// the jobs check the list instead (see CheckListEntry).
int RunJobs(Animator* const* entries, int count, AnimatorJob* job, Prefetch prefetch, float deltaTime,
            float unscaledDeltaTime, uint8_t* verdicts)
{
    if (count == 0)
        return 0;
    ChunkedJobs jobs;
    jobs.body = job;
    jobs.prefetch = prefetch;
    jobs.entries = entries;
    jobs.count = count;
    jobs.deltaTime = deltaTime;
    jobs.unscaledDeltaTime = unscaledDeltaTime;
    jobs.verdicts = verdicts;
    // One job for each thread that can take part (the waiting one included), no more than
    // there are chunks.
    const int chunks = (count + kAnimatorsPerChunk - 1) / kAnimatorsPerChunk;
    const int threads = GetJobQueueThreadCount() + 1;
    jobs.rangeCount = threads < kMaxRanges ? threads : kMaxRanges;
    for (int k = 0; k < jobs.rangeCount; ++k)
    {
        jobs.ranges[k].next.store(int(int64_t(count) * k / jobs.rangeCount), std::memory_order_relaxed);
        jobs.ranges[k].end = int(int64_t(count) * (k + 1) / jobs.rangeCount);
    }
    JobFence fence;
    ScheduleJobForEach(fence, &RunChunks, &jobs, chunks < threads ? chunks : threads);
    SyncFence(fence);
    return jobs.unfinished.load(std::memory_order_relaxed);
}

int RunJobGroup(JobTable& table, AnimatorJob* job, Prefetch prefetch = Prefetch::kNothing,
                float deltaTime = 0.0f, float unscaledDeltaTime = 0.0f)
{
    return RunJobs(table.entries, table.count, job, prefetch, deltaTime, unscaledDeltaTime, nullptr);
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
    const AvatarMemory* memory = animator.GetAvatarMemory();
    const MotionOutput* motion = animator.GetResult()->motion;
    const strovan::xform placement = memory != nullptr ? memory->m_AvatarX : strovan::xform();
    BuiltinMoveRecord record{animator.GetRootMotionDeltaPosition(),
                             NormalizeRotation(placement.q.x, placement.q.y, placement.q.z, placement.q.w),
                             motion != nullptr ? motion->m_GravityWeight : 0.0f, 0};
    MessageData data;
    data.SetPointer(kMessageParamAnimatorMove, &record);
    gameObject.SendMessageToComponents(kAnimatorMoveBuiltin, data);
    if (record.handled == 0)
        if (Transform* transform = gameObject.GetTransformPtr())
            transform->SetPositionAndRotation(Vector3f(placement.t.x, placement.t.y, placement.t.z),
                                              record.rotation);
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
    if (!scriptMoved && !behaviourMoved && animator.IsInitialized())
    {
        if (animator.GetApplyRootMotion())
            ApplyBuiltinRootMotion(animator);
        const AnimatorGenericBindings& bindings = *animator.GetAnimatorBindings();
        if (HasRootTransformBindings(bindings, animator.GetApplyRootMotion()))
            if (Transform* transform = gameObject.GetTransformPtr())
                WriteRootTransform(bindings, *animator.GetResult()->values, *transform, animator.GetApplyRootMotion());
    }
    if (Transform* transform = gameObject.GetTransformPtr())
        TakePlacement(animator, *transform);
    animator.SetCallbackFlags(animator.GetCallbackFlags() & ~Animator::kCallbackApplyingRootMotion);
}

enum class FirstHalfResult
{
    kPosesLeft,
    // The jobs wrote and announced every pose; the second half still has steps left.
    kPosesWritten,
    // The jobs did all the second half would have done.
    kFrameEnded,
};

// The first half of a quiet list whose check the jobs did: each job prepares its Animators
// before evaluating them. False when the list needs the main thread's check (an Animator to
// bind, a verdict the jobs could not give) or is not quiet; nothing has changed then.
bool RunCheckedQuietFirstHalf(Animator* const* animators, size_t count, float deltaTime,
                              float unscaledDeltaTime, bool secondHalf, JobTable& table,
                              FirstHalfResult& result)
{
    dynamic_array<uint8_t> verdicts(kMemTempAlloc);
    if (!verdicts.resize_uninitialized(count))
        return false;
    RunJobs(animators, int(count), nullptr, Prefetch::kObjects, 0.0f, 0.0f, verdicts.data());
    bool withPoses = secondHalf;
    table.count = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const uint8_t verdict = verdicts[i];
        if ((verdict & kVerdictsForMainThread) != 0)
            return false;
        if ((verdict & kVerdictSelected) == 0)
            continue;
        table.entries[table.count++] = animators[i];
        withPoses = withPoses && (verdict & kVerdictPoseApart) == 0;
    }
    if (!withPoses)
    {
        RunJobGroup(table, &PrepareAndEvaluateQuietControllerJob, Prefetch::kRecords, deltaTime,
                    unscaledDeltaTime);
        result = FirstHalfResult::kPosesLeft;
        return true;
    }
    const int unfinished =
        RunJobGroup(table, &PrepareEvaluateAndWritePoseJob, Prefetch::kRecords, deltaTime, unscaledDeltaTime);
    result = unfinished == 0 ? FirstHalfResult::kFrameEnded : FirstHalfResult::kPosesWritten;
    return true;
}

// Only when asked to look for that (secondHalf), the first half's jobs take on the second's.
FirstHalfResult RunFirstHalf(Animator* const* animators, size_t count, float deltaTime, float unscaledDeltaTime,
                             bool secondHalf, JobTable& table)
{
    // A list of one chunk is checked by one thread either way.
    FirstHalfResult checked;
    if (count > size_t(kAnimatorsPerChunk) &&
        RunCheckedQuietFirstHalf(animators, count, deltaTime, unscaledDeltaTime, secondHalf, table, checked))
        return checked;
    dynamic_array<Animator*> selected(kMemTempAlloc);
    selected.reserve(count);
    for (size_t i = 0; i < count; ++i)
        if (animators[i]->EnsureInitialized() && !IsCulled(*animators[i]))
            selected.push_back(animators[i]);
    // Whether the whole list is quiet: one Animator's event or message may look at or move
    // any other's transforms, so the main-thread steps fold into the job only for all at once.
    bool quiet = true;
    bool withPoses = secondHalf;
    for (Animator* animator : selected)
    {
        PrepareFrame(*animator, DeltaTimeOf(*animator, deltaTime, unscaledDeltaTime));
        SyncFence(animator->GetJobFence());
        animator->SetSkeletonPoseOutputReady(false);
        quiet = quiet && RunsNothingAfterEvaluation(*animator);
        withPoses = withPoses && quiet && WritesPoseWithEvaluation(*animator);
    }
    if (quiet)
    {
        CollectInitialized(selected, table);
        if (!withPoses)
        {
            RunJobGroup(table, &EvaluateQuietControllerJob, Prefetch::kRecords);
            return FirstHalfResult::kPosesLeft;
        }
        // The Animators the selection left out are culled, so already past their first
        // evaluation, or cannot bind: the second half would not change them either.
        const int unfinished = RunJobGroup(table, &EvaluateAndWritePoseJob, Prefetch::kRecords, deltaTime);
        return unfinished == 0 ? FirstHalfResult::kFrameEnded : FirstHalfResult::kPosesWritten;
    }
    for (Animator* animator : selected)
        if (!animator->GetMultiThreadedStateMachine() && animator->IsInitialized())
        {
            // Behaviour messages run during this step: it stays on the main thread.
            BehaviourSender sender = MakeBehaviourSender(*animator);
            animator->GetFrameInput()->sender = &sender;
            EvaluateAnimatorStateMachines(*animator, &sender);
            if (animator->IsInitialized())
                animator->GetFrameInput()->sender = nullptr;
        }

    CollectInitialized(selected, table);
    RunJobGroup(table, &EvaluateControllerJob, Prefetch::kRecords);

    const bool disabled = GetDisableImmediateDestruction();
    SetDisableImmediateDestruction(true);
    for (Animator* animator : selected)
    {
        if (animator->IsInitialized())
            FireAnimationEvents(*animator);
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
    return FirstHalfResult::kPosesLeft;
}

HumanoidRecords HumanoidRecordsOf(Animator& animator)
{
    HumanoidRecords records;
    records.avatar = animator.GetEvaluationContext() != nullptr ? animator.GetEvaluationContext()->avatar : nullptr;
    records.controller = animator.GetControllerConstant();
    records.input = animator.GetFrameInput();
    records.result = animator.GetResult();
    records.memory = animator.GetAvatarMemory();
    records.scratch = animator.GetAvatarScratch();
    return records;
}

void HumanPoseJobBody(ChunkedJobs&, Animator& animator)
{
    HumanPoseJob(HumanoidRecordsOf(animator));
}

// The first skeleton job of a frame refreshes the goal hints; the ones after IK passes do not.
void HumanSkeletonHintJobBody(ChunkedJobs&, Animator& animator)
{
    HumanSkeletonJob(HumanoidRecordsOf(animator), true);
}

void HumanSkeletonJobBody(ChunkedJobs&, Animator& animator)
{
    HumanSkeletonJob(HumanoidRecordsOf(animator), false);
}

void CallIKPass(Animator& animator, int32_t layer)
{
    Orvex::GameObject& gameObject = animator.GetGameObject();
    if (gameObject.WillHandleMessage(kAnimatorIK))
    {
        MessageData data;
        data.SetInt(layer);
        gameObject.SendMessageToComponents(kAnimatorIK, data);
    }
    if (!animator.IsInitialized())
        return;
    const bool disabled = GetDisableImmediateDestruction();
    SetDisableImmediateDestruction(true);
    SendStateMachineMessages(animator, kMessageIK);
    SetDisableImmediateDestruction(disabled);
}

// The humanoid part of the second half: pose and skeleton jobs, then one IK pass per layer
// that asks for one, each followed by the skeleton job of the Animators it reached.
void RunHumanoidPasses(const dynamic_array<Animator*>& visible, JobTable& table)
{
    dynamic_array<Animator*> humanoids(kMemTempAlloc);
    uint32_t layers = 0;
    for (Animator* animator : visible)
        if (animator->IsInitialized() && animator->IsHumanoid())
        {
            humanoids.push_back(animator);
            const uint32_t n = animator->GetControllerConstant()->m_LayerArray.count;
            layers = n > layers ? n : layers;
        }
    if (humanoids.empty())
        return;
    CollectInitialized(humanoids, table);
    RunJobGroup(table, &HumanPoseJobBody);
    CollectInitialized(humanoids, table);
    RunJobGroup(table, &HumanSkeletonHintJobBody);
    // Scripts of the IK passes read the pose from the transforms.
    CollectInitialized(humanoids, table);
    RunJobGroup(table, &WritePoseJob);
    for (uint32_t layer = 0; layer < layers; ++layer)
    {
        table.count = 0;
        for (Animator* animator : humanoids)
        {
            if (!animator->IsInitialized())
                continue;
            const ControllerConstant& controller = *animator->GetControllerConstant();
            if (layer >= controller.m_LayerArray.count || !controller.m_LayerArray[layer]->m_IKPass)
                continue;
            CallIKPass(*animator, int32_t(layer));
            if (animator->IsInitialized())
                table.entries[table.count++] = animator;
        }
        RunJobGroup(table, &HumanSkeletonJobBody);
        RunJobGroup(table, &WritePoseJob);
    }
}

// posesWritten: the first half's jobs wrote and announced every pose of the list.
void RunSecondHalf(Animator* const* animators, size_t count, float deltaTime, bool posesWritten, JobTable& table)
{
    dynamic_array<Animator*> visible(kMemTempAlloc);
    visible.reserve(count);
    // Notifying a float or reference target may run code that looks at any transform: then
    // every pose is announced on the main thread, in list order, as before.
    bool announceInJobs = true;
    for (size_t i = 0; i < count; ++i)
    {
        Animator& animator = *animators[i];
        if (!animator.EnsureInitialized())
            continue;
        if (!posesWritten)
            animator.SetPoseAnnounced(false);
        if (animator.IsVisible())
        {
            visible.push_back(&animator);
            announceInJobs = announceInJobs && !animator.GetAnimatorBindings()->notifiesTargets;
        }
        // An invisible, completely culled Animator has had its one evaluation: it waits for
        // its renderers now (becoming visible marks it for evaluation again).
        else if (deltaTime != 0.0f)
            animator.SetAvatarFirstEval(false);
    }
    if (!posesWritten)
    {
        RunHumanoidPasses(visible, table);
        // The humanoid passes wrote their Animators' poses already.
        table.count = 0;
        for (Animator* animator : visible)
            if (animator->IsInitialized() && !animator->IsHumanoid())
                table.entries[table.count++] = animator;
        RunJobGroup(table, announceInJobs ? &WritePoseAndAnnounceJob : &WritePoseJob, Prefetch::kBoundTransforms);
    }

    const bool disabled = GetDisableImmediateDestruction();
    SetDisableImmediateDestruction(true);
    for (size_t i = 0; i < visible.size(); ++i)
    {
        Animator* animator = visible[i];
        // Announcing the pose walks the bound transforms again.
        if (i + 1 < visible.size() && visible[i + 1]->IsInitialized() && !visible[i + 1]->GetPoseAnnounced())
            PrefetchBoundTransforms(*visible[i + 1]);
        Orvex::GameObject* gameObject = animator->GetGameObjectPtr();
        if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
            continue;
        // An announcing list binds no float or reference target: nothing to write.
        if (animator->IsInitialized() && !animator->GetPoseAnnounced())
            WriteReferenceTargets(*animator->GetAnimatorBindings(), *animator->GetResult()->values);
        if (animator->IsInitialized() && !animator->GetPoseAnnounced())
            WriteFloatTargets(*animator->GetAnimatorBindings(), *animator->GetResult()->values);
        if (animator->IsInitialized() && animator->GetHasTransformHierarchy())
        {
            // What the job announced needs no walk; a change of the Animator's own transform
            // still covers the whole hierarchy.
            Transform& transform = *gameObject->GetTransformPtr();
            if (!animator->GetPoseAnnounced() || transform.GetPendingChangeMask() != 0)
                transform.SendPendingTransformChanged();
        }
        else if (animator->IsInitialized() && animator->GetAvatarBindings() != nullptr)
        {
            SkeletonPose* temporary = nullptr;
            if (const SkeletonPose* pose = GetOptimizedRootPose(*animator, temporary))
                WriteOptimizedExposedTransforms(*animator->GetAvatarBindings(), *pose);
            ReleaseOptimizedRootPose(temporary);
        }
        if (deltaTime != 0.0f)
            animator->SetAvatarFirstEval(false);
    }
    SetDisableImmediateDestruction(disabled);
}
} // namespace

void UpdateAnimators(Animator* const* animators, size_t count, float deltaTime, bool firstHalf, bool secondHalf,
                     float unscaledDeltaTime)
{
    if (count == 0)
        return;
    JobTable table(count);
    if (table.entries == nullptr)
        return;
    const FirstHalfResult first = firstHalf ? RunFirstHalf(animators, count, deltaTime, unscaledDeltaTime, secondHalf, table)
                                            : FirstHalfResult::kPosesLeft;
    if (secondHalf && first != FirstHalfResult::kFrameEnded)
        RunSecondHalf(animators, count, deltaTime, first == FirstHalfResult::kPosesWritten, table);
}
