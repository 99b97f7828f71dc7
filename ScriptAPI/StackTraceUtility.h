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
    // The exception's two texts as object[] {message, stack trace}: the message describes the
    // innermost exception ("Class: message", the class alone for a blank message); the
    // trace lists the innermost exception's trace first, each outer one after its
    // "Rethrow as" line, then the frames running now. Null raises ArgumentException.
    static ScriptValue ExtractStringFromExceptionInternal(const Ref<Exception>& exception);
    // Message, a line break and stack trace.
    static ScriptString ExtractStringFromException(const Ref<Exception>& exception);
    // The trace as the log shows it: runtime noise, offsets and the project folder removed,
    // "  in file" turned into " (at file)"; with stripping, runs of engine and system frames
    // are cut to their last. Null gives the empty string.
    static ScriptString PostprocessStacktrace(const ScriptString& oldString, bool stripEngineInternalInformation);
    // Whether a trace line is of an engine, editor or system class.
    static bool IsSystemStacktraceType(const ScriptString& name);
    static void SetProjectFolder(const ScriptString& folder);
    static ScriptString GetProjectFolder();
};
} // namespace OrvexEngine
