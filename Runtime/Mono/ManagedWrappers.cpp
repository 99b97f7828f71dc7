#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
class ObjectCreationLock
{
public:
    ObjectCreationLock() { LockObjectCreation(); }
    ~ObjectCreationLock() { UnlockObjectCreation(); }
    ObjectCreationLock(const ObjectCreationLock&) = delete;
    ObjectCreationLock& operator=(const ObjectCreationLock&) = delete;
};

ManagedObject ExistingWrapper(const Object& object)
{
    return reinterpret_cast<ManagedObject>(object.GetCachedScriptingObject());
}

// Binds under the lock; the object is found again by its ID so that one destroyed while
// the wrapper was made outside the lock is not touched.
ManagedObject BindByInstanceID(InstanceID instanceID, ManagedObject wrapper)
{
    ObjectCreationLock lock;
    Object* object = Object::IDToPointer(instanceID);
    if (object == nullptr)
        return nullptr;
    if (ManagedObject existing = ExistingWrapper(*object))
        return existing;
    ManagedObjectSetCachedPtr(wrapper, object);
    ManagedObjectSetInstanceID(wrapper, object->GetInstanceID());
    object->SetCachedScriptingObject(reinterpret_cast<ScriptingObjectPtr>(wrapper));
    return wrapper;
}
} // namespace

ManagedObject BindManagedWrapper(ManagedObject wrapper, Object& object)
{
    ObjectCreationLock lock;
    // A wrapper that loses is released by its caller's reference.
    if (ManagedObject existing = ExistingWrapper(object))
        return existing;
    ManagedObjectSetCachedPtr(wrapper, &object);
    ManagedObjectSetInstanceID(wrapper, object.GetInstanceID());
    object.SetCachedScriptingObject(reinterpret_cast<ScriptingObjectPtr>(wrapper));
    return wrapper;
}

ManagedObject GetManagedWrapperOfObject(Object* object)
{
    if (object == nullptr)
        return nullptr;
    if (ManagedObject existing = ExistingWrapper(*object))
        return existing;
    const int classID = object->GetClassID();
    if (classID == ClassID(MonoBehaviour))
        return nullptr;
    ManagedObjectRef wrapper = CreateManagedWrapperForClassID(classID);
    if (wrapper.Get() == nullptr)
        return nullptr;
    return BindManagedWrapper(wrapper.Get(), *object);
}

ManagedObject ObjectToManagedWrapperByPPtr(InstanceID instanceID)
{
    return instanceID != 0 ? GetManagedWrapperOfObject(PPtrToObject(instanceID)) : nullptr;
}

ManagedObject InstanceIDToManagedWrapper(InstanceID instanceID, bool threadSafe)
{
    if (!threadSafe)
        return ObjectToManagedWrapperByPPtr(instanceID);
    if (instanceID == 0)
        return nullptr;
    int classID = -1;
    {
        // Only the lookup runs under the lock: the wrapper is made outside it, so a runtime
        // that takes its own locks while allocating never waits inside ours.
        ObjectCreationLock lock;
        if (Object* object = Object::IDToPointer(instanceID))
        {
            if (ManagedObject existing = ExistingWrapper(*object))
                return existing;
            classID = object->GetClassID();
        }
    }
    if (classID == -1)
    {
        Object* loaded = ResolveInstanceID(instanceID, 1);
        if (loaded == nullptr)
            return nullptr;
        if (ManagedObject existing = ExistingWrapper(*loaded))
            return existing;
        classID = loaded->GetClassID();
    }
    if (classID == ClassID(MonoBehaviour))
        return nullptr;
    ManagedObjectRef wrapper = CreateManagedWrapperForClassID(classID);
    return wrapper.Get() != nullptr ? BindByInstanceID(instanceID, wrapper.Get()) : nullptr;
}
