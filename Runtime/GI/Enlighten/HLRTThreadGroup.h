#pragma once
// The GI kit's worker threads: engine threads named "EnlightenWorker", each woken by its own
// semaphore for one work item and signalling another when done (fork and join).
#include "Platform/GIKit/ThreadGroup.h"
#include "Platform/Posix/DispatchSemaphore.h"
#include "Runtime/Core/Containers/dynamic_array.h"

class Thread;

struct WorkerSlot
{
    Thread* thread;
    Enlighten::ThreadWork* work; // null when idle
    DispatchSemaphore wake;
    DispatchSemaphore done;
};

class HLRTThreadGroup : public Enlighten::IThreadGroup
{
public:
    explicit HLRTThreadGroup(int32_t threadCount);
    ~HLRTThreadGroup() override;

    void Release() override;
    // (Re)creates the workers and starts them.
    void Start() override;
    // Stops and joins every worker and frees them.
    void Stop() override;
    int32_t GetNumThreads() const override { return m_ThreadCount; }
    void Execute(Enlighten::ThreadWork* items) override;

    // Workers running now (for checks).
    int32_t RunningThreads() const;

private:
    static void* WorkerEntry(void* data);

    int32_t m_ThreadCount;
    dynamic_array<Thread*> m_Threads;
    dynamic_array<WorkerSlot*> m_Slots;
};

// Under the GI memory label; no threads run until Start.
HLRTThreadGroup* CreateHLRTThreadGroup(int32_t threadCount);
