#pragma once
// The fixed header of every script object: its class, the native engine object it wraps
// (null for plain script objects and once the native object is gone), the native object's
// instance ID, and the reference count that Ref<T> keeps.
#include <atomic>
#include <cstdint>
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

class Object;

// Visits the script objects another object references (the heap walk).
class ScriptingReferenceVisitor
{
public:
    virtual void Visit(ScriptingObject* object) = 0;

protected:
    ~ScriptingReferenceVisitor() = default;
};

class ScriptingObject
{
public:
    ScriptingObject();
    // A copy gets a header of its own (no native object, no references) and the same class.
    ScriptingObject(const ScriptingObject& other);
    ScriptingObject& operator=(const ScriptingObject&) { return *this; }
    virtual ~ScriptingObject();

    // System.Object.
    static ScriptingClass* StaticClass();

    ScriptingClass* GetScriptingClass() const { return m_Class != nullptr ? m_Class : DeclaredClass(); }
    // For objects whose class is only known at run time (arrays, boxes, generic instances).
    void SetScriptingClass(ScriptingClass* klass) { m_Class = klass; }

    Object* GetCachedPtr() const { return m_CachedPtr.load(std::memory_order_acquire); }
    void SetCachedPtr(Object* native) { m_CachedPtr.store(native, std::memory_order_release); }
    int32_t GetInstanceID() const { return m_InstanceID.load(std::memory_order_relaxed); }
    void SetInstanceID(int32_t instanceID) { m_InstanceID.store(instanceID, std::memory_order_relaxed); }

    // A wrapper of an engine object is alive while its native object is; others always are.
    bool IsAlive() const;

    int32_t GetReferenceCount() const { return m_ReferenceCount.load(std::memory_order_relaxed); }
    // Objects made by the runtime live on the heap and are deleted with their last Ref;
    // others (locals, thrown exceptions) are never deleted through a count.
    bool IsHeapObject() const { return m_HeapObject; }

    // Every object this one references: its registered reference fields (base class first),
    // then what the class reports beyond them.
    void VisitReferences(ScriptingReferenceVisitor& visitor) const;

protected:
    // The class of the C++ type, for objects that were not given one.
    virtual ScriptingClass* DeclaredClass() const;
    // References held outside the registered fields.
    virtual void VisitOtherReferences(ScriptingReferenceVisitor& /*visitor*/) const {}

private:
    friend void AddScriptObjectReference(const ScriptingObject* object);
    friend void ReleaseScriptObjectReference(const ScriptingObject* object);
    friend void MarkScriptHeapObject(ScriptingObject* object);

    ScriptingClass* m_Class;
    std::atomic<Object*> m_CachedPtr;
    std::atomic<int32_t> m_InstanceID;
    mutable std::atomic<int32_t> m_ReferenceCount;
    bool m_HeapObject;
};

// Marks an object made with new as owned by its references.
void MarkScriptHeapObject(ScriptingObject* object);

// A new heap script object owned by the Ref it returns.
template <class T, class... Arguments> Ref<T> NewScriptObject(Arguments&&... arguments)
{
    T* object = new T(static_cast<Arguments&&>(arguments)...);
    MarkScriptHeapObject(object);
    return Ref<T>(object);
}
