#pragma once
// The call an engine list makes for a script object it lists (a script component's Update):
// the method's typed call with its script frame and catch, one plain function per method,
// so the list reaches script code through one indirect call. What was thrown goes to the
// host's failure handler with the list's owner, since only the host knows how to report it.
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

class Exception;

// owner: what the list calls for; method: the ScriptingMethod; self: the script object,
// of the method's class. Made only on an attached thread.
using ScriptListedCall = void (*)(void* owner, const void* method, void* self);

using ScriptListedCallFailureHandler = void (*)(void* owner, Ref<Exception> exception);
// Null puts the runtime's own back: the exception written to standard error.
void SetScriptListedCallFailureHandler(ScriptListedCallFailureHandler handler);
// From a listed call's catch: hands the exception being handled to the handler.
[[gnu::cold]] void ReportScriptListedCallFailure(void* owner) noexcept;
