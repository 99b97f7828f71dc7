#pragma once
// The one managed wrapper of each native object: made on first use, bound under the
// object-creation lock, found again by instance ID from any thread.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

class Object;

// Created on first use; null for null, for a script component whose script has no
// instance, and for a class without a wrapper class.
ManagedObject GetManagedWrapperOfObject(Object* object);
// The wrapper the object ends up with: the given one, or the one it had already (the
// given one is then dropped).
ManagedObject BindManagedWrapper(ManagedObject wrapper, Object& object);
// threadSafe: the loading threads' form, which never loads on the main thread's behalf.
ManagedObject InstanceIDToManagedWrapper(InstanceID instanceID, bool threadSafe);
ManagedObject ObjectToManagedWrapperByPPtr(InstanceID instanceID);
