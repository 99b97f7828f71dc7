#include "Runtime/Mono/BehaviourMethodCalls.h"
#include <cmath>
#include <string>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
// The primitive type code a boxed value stands for; 0 for the other kinds.
int TypeCodeOfValue(const ScriptValue& value)
{
    switch (value.GetKind())
    {
    case ScriptValue::kBool: return kScriptTypeBoolean;
    case ScriptValue::kChar: return kScriptTypeChar;
    case ScriptValue::kInt32: return kScriptTypeI4;
    case ScriptValue::kInt64: return kScriptTypeI8;
    case ScriptValue::kFloat: return kScriptTypeR4;
    case ScriptValue::kDouble: return kScriptTypeR8;
    case ScriptValue::kString: return kScriptTypeString;
    default: return 0;
    }
}

// The argument converted to the parameter's primitive type; null when the pair (among
// int, float and double) has no conversion.
ScriptValue ConvertPrimitive(int to, int from, const ScriptValue& argument)
{
    double value = 0.0;
    if (from == kScriptTypeR4)
        value = argument.AsFloat();
    else if (from == kScriptTypeR8)
        value = argument.AsDouble();
    else if (from == kScriptTypeI4)
        value = argument.AsInt32();
    else
        return ScriptValue();
    if (to == kScriptTypeR8 && (from == kScriptTypeR4 || from == kScriptTypeI4))
        return ScriptValue(value);
    if (to == kScriptTypeR4 && (from == kScriptTypeR8 || from == kScriptTypeI4))
        return ScriptValue(float(value));
    if (to == kScriptTypeI4 && (from == kScriptTypeR8 || from == kScriptTypeR4))
    {
        // Truncated toward zero; a value outside the int range has no conversion.
        if (!(value > -2147483649.0 && value < 2147483648.0))
            return ScriptValue();
        return ScriptValue(int32_t(std::trunc(value)));
    }
    return ScriptValue();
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

ManagedMethod FindMethodInHierarchy(ManagedClass klass, const char* name, int flags)
{
    for (ManagedClass current = klass; current != nullptr; current = ManagedClassGetParent(current))
    {
        if (ManagedMethod method = ManagedClassFindMethodWithFlags(current, name, -1, flags | kThisClassOnly))
            return method;
        if (flags & kThisClassOnly)
            break;
    }
    return nullptr;
}

ManagedMethod FindBehaviourMethod(const MonoBehaviour& component, const char* name)
{
    if (component.GetInstance() == nullptr)
        return nullptr;
    return FindMethodInHierarchy(component.GetManagedClass(), name, kInstanceOnly);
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
    ManagedMethod method = FindMethodInHierarchy(component.GetManagedClass(), name, kParameterless);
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
    auto keep = [&](ScriptValue result) {
        if (exceptionOut != nullptr)
            *exceptionOut = thrown;
        return result;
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
        ManagedType parameterType = ManagedMethodGetParamType(method, 0);
        const int code = ManagedTypeGetTypeCode(parameterType);
        ManagedClass parameterClass = ManagedTypeGetClass(parameterType);
        const int argumentCode = TypeCodeOfValue(argument);
        if (IsPrimitiveTypeCode(code))
        {
            if (argumentCode == code)
                invocation.AddValue(argument);
            else
            {
                ScriptValue converted = ConvertPrimitive(code, argumentCode, argument);
                if (converted.GetKind() != ScriptValue::kNull)
                    invocation.AddValue(converted);
            }
        }
        else if (code == kScriptTypeString)
        {
            if (argumentCode == kScriptTypeString)
                invocation.AddValue(argument);
        }
        else if (code == kScriptTypeObject)
            invocation.AddValue(argument);
        else if (code == kScriptTypeValueType)
        {
            if (argument.GetKind() == ScriptValue::kStruct && argument.GetStructClass() == parameterClass)
                invocation.AddValue(argument);
        }
        else if (code == kScriptTypeClass || code == kScriptTypeSZArray || code == kScriptTypeGenericInstance)
        {
            if (argument.GetKind() == ScriptValue::kObject &&
                ManagedClassIsSubclassOf(ManagedObjectGetClass(argument.AsObject()), parameterClass))
                invocation.AddValue(argument);
        }
        if (invocation.count == 0)
        {
            // The managed side converts by reflection.
            ScriptingInvocation fallback(GetCommonScriptingClasses().invokeMember);
            fallback.objectInstanceID = component.GetInstanceID();
            fallback.logException = false;
            fallback.AddObject(component.GetInstance());
            fallback.AddString(ManagedMethodGetName(method));
            fallback.AddValue(argument);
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
    return ManagedObjectRef(invocation.InvokeDiscardingException().AsObject());
}
