#pragma once
// Reads a list of objects on the loading thread and activates them on the main thread a
// few at a time; textures, meshes and animation clips are handed over as soon as they are
// read, everything else once the whole list is in.
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/InstanceIDQueue.h"
#include "Runtime/Serialize/PreloadManagerOperation.h"

// What loading asks of the graphics library above this layer; the graphics library fills
// them when it registers. Empty entries are skipped (no procedural textures, no uploads).
struct LoadOperationServices
{
    // Starts a new generation of procedural-texture work: the load waits for that one only.
    void (*beginProceduralLoad)() = nullptr;
    // Whether no procedural-texture work of the current generation is pending.
    bool (*proceduralQueuesIdle)() = nullptr;
    // Uploads the textures that background loading queued.
    void (*uploadQueuedTextures)() = nullptr;
};

LoadOperationServices& GetLoadOperationServices();

class LoadOperation : public PreloadManagerOperation
{
public:
    LoadOperation(const InstanceID* instanceIDs, int count);
    ~LoadOperation() override;

    void Perform() override { RunOnLoadingThread(); }
    bool IntegrateTimeSliced(int budgetMilliseconds) override { return IntegrateSome(budgetMilliseconds); }
    void IntegrateMainThread() override { Finish(); }

    // Loading thread: reads the listed objects under the persistent manager's main lock.
    virtual void RunOnLoadingThread();
    // Main thread: integrates queued objects until the budget is spent or the activation
    // lock is busy; true once the queue is empty.
    virtual bool IntegrateSome(int budgetMilliseconds);
    // Main thread: uploads what background loading queued and frees the ID queue.
    virtual void Finish();

    static bool NeedsEarlyIntegration(int classID);
    static bool NeedsEarlySceneIntegration(int classID);

    InstanceIDQueue& GetIDQueue() { return m_IDQueue; }

protected:
    // A load's loading step starts with this: the procedural textures it queues form the
    // generation its integration waits for.
    static void BeginProceduralLoad();
    // The early-integration callback of the progress record: user data is the ID queue.
    static void QueueIfEarly(Object& object, void* idQueue);

    dynamic_array<InstanceID> m_InstanceIDs;
    InstanceIDQueue m_IDQueue;
};
