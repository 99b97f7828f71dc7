#pragma once
// The objects a game-object activation wakes, in the queue order of loaded objects:
// managers, assets, rigid bodies, 2D colliders, canvases, other components and game
// objects, animators, then script components. Script components run by execution order;
// without a script host every order is 0, so the larger instance ID goes first.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Containers/dynamic_array.h"

class ActivationQueues
{
public:
    enum
    {
        kQueueCount = 9
    };
    struct Entry
    {
        Object* object;
        InstanceID instanceID;
        int classID;
    };

    explicit ActivationQueues(MemoryLabel label);
    static int QueueOfClass(int classID);
    void Add(Object& object);
    // After-load of every queued object that still exists, queue by queue; with
    // checkConsistency each one's consistency check runs first.
    void AwakeAll(AfterLoadMode loadMode, bool checkConsistency);
    const dynamic_array<Entry>& GetQueue(int index) const { return m_Queues[index]; }

private:
    dynamic_array<Entry> m_Queues[kQueueCount];
};
