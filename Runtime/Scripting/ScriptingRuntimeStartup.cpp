#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include <clocale>
#include <string>
#include "Platform/ScriptingRuntime/ScriptingThreads.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Scripting/InternalCalls.h"
#include "Runtime/Scripting/ManagedExceptions.h"

namespace
{
void ReportUnresolved(const char* bindingName, void* log)
{
    if (log == nullptr)
        return;
    const std::string message = std::string("The internal call '") + bindingName +
                                "' is bound by the scripting API but no native is registered under that name";
    ErrorString(message.c_str());
}
} // namespace

int ScriptingRuntimeStartup(int argumentCount, const char* const* arguments, bool logUnresolved)
{
    RegisterAllInternalCalls();
    // The process takes its locale from the environment, except for number formatting: data
    // files and settings are read and written with '.' decimals whatever the user's locale.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    InitializeScriptingRuntime("PELVAN Root Domain", argumentCount, arguments);
    return static_cast<int>(CheckInternalCallBindings(&ReportUnresolved, logUnresolved ? &logUnresolved : nullptr));
}

void ShutdownScriptingRuntime()
{
    RemoveScriptStackTraceHook();
}
