#include "Runtime/Core/Misc/EngineRuntime.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

namespace
{
enum class RuntimeState
{
    kNotStarted,
    kStarted,
    kStopped
};
RuntimeState gRuntimeState = RuntimeState::kNotStarted;
}

void StartEngineRuntime()
{
    if (gRuntimeState != RuntimeState::kNotStarted)
        return;
    gRuntimeState = RuntimeState::kStarted;
    Thread::SetMainThreadID(Thread::GetCurrentThreadID());
    GetMemoryManager().AttachThread(0);
    ExecuteStaticInitializations();
}

void StopEngineRuntime()
{
    if (gRuntimeState != RuntimeState::kStarted)
        return;
    gRuntimeState = RuntimeState::kStopped;
    ExecuteStaticCleanups();
    GetMemoryManager().EndFrame(true);
    GetMemoryManager().DetachThread();
}

bool IsEngineRuntimeStarted() { return gRuntimeState == RuntimeState::kStarted; }
