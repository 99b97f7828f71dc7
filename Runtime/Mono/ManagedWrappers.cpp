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
    ManagedObject result = nullptr;
    bool dropped = true;
    {
        ObjectCreationLock lock;
        Object* object = Object::IDToPointer(instanceID);
        if (object != nullptr)
        {
            result = ExistingWrapper(*object);
            if (result == nullptr)
            {
                ManagedObjectSetCachedPtr(wrapper, object);
                ManagedObjectSetInstanceID(wrapper, object->GetInstanceID());
                object->SetCachedScriptingObject(reinterpret_cast<ScriptingObjectPtr>(wrapper));
                result = wrapper;
                dropped = false;
            }
        }
    }
    if (dropped)
        DropUnboundManagedObject(wrapper);
    return result;
}
} // namespace

void DropUnboundManagedObject(ManagedObject object)
{
    if (object == nullptr)
        return;
    ManagedGCHandleFree(ManagedGCHandleNewPinned(object));
}

ManagedObject CreateManagedWrapperForClassID(int classID)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr)
        return nullptr;
    for (int id = classID;;)
    {
        if (ManagedClass klass = manager->WrapperClassForClassID(id))
            return ManagedObjectNew(klass);
        if (id == ClassID(Object))
            return nullptr;
        id = Object::GetSuperClassID(id);
    }
}

ManagedObject BindManagedWrapper(ManagedObject wrapper, Object& object)
{
    ObjectCreationLock lock;
    if (ManagedObject existing = ExistingWrapper(object))
    {
        if (existing != wrapper)
            DropUnboundManagedObject(wrapper);
        return existing;
    }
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
    ManagedObject wrapper = CreateManagedWrapperForClassID(classID);
    if (wrapper == nullptr)
        return nullptr;
    return BindManagedWrapper(wrapper, *object);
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
    ManagedObject wrapper = CreateManagedWrapperForClassID(classID);
    return wrapper != nullptr ? BindByInstanceID(instanceID, wrapper) : nullptr;
}
