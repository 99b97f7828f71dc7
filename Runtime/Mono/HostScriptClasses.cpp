#include "Runtime/Mono/HostScriptClasses.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
const char* const kEngineImage = "OrvexEngine.dll";
const char* const kEngineNamespace = "OrvexEngine";

ScriptValue InvokeNamed(ScriptingObject* target, ScriptingClass* klass, const ScriptString& name,
                        const ScriptValue& argument, int flags)
{
    const std::string methodName(name.View());
    if (klass == nullptr)
        throw NullReferenceException("(null)");
    // A null value is no argument at all, as reflection is given none for it.
    const int parameterCount = argument.IsNull() ? 0 : 1;
    for (ScriptingClass* current = klass; current != nullptr; current = current->GetParent())
    {
        if (ScriptingMethod* method = current->FindMethod(methodName.c_str(), parameterCount, flags | 8))
            return method->Invoke(target, parameterCount != 0 ? &argument : nullptr);
    }
    ThrowScriptException(MissingMethodException::StaticClass(), "Method '%s.%s' with %s not found.", klass->GetName(),
                         methodName.c_str(), parameterCount != 0 ? "one parameter" : "no parameters");
}

} // namespace

ScriptValue SetupCoroutine::InvokeMember(const Ref<ScriptingObject>& target, const ScriptString& name,
                                         const ScriptValue& argument)
{
    ScriptingObject* object = target.Get();
    return InvokeNamed(object, object != nullptr ? object->GetScriptingClass() : nullptr, name, argument,
                       kMethodSearchInstanceOnly);
}

ScriptValue SetupCoroutine::InvokeStatic(const Ref<ScriptingObject>& type, const ScriptString& name,
                                         const ScriptValue& argument)
{
    ManagedClass klass = ManagedClassFromSystemType(type.Get());
    return InvokeNamed(nullptr, klass, name, argument, kMethodSearchStaticOnly);
}

ORVEX_SCRIPT_CLASS(SetupCoroutine, kEngineImage, kEngineNamespace, "SetupCoroutine", ScriptingObject,
                   kTypeAttributeSealed)
{
    ORVEX_METHOD(InvokeMember);
    ORVEX_METHOD(InvokeStatic);
}

void DefineHostScriptClasses()
{
    SetupCoroutine::StaticClass();
}
