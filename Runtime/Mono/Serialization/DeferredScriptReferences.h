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
