#pragma once
// The bridge's per-frame call: a script method without parameters or result, through its
// typed call, inline in the caller (the script host's update calls). Any other method goes
// through InvokeManagedMethod.
#include "Platform/ScriptingRuntime/ScriptDirectCall.h"
#include "Runtime/Scripting/ScriptingBridgeTypes.h"

inline bool ManagedMethodHasDirectCall(ManagedMethod method)
{
    return method->GetDirectCall() != nullptr;
}

// The method has a direct call. The exception thrown, null when none; a thread that is not
// attached is refused the same way.
[[gnu::always_inline]] inline ManagedObjectRef InvokeManagedMethodDirect(ManagedMethod method, ManagedObject target)
{
    return InvokeScriptMethodDirect(*method, target);
}

// What InvokeManagedMethodDirect checks per call, for a caller that checks it once for
// many: the calling thread may run script code, and the target may take the method.
inline bool ManagedThreadMayCall()
{
    return GetCurrentScriptingThread() != nullptr;
}
inline bool ManagedMethodTakesTarget(ManagedMethod method, ManagedObject target)
{
    if (target == nullptr || method->IsStatic())
        return false;
    const ScriptingClass* own = target->GetScriptingClass();
    return own == method->GetDeclaringClass() || ScriptClassDerivesFrom(own, method->GetDeclaringClass());
}

