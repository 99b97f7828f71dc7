#pragma once
// Runs background operations: one worker thread, "OrvexPreload", performs the queued
// operations one at a time, highest priority first; the main thread integrates the first
// taken operation in time slices each frame and completes it once its worker part is done.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"

class PreloadManagerOperation;
struct ScriptingDomain;

class PreloadManager
{
public:
    // Flags of UpdatePreloadingSingleStep.
    enum
    {
        kStopping = 1,
        kWaitingForAll = 2,
    };
    enum
    {
        kWorkerTempAllocatorSize = 262144,
        kWorkerStackSize = 131072,
    };

    PreloadManager();
    // Stops the worker first.
    ~PreloadManager();
    PreloadManager(const PreloadManager&) = delete;
    PreloadManager& operator=(const PreloadManager&) = delete;

    // Takes a reference to the operation and queues it for the worker. Any thread.
    void AddToQueue(PreloadManagerOperation* operation);
    // Main thread, once per frame: one step, or every operation to its end when one of them
    // must complete in this frame.
    void UpdatePreloading();
    void UpdatePreloadingSingleStep(int flags);
    // Main thread: runs the main-thread side until nothing is queued or integrating.
    void WaitForAllAsyncOperationsToComplete();
    bool IsLoadingOrQueued();
    // Completes what the worker has taken, ends the worker and drops what it never took.
    void Stop();

    // Milliseconds of main-thread integration per step at a worker thread priority.
    static int GetTimeSliceBudget(int threadPriority);

private:
    // What a step leaves: main-thread work, or nothing until the worker moves on.
    enum StepResult
    {
        kStepWorkedOrMayWork,
        kStepWaitsForWorker,
    };
    struct WorkerEvents;

    static void* WorkerThreadEntry(void* manager);
    void RunWorker();
    void ProcessSingleOperation();
    StepResult Step(int flags);
    // Locked to frames: until the operation integrated next is performed, or none is queued.
    void WaitForNextPerformed();
    void StartWorkerIfNeeded(int flags);
    // Counts what the worker did that a waiting main thread may act on.
    void NoteWorkerEvent(bool workerEnds);
    uint64_t WorkerEventCount();
    bool IsWorkerActive();
    // Until the worker did something after the count was taken, or no worker runs.
    void WaitForWorkerEvent(uint64_t seenCount);

    Thread m_Thread;
    // The scripting domain the worker attaches to, captured on the main thread at its start.
    ScriptingDomain* m_CapturedDomain = nullptr;
    WorkerEvents* m_WorkerEvents;
    // Replaced by a fresh one after a stop, so no stale counts survive it.
    Semaphore* m_WorkSemaphore;
    Semaphore m_IntegrationSemaphore;
    Mutex m_QueueMutex;
    dynamic_array<PreloadManagerOperation*> m_Queue;
    dynamic_array<PreloadManagerOperation*> m_IntegrationList;
};

// Headless runs repeat exactly only if a load ends in the same frame however fast the worker
// is: locked to frames, each frame's step first waits for the worker to perform the operation
// it integrates next and then integrates it whole, so a load takes the same frames however
// long its parts take. Off by default.
void SetPreloadingLockedToFrames(bool locked);

// Created on the first call. Main thread.
PreloadManager& GetPreloadManager();
// Stop, when the manager exists.
void StopPreloadManager();
// Destroys the manager, when it exists.
void ReleasePreloadManager();
