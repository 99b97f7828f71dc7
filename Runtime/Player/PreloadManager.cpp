#include "Runtime/Player/PreloadManager.h"
#include <condition_variable>
#include <mutex>
#include "Platform/ScriptingRuntime/ScriptingThreads.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/PreloadManagerOperation.h"

namespace
{
const MemoryLabel kPreloadLabel = kMemManager;

PreloadManager* gPreloadManager = nullptr;
bool gLockedToFrames = false;
} // namespace

// A waiting main thread sleeps on these instead of a clock: the worker counts each
// operation it takes and each it performs, and says when it ends.
struct PreloadManager::WorkerEvents
{
    std::mutex mutex;
    std::condition_variable changed;
    uint64_t count = 0;
    // From the start of the worker to the end of its loop.
    bool workerActive = false;
};

PreloadManager::PreloadManager()
    : m_WorkerEvents(ORVEX_NEW(WorkerEvents, kPreloadLabel)()), m_WorkSemaphore(ORVEX_NEW(Semaphore, kPreloadLabel)()),
      m_Queue(kPreloadLabel), m_IntegrationList(kPreloadLabel)
{
    m_Thread.SetName("OrvexPreload");
    m_Thread.SetPriority(kBelowNormalPriority);
}

PreloadManager::~PreloadManager()
{
    Stop();
    ORVEX_DELETE(m_WorkSemaphore, kPreloadLabel);
    ORVEX_DELETE(m_WorkerEvents, kPreloadLabel);
}

void PreloadManager::AddToQueue(PreloadManagerOperation* operation)
{
    Mutex::AutoLock lock(m_QueueMutex);
    operation->Retain();
    m_Queue.push_back(operation);
    m_WorkSemaphore->Signal();
}

int PreloadManager::GetTimeSliceBudget(int threadPriority)
{
    switch (threadPriority)
    {
    case 0:
        return 2;
    case 1:
        return 4;
    case 2:
        return 10;
    case 3:
        return 4;
    case 4:
        return 50;
    default:
        return 4;
    }
}

void* PreloadManager::WorkerThreadEntry(void* manager)
{
    PreloadManager& self = *static_cast<PreloadManager*>(manager);
    self.RunWorker();
    self.NoteWorkerEvent(true);
    return nullptr;
}

void PreloadManager::NoteWorkerEvent(bool workerEnds)
{
    {
        std::lock_guard<std::mutex> lock(m_WorkerEvents->mutex);
        ++m_WorkerEvents->count;
        if (workerEnds)
            m_WorkerEvents->workerActive = false;
    }
    m_WorkerEvents->changed.notify_all();
}

uint64_t PreloadManager::WorkerEventCount()
{
    std::lock_guard<std::mutex> lock(m_WorkerEvents->mutex);
    return m_WorkerEvents->count;
}

bool PreloadManager::IsWorkerActive()
{
    std::lock_guard<std::mutex> lock(m_WorkerEvents->mutex);
    return m_WorkerEvents->workerActive;
}

void PreloadManager::WaitForWorkerEvent(uint64_t seenCount)
{
    std::unique_lock<std::mutex> lock(m_WorkerEvents->mutex);
    m_WorkerEvents->changed.wait(
        lock, [&] { return m_WorkerEvents->count != seenCount || !m_WorkerEvents->workerActive; });
}

void PreloadManager::RunWorker()
{
    // The thread starts with a fresh, empty temporary stack, so it can be resized here.
    GetMemoryManager().ResizeThreadTempBlock(kWorkerTempAllocatorSize);
    // Attached for its whole life: reading objects may run script code (deserialisation
    // callbacks) and make script objects.
    ScriptingThread* attached = m_CapturedDomain != nullptr ? AttachCurrentScriptingThread() : nullptr;
    m_CapturedDomain = nullptr;
    for (;;)
    {
        m_WorkSemaphore->WaitForSignal();
        if (m_Thread.IsQuitSignaled())
            break;
        ProcessSingleOperation();
        GetMemoryManager().EndFrameForThread();
    }
    if (attached != nullptr)
        DetachCurrentScriptingThread(attached);
}

void PreloadManager::ProcessSingleOperation()
{
    PreloadManagerOperation* operation = nullptr;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        if (m_Queue.empty())
            return;
        // Strictly greater only: the earliest queued wins a tie.
        size_t chosen = 0;
        for (size_t i = 1; i < m_Queue.size(); ++i)
        {
            if (m_Queue[i]->GetPriority() > m_Queue[chosen]->GetPriority())
                chosen = i;
        }
        operation = m_Queue[chosen];
        m_Queue.erase(m_Queue.begin() + chosen);
        m_IntegrationList.push_back(operation);
    }
    // The main thread may integrate it from now on.
    NoteWorkerEvent(false);

    operation->Perform();
    // Asked before the status changes: once performed, the main thread may complete and
    // release the operation at any moment.
    const bool letsWorkerContinue = operation->LetsWorkerContinue();
    operation->SetStatus(PreloadManagerOperation::kPerformed);
    NoteWorkerEvent(false);
    if (!letsWorkerContinue)
        m_IntegrationSemaphore.WaitForSignal();
}

void PreloadManager::UpdatePreloading()
{
    bool mustComplete = false;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        for (PreloadManagerOperation* operation : m_Queue)
            mustComplete = operation->MustCompleteNextFrame() || mustComplete;
        for (PreloadManagerOperation* operation : m_IntegrationList)
            mustComplete = operation->MustCompleteNextFrame() || mustComplete;
    }
    if (mustComplete)
        WaitForAllAsyncOperationsToComplete();
    else
        UpdatePreloadingSingleStep(0);
}

void PreloadManager::UpdatePreloadingSingleStep(int flags)
{
    if (gLockedToFrames)
    {
        StartWorkerIfNeeded(flags);
        WaitForNextPerformed();
    }
    Step(flags);
}

void PreloadManager::WaitForNextPerformed()
{
    for (;;)
    {
        // Taken before looking: whatever the worker does after it wakes the wait below.
        const uint64_t seen = WorkerEventCount();
        {
            Mutex::AutoLock lock(m_QueueMutex);
            if (m_IntegrationList.empty() ? m_Queue.empty()
                                          : m_IntegrationList[0]->GetStatus() == PreloadManagerOperation::kPerformed)
                return;
        }
        if (!IsWorkerActive())
            return;
        WaitForWorkerEvent(seen);
    }
}

void PreloadManager::StartWorkerIfNeeded(int flags)
{
    if (m_Thread.IsRunning() || (flags & kStopping) != 0)
        return;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        if (m_Queue.empty())
            return;
    }
    m_CapturedDomain = GetScriptingDomain();
    {
        std::lock_guard<std::mutex> lock(m_WorkerEvents->mutex);
        m_WorkerEvents->workerActive = true;
    }
    m_Thread.Run(&WorkerThreadEntry, this, kWorkerStackSize);
    if (!m_Thread.IsRunning())
    {
        // The failed start was logged; nobody may wait for this worker.
        std::lock_guard<std::mutex> lock(m_WorkerEvents->mutex);
        m_WorkerEvents->workerActive = false;
        m_CapturedDomain = nullptr;
    }
}

PreloadManager::StepResult PreloadManager::Step(int flags)
{
    StartWorkerIfNeeded(flags);

    UploadQueuedTextures();
    ProceduralMaterialSystem* procedural = GetProceduralMaterialSystem();
    if (procedural != nullptr && !procedural->AreQueuesIdle())
        procedural->Update((flags & kStopping) != 0);

    PreloadManagerOperation* operation;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        if (m_IntegrationList.empty())
            return kStepWaitsForWorker;
        operation = m_IntegrationList[0];
    }
    // Taken before integrating, so objects the worker adds meanwhile are integrated too.
    const int status = operation->GetStatus();
    const int budget = gLockedToFrames ? int(PreloadManagerOperation::kIntegrateAll)
                                       : GetTimeSliceBudget(m_Thread.GetPriority());
    const bool integrated = operation->IntegrateTimeSliced(budget);
    if (!integrated)
        return kStepWorkedOrMayWork;
    if (status != PreloadManagerOperation::kPerformed)
        return kStepWaitsForWorker;
    if (!operation->GetAllowSceneActivation() && (flags & (kStopping | kWaitingForAll)) == 0)
        return kStepWorkedOrMayWork;

    {
        Mutex::AutoLock lock(m_QueueMutex);
        m_IntegrationList.erase(m_IntegrationList.begin());
    }
    operation->IntegrateMainThread();
    if (!operation->LetsWorkerContinue())
        m_IntegrationSemaphore.Signal();
    operation->SetStatus(PreloadManagerOperation::kDone);
    operation->InvokeCoroutine();
    operation->Release();
    return kStepWorkedOrMayWork;
}

void PreloadManager::WaitForAllAsyncOperationsToComplete()
{
    const int savedPriority = m_Thread.GetPriority();
    m_Thread.SetPriority(kHighPriority);
    while (IsLoadingOrQueued())
    {
        // Taken before the step: whatever the worker does after it wakes the wait below.
        const uint64_t seen = WorkerEventCount();
        if (Step(kWaitingForAll) == kStepWorkedOrMayWork)
            continue;
        // Without a worker (its start failed) the queued work cannot be done.
        if (!IsWorkerActive())
            break;
        WaitForWorkerEvent(seen);
    }
    m_Thread.SetPriority(savedPriority);
}

bool PreloadManager::IsLoadingOrQueued()
{
    Mutex::AutoLock lock(m_QueueMutex);
    return !m_Queue.empty() || !m_IntegrationList.empty();
}

void PreloadManager::Stop()
{
    m_Thread.SignalQuit();
    m_WorkSemaphore->Signal();
    for (;;)
    {
        const uint64_t seen = WorkerEventCount();
        bool integrating;
        {
            Mutex::AutoLock lock(m_QueueMutex);
            integrating = !m_IntegrationList.empty();
        }
        if (!IsWorkerActive() && !integrating)
            break;
        if (Step(kStopping) == kStepWaitsForWorker)
            WaitForWorkerEvent(seen);
    }
    m_Thread.WaitForExit(false);

    Mutex::AutoLock lock(m_QueueMutex);
    // Counts left by the quit signal or by operations never taken must not wake a new worker.
    ORVEX_DELETE(m_WorkSemaphore, kPreloadLabel);
    m_WorkSemaphore = ORVEX_NEW(Semaphore, kPreloadLabel)();
    for (PreloadManagerOperation* operation : m_Queue)
    {
        operation->CleanupCoroutine();
        operation->Release();
    }
    m_Queue.clear();
    m_CapturedDomain = nullptr;
}

void SetPreloadingLockedToFrames(bool locked)
{
    gLockedToFrames = locked;
}

PreloadManager& GetPreloadManager()
{
    if (gPreloadManager == nullptr)
        gPreloadManager = ORVEX_NEW(PreloadManager, kPreloadLabel)();
    return *gPreloadManager;
}

void StopPreloadManager()
{
    if (gPreloadManager != nullptr)
        gPreloadManager->Stop();
}

void ReleasePreloadManager()
{
    if (gPreloadManager == nullptr)
        return;
    ORVEX_DELETE(gPreloadManager, kPreloadLabel);
    gPreloadManager = nullptr;
}
