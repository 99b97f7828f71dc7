#pragma once
// Exceptions thrown by script code and caught by the engine, and the stack traces of
// messages logged while script code runs: both come from the engine's managed helper class
// StackTraceUtility; this side hands strings back and forth and composes the log entry.
#include <string>
#include "Runtime/Scripting/ScriptingBridgeTypes.h"

class Object;

struct ManagedExceptionInfo
{
    std::string message;
    std::string strippedStackTrace;
    std::string stackTrace;
    int32_t errorNumber = 0;
    std::string file;
    int32_t line = 0;
};

// The log entry's pre-processing hook (install with InstallScriptStackTraceHook).
void ExtractStackTraceForLog(const std::string& message, std::string& strippedStackTrace, std::string& stackTrace,
                             int errorNumber, std::string& file, int* line, int mode, const Object* context);
void PostprocessStackTrace(const char* stackTrace, std::string& out);
// The helper's ExtractStringFromExceptionInternal(object exception) answers its two texts as
// an object[] {message, stack trace}. Without the helper the message is the exception's
// class name and message ("ArgumentException: bad") and the trace its own.
// False when the helper itself threw: that is logged, and info is left as it was.
bool ExtractExceptionInfo(ManagedObject exception, ManagedExceptionInfo& info);
// Logged with mode 0x20104 and the context object of the instance ID; nothing more is
// logged when the exception's texts could not be extracted.
void LogManagedException(ManagedObject exception, int32_t contextInstanceID, const char* prefix);

void InstallScriptStackTraceHook();
void RemoveScriptStackTraceHook();
// Forgets that the project folder was handed to StackTraceUtility.
void ResetStackTracePostprocessing();
