#pragma once
// What the physics layer asks of its host: memory under the "Physics" label, kit errors as
// engine log entries, a dispatcher onto the engine's job queue and the task that marks a
// step done, and the step itself as the main thread runs it.
#include <atomic>
#include "Platform/Physics3D/Physics3DCallbacks.h"

namespace Physics3D
{
class Scene;
}

class KitAllocator : public Physics3D::AllocatorCallback
{
public:
    void* Allocate(size_t size, const char* typeName, const char* file, int line) override;
    void Deallocate(void* pointer) override;
};

class ErrorStream : public Physics3D::ErrorCallback
{
public:
    void ReportError(int code, const char* message, const char* file, int line) override;
};

class KitJobDispatcher : public Physics3D::CpuDispatcher
{
public:
    void SubmitTask(Physics3D::LightTask& task) override;
    uint32_t GetWorkerCount() const override;
};

class CompletionTask : public Physics3D::LightTask
{
public:
    // Its work is the release below.
    void Run() override {}
    // Marks the step done: the last the running thread does with the task, so the main thread
    // may prepare it for the next step as soon as it sees it done.
    void Release() override;
    const char* GetName() const override { return "Completion Task"; }
    // Ready for a step of scene: one reference, not done.
    void Prepare(Physics3D::CpuDispatcher& dispatcher, Physics3D::Scene& scene);
    // Written by the thread that runs the task, read by the waiting main thread.
    bool IsDone() const { return m_Done.load(std::memory_order_acquire); }

private:
    std::atomic<bool> m_Done{false};
    Physics3D::Scene* m_Scene = nullptr;
};

KitAllocator& GetKitAllocator();
ErrorStream& GetErrorStream();
KitJobDispatcher& GetKitJobDispatcher();
// 0: the fixed step's task, 1: the cloth step's.
CompletionTask& GetCompletionTask(int index);

// One step of the scene: simulate with the completion task, run queued jobs on this thread
// until it is done, then fetch (the event callbacks run inside the fetch).
void RunKitStep(Physics3D::Scene& scene, float elapsed, CompletionTask& task);
