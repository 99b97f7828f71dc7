#pragma once
// Registration and binding of internal calls: natives under the managed method's full name
// ("OrvexEngine.Time::get_deltaTime"), bound by the wrapper's binding name (with its
// parameter list). The registry itself is the runtime layer's (InternalCallRegistry.h).
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Runtime/Scripting/ScriptingBridgeTypes.h"

// Each library that has natives adds its registration function once, from its library
// registration call; RegisterAllInternalCalls runs every one.
void AddInternalCallRegistration(void (*registerCalls)());
void RegisterAllInternalCalls();
// The registry's own two operations: insert or replace (the last registration wins), and
// look up by binding name (the full name, else the name before its "("; null when neither).
void add_internal_call(const char* name, InternalCallFunction function);
InternalCallFunction resolve_internal_call(const char* bindingName);
// In the engine's namespace "OrvexEngine" of the first script image; a missing class that
// is not optional is logged.
ManagedClass GetEngineScriptingClass(const char* name, bool optional);
// Arguments as an array: a managed object[] of boxed arguments; otherwise a list of
// pointers to the arguments (InvokeManagedMethod). A missing argument array or one of
// the wrong length is refused with ArgumentException through *exception.
ManagedObjectRef InvokeScriptingMethod(ManagedObject object, ManagedMethod method, void* arguments,
                                       ManagedObjectRef* exception, bool argumentsAsArray);
