#include "Runtime/Scripting/ManagedExceptions.h"
#include "Platform/ScriptingRuntime/ScriptInvocation.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

namespace
{
constexpr int kManagedExceptionLogMode = 0x20104;
bool gProjectFolderSet = false;

ManagedMethod StackTraceUtilityMethod(const char* name, int parameterCount)
{
    ManagedClass utility = FindManagedClassInScriptImages("OrvexEngine", "StackTraceUtility");
    return utility != nullptr ? ManagedClassFindMethodWithFlags(utility, name, parameterCount, 0) : nullptr;
}

// Calls a static helper; false when it threw.
bool CallStatic(ManagedMethod method, std::vector<ScriptValue> arguments, ScriptValue* result, Ref<Exception>* thrown)
{
    Ref<Exception> exception;
    ScriptValue value = InvokeScriptMethodCatching(*method, nullptr, arguments.data(), static_cast<int>(arguments.size()), &exception);
    if (thrown != nullptr)
        *thrown = exception;
    if (exception.Get() != nullptr)
        return false;
    if (result != nullptr)
        *result = value;
    return true;
}
} // namespace

void PostprocessStackTrace(const char* stackTrace, std::string& out)
{
    if (!gProjectFolderSet)
    {
        gProjectFolderSet = true;
        if (ManagedMethod setFolder = StackTraceUtilityMethod("SetProjectFolder", 1))
        {
            Ref<Exception> thrown;
            if (!CallStatic(setFolder, {ScriptValue("PELVANTOBEIMPLEMENTED")}, nullptr, &thrown))
                LogManagedException(thrown.Get(), 0, "");
        }
    }
    ManagedMethod postprocess = StackTraceUtilityMethod("PostprocessStacktrace", 2);
    if (postprocess == nullptr)
        return;
    ScriptValue result;
    if (!CallStatic(postprocess, {ScriptValue(stackTrace), ScriptValue(true)}, &result, nullptr))
    {
        LogPrintf("Failed to postprocess stacktrace\n");
        return;
    }
    out = result.AsString().CStr();
}

void ExtractStackTraceForLog(const std::string&, std::string& strippedStackTrace, std::string& stackTrace, int,
                             std::string& file, int* line, int mode, const Object*)
{
    if (!Thread::CurrentThreadIsMainThread() || GetCurrentManagedThread() == nullptr || (mode & 0x40000) != 0)
        return;
    ManagedMethod extract = StackTraceUtilityMethod("ExtractStackTrace", 0);
    if (extract == nullptr)
        return;
    ScriptValue result;
    if (!CallStatic(extract, {}, &result, nullptr))
    {
        LogPrintf("Failed to extract pelvan stacktrace from Log message\n");
        return;
    }
    std::string trace = result.AsString().CStr();
    if (trace.empty())
        return;
    if ((mode & 0x4000) == 0)
        trace += "\n[" + file + " line " + std::to_string(*line) + "]";
    stackTrace = trace;
    PostprocessStackTrace(trace.c_str(), strippedStackTrace);
}

bool ExtractExceptionInfo(ManagedObject exception, ManagedExceptionInfo& info)
{
    std::string trace;
    if (ManagedMethod extract = StackTraceUtilityMethod("ExtractStringFromExceptionInternal", 1))
    {
        Ref<Exception> thrown;
        ScriptValue result;
        if (!CallStatic(extract, {ScriptValue(exception)}, &result, &thrown))
        {
            const std::string message = std::string("Couldn't extract exception string from exception (another exception of class '") +
                                        thrown->GetScriptingClass()->GetName() + "' was thrown while processing the stack trace)";
            DebugLogMessage(message.c_str(), 0, "", 0, kLogModeError);
            return false;
        }
        // The helper answers its two out values as a list: message, then trace.
        const ScriptValue message = result.GetListElement(0);
        const ScriptValue stack = result.GetListElement(1);
        if (!message.IsNull())
            info.message = message.AsString().CStr();
        trace = stack.IsNull() ? std::string() : std::string(stack.AsString().CStr());
    }
    else if (const Exception* script = dynamic_cast<const Exception*>(exception))
    {
        // Without the helper the exception still says what it is, as the helper would.
        info.message = std::string(script->GetScriptingClass()->GetName()) + ": " + script->get_Message().CStr();
        trace = script->get_StackTrace().CStr();
    }
    PostprocessStackTrace(trace.c_str(), info.strippedStackTrace);
    info.stackTrace = trace;
    info.errorNumber = 0;
    info.file = "currently not available on pelvan";
    info.line = -1;
    return true;
}

void LogManagedException(ManagedObject exception, int32_t contextInstanceID, const char* prefix)
{
    if (exception == nullptr)
        return;
    ManagedExceptionInfo info;
    if (!ExtractExceptionInfo(exception, info))
        return;
    std::string message = info.message;
    if (prefix != nullptr && prefix[0] != '\0')
        message = prefix + message;
    DispatchLogEntry(message.c_str(), info.strippedStackTrace.c_str(), info.stackTrace.c_str(), info.errorNumber,
                     info.file.c_str(), info.line, kManagedExceptionLogMode, Object::IDToPointer(contextInstanceID), 0, 0);
}

void InstallScriptStackTraceHook()
{
    SetLogPreprocessor(&ExtractStackTraceForLog);
}

void RemoveScriptStackTraceHook()
{
    SetLogPreprocessor(nullptr);
}

void ResetStackTracePostprocessing()
{
    gProjectFolderSet = false;
}
