#pragma once
// OrvexEngine.StackTraceUtility: the script-side helper the engine asks for stack traces of
// log messages and exceptions.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

namespace OrvexEngine
{
class StackTraceUtility final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(StackTraceUtility)
public:
    // The script frames running now, innermost first, one "Namespace.Class:Method ()" a line.
    static ScriptString ExtractStackTrace();
    // The exception's two texts as object[] {"Class: message", its stack trace}.
    static ScriptValue ExtractStringFromExceptionInternal(const Ref<Exception>& exception);
    // Traces are kept as the runtime writes them: it names no source files to strip.
    static ScriptString PostprocessStacktrace(const ScriptString& trace, bool stripEngineInternalInformation);
    static void SetProjectFolder(const ScriptString& folder);
    static ScriptString GetProjectFolder();
};
} // namespace OrvexEngine
