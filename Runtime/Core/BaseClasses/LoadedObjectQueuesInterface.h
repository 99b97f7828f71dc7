#pragma once
// The two steps of the loaded-object queues (serialization layer) that the manager
// loader runs on a finished load.
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

class LoadedObjectQueuesInterface
{
public:
    virtual ~LoadedObjectQueuesInterface() {}

    // Sorts one queue by ascending instance ID and runs each entry's after-load operation.
    virtual void AwakeQueue(int queueIndex, AfterLoadMode loadMode) = 0;
    // Releases one queue's storage.
    virtual void FreeQueue(int queueIndex) = 0;
};
