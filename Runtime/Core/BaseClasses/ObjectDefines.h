#pragma once
// Identity and creation vocabulary shared by the object model.
#include <cstdint>
#include "Runtime/Core/Allocator/MemoryLabels.h"

class Object;

// Even; negative for run-time objects, positive for objects of serialized files, 0 none.
typedef int32_t InstanceID;

// How a produced object enters the instance-ID table.
enum class ObjectCreationMode : int
{
    // Under the object lock, at once.
    Default = 0,
    // Not at all: the loader registers the object later.
    FromNonMainThread = 1,
    // At once; the caller already holds the object lock.
    DefaultNoLock = 2,
};

// Why an object's after-load hook runs.
enum class AfterLoadMode : int32_t
{
    // Made or changed in memory: values derived from the fields are brought up to date.
    Default = 0,
    // Read from a file by the persistent manager.
    LoadedFromFile = 3,
    // Made from code or copied: an added component, a clone, copied fields.
    CreatedFromCode = 4,
    // Its game object became active in the hierarchy.
    Activated = 8,
};

// Builds a constructed, unregistered object, or answers null.
typedef Object* (*ObjectFactory)(MemoryLabel label, ObjectCreationMode mode);
