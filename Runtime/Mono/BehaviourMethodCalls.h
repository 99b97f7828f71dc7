#pragma once
// Calls of a script component's methods by method or by name, and the one-argument call
// whose argument is converted to the method's parameter (SendMessage, Invoke, coroutines
// by name).
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

class MonoBehaviour;

// Instance methods of the script class and its bases; null without a managed object.
ManagedMethod FindBehaviourMethod(const MonoBehaviour& component, const char* name);
// True when nothing was thrown (the exception is logged).
bool CallBehaviourMethod(MonoBehaviour& component, ManagedMethod method);
// A parameterless method of that name; false when there is none.
bool CallBehaviourMethodByName(MonoBehaviour& component, const char* name);
// A null argument calls without one.
ScriptValue InvokeMethodWithOptionalArgument(MonoBehaviour& component, ManagedMethod method,
                                             const ScriptValue& argument, ManagedObjectRef* exceptionOut);
// The types the class's requirement attributes name, or null.
ManagedObjectRef GetRequiredComponentTypes(ManagedClass klass);
