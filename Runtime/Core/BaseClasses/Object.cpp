#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/DenseIntHashTable.h"
#include "Runtime/Core/BaseClasses/InstanceIDTableLock.h"
#include "Runtime/Core/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Core/BaseClasses/ScriptingObjectInterface.h"
#include "Runtime/Core/BaseClasses/TransferDispatch.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include <algorithm>

namespace
{
typedef DenseIntHashTable<Object*> InstanceIDTable;

constexpr size_t kInstanceIDTableBuckets = 131072;

// Every access to the table takes this, besides the object lock for changes.
constinit InstanceIDTableLock gInstanceIDTableLock;

class SharedGuard
{
public:
    SharedGuard() { gInstanceIDTableLock.LockShared(); }
    ~SharedGuard() { gInstanceIDTableLock.UnlockShared(); }
    SharedGuard(const SharedGuard&) = delete;
    SharedGuard& operator=(const SharedGuard&) = delete;
};

class ExclusiveGuard
{
public:
    ExclusiveGuard() { gInstanceIDTableLock.Lock(); }
    ~ExclusiveGuard() { gInstanceIDTableLock.Unlock(); }
    ExclusiveGuard(const ExclusiveGuard&) = delete;
    ExclusiveGuard& operator=(const ExclusiveGuard&) = delete;
};

InstanceIDTable* gInstanceIDTable = nullptr;
// Guarded by the object lock.
InstanceID gLowestInstanceID = -10;
bool gDisableImmediateDestruction = false;

Mutex& GetObjectLock()
{
    static Mutex lock;
    return lock;
}

void CreateObjectModelTables(void*)
{
    CreateClassRegistry();
    if (gInstanceIDTable == nullptr)
    {
        InstanceIDTable* table = ORVEX_NEW(InstanceIDTable, kMemBaseObject)(kInstanceIDTableBuckets);
        ExclusiveGuard guard;
        gInstanceIDTable = table;
    }
}

void DestroyObjectModelTables(void*)
{
    InstanceIDTable* table = nullptr;
    {
        ExclusiveGuard guard;
        table = gInstanceIDTable;
        gInstanceIDTable = nullptr;
    }
    ORVEX_DELETE(table, kMemBaseObject);
    DestroyClassRegistry();
}

StaticInitCleanupRegistration gObjectModelTablesRegistration(CreateObjectModelTables,
                                                             DestroyObjectModelTables, 0);

Object* FindInTable(InstanceID instanceID)
{
    SharedGuard guard;
    if (gInstanceIDTable == nullptr)
        return nullptr;
    Object* const* found = gInstanceIDTable->Find(instanceID);
    return found != nullptr ? *found : nullptr;
}

// Only the entry of this very object goes: a second object that carries the same ID but
// was refused by the table must not take the first one's entry with it.
void EraseFromTable(InstanceID instanceID, const Object* object)
{
    ExclusiveGuard guard;
    if (gInstanceIDTable == nullptr)
        return;
    Object* const* found = gInstanceIDTable->Find(instanceID);
    if (found != nullptr && *found == object)
        gInstanceIDTable->Erase(instanceID);
}

InstanceID NextRuntimeInstanceID()
{
    gLowestInstanceID -= 2;
    return gLowestInstanceID;
}
} // namespace

void LockObjectCreation()
{
    GetObjectLock().Lock();
}

void UnlockObjectCreation()
{
    GetObjectLock().Unlock();
}

void InsertIntoInstanceIDTable(Object* object)
{
    if (object == nullptr || object->m_InstanceID == 0)
        return;
    ExclusiveGuard guard;
    if (gInstanceIDTable == nullptr)
        return;
    gInstanceIDTable->Grow(1);
    gInstanceIDTable->Insert(object->m_InstanceID, object);
}

Object::Object(MemoryLabel label)
    : m_InstanceID(0), m_Flags(static_cast<uint32_t>(label) & kMemoryLabelMask), m_EventList(nullptr),
      m_ScriptingHandle(0), m_ScriptingObject(nullptr)
{
}

Object::~Object() {}

void Object::CleanupBeforeDelete() {}
void Object::AfterLoad(AfterLoadMode) {}
void Object::LoadHook() {}
void Object::CheckConsistency() {}
void Object::Reset() {}
void Object::ResetAfterAdd() {}
const char* Object::GetName() const
{
    return "";
}
void Object::SetName(const char*) {}
bool Object::TypeFlag() const
{
    return false;
}

void Object::SetHideFlags(int flags)
{
    m_Flags = (m_Flags & ~(kHideFlagsMask << kHideFlagsShift)) |
              ((static_cast<uint32_t>(flags) & kHideFlagsMask) << kHideFlagsShift);
}

size_t Object::GetMemoryUsage() const
{
    return 0;
}
int Object::GetClassIDVirtual() const
{
    return kClassID;
}
bool Object::IsScriptObject() const
{
    return false;
}
// The class's entry of the dispatch table, else its nearest ancestor's; Object itself
// stores nothing.
void Object::VirtualRedirectTransfer(StreamWriteTransfer& transfer)
{
    DispatchClassTransfer(GetClassIDVirtual(), *this, transfer);
}
void Object::VirtualRedirectTransfer(StreamReadTransfer& transfer)
{
    DispatchClassTransfer(GetClassIDVirtual(), *this, transfer);
}
void Object::VirtualRedirectTransfer(PPtrRemapTransfer& transfer)
{
    DispatchClassTransfer(GetClassIDVirtual(), *this, transfer);
}
void Object::VirtualRedirectTransfer(TypeTreeBuildTransfer& transfer)
{
    DispatchClassTransfer(GetClassIDVirtual(), *this, transfer);
}
void Object::VirtualRedirectTransfer(SwappedStreamReadTransfer& transfer)
{
    DispatchClassTransfer(GetClassIDVirtual(), *this, transfer);
}
void Object::VirtualRedirectTransfer(TolerantReadTransfer& transfer)
{
    DispatchClassTransfer(GetClassIDVirtual(), *this, transfer);
}
void Object::SpareHook() {}

void Object::SetIsPersistent(bool persistent)
{
    if (persistent)
        m_Flags |= kPersistentBit;
    else
        m_Flags &= ~kPersistentBit;
}

void Object::StoreClassIDBits()
{
    const uint32_t classID = static_cast<uint32_t>(GetClassIDVirtual()) & kClassIDMask;
    m_Flags = (m_Flags & ~(kClassIDMask << kClassIDShift)) | (classID << kClassIDShift);
}

void Object::SetCachedScriptingObject(ScriptingObjectPtr object)
{
    if (object == nullptr)
    {
        if (m_ScriptingObject != nullptr)
            ReleaseScriptingObject();
        return;
    }
    if (object == m_ScriptingObject)
        return;
    ScriptingObjectInterface* scripting = GetScriptingObjectInterface();
    if (scripting == nullptr)
    {
        ErrorString("No scripting runtime is installed: a script object cannot be bound to an engine object");
        return;
    }
    // A previous binding gives up its handle first, or it would never be freed.
    if (m_ScriptingObject != nullptr)
        ReleaseScriptingObject();
    m_ScriptingHandle = scripting->ManagedGCHandleNewPinned(object);
    m_ScriptingObject = object;
}

void Object::ReleaseScriptingObject()
{
    if (ScriptingObjectInterface* scripting = GetScriptingObjectInterface())
    {
        scripting->SetCachedPtr(m_ScriptingObject, nullptr);
        scripting->ManagedGCHandleFree(m_ScriptingHandle);
    }
    m_ScriptingHandle = 0;
    m_ScriptingObject = nullptr;
}

Object* Object::AllocateAndRegisterInstanceID(Object* object)
{
    if (object == nullptr)
        return nullptr;
    Mutex::AutoLock lock(GetObjectLock());
    object->m_InstanceID = NextRuntimeInstanceID();
    object->StoreClassIDBits();
    InsertIntoInstanceIDTable(object);
    return object;
}

void Object::RegisterInstanceID(Object* object)
{
    Mutex::AutoLock lock(GetObjectLock());
    InsertIntoInstanceIDTable(object);
}

void Object::RegisterInstanceIDNoLock(Object* object)
{
    if (object == nullptr)
        return;
    object->StoreClassIDBits();
    InsertIntoInstanceIDTable(object);
}

void Object::RegisterProducedObject(Object* object, InstanceID instanceID, ObjectCreationMode mode)
{
    if (instanceID != 0)
    {
        object->m_InstanceID = instanceID;
        object->StoreClassIDBits();
        if (mode == ObjectCreationMode::Default)
        {
            Mutex::AutoLock lock(GetObjectLock());
            InsertIntoInstanceIDTable(object);
        }
        else if (mode == ObjectCreationMode::DefaultNoLock)
        {
            InsertIntoInstanceIDTable(object);
        }
        return;
    }
    if (mode == ObjectCreationMode::DefaultNoLock)
    {
        object->m_InstanceID = NextRuntimeInstanceID();
        object->StoreClassIDBits();
        InsertIntoInstanceIDTable(object);
        return;
    }
    AllocateAndRegisterInstanceID(object);
}

void Object::SkipReservedRuntimeIDs()
{
    Mutex::AutoLock lock(GetObjectLock());
    if (gLowestInstanceID >= -9999)
        gLowestInstanceID = -10000;
}

Object* Object::IDToPointer(InstanceID instanceID)
{
    return FindInTable(instanceID);
}

bool Object::IsInstanceIDAvailable(InstanceID instanceID)
{
    if (FindInTable(instanceID) != nullptr)
        return true;
    PersistentManagerInterface* persistentManager = GetPersistentManagerInterface();
    return persistentManager != nullptr && persistentManager->IsObjectAvailable(instanceID);
}

void Object::DeleteLoadedIDs(InstanceID* instanceIDs, int count)
{
    SharedGuard guard;
    if (gInstanceIDTable == nullptr || instanceIDs == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        Object* const* found = gInstanceIDTable->Find(instanceIDs[i]);
        if (found != nullptr && *found != nullptr)
            instanceIDs[i] = 0;
    }
}

namespace
{
// Calls visit (instance ID, object) for every live object of the class or a class derived
// from it, under the table's shared lock; answers how many there were.
template <class Visit>
int ForEachObjectOfType(int classID, Visit visit)
{
    int count = 0;
    SharedGuard guard;
    if (gInstanceIDTable == nullptr)
        return 0;
    for (const auto& entry : *gInstanceIDTable)
    {
        if (!IsDerivedFromClassID(entry.second->GetClassID(), classID))
            continue;
        ++count;
        visit(entry.first, entry.second);
    }
    return count;
}
}

int Object::FindInstanceIDsOfType(int classID, dynamic_array<InstanceID>* output, bool sorted)
{
    const size_t first = output != nullptr ? output->size() : 0;
    int count = ForEachObjectOfType(classID, [output](InstanceID id, Object*) {
        if (output != nullptr)
            output->push_back(id);
    });
    if (output != nullptr && sorted)
        std::sort(output->begin() + first, output->end());
    return count;
}

int Object::FindObjectsOfType(int classID, dynamic_array<Object*>* output, bool sorted)
{
    const size_t first = output != nullptr ? output->size() : 0;
    int count = ForEachObjectOfType(classID, [output](InstanceID, Object* object) {
        if (output != nullptr)
            output->push_back(object);
    });
    if (output != nullptr && sorted)
        std::sort(output->begin() + first, output->end(),
                  [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return count;
}

void Object::DestroyWithoutUnpersist(Object* object)
{
    if (object == nullptr)
        return;
    const MemoryLabel label = object->GetMemoryLabel();
    void* memory = dynamic_cast<void*>(object);
    object->~Object();
    FreeWithLabel(memory, label);
}

void Object::CleanupBeforeFree()
{
    if (m_EventList != nullptr)
        InvokeDestroyEventAndFreeEvents();
    EraseFromTable(m_InstanceID, this);
    CleanupBeforeDelete();
    m_InstanceID = 0;
    // The script-side object keeps the instance ID it had: a destroyed object's handle still
    // answers its ID and equals the other handles of that object.
    if (m_ScriptingObject != nullptr)
        SetCachedScriptingObject(nullptr);
}

LocalObjectReference InstanceIDToLocalIdentifier(InstanceID instanceID)
{
    PersistentManagerInterface* persistentManager = GetPersistentManagerInterface();
    if (instanceID == 0 || persistentManager == nullptr)
        return LocalObjectReference();
    return persistentManager->InstanceIDToLocal(instanceID);
}

InstanceID LocalIdentifierToInstanceID(const LocalObjectReference& reference)
{
    PersistentManagerInterface* persistentManager = GetPersistentManagerInterface();
    return persistentManager != nullptr ? persistentManager->LocalToInstanceID(reference) : 0;
}

Object* LoadObjectByInstanceID(InstanceID instanceID)
{
    if (instanceID <= 0)
        return nullptr;
    PersistentManagerInterface* persistentManager = GetPersistentManagerInterface();
    return persistentManager != nullptr ? persistentManager->LoadObject(instanceID) : nullptr;
}

Object* PPtrToObject(InstanceID instanceID)
{
    if (instanceID == 0)
        return nullptr;
    if (Object* object = Object::IDToPointer(instanceID))
        return object;
    return LoadObjectByInstanceID(instanceID);
}

Object* ResolveInstanceID(InstanceID instanceID, int threadFlag)
{
    if (threadFlag != 1)
        return PPtrToObject(instanceID);
    if (PersistentManagerInterface* persistentManager = GetPersistentManagerInterface())
        return persistentManager->InstanceIDToObjectLocked(instanceID);
    // No stored files: only live objects can answer.
    Mutex::AutoLock lock(GetObjectLock());
    return Object::IDToPointer(instanceID);
}

void DetachAndDestroyByInstanceID(InstanceID instanceID)
{
    if (PersistentManagerInterface* persistentManager = GetPersistentManagerInterface())
        persistentManager->DetachObjectFromFile(instanceID, false);
    Mutex::AutoLock lock(GetObjectLock());
    DestroyObjectLocked(Object::IDToPointer(instanceID));
}

void DestroySingleObject(Object* object)
{
    if (object == nullptr)
        return;
    if (object->IsPersistent())
    {
        if (PersistentManagerInterface* persistentManager = GetPersistentManagerInterface())
            persistentManager->DetachObjectFromFile(object->GetInstanceID(), true);
    }
    Mutex::AutoLock lock(GetObjectLock());
    DeleteObjectInternal(object);
}

void DestroyObjectLocked(Object* object)
{
    if (object == nullptr)
        return;
    Mutex::AutoLock lock(GetObjectLock());
    DeleteObjectInternal(object);
}

void DeleteObjectInternal(Object* object)
{
    if (object == nullptr)
        return;
    object->CleanupBeforeFree();
    const MemoryLabel label = object->GetMemoryLabel();
    void* memory = dynamic_cast<void*>(object);
    object->~Object();
    FreeWithLabel(memory, label);
}

void SetDisableImmediateDestruction(bool disable)
{
    gDisableImmediateDestruction = disable;
}

bool GetDisableImmediateDestruction()
{
    return gDisableImmediateDestruction;
}

bool IsPlaying()
{
    return true;
}
