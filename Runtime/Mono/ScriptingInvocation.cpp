#include "Runtime/Mono/ScriptingInvocation.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Scripting/ManagedExceptions.h"

ManagedObjectRef ScriptingInvocationNoArgs::InvokeWithArguments(void** arguments, int argumentCount,
                                                                ManagedObject* exceptionOut)
{
    if (exceptionOut != nullptr)
        *exceptionOut = nullptr;
    exception = nullptr;
    if (method == nullptr)
        return nullptr;
    ManagedObjectRef result;
    // The runtime reads one argument per parameter: a short list is refused, not read past.
    if (argumentCount < ManagedMethodGetParamCount(method))
        exception = NewScriptObject<ArgumentException>("Parameter count mismatch.");
    else
        result = InvokeManagedMethod(method, target, arguments, &exception);
    if (exception.Get() != nullptr)
    {
        if (exceptionOut != nullptr)
            *exceptionOut = exception.Get();
        if (logException)
            LogManagedException(exception.Get(), objectInstanceID, "");
        return nullptr;
    }
    return result;
}

ManagedObjectRef ScriptingInvocationNoArgs::Invoke(ManagedObject* exceptionOut)
{
    return InvokeWithArguments(nullptr, 0, exceptionOut);
}

ManagedObjectRef ScriptingInvocationNoArgs::InvokeDiscardingException()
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

void InvocationArguments::Add(ArgumentType type, void* argument)
{
    arguments[count] = argument;
    types[count++] = type;
}

void InvocationArguments::AddBoolean(bool value)
{
    if (!Reserve())
        return;
    values[count].integer = value ? 1 : 0;
    Add(kBoolean, &values[count]);
}

void InvocationArguments::AddInt(int32_t value)
{
    if (!Reserve())
        return;
    values[count].integer = value;
    Add(kInt, &values[count]);
}

void InvocationArguments::AddFloat(float value)
{
    if (!Reserve())
        return;
    values[count].single = value;
    Add(kFloat, &values[count]);
}

void InvocationArguments::AddString(const char* text)
{
    if (!Reserve())
        return;
    m_Strings[count] = text != nullptr ? CreateManagedString(text) : nullptr;
    Add(kString, m_Strings[count].Get());
}

void InvocationArguments::AddObject(ManagedObject object)
{
    if (Reserve())
        Add(kObject, object);
}

void InvocationArguments::AddPointer(void* valueData)
{
    if (Reserve())
        Add(kPointer, valueData);
}

void InvocationArguments::AddArray(ManagedObject array)
{
    if (Reserve())
        Add(kArray, array);
}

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

ManagedObjectRef ScriptingInvocation::Invoke(ManagedObject* exceptionOut)
{
    return InvokeWithArguments(arguments, count, exceptionOut);
}

bool ScriptingInvocation::Check() const
{
    return method != nullptr && count == ManagedMethodGetParamCount(method);
}

ManagedObjectRef ScriptingInvocation::InvokeIfChecked(ManagedObject* exceptionOut)
{
    if (exceptionOut != nullptr)
        *exceptionOut = nullptr;
    if (!Check())
        return nullptr;
    return Invoke(exceptionOut);
}

ManagedObjectRef ScriptingInvocation::InvokeIfMethodFound()
{
    if (method == nullptr)
        return nullptr;
    ManagedObject ignored = nullptr;
    return Invoke(&ignored);
}

bool ScriptingInvocation::InvokeReturningBool()
{
    ManagedObject thrown = nullptr;
    ManagedObjectRef result = Invoke(&thrown);
    if (thrown != nullptr)
        return false;
    const ScriptValue value = UnboxScriptValue(result.Get());
    return value.GetKind() == ScriptValue::kBool && value.AsBool();
}

void ScriptingInvocation::DropExtraArguments()
{
    if (method == nullptr)
        return;
    const int parameters = ManagedMethodGetParamCount(method);
    if (count > parameters)
        count = parameters;
}
