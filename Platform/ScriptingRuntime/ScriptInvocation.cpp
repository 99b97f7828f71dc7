#include "Platform/ScriptingRuntime/ScriptInvocation.h"
#include <atomic>
#include <cstdio>
#include "Platform/ScriptingRuntime/ScriptCallStack.h"
#include "Platform/ScriptingRuntime/ScriptDirectCall.h"
#include "Platform/ScriptingRuntime/ScriptListedCall.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Platform/ScriptingRuntime/ScriptingThreads.h"

namespace
{
// The declaring class's full name, formatted only when a call is refused.
struct DeclaringClassName
{
    explicit DeclaringClassName(const ScriptingMethod& method)
    {
        FormatScriptClassFullName(method.GetDeclaringClass(), text, sizeof(text));
    }
    char text[256];
};

// What every call is checked for before script code runs; a refusal throws.
inline void CheckCall(const ScriptingMethod& method, ScriptingObject* self, int argumentCount)
{
    CheckScriptThreadAttached();
    if (argumentCount != method.GetParameterCount())
        ThrowScriptException(ArgumentException::StaticClass(), "%s:%s takes %d arguments, %d were given.",
                             DeclaringClassName(method).text, method.GetName(), method.GetParameterCount(),
                             argumentCount);
    if (!method.IsStatic())
        CheckScriptCallTarget(method, self);
}
} // namespace

void RefuseUnattachedScriptThread()
{
    throw InvalidOperationException("Script code was called from a thread that is not attached to the scripting "
                                    "runtime; such a thread must attach first.");
}

void RefuseScriptCallTarget(const ScriptingMethod& method, const ScriptingObject* self)
{
    if (self == nullptr)
        ThrowScriptException(NullReferenceException::StaticClass(), "%s:%s was called without an instance.",
                             DeclaringClassName(method).text, method.GetName());
    ThrowScriptException(ArgumentException::StaticClass(), "Object does not match target type %s.",
                         DeclaringClassName(method).text);
}

bool ScriptClassDerivesFrom(const ScriptingClass* klass, const ScriptingClass* base)
{
    return klass->IsSubclassOf(base);
}

ScriptValue InvokeScriptMethod(const ScriptingMethod& method, ScriptingObject* self, const ScriptValue* arguments,
                               int argumentCount)
{
    CheckCall(method, self, argumentCount);
    ScriptCallFrame frame(&method);
    return method.Invoke(method.IsStatic() ? nullptr : self, arguments);
}

ScriptValue InvokeScriptMethodCatching(const ScriptingMethod& method, ScriptingObject* self,
                                       const ScriptValue* arguments, int argumentCount, Ref<Exception>* exception)
{
    if (exception != nullptr)
        *exception = nullptr;
    try
    {
        return InvokeScriptMethod(method, self, arguments, argumentCount);
    }
    catch (...)
    {
        Ref<Exception> caught = CaptureCurrentScriptException();
        if (exception != nullptr)
            *exception = caught;
        return ScriptValue();
    }
}

ScriptValue InvokeScriptMethodByName(ScriptingObject& self, const char* name, const ScriptValue* arguments,
                                     int argumentCount)
{
    const ScriptingMethod* method = self.GetScriptingClass()->FindMethod(name, argumentCount);
    if (method == nullptr)
    {
        char className[256];
        FormatScriptClassFullName(self.GetScriptingClass(), className, sizeof(className));
        ThrowScriptException(MissingMethodException::StaticClass(), "Method '%s.%s' not found.", className,
                             name != nullptr ? name : "");
    }
    return InvokeScriptMethod(*method, &self, arguments, argumentCount);
}

namespace
{
void WriteListedCallFailure(void*, Ref<Exception> exception)
{
    std::fprintf(stderr, "Exception in a listed script call: %s\n",
                 exception.Get() != nullptr ? exception->get_Message().CStr() : "(none)");
}

std::atomic<ScriptListedCallFailureHandler> gListedCallFailureHandler{&WriteListedCallFailure};
} // namespace

void SetScriptListedCallFailureHandler(ScriptListedCallFailureHandler handler)
{
    gListedCallFailureHandler.store(handler != nullptr ? handler : &WriteListedCallFailure);
}

void ReportScriptListedCallFailure(void* owner) noexcept
{
    // A native exception becomes a script one here, with the trace of where it is caught.
    ScriptListedCallScope::EndCallInInnermost();
    gListedCallFailureHandler.load()(owner, CaptureCurrentScriptException());
}

constinit thread_local ScriptListedCallScope* ScriptListedCallScope::sInnermost = nullptr;

void ScriptListedCallScope::EndCallInInnermost()
{
    if (sInnermost != nullptr && ScriptCallFrame::Top() == &sInnermost->m_Frame)
        sInnermost->m_Frame.SetMethod(nullptr);
}
