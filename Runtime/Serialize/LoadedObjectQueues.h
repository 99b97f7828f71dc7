#pragma once
// Objects just read or cloned wait here for their after-load operation, sorted into nine
// queues by class so that each can rely on what it needs: game managers first, then
// assets, rigid bodies, 2D colliders, canvases, game objects and other components,
// animators, and script components last, those by their scripts' execution order.
#include <cstdint>
#include "Runtime/Core/BaseClasses/LoadedObjectQueuesInterface.h"
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Containers/dynamic_array.h"

// The execution order of a script component's script; installed by the scripting host.
typedef int (*ScriptExecutionOrderFunction)(Object& scriptComponent);
void SetScriptExecutionOrderFunction(ScriptExecutionOrderFunction function);

class LoadedObjectQueues : public LoadedObjectQueuesInterface
{
public:
    enum
    {
        kQueueCount = 9,
        kManagerQueue = 0,
        kScriptQueue = 8,
    };
    struct Entry
    {
        Object* object;
        InstanceID instanceID;
        int classID;
    };

    explicit LoadedObjectQueues(MemoryLabel label = kMemSerialization);

    // Nine empty queues under the label.
    void Init(MemoryLabel label);
    // Room for n entries in queues 1 to 8.
    void Reserve(size_t n);
    // Appends to the queue of the object's class (the class ID of its flag word).
    void Add(Object& object);
    // Under the object lock: each queued object gets its class-ID bits and enters the
    // instance-ID table.
    void RegisterInstanceIDs();
    // The after-load operation of every queued object that still exists, queue by queue;
    // with checkConsistency each queue's consistency checks run first.
    void AwakeAll(AfterLoadMode loadMode, bool checkConsistency);
    // Each queue sorted by ascending instance ID, as loaded from a file (AfterLoadMode::LoadedFromFile).
    void AwakeAllSortedByInstanceID();
    void AwakeQueue(int queueIndex, AfterLoadMode loadMode) override;
    void FreeQueue(int queueIndex) override;
    void FreeAll();

    static int QueueOfClass(int classID);
    // The script's execution order for a script component whose script is known, else 0.
    static int ExecutionOrderOf(InstanceID instanceID);

    const dynamic_array<Entry>& GetQueue(int index) const { return m_Queues[index]; }

private:
    void AwakeEntries(dynamic_array<Entry>& queue, AfterLoadMode loadMode);

    dynamic_array<Entry> m_Queues[kQueueCount];
};
