#pragma once
// Reads a list of objects on the loading thread and activates them on the main thread a
// few at a time; textures, meshes and animation clips are handed over as soon as they are
// read, everything else once the whole list is in.
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/InstanceIDQueue.h"
#include "Runtime/Serialize/PreloadManagerOperation.h"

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
    // The early-integration callback of the progress record: user data is the ID queue.
    static void QueueIfEarly(Object& object, void* idQueue);

    dynamic_array<InstanceID> m_InstanceIDs;
    InstanceIDQueue m_IDQueue;
};
