#pragma once
// The base of every engine object: class ID, instance ID, memory label, hide flags,
// persistent bit, event callbacks and the link to the script-side object. Also the
// instance-ID table, the object lock and object destruction.
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/BaseClasses/LocalObjectReference.h"
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/BaseClasses/ObjectEvent.h"

template <class T> class dynamic_array;
struct RTTI;
class ScriptingObject;
typedef ScriptingObject* ScriptingObjectPtr;

// The six transfer passes of the serialization subsystem.
class StreamWriteTransfer;
class StreamReadTransfer;
class PPtrRemapTransfer;
class TypeTreeBuildTransfer;
class SwappedStreamReadTransfer;
class TolerantReadTransfer;

class Object
{
public:
    static constexpr int kClassID = 0;

    // Flag word layout.
    enum : uint32_t
    {
        kMemoryLabelBits = 12,
        kMemoryLabelMask = (1u << kMemoryLabelBits) - 1,
        kHideFlagsShift = 14,
        kHideFlagsMask = 0x3Fu,
        kPersistentBit = 1u << 20,
        kClassIDShift = 21,
        kClassIDMask = 0x7FFu,
    };

    explicit Object(MemoryLabel label);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Virtual operations, in this order.
    virtual ~Object();
    virtual void CleanupBeforeDelete();
    virtual void AfterLoad(AfterLoadMode mode);
    // Runs on the thread that read the object's data, right after the read.
    virtual void LoadHook();
    virtual void CheckConsistency();
    virtual void Reset();
    // Right after Reset when a component is added from code.
    virtual void ResetAfterAdd();
    virtual const char* GetName() const;
    virtual void SetName(const char* name);
    virtual bool TypeFlag() const;
    // Keeps the low 6 bits.
    virtual void SetHideFlags(int flags);
    virtual size_t GetMemoryUsage() const;
    virtual int GetClassIDVirtual() const;
    // A script object: bind it with a strong pinned handle. Null: unbind.
    virtual void SetCachedScriptingObject(ScriptingObjectPtr object);
    virtual bool IsScriptObject() const;
    // Each runs the transfer function that the serialization library registered for the
    // class or its nearest ancestor (TransferDispatch.h); Object stores no fields.
    virtual void VirtualRedirectTransfer(StreamWriteTransfer& transfer);
    virtual void VirtualRedirectTransfer(StreamReadTransfer& transfer);
    virtual void VirtualRedirectTransfer(PPtrRemapTransfer& transfer);
    virtual void VirtualRedirectTransfer(TypeTreeBuildTransfer& transfer);
    virtual void VirtualRedirectTransfer(SwappedStreamReadTransfer& transfer);
    virtual void VirtualRedirectTransfer(TolerantReadTransfer& transfer);
    virtual void SpareHook();

    // Object has no stored fields; every class's Transfer starts with its base's.
    template <class TransferFunction> void Transfer(TransferFunction&) {}

    InstanceID GetInstanceID() const { return m_InstanceID; }
    // Written by registration; 0 before.
    int GetClassID() const { return static_cast<int>((m_Flags >> kClassIDShift) & kClassIDMask); }
    MemoryLabel GetMemoryLabel() const { return static_cast<MemoryLabel>(m_Flags & kMemoryLabelMask); }
    int GetHideFlags() const { return static_cast<int>((m_Flags >> kHideFlagsShift) & kHideFlagsMask); }
    bool IsPersistent() const { return (m_Flags & kPersistentBit) != 0; }
    void SetIsPersistent(bool persistent);
    uint32_t GetFlagWord() const { return m_Flags; }
    const char* GetClassName() const;
    bool IsDerivedFrom(int classID) const;

    ScriptingObjectPtr GetCachedScriptingObject() const { return m_ScriptingObject; }
    uint32_t GetScriptingHandle() const { return m_ScriptingHandle; }

    // Event callbacks. The same pair may be added more than once.
    void AddEvent(ObjectEventCallback callback, void* userData);
    // Removes the first entry with this callback and user data; nothing when none matches.
    void RemoveEvent(ObjectEventCallback callback, void* userData);
    bool HasEvent(ObjectEventCallback callback, void* userData) const;
    // Calls every entry, head first.
    void InvokeEvent(ObjectEventKind kind);

    // Destroy event, out of the table, CleanupBeforeDelete, instance ID 0, script object
    // detached. Run by every deletion path; the caller holds the object lock.
    void CleanupBeforeFree();

    // Instance IDs. Registration takes the object lock unless the name says otherwise.
    static Object* AllocateAndRegisterInstanceID(Object* object);
    static void RegisterInstanceID(Object* object);
    static void RegisterInstanceIDNoLock(Object* object);
    static void SkipReservedRuntimeIDs();
    // The registered object of an ID, or null. Safe on any thread.
    static Object* IDToPointer(InstanceID instanceID);
    static bool IsInstanceIDAvailable(InstanceID instanceID);
    // Sets to 0 each ID that is in the table.
    static void DeleteLoadedIDs(InstanceID* instanceIDs, int count);
    // Live objects of the class or derived from it; without output only counted. Sorted
    // ascending by instance ID when asked.
    static int FindInstanceIDsOfType(int classID, dynamic_array<InstanceID>* output, bool sorted);
    static int FindObjectsOfType(int classID, dynamic_array<Object*>* output, bool sorted);
    // Destructor and free under the object's label, for objects that were never registered.
    static void DestroyWithoutUnpersist(Object* object);

    // Class registry (ClassRegistry.cpp).
    static void RegisterClassInfo();
    static void RegisterClass(int classID, int baseClassID, const char* className, uint32_t size,
                              ObjectFactory factory, bool isAbstract);
    static void InitializeAllClasses();
    static void CallInitializeClassCallbacks();
    static void CallPostInitializeClassCallbacks();
    static void CleanupAllClasses();
    static const RTTI* ClassIDToRTTI(int classID);
    // "" for an unregistered class.
    static const char* ClassIDToString(int classID);
    // -1 for an unregistered name; names compare case-sensitively.
    static int StringToClassID(const char* className);
    // 0 when the class has no registered base.
    static int GetSuperClassID(int classID);
    // Ascending class ID, the class itself included.
    static void FindAllDerivedClasses(int classID, dynamic_array<int>& output, bool onlyConcrete);
    // Builds and registers an object; null for an unregistered or abstract class or one
    // without factory. Instance ID 0 assigns the next run-time ID.
    static Object* Produce(int classID, InstanceID instanceID, MemoryLabel label, ObjectCreationMode mode);

private:
    friend void InsertIntoInstanceIDTable(Object* object);
    static void RegisterProducedObject(Object* object, InstanceID instanceID, ObjectCreationMode mode);
    void StoreClassIDBits();
    void ReleaseScriptingObject();
    void InvokeDestroyEventAndFreeEvents();

    InstanceID m_InstanceID;
    uint32_t m_Flags;
    ObjectEvent* m_EventList;
    uint32_t m_ScriptingHandle;
    ScriptingObjectPtr m_ScriptingObject;
};

// The object lock: recursive, guards the run-time ID counter, every change of the
// instance-ID table and object deletion.
void LockObjectCreation();
void UnlockObjectCreation();

// Grows the table for one entry and inserts (instance ID, object); an ID already present
// keeps its object. The caller holds the object lock.
void InsertIntoInstanceIDTable(Object* object);

// The persistent manager's mappings of stored references; {0, 0} and 0 without one.
LocalObjectReference InstanceIDToLocalIdentifier(InstanceID instanceID);
InstanceID LocalIdentifierToInstanceID(const LocalObjectReference& reference);
// Null for IDs of 0 and below; otherwise the persistent manager loads the object.
Object* LoadObjectByInstanceID(InstanceID instanceID);
// The table, else a load for IDs of stored objects.
Object* PPtrToObject(InstanceID instanceID);
// threadFlag 1: reading on a loading thread, through the persistent manager's locked lookup.
Object* ResolveInstanceID(InstanceID instanceID, int threadFlag);
void DetachAndDestroyByInstanceID(InstanceID instanceID);

// Full destruction; null does nothing.
void DestroySingleObject(Object* object);
// Takes the object lock and deletes without the unpersist step.
void DestroyObjectLocked(Object* object);
// CleanupBeforeFree, destructor, free under the object's label. The caller holds the lock.
void DeleteObjectInternal(Object* object);

void SetDisableImmediateDestruction(bool disable);
bool GetDisableImmediateDestruction();
// The player is always playing.
bool IsPlaying();
