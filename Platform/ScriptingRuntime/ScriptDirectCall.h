#pragma once
// The frame loop's call into script code: a method without parameters or result through its
// typed call (ScriptingMethod::GetDirectCall), with the checks and the frame of
// InvokeScriptMethod, inline in the caller, so that a per-frame call adds no layers of calls.
#include "Platform/ScriptingRuntime/ScriptCallStack.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"
#include "Platform/ScriptingRuntime/ScriptingThreads.h"

// What InvokeScriptMethod throws for each refusal.
[[noreturn]] void RefuseUnattachedScriptThread();
[[noreturn]] void RefuseScriptCallTarget(const ScriptingMethod& method, const ScriptingObject* self);
bool ScriptClassDerivesFrom(const ScriptingClass* klass, const ScriptingClass* base);

// The checks every call passes before script code runs; a refusal throws.
inline void CheckScriptThreadAttached()
{
    if (GetCurrentScriptingThread() == nullptr)
        RefuseUnattachedScriptThread();
}

// For an instance method: self is there and of the declaring class.
inline void CheckScriptCallTarget(const ScriptingMethod& method, ScriptingObject* self)
{
    if (self == nullptr)
        RefuseScriptCallTarget(method, self);
    // Most calls are made on an object of the declaring class itself: no walk for them.
    const ScriptingClass* own = self->GetScriptingClass();
    if (own != method.GetDeclaringClass() && !ScriptClassDerivesFrom(own, method.GetDeclaringClass()))
        RefuseScriptCallTarget(method, self);
}

// The method has a direct call. Never throws; the exception, null when none was thrown.
[[gnu::always_inline]] inline Ref<Exception> InvokeScriptMethodDirect(const ScriptingMethod& method, ScriptingObject* self) noexcept
{
    try
    {
        CheckScriptThreadAttached();
        CheckScriptCallTarget(method, self);
        ScriptCallFrame frame(&method);
        method.GetDirectCall()(method, self);
        return nullptr;
    }
    catch (...)
    {
        return CaptureCurrentScriptException();
    }
}
