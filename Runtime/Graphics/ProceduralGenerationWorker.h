#pragma once
// The generation worker of the procedural-material system: a thread of its own that waits
// on the system's wake semaphore, packs the materials waiting for a generator and runs the
// generation requests through the kit, handing finished records back to the system.
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"

class ProceduralMaterialSystem;
struct ProceduralWorkRecord;

class ProceduralGenerationWorker
{
public:
    explicit ProceduralGenerationWorker(ProceduralMaterialSystem& system);
    // Stops and joins the thread.
    ~ProceduralGenerationWorker();
    ProceduralGenerationWorker(const ProceduralGenerationWorker&) = delete;
    ProceduralGenerationWorker& operator=(const ProceduralGenerationWorker&) = delete;

    void Start();
    void Stop();
    bool IsRunning() const { return m_Thread.IsRunning(); }

    // One round of work, as the thread does after each wake: packing, then every request.
    void RunOnce();

private:
    static void* ThreadEntry(void* self);
    void PackWaitingMaterials();
    void Generate(ProceduralWorkRecord& record);

    ProceduralMaterialSystem& m_System;
    Thread m_Thread;
    Mutex m_ActiveMaterialLock;
};
