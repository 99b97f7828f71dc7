#pragma once
// What the object model needs of the persistent manager, which lives in the serialization
// layer above this one. The persistent manager installs itself here when it is created
// and removes itself when it is destroyed; with none installed the engine has no stored
// files: nothing can be loaded and no ID stands for a stored object.
#include <cstdint>
#include <string>
#include "Runtime/Core/BaseClasses/LocalObjectReference.h"
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

template <class T> class dynamic_array;

class PersistentManagerInterface
{
public:
    virtual ~PersistentManagerInterface() {}

    // The main lock.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;

    // The objects stored in the file (registering the path): path IDs and their stored
    // class IDs in parallel; nothing when the file cannot be opened.
    virtual void GetObjectsOfFile(const std::string& path, dynamic_array<int64_t>& pathIDs,
                                  dynamic_array<int>& classIDs) = 0;
    // The instance ID of a stored object, created when new.
    virtual InstanceID InstanceIDFromPathAndLocalID(const std::string& path, int64_t pathID) = 0;

    // Loads a stored object (any thread); null when it cannot be loaded.
    virtual Object* LoadObject(InstanceID instanceID) = 0;
    // The object if it is live or queued, else an empty preallocated one; for loading threads.
    virtual Object* InstanceIDToObjectLocked(InstanceID instanceID) = 0;
    // Whether the ID stands for a stored object that can be loaded.
    virtual bool IsObjectAvailable(InstanceID instanceID) = 0;

    // The write side of the reference mapping: {0, 0} for 0 or an ID without location.
    virtual LocalObjectReference InstanceIDToLocal(InstanceID instanceID) = 0;
    // The read side, within the file being read; path ID 0 gives 0.
    virtual InstanceID LocalToInstanceID(const LocalObjectReference& reference) = 0;

    // The object no longer stands for its stored version; with exclude its path ID is not
    // loaded from its file again.
    virtual void DetachObjectFromFile(InstanceID instanceID, bool exclude) = 0;
    // Raises the next stored-object ID to at least 10000 and skips the reserved run-time IDs.
    virtual void ReserveInstanceIDRange() = 0;
};

// Null when no persistent manager exists.
PersistentManagerInterface* GetPersistentManagerInterface();
void SetPersistentManagerInterface(PersistentManagerInterface* manager);
