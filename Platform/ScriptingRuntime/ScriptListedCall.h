#pragma once
// The call an engine list makes for a script object it lists (a script component's Update):
// the method's typed call inside its catch, one plain function per method, so the list
// reaches script code through one indirect call. The list makes its calls inside one
// ScriptListedCallScope, whose frame names each call's method while it runs. What was
// thrown goes to the host's failure handler with the list's owner, since only the host
// knows how to report it.
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptCallStack.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

class Exception;

// owner: what the list calls for; method: the ScriptingMethod; self: the script object,
// of the method's class. Made only through ScriptListedCallScope::Call.
using ScriptListedCall = void (*)(void* owner, const void* method, void* self);

using ScriptListedCallFailureHandler = void (*)(void* owner, Ref<Exception> exception);
// Null puts the runtime's own back: the exception written to standard error.
void SetScriptListedCallFailureHandler(ScriptListedCallFailureHandler handler);
// From a listed call's catch: hands the exception being handled to the handler, with the
// scope's frame naming no method any more, as after a call of its own frame.
[[gnu::cold]] void ReportScriptListedCallFailure(void* owner) noexcept;

// One script frame for a run of listed calls on an attached thread: a call only names its
// method in the frame, instead of pushing and popping a frame of its own. Stack traces
// and exceptions read the same as with a frame per call.
class ScriptListedCallScope
{
public:
    ScriptListedCallScope() : m_Frame(nullptr), m_Outer(sInnermost) { sInnermost = this; }
    ~ScriptListedCallScope() { sInnermost = m_Outer; }
    ScriptListedCallScope(const ScriptListedCallScope&) = delete;
    ScriptListedCallScope& operator=(const ScriptListedCallScope&) = delete;

    [[gnu::always_inline]] void Call(ScriptListedCall call, void* owner, const void* method, void* self) noexcept
    {
        m_Frame.SetMethod(static_cast<const ScriptingMethod*>(method));
        call(owner, method, self);
        m_Frame.SetMethod(nullptr);
    }

    // Ends the call running in the innermost scope, when its frame is the innermost one.
    static void EndCallInInnermost();

private:
    static constinit thread_local ScriptListedCallScope* sInnermost;

    ScriptCallFrame m_Frame;
    ScriptListedCallScope* m_Outer;
};
