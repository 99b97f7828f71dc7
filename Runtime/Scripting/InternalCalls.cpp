#include "Runtime/Scripting/InternalCalls.h"
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptingArray.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Scripting/ScriptingManagerServices.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

namespace
{
std::vector<void (*)()>& Registrations()
{
    static std::vector<void (*)()> registrations;
    return registrations;
}
} // namespace

void AddInternalCallRegistration(void (*registerCalls)())
{
    for (void (*existing)() : Registrations())
    {
        if (existing == registerCalls)
            return;
    }
    Registrations().push_back(registerCalls);
}

void RegisterAllInternalCalls()
{
    for (void (*registerCalls)() : Registrations())
        registerCalls();
}

void add_internal_call(const char* name, InternalCallFunction function)
{
    RegisterInternalCallFunction(name, function);
}

InternalCallFunction resolve_internal_call(const char* bindingName)
{
    return ResolveInternalCall(bindingName);
}

ManagedClass GetEngineScriptingClass(const char* name, bool optional)
{
    ManagedClass klass = nullptr;
    ScriptingManagerServices* services = GetScriptingManagerServices();
    if (services != nullptr && services->GetScriptImageCount() > 0)
        klass = ManagedClassFromName(services->GetScriptImage(0), "OrvexEngine", name);
    if (klass == nullptr && !optional)
    {
        const std::string message = std::string("Mono Class ") + name + " couldn't be found! This might lead to random crashes later on!";
        ErrorString(message.c_str());
    }
    return klass;
}

ManagedObjectRef InvokeScriptingMethod(ManagedObject object, ManagedMethod method, void* arguments,
                                       ManagedObjectRef* exception, bool argumentsAsArray)
{
    if (!argumentsAsArray)
        return InvokeManagedMethod(method, object, static_cast<void**>(arguments), exception);
    ScriptingArray* array = dynamic_cast<ScriptingArray*>(static_cast<ScriptingObject*>(arguments));
    const int parameterCount = ManagedMethodGetParamCount(method);
    if ((array == nullptr && parameterCount != 0) ||
        (array != nullptr && (!array->HoldsReferences() || array->GetLength() != parameterCount)))
    {
        if (exception != nullptr)
            *exception = NewScriptObject<ArgumentException>("Parameter count mismatch.");
        return nullptr;
    }
    std::vector<ManagedObject> boxed;
    for (int i = 0; i < parameterCount; ++i)
        boxed.push_back(array->GetReference(i));
    return InvokeManagedMethodBoxed(method, object, boxed.data(), exception);
}
