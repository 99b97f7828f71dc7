#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Mono/ScriptingManager.h"

ScriptValue ScriptingInvocationNoArgs::InvokeWithArguments(const ScriptValue* arguments, int argumentCount,
                                                           ManagedObject* exceptionOut)
{
    if (exceptionOut != nullptr)
        *exceptionOut = nullptr;
    exception = nullptr;
    if (method == nullptr)
        return ScriptValue();
    ScriptValue result = InvokeManagedMethod(method, target, arguments, argumentCount, &exception);
    if (exception.Get() != nullptr)
    {
        if (exceptionOut != nullptr)
            *exceptionOut = exception.Get();
        if (logException)
            LogManagedException(exception.Get(), objectInstanceID, "");
        return ScriptValue();
    }
    return result;
}

ScriptValue ScriptingInvocationNoArgs::Invoke(ManagedObject* exceptionOut)
{
    return InvokeWithArguments(nullptr, 0, exceptionOut);
}

ScriptValue ScriptingInvocationNoArgs::InvokeDiscardingException()
{
    ManagedObject ignored = nullptr;
    return Invoke(&ignored);
}

bool InvocationArguments::Reserve()
{
    if (count < kMaxArguments)
        return true;
    ErrorString("A script call takes at most ten arguments: the argument is dropped");
    return false;
}

#define ORVEX_ADD_ARGUMENT(type, value)                                                                      \
    if (!Reserve())                                                                                          \
        return;                                                                                              \
    values[count] = (value);                                                                                 \
    types[count++] = (type);

void InvocationArguments::AddBoolean(bool value)
{
    ORVEX_ADD_ARGUMENT(kBoolean, ScriptValue(value));
}

void InvocationArguments::AddInt(int32_t value)
{
    ORVEX_ADD_ARGUMENT(kInt, ScriptValue(value));
}

void InvocationArguments::AddFloat(float value)
{
    ORVEX_ADD_ARGUMENT(kFloat, ScriptValue(value));
}

void InvocationArguments::AddString(const char* text)
{
    ORVEX_ADD_ARGUMENT(kString, text != nullptr ? ScriptValue(text) : ScriptValue());
}

void InvocationArguments::AddObject(ManagedObject object)
{
    ORVEX_ADD_ARGUMENT(kObject, ScriptValue(object));
}

void InvocationArguments::AddArray(ManagedObject array)
{
    ORVEX_ADD_ARGUMENT(kArray, ScriptValue(array));
}

void InvocationArguments::AddValue(const ScriptValue& value)
{
    ORVEX_ADD_ARGUMENT(kValue, value);
}
#undef ORVEX_ADD_ARGUMENT

ScriptingInvocation::ScriptingInvocation(ManagedObject object, const char* methodName)
{
    target = object;
    if (object != nullptr)
    {
        klass = ManagedObjectGetClass(object);
        method = ManagedClassFindMethod(klass, methodName, -1);
    }
}

ScriptingInvocation::ScriptingInvocation(ManagedClass inClass, const char* methodName)
{
    klass = inClass;
    method = inClass != nullptr ? ManagedClassFindMethod(inClass, methodName, -1) : nullptr;
}

ScriptingInvocation::ScriptingInvocation(const char* assembly, const char* namespaceName, const char* className,
                                         const char* methodName)
{
    method = FindManagedMethod(assembly, namespaceName, className, methodName);
}

ScriptValue ScriptingInvocation::Invoke(ManagedObject* exceptionOut)
{
    return InvokeWithArguments(values, count, exceptionOut);
}

bool ScriptingInvocation::Check() const
{
    return method != nullptr && count == ManagedMethodGetParamCount(method);
}

ScriptValue ScriptingInvocation::InvokeIfChecked(ManagedObject* exceptionOut)
{
    if (exceptionOut != nullptr)
        *exceptionOut = nullptr;
    if (!Check())
        return ScriptValue();
    return Invoke(exceptionOut);
}

ScriptValue ScriptingInvocation::InvokeIfMethodFound()
{
    if (method == nullptr)
        return ScriptValue();
    ManagedObject ignored = nullptr;
    return Invoke(&ignored);
}

bool ScriptingInvocation::InvokeReturningBool()
{
    ManagedObject thrown = nullptr;
    ScriptValue result = Invoke(&thrown);
    return thrown == nullptr && result.GetKind() == ScriptValue::kBool && result.AsBool();
}

void ScriptingInvocation::DropExtraArguments()
{
    if (method == nullptr)
        return;
    const int parameters = ManagedMethodGetParamCount(method);
    if (count > parameters)
        count = parameters;
}
