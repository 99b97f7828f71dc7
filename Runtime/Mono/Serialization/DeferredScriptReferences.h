#pragma once
// References read to a script component of the same load whose script instance is not made
// yet, because its own data comes later in the load: the field (or array element) is filled
// in once that component binds its instance, so every stored reference to a script
// component names its live instance whatever the order the file holds them in.
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Scripting/ScriptingBridgeTypes.h"

// Where a reference waits: a reference slot in the container's memory, or element index of
// the container array. The container is held until the reference is settled.
struct DeferredScriptReferenceSlot
{
    ManagedObject container;
    void* slot;
    int32_t index;
};

void DeferScriptReference(InstanceID target, const DeferredScriptReferenceSlot& where, ManagedClass fieldClass);
// The target bound its instance: each waiting place that still holds null takes it, when the
// instance is of the field's class.
void ResolveDeferredScriptReferences(InstanceID target, ManagedObject instance);
// The target will bind no instance (it is destroyed, or woke without one): its places stay null.
void DropDeferredScriptReferences(InstanceID target);
size_t CountDeferredScriptReferences();

// The references one object's read defers on this thread, so that its after-deserialize
// callback can wait for them: a scope spans the read of one object's fields (nested objects
// open their own, and what they defer counts for the enclosing objects too).
class DeferredScriptReferenceScope
{
public:
    DeferredScriptReferenceScope();
    ~DeferredScriptReferenceScope();
    DeferredScriptReferenceScope(const DeferredScriptReferenceScope&) = delete;
    DeferredScriptReferenceScope& operator=(const DeferredScriptReferenceScope&) = delete;

private:
    size_t m_PreviousStart;
};

// Holds the after-deserialize call back while references the innermost scope deferred still
// wait: it runs once the last of them is settled (filled in or dropped). False when nothing
// waits and the caller is to call now.
bool PostponeAfterDeserialize(ManagedObject instance, ManagedMethod method);
size_t CountPostponedAfterDeserializeCalls();
