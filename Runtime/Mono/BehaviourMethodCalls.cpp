#include "Runtime/Mono/BehaviourMethodCalls.h"
#include <cmath>
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include <string>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Scripting/ManagedBoxing.h"

namespace
{
// The argument converted to the parameter's primitive type as a new box; null when the pair
// (among int, float and double) has no conversion.
ManagedObjectRef ConvertPrimitive(int to, int from, ManagedObject argument)
{
    const void* data = ManagedObjectUnbox(argument);
    double value = 0.0;
    if (from == kScriptTypeR4)
        value = *static_cast<const float*>(data);
    else if (from == kScriptTypeR8)
        value = *static_cast<const double*>(data);
    else if (from == kScriptTypeI4)
        value = *static_cast<const int32_t*>(data);
    else
        return nullptr;
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    if (to == kScriptTypeR8 && (from == kScriptTypeR4 || from == kScriptTypeI4))
        return ManagedBoxValue(common.doubleClass, &value);
    if (to == kScriptTypeR4 && (from == kScriptTypeR8 || from == kScriptTypeI4))
    {
        const float single = float(value);
        return ManagedBoxValue(common.singleClass, &single);
    }
    if (to == kScriptTypeI4 && (from == kScriptTypeR8 || from == kScriptTypeR4))
    {
        // Truncated toward zero; a value outside the int range has no conversion.
        if (!(value > -2147483649.0 && value < 2147483648.0))
            return nullptr;
        const int32_t integer = int32_t(std::trunc(value));
        return ManagedBoxValue(common.int32, &integer);
    }
    return nullptr;
}

void LogArgumentMismatch(MonoBehaviour& component, ManagedMethod method, const char* detail, int required)
{
    std::string message;
    FormatString(message, "Failed to call function %s of class %s\n", ManagedMethodGetName(method),
                 component.DescribeScriptClass().c_str());
    std::string second;
    FormatString(second, detail, ManagedMethodGetName(method), required);
    message += second;
    DebugLogMessage(message.c_str(), 0, "", 0, kLogModeError, &component);
}
} // namespace

ManagedMethod FindBehaviourMethod(const MonoBehaviour& component, const char* name)
{
    if (component.GetInstance() == nullptr)
        return nullptr;
    return ManagedClassFindMethodWithFlags(component.GetManagedClass(), name, -1, kMethodSearchInstanceOnly);
}

bool CallBehaviourMethod(MonoBehaviour& component, ManagedMethod method)
{
    ScriptingInvocation invocation(method);
    invocation.target = component.GetInstance();
    invocation.objectInstanceID = component.GetInstanceID();
    invocation.klass = component.GetManagedClass();
    invocation.logException = true;
    invocation.DropExtraArguments();
    ManagedObject exception = nullptr;
    invocation.InvokeIfChecked(&exception);
    return exception == nullptr;
}

bool CallBehaviourMethodByName(MonoBehaviour& component, const char* name)
{
    ManagedMethod method =
        ManagedClassFindMethodWithFlags(component.GetManagedClass(), name, -1, kMethodSearchParameterless);
    if (method == nullptr)
        return false;
    CallBehaviourMethod(component, method);
    return true;
}

ScriptValue InvokeMethodWithOptionalArgument(MonoBehaviour& component, ManagedMethod method,
                                             const ScriptValue& argument, ManagedObjectRef* exceptionOut)
{
    // The exception outlives the invocation that caught it.
    ManagedObject thrown = nullptr;
    auto keep = [&](const ManagedObjectRef& result) {
        if (exceptionOut != nullptr)
            *exceptionOut = thrown;
        return UnboxScriptValue(result.Get());
    };
    const int parameters = ManagedMethodGetParamCount(method);
    ScriptingInvocation invocation(method);
    invocation.target = component.GetInstance();
    invocation.objectInstanceID = component.GetInstanceID();
    invocation.klass = component.GetManagedClass();
    invocation.logException = false;
    const bool hasArgument = argument.GetKind() != ScriptValue::kNull;
    if (parameters == 0)
        return keep(invocation.Invoke(&thrown));
    if (hasArgument && parameters == 1)
    {
        const ManagedObjectRef boxed = BoxScriptValue(argument);
        ManagedObjectRef converted;
        ManagedType parameterType = ManagedMethodGetParamType(method, 0);
        const int code = ManagedTypeGetTypeCode(parameterType);
        ManagedClass parameterClass = ManagedTypeGetClass(parameterType);
        ManagedClass argumentClass = ManagedObjectGetClass(boxed.Get());
        const int argumentCode = ManagedTypeGetTypeCode(ManagedClassGetType(argumentClass));
        if (IsPrimitiveTypeCode(code))
        {
            if (argumentCode == code)
                invocation.AddPointer(ManagedObjectUnbox(boxed.Get()));
            else if ((converted = ConvertPrimitive(code, argumentCode, boxed.Get())).Get() != nullptr)
                invocation.AddPointer(ManagedObjectUnbox(converted.Get()));
        }
        else if (code == kScriptTypeString)
        {
            if (argumentCode == kScriptTypeString)
                invocation.AddObject(boxed.Get());
        }
        else if (code == kScriptTypeObject)
            invocation.AddObject(boxed.Get());
        else if (code == kScriptTypeValueType)
        {
            if (argumentClass == parameterClass)
                invocation.AddPointer(ManagedObjectUnbox(boxed.Get()));
        }
        else if (code == kScriptTypeClass || code == kScriptTypeSZArray || code == kScriptTypeGenericInstance)
        {
            if (ManagedClassIsSubclassOf(argumentClass, parameterClass))
                invocation.AddObject(boxed.Get());
        }
        if (invocation.count == 0)
        {
            // The managed side converts by reflection.
            ScriptingInvocation fallback(GetCommonScriptingClasses().invokeMember);
            fallback.objectInstanceID = component.GetInstanceID();
            fallback.logException = false;
            fallback.AddObject(component.GetInstance());
            fallback.AddString(ManagedMethodGetName(method));
            fallback.AddObject(boxed.Get());
            return keep(fallback.Invoke(&thrown));
        }
        return keep(invocation.Invoke(&thrown));
    }
    if (exceptionOut != nullptr)
        *exceptionOut = nullptr;
    if (hasArgument)
        LogArgumentMismatch(component, method, "Calling function %s with 1 parameter but the function requires %d.",
                            parameters);
    else
        LogArgumentMismatch(component, method,
                            "Calling function %s with no parameters but the function requires %d.", parameters);
    return ScriptValue();
}

ManagedObjectRef GetRequiredComponentTypes(ManagedClass klass)
{
    ScriptingInvocation invocation(GetCommonScriptingClasses().getRequiredComponents);
    invocation.AddObject(ManagedClassGetSystemType(klass));
    return invocation.InvokeDiscardingException();
}
