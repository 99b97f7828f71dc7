#include "Runtime/Physics/PhysicsSupportGlue.h"
#include <thread>
#include "Platform/Physics3D/Physics3D.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Logging/LogAssert.h"

void* KitAllocator::Allocate(size_t size, const char*, const char*, int)
{
    return AllocateWithLabel(size, kMemPhysics, 16, __FILE__, __LINE__);
}

void KitAllocator::Deallocate(void* pointer)
{
    FreeWithLabel(pointer, kMemPhysics);
}

void ErrorStream::ReportError(int code, const char* message, const char* file, int line)
{
    if (code == Physics3D::kErrorPerfWarning || code == Physics3D::kErrorDebugWarning)
        return;
    if (code == Physics3D::kErrorDebugInfo)
        DebugLogMessage(message, 0, "", 0, kLogModeLog);
    DebugLogMessage(message, 0, file != nullptr ? file : "", line, kLogModeError);
}

namespace
{
void RunTaskJob(void* userData)
{
    Physics3D::LightTask* task = static_cast<Physics3D::LightTask*>(userData);
    task->Run();
    task->Release();
}
} // namespace

void KitJobDispatcher::SubmitTask(Physics3D::LightTask& task)
{
    if (GetJobQueue() == nullptr)
    {
        // No job queue (engine graphics not started): the task runs here.
        RunTaskJob(&task);
        return;
    }
    JobFence fence;
    ScheduleJob(fence, &RunTaskJob, &task);
    // The dispatcher never waits for its jobs; the kit orders them by reference counts.
    ClearFenceWithoutSync(fence);
}

uint32_t KitJobDispatcher::GetWorkerCount() const
{
    return GetJobQueue() != nullptr ? uint32_t(GetJobQueue()->GetWorkerCount()) : 0u;
}

void CompletionTask::Release()
{
    LightTask::Release();
    m_Done.store(true, std::memory_order_release);
}

void CompletionTask::Prepare(Physics3D::CpuDispatcher& dispatcher, Physics3D::Scene& scene)
{
    SetContinuation(dispatcher, nullptr);
    m_Scene = &scene;
    m_Done.store(false, std::memory_order_release);
}

KitAllocator& GetKitAllocator()
{
    static KitAllocator allocator;
    return allocator;
}

ErrorStream& GetErrorStream()
{
    static ErrorStream errors;
    return errors;
}

KitJobDispatcher& GetKitJobDispatcher()
{
    static KitJobDispatcher dispatcher;
    return dispatcher;
}

CompletionTask& GetCompletionTask(int index)
{
    static CompletionTask tasks[2];
    return tasks[index & 1];
}

void RunKitStep(Physics3D::Scene& scene, float elapsed, CompletionTask& task)
{
    task.Prepare(GetKitJobDispatcher(), scene);
    if (!scene.Simulate(elapsed, &task, nullptr, 0, true))
        return;
    task.RemoveReference();
    while (!task.IsDone())
    {
        // Help the workers; when nothing is queued the step runs on a worker: let it.
        if (!ExecutePendingJob())
            std::this_thread::yield();
    }
    scene.FetchResults(true);
}
