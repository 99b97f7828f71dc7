#pragma once
// Invocation of a script method with boxed arguments: the one road from the host into script
// code. It refuses a thread that is not attached, checks the target and the argument count,
// pushes the script frame for stack traces, and, in the catching form, turns whatever the
// method throws into an exception object for the caller, so none crosses into engine code.
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

// Script exceptions propagate (for script code calling script code).
ScriptValue InvokeScriptMethod(const ScriptingMethod& method, ScriptingObject* self, const ScriptValue* arguments,
                               int argumentCount);
// Never throws: on an exception the result is null and *exception holds it (null otherwise).
ScriptValue InvokeScriptMethodCatching(const ScriptingMethod& method, ScriptingObject* self,
                                       const ScriptValue* arguments, int argumentCount, Ref<Exception>* exception);
// The frame loop's form, without boxing: InvokeScriptMethodDirect (ScriptDirectCall.h).

// A call by name: only methods in the class's method table (and its bases') are reached.
// Raises MissingMethodException when none of that name takes argumentCount arguments.
ScriptValue InvokeScriptMethodByName(ScriptingObject& self, const char* name, const ScriptValue* arguments,
                                     int argumentCount);
