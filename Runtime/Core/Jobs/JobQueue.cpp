#include "Runtime/Core/Jobs/JobQueue.h"
#include <algorithm>
#include <new>
#include <sched.h>
#include "Platform/Posix/ProcessorCount.h"
#include "Platform/Posix/TickClock.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Jobs/AtomicHead.h"
#include "Runtime/Core/Jobs/JobGroup.h"
#include "Runtime/Core/Jobs/LockFreeQueue.h"
#include "Runtime/Core/Jobs/LockFreeStack.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/LightSemaphore.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/TickConversion.h"

namespace
{
const int kMaxWorkerCount = 128;
const char* const kWorkerName = "OrvexWorker";
// How long an idle worker keeps looking for jobs before it sleeps. The window doubles each
// time a look finds jobs (a frame's chain of groups keeps the worker awake for the next) and
// halves each time one comes to nothing (a light frame loop lets the worker sleep).
const uint64_t kShortestSpinNanoseconds = 1000;
const uint64_t kLongestSpinNanoseconds = 16000;

JobQueue* gJobQueue = nullptr;

// Recycled holders (each with its group) and recycled job nodes, shared by every queue.
LockFreeStack* gHolderFreeList = nullptr;
LockFreeStack* gNodeFreeList = nullptr;

// Everything ever allocated, so that shutdown also frees what was still queued or in flight.
std::atomic<JobNode*> gAllocatedNodes{nullptr};
std::atomic<JobGroup*> gAllocatedGroups{nullptr};
std::atomic<JobGroupHolder*> gAllocatedHolders{nullptr};

template <class T>
void TrackAllocation(std::atomic<T*>& list, T* item)
{
    T* top = list.load(std::memory_order_relaxed);
    do
        item->allocatedNext = top;
    while (!list.compare_exchange_weak(top, item, std::memory_order_seq_cst));
}

template <class T>
void FreeTracked(std::atomic<T*>& list)
{
    T* item = list.exchange(nullptr, std::memory_order_seq_cst);
    while (item != nullptr)
    {
        T* next = item->allocatedNext;
        item->~T();
        ORVEX_FREE(kMemThread, item);
        item = next;
    }
}

inline void SpinHint()
{
    __builtin_ia32_pause();
}

JobNode* AllocateNode()
{
    JobNode* node = static_cast<JobNode*>(gNodeFreeList->Pop());
    if (node != nullptr)
        return node;
    node = new (ORVEX_MALLOC_ALIGNED(kMemThread, sizeof(JobNode), 16)) JobNode();
    TrackAllocation(gAllocatedNodes, node);
    return node;
}

JobGroupHolder* AllocateHolder()
{
    JobGroupHolder* holder = new (ORVEX_MALLOC_ALIGNED(kMemThread, sizeof(JobGroupHolder), 16)) JobGroupHolder();
    TrackAllocation(gAllocatedHolders, holder);
    return holder;
}

JobGroup* AllocateGroup()
{
    JobGroup* group = new (ORVEX_MALLOC_ALIGNED(kMemThread, sizeof(JobGroup), 16)) JobGroup();
    group->head.low = 0;
    group->head.high = 0;
    group->remaining.store(0, std::memory_order_relaxed);
    TrackAllocation(gAllocatedGroups, group);
    return group;
}

inline AtomicWord128 MakeHead(JobNode* first, int32_t version)
{
    return AtomicWord128{reinterpret_cast<uint64_t>(first), static_cast<uint64_t>(static_cast<uint32_t>(version))};
}

inline int32_t HeadVersion(const AtomicWord128& head)
{
    return static_cast<int32_t>(static_cast<uint32_t>(head.high));
}

// Subtracts with wrap-around (the deferred bit is bit 31 of a signed count).
inline uint32_t SubtractRemaining(JobGroup* group, uint32_t amount)
{
    int32_t before = group->remaining.fetch_sub(static_cast<int32_t>(amount), std::memory_order_seq_cst);
    return static_cast<uint32_t>(before) - amount;
}

inline uint32_t AddRemaining(JobGroup* group, uint32_t amount)
{
    int32_t before = group->remaining.fetch_add(static_cast<int32_t>(amount), std::memory_order_seq_cst);
    return static_cast<uint32_t>(before) + amount;
}

void NoJob(void*) {}

JobQueue* QueueForScheduling()
{
    if (gJobQueue == nullptr)
        ErrorString("Jobs were scheduled while no job queue exists");
    return gJobQueue;
}
} // namespace

JobQueue::JobQueue(int workerCount)
    : m_ReadyStack(nullptr), m_DeferredGroups(nullptr), m_RootGroup(nullptr), m_RootVersion(0),
      m_WorkerCount(workerCount < 0 ? 0 : (workerCount > kMaxWorkerCount ? kMaxWorkerCount : workerCount)),
      m_Workers(nullptr), m_WakeUp(nullptr), m_QuitState(kRunning)
{
    m_ReadyStack = ORVEX_NEW(LockFreeStack, kMemThread)();
    m_DeferredGroups = ORVEX_NEW(LockFreeQueue, kMemThread)(AllocateHolder());
    m_RootGroup = CreateGroup(0, JobFence());
    m_RootVersion = GetGroupVersion(m_RootGroup);
    m_WakeUp = ORVEX_NEW(LightSemaphore, kMemThread)(m_WorkerCount);

    if (m_WorkerCount > 0)
    {
        m_Workers = static_cast<Thread*>(ORVEX_MALLOC_ALIGNED(kMemThread, sizeof(Thread) * m_WorkerCount, 16));
        for (int i = 0; i < m_WorkerCount; ++i)
            new (&m_Workers[i]) Thread();
        MemoryBarrier();
        for (int i = 0; i < m_WorkerCount; ++i)
        {
            m_Workers[i].SetName(kWorkerName);
            m_Workers[i].Run(WorkerEntry, this);
        }
    }
}

JobQueue::~JobQueue()
{
    Shutdown(kStop);
    ORVEX_DELETE(m_WakeUp, kMemThread);
}

void JobQueue::Shutdown(QuitState mode)
{
    int32_t running = kRunning;
    if (!m_QuitState.compare_exchange_strong(running, mode, std::memory_order_seq_cst))
        return;
    for (int i = 0; i < m_WorkerCount; ++i)
        m_WakeUp->Signal();
    for (int i = 0; i < m_WorkerCount; ++i)
    {
        m_Workers[i].WaitForExit(true);
        m_Workers[i].~Thread();
    }
    if (m_Workers != nullptr)
        ORVEX_FREE(kMemThread, m_Workers);
    m_Workers = nullptr;

    FreeGroup(m_RootGroup);
    m_RootGroup = nullptr;
    // Empty the free lists, then free every node, holder and group, queued ones included.
    while (gHolderFreeList->Pop() != nullptr)
    {
    }
    while (gNodeFreeList->Pop() != nullptr)
    {
    }
    ORVEX_DELETE(m_DeferredGroups, kMemThread);
    ORVEX_DELETE(m_ReadyStack, kMemThread);
    m_DeferredGroups = nullptr;
    m_ReadyStack = nullptr;
    FreeTracked(gAllocatedNodes);
    FreeTracked(gAllocatedHolders);
    FreeTracked(gAllocatedGroups);
}

void JobQueue::SetWorkerPriority(int priority)
{
    for (int i = 0; i < m_WorkerCount && m_Workers != nullptr; ++i)
        m_Workers[i].SetPriority(priority);
}

void* JobQueue::WorkerEntry(void* userData)
{
    static_cast<JobQueue*>(userData)->WorkerLoop();
    return nullptr;
}

void JobQueue::WorkerLoop()
{
    uint64_t spinNanoseconds = kShortestSpinNanoseconds;
    while (m_QuitState.load(std::memory_order_acquire) != kStop)
    {
        if (ExecutePendingJob())
            continue;
        if (m_QuitState.load(std::memory_order_acquire) == kStopWhenIdle)
            break;
        // Stay awake briefly: the next jobs of a frame usually come within microseconds, and a
        // worker woken from the semaphore arrives late for them.
        if (SpinForJobs(spinNanoseconds))
            spinNanoseconds = std::min(spinNanoseconds * 2, kLongestSpinNanoseconds);
        else
        {
            spinNanoseconds = std::max(spinNanoseconds / 2, kShortestSpinNanoseconds);
            m_WakeUp->Wait();
        }
    }
}

bool JobQueue::SpinForJobs(uint64_t nanoseconds) const
{
    uint64_t start = TickClockNow();
    for (;;)
    {
        for (int i = 0; i < 32; ++i)
        {
            if (!m_ReadyStack->IsEmpty() || !m_DeferredGroups->IsEmpty())
                return true;
            SpinHint();
        }
        if (TicksToNanoseconds(TickClockNow() - start) >= nanoseconds)
            return false;
    }
}

void JobQueue::WakeWorkers(int count)
{
    if (count > m_WorkerCount)
        count = m_WorkerCount;
    for (int i = 0; i < count; ++i)
        m_WakeUp->Signal();
}

JobGroup* JobQueue::CreateGroup(int jobCount, const JobFence& dependency)
{
    JobGroupHolder* holder = static_cast<JobGroupHolder*>(gHolderFreeList->Pop());
    JobGroup* group;
    if (holder != nullptr)
        group = holder->group.load(std::memory_order_relaxed);
    else
    {
        holder = AllocateHolder();
        group = AllocateGroup();
        holder->group.store(group, std::memory_order_relaxed);
    }
    group->holder = holder;

    JobNode* first = nullptr;
    JobNode* last = nullptr;
    for (int i = 0; i < jobCount; ++i)
    {
        JobNode* node = AllocateNode();
        node->group = group;
        node->index = 0;
        if (last == nullptr)
            first = node;
        else
            last->next.store(node, std::memory_order_relaxed);
        last = node;
    }
    if (last != nullptr)
        last->next.store(nullptr, std::memory_order_relaxed);

    group->lastNode = last;
    group->remaining.store(jobCount, std::memory_order_relaxed);
    group->completion = nullptr;
    group->completionUserData = nullptr;
    group->dependency = dependency;
    StoreHead(&group->head, MakeHead(first, GetGroupVersion(group)));
    return group;
}

JobNode* JobQueue::GetFirstJob(JobGroup* group) const
{
    return reinterpret_cast<JobNode*>(__atomic_load_n(&group->head.low, __ATOMIC_ACQUIRE));
}

void JobQueue::ScheduleGroup(JobFence& fence, JobGroup* group, bool startNow)
{
    int32_t version = GetGroupVersion(group);
    int32_t jobCount = group->remaining.load(std::memory_order_relaxed);
    fence.group = group;
    fence.version = version + 2;
    if (startNow)
    {
        JobNode* first = GetFirstJob(group);
        StoreHead(&group->head, MakeHead(nullptr, version + 1));
        if (first != nullptr)
            m_ReadyStack->PushChain(first, group->lastNode);
    }
    else
    {
        group->remaining.store(static_cast<int32_t>(static_cast<uint32_t>(jobCount) | kDeferredGroupBit),
                               std::memory_order_relaxed);
        m_DeferredGroups->Enqueue(group->holder);
    }
    WakeWorkers(jobCount);
}

void JobQueue::ScheduleGroupChain(JobGroupHolder* first, JobGroupHolder* last)
{
    // Counted before the enqueue: from then on the groups may run and be recycled.
    int64_t jobCount = 0;
    for (JobGroupHolder* holder = first;; holder = static_cast<JobGroupHolder*>(holder->next.load(std::memory_order_relaxed)))
    {
        JobGroup* group = holder->group.load(std::memory_order_relaxed);
        jobCount += static_cast<uint32_t>(group->remaining.load(std::memory_order_relaxed)) & ~kDeferredGroupBit;
        if (holder == last)
            break;
    }
    m_DeferredGroups->EnqueueChain(first, last);
    WakeWorkers(jobCount > m_WorkerCount ? m_WorkerCount : static_cast<int>(jobCount));
}

bool JobQueue::ExecuteJob(JobNode* job, int32_t completionVersion, uint32_t decrement)
{
    JobGroup* group = job->group;
    JobFence dependency = group->dependency;
    if (dependency.group != nullptr && dependency.group != m_RootGroup)
        WaitForGroup(dependency.group, dependency.version);

    uint32_t index = job->index;
    if (index & kForEachJobBit)
        job->function.forEach(job->userData, index & ~kForEachJobBit);
    else
        job->function.job(job->userData);

    // Read before the count drops: unless this job is the last, the group may be recycled after.
    JobFunc* completion = group->completion;
    void* completionUserData = group->completionUserData;
    gNodeFreeList->Push(job);

    uint32_t left = SubtractRemaining(group, decrement);
    if ((left & ~kDeferredGroupBit) != 0)
        return false;
    if (completion != nullptr)
        completion(completionUserData);
    // Publishes completion: whoever sees this version sees everything the jobs wrote.
    StoreHead(&group->head, MakeHead(nullptr, completionVersion));
    // With the deferred bit still set, the thread that dequeues the holder recycles the group.
    if (left == 0)
        FreeGroup(group);
    return true;
}

int JobQueue::StartGroup(JobGroup* group, const AtomicWord128& head, uint32_t decrement)
{
    int32_t version = HeadVersion(head);
    AtomicWord128 expected = head;
    while (expected.low != 0 && HeadVersion(expected) == version)
    {
        AtomicWord128 seen = CompareAndSwapHead(&group->head, expected, MakeHead(nullptr, version + 1));
        if (!SameHead(seen, expected))
        {
            expected = seen;
            continue;
        }
        JobNode* first = reinterpret_cast<JobNode*>(expected.low);
        JobNode* second = static_cast<JobNode*>(first->next.load(std::memory_order_relaxed));
        int result = 1;
        if (second != nullptr)
        {
            m_ReadyStack->PushChain(second, group->lastNode);
            result = -1;
        }
        ExecuteJob(first, version + 2, decrement);
        return result;
    }
    // Someone else took the jobs; a deferred start still owes the deferred bit.
    if (static_cast<int32_t>(decrement) < 0)
        ReleaseDeferredBit(group);
    return 0;
}

void JobQueue::ReleaseDeferredBit(JobGroup* group)
{
    if (AddRemaining(group, kDeferredGroupBit) != 0)
        return;
    // Every job has finished; wait for the last one to publish the completed version.
    while (GetGroupVersion(group) & 1)
        sched_yield();
    FreeGroup(group);
}

void JobQueue::StartDeferredGroup(JobGroupHolder* holder)
{
    // The dequeued node carries the group now (the payload moved into it).
    JobGroup* group = holder->group.load(std::memory_order_relaxed);
    group->holder = holder;
    AtomicWord128 head = AtomicLoad128(&group->head);
    if (head.low != 0)
        StartGroup(group, head, kDeferredGroupBit | 1u);
    else
        ReleaseDeferredBit(group);
}

void JobQueue::MoveDeferredGroupToReady()
{
    JobGroupHolder* holder = m_DeferredGroups->Dequeue();
    if (holder == nullptr)
        return;
    JobGroup* group = holder->group.load(std::memory_order_relaxed);
    group->holder = holder;
    AtomicWord128 head = AtomicLoad128(&group->head);
    while (head.low != 0)
    {
        AtomicWord128 seen = CompareAndSwapHead(&group->head, head, MakeHead(nullptr, HeadVersion(head) + 1));
        if (SameHead(seen, head))
        {
            // No job has run yet, so the count stays positive when the deferred bit goes.
            uint32_t jobCount = SubtractRemaining(group, kDeferredGroupBit);
            m_ReadyStack->PushChain(reinterpret_cast<JobNode*>(head.low), group->lastNode);
            WakeWorkers(static_cast<int>(jobCount));
            return;
        }
        head = seen;
    }
    ReleaseDeferredBit(group);
}

void JobQueue::FreeGroup(JobGroup* group)
{
    JobGroupHolder* holder = group->holder;
    holder->group.store(group, std::memory_order_relaxed);
    gHolderFreeList->Push(holder);
}

JobNode* JobQueue::PopJobOfGroup(JobGroup* group, int32_t runningVersion)
{
    JobNode* found = nullptr;
    JobNode* asideFirst = nullptr;
    JobNode* asideLast = nullptr;
    int asideCount = 0;
    while (GetGroupVersion(group) == runningVersion)
    {
        JobNode* node = static_cast<JobNode*>(m_ReadyStack->Pop());
        if (node == nullptr)
            break;
        // The group may have completed and come back as a new group since the version was read;
        // a popped job keeps its own group running, so the version read now tells whose it is.
        if (node->group == group && GetGroupVersion(group) == runningVersion)
        {
            found = node;
            break;
        }
        if (asideLast == nullptr)
            asideFirst = node;
        else
            asideLast->next.store(node, std::memory_order_relaxed);
        asideLast = node;
        ++asideCount;
    }
    if (asideCount > 0)
    {
        // Back in the order they were popped, so the stack looks as it did.
        m_ReadyStack->PushChain(asideFirst, asideLast);
        WakeWorkers(asideCount);
    }
    return found;
}

void JobQueue::WaitForGroup(JobGroup* group, int32_t fenceVersion)
{
    for (;;)
    {
        AtomicWord128 head = LoadHeadHalves(&group->head);
        int32_t version = HeadVersion(head);
        if (version == fenceVersion - 2)
        {
            if (StartGroup(group, head, 1) == 1)
                break;
            continue;
        }
        if (version != fenceVersion - 1)
            break;
        JobNode* job = PopJobOfGroup(group, version);
        if (job != nullptr)
        {
            if (ExecuteJob(job, fenceVersion, 1))
                break;
            continue;
        }
        SpinHint();
    }
    // Synchronises with the completing store as one double-word access, for the sanitizers'
    // sake as much as the memory model's.
    AtomicLoad128(&group->head);
    if (m_WorkerCount == 0)
        MoveDeferredGroupToReady();
}

bool JobQueue::ExecutePendingJob()
{
    JobNode* job = static_cast<JobNode*>(m_ReadyStack->Pop());
    if (job != nullptr)
    {
        // A ready job's group is running and cannot complete before this job does.
        ExecuteJob(job, GetGroupVersion(job->group) + 1, 1);
        return true;
    }
    JobGroupHolder* holder = m_DeferredGroups->Dequeue();
    if (holder != nullptr)
    {
        StartDeferredGroup(holder);
        return true;
    }
    return false;
}

JobFence JobQueue::GetRootFence() const
{
    JobFence fence;
    fence.group = m_RootGroup;
    fence.version = m_RootVersion;
    return fence;
}

JobFence JobQueue::ChooseDependency(const JobFence& dependsOn, int flags) const
{
    if (dependsOn.group != nullptr)
        return dependsOn;
    if (flags & kJobFlagNoDefaultDependency)
        return JobFence();
    return GetRootFence();
}

void CreateJobQueue()
{
    int workers = GetProcessorCount() - 1;
    CreateJobQueue(workers > kMaxWorkerCount ? kMaxWorkerCount : workers);
}

void CreateJobQueue(int workerCount)
{
    if (gJobQueue != nullptr)
    {
        ErrorString("The job queue already exists");
        return;
    }
    gHolderFreeList = ORVEX_NEW(LockFreeStack, kMemThread)();
    gNodeFreeList = ORVEX_NEW(LockFreeStack, kMemThread)();
    gJobQueue = new JobQueue(workerCount);
}

void DestroyJobQueue()
{
    if (gJobQueue == nullptr)
        return;
    gJobQueue->Shutdown(JobQueue::kStop);
    delete gJobQueue;
    gJobQueue = nullptr;
    ORVEX_DELETE(gHolderFreeList, kMemThread);
    ORVEX_DELETE(gNodeFreeList, kMemThread);
    gHolderFreeList = nullptr;
    gNodeFreeList = nullptr;
}

JobQueue* GetJobQueue()
{
    return gJobQueue;
}

int GetJobQueueThreadCount()
{
    return gJobQueue != nullptr ? gJobQueue->GetWorkerCount() : 0;
}

void ScheduleJob(JobFence& fence, JobFunc* function, void* userData, int flags)
{
    ScheduleJobDepends(fence, function, userData, JobFence(), flags);
}

void ScheduleJobDepends(JobFence& fence, JobFunc* function, void* userData, const JobFence& dependsOn, int flags)
{
    JobFence dependency = dependsOn; // the caller may pass the fence it fills as the dependency
    SyncFence(fence);
    JobQueue* queue = QueueForScheduling();
    if (queue == nullptr)
        return;
    JobGroup* group = queue->CreateGroup(1, queue->ChooseDependency(dependency, flags));
    JobNode* node = queue->GetFirstJob(group);
    node->function.job = function;
    node->userData = userData;
    node->index = 0;
    queue->ScheduleGroup(fence, group, (flags & kJobFlagStartNow) != 0);
}

void ScheduleJobs(JobFence& fence, const JobInfo* jobs, int count, int flags)
{
    ScheduleJobsDepends(fence, jobs, count, JobFence(), flags);
}

void ScheduleJobsDepends(JobFence& fence, const JobInfo* jobs, int count, const JobFence& dependsOn, int flags)
{
    if (count <= 0)
        return;
    JobFence dependency = dependsOn;
    SyncFence(fence);
    JobQueue* queue = QueueForScheduling();
    if (queue == nullptr)
        return;
    JobGroup* group = queue->CreateGroup(count, queue->ChooseDependency(dependency, flags));
    JobNode* node = queue->GetFirstJob(group);
    for (int i = 0; i < count; ++i, node = static_cast<JobNode*>(node->next.load(std::memory_order_relaxed)))
    {
        node->function.job = jobs[i].function;
        node->userData = jobs[i].userData;
        node->index = 0;
    }
    queue->ScheduleGroup(fence, group, (flags & kJobFlagStartNow) != 0);
}

void ScheduleJobForEach(JobFence& fence, JobForEachFunc* function, void* userData, int count, JobFunc* combine,
                        int flags)
{
    ScheduleJobForEachDepends(fence, function, userData, count, JobFence(), combine, flags);
}

void ScheduleJobForEachDepends(JobFence& fence, JobForEachFunc* function, void* userData, int count,
                               const JobFence& dependsOn, JobFunc* combine, int flags)
{
    // Nothing to run and nothing to combine: the fence stays as it was.
    if (count <= 0 && combine == nullptr)
        return;
    JobFence dependency = dependsOn;
    SyncFence(fence);
    JobQueue* queue = QueueForScheduling();
    if (queue == nullptr)
        return;
    JobGroup* group = queue->CreateGroup(count > 0 ? count : 1, queue->ChooseDependency(dependency, flags));
    JobNode* node = queue->GetFirstJob(group);
    if (count > 0)
    {
        for (int i = 0; i < count; ++i, node = static_cast<JobNode*>(node->next.load(std::memory_order_relaxed)))
        {
            node->function.forEach = function;
            node->userData = userData;
            node->index = static_cast<uint32_t>(i) | kForEachJobBit;
        }
    }
    else
    {
        // No items: one empty job, so that combine still runs once, after the dependency.
        node->function.job = NoJob;
        node->userData = userData;
        node->index = 0;
    }
    group->completion = combine;
    group->completionUserData = userData;
    queue->ScheduleGroup(fence, group, (flags & kJobFlagStartNow) != 0);
}

void SyncFence(JobFence& fence)
{
    if (fence.group == nullptr)
        return;
    if (gJobQueue != nullptr)
        gJobQueue->WaitForGroup(fence.group, fence.version);
    fence = JobFence();
}

void ClearFenceWithoutSync(JobFence& fence)
{
    fence = JobFence();
}

bool ExecutePendingJob()
{
    return gJobQueue != nullptr && gJobQueue->ExecutePendingJob();
}
