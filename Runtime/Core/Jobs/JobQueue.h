#pragma once
// The engine's job queue: groups of jobs run by a pool of worker threads and waited for
// through fences. A thread that waits for a fence runs the group's jobs itself instead of sleeping.
#include <atomic>
#include <cstdint>
#include "Runtime/Core/Jobs/JobFence.h"

struct AtomicWord128;
class Thread;
class LightSemaphore;
class LockFreeStack;
class LockFreeQueue;
struct JobNode;
struct JobGroupHolder;

class JobQueue
{
public:
    enum QuitState
    {
        kRunning = 0,
        // Workers leave at once; queued jobs are not run.
        kStop = 1,
        // Workers leave once nothing is left to run.
        kStopWhenIdle = 2,
    };

    // Workers are started here; the free lists must exist (CreateJobQueue makes them).
    explicit JobQueue(int workerCount);
    ~JobQueue();
    JobQueue(const JobQueue&) = delete;
    JobQueue& operator=(const JobQueue&) = delete;

    void Shutdown(QuitState mode);
    int GetWorkerCount() const { return m_WorkerCount; }
    void SetWorkerPriority(int priority);

    // A group of jobCount linked job nodes (to be filled by the caller) depending on dependency.
    JobGroup* CreateGroup(int jobCount, const JobFence& dependency);
    JobNode* GetFirstJob(JobGroup* group) const;
    // Fills the fence, then hands the jobs to the ready stack (startNow) or the group to the
    // deferred-group queue, and wakes workers.
    void ScheduleGroup(JobFence& fence, JobGroup* group, bool startNow);
    // Enqueues holders first..last (linked, their groups marked deferred) in one step.
    void ScheduleGroupChain(JobGroupHolder* first, JobGroupHolder* last);
    void WaitForGroup(JobGroup* group, int32_t fenceVersion);
    bool ExecutePendingJob();

    // The root group's fence: stands for no dependency.
    JobFence GetRootFence() const;
    // dependsOn when it holds a group; otherwise the root fence, or none with kJobFlagNoDefaultDependency.
    JobFence ChooseDependency(const JobFence& dependsOn, int flags) const;

private:
    static void* WorkerEntry(void* userData);
    void WorkerLoop();
    // True when jobs turned up within the spin.
    bool SpinForJobs(uint64_t nanoseconds) const;
    bool ExecuteJob(JobNode* job, int32_t completionVersion, uint32_t decrement);
    // Takes the group's jobs if its head still reads as head (waiting to start) and runs the first
    // one here: 1 the group had one job, -1 the others went to the ready stack, 0 not started.
    int StartGroup(JobGroup* group, const AtomicWord128& head, uint32_t decrement);
    void StartDeferredGroup(JobGroupHolder* holder);
    void ReleaseDeferredBit(JobGroup* group);
    JobNode* PopJobOfGroup(JobGroup* group, int32_t runningVersion);
    void MoveDeferredGroupToReady();
    void FreeGroup(JobGroup* group);
    void WakeWorkers(int count);

    LockFreeStack* m_ReadyStack;
    LockFreeQueue* m_DeferredGroups;
    JobGroup* m_RootGroup;
    int32_t m_RootVersion;
    int32_t m_WorkerCount;
    Thread* m_Workers;
    LightSemaphore* m_WakeUp;
    std::atomic<int32_t> m_QuitState;
};

// Process-wide queue. Worker count = processors - 1, at most 128; the overload sets it (0: every
// job runs on the thread that waits for its fence).
void CreateJobQueue();
void CreateJobQueue(int workerCount);
void DestroyJobQueue();
JobQueue* GetJobQueue();
int GetJobQueueThreadCount();

// Each of these first waits for the fence it fills if that still holds a group.
void ScheduleJob(JobFence& fence, JobFunc* function, void* userData, int flags = 0);
void ScheduleJobDepends(JobFence& fence, JobFunc* function, void* userData, const JobFence& dependsOn,
                        int flags = 0);
// count 0 leaves the fence as it was.
void ScheduleJobs(JobFence& fence, const JobInfo* jobs, int count, int flags = 0);
void ScheduleJobsDepends(JobFence& fence, const JobInfo* jobs, int count, const JobFence& dependsOn,
                         int flags = 0);
// function(userData, i) for i in [0, count); combine(userData), if given, once after the last job.
void ScheduleJobForEach(JobFence& fence, JobForEachFunc* function, void* userData, int count,
                        JobFunc* combine = nullptr, int flags = 0);
void ScheduleJobForEachDepends(JobFence& fence, JobForEachFunc* function, void* userData, int count,
                               const JobFence& dependsOn, JobFunc* combine = nullptr, int flags = 0);

// Waits until the fence is complete (running its group's jobs meanwhile), then clears it.
void SyncFence(JobFence& fence);
void ClearFenceWithoutSync(JobFence& fence);
// Runs one ready job or starts one deferred group on the calling thread; false when there was none.
bool ExecutePendingJob();
