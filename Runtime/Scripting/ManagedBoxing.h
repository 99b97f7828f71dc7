#pragma once
// Boxing and unboxing of value types: a box keeps its value in place, and unboxing gives
// the value's address inside the box.
#include "Runtime/Scripting/ScriptingBridgeTypes.h"

// A new box of the value class holding a copy of the value; null for a class that is no
// value type.
ManagedObjectRef ManagedBoxValue(ManagedClass valueClass, const void* value);
// The value inside the box; null for null and for objects that are no box.
void* ManagedObjectUnbox(ManagedObject object);
