#pragma once
// The script frames running on the calling thread, pushed by every invocation through the
// runtime; exceptions take their stack trace from them.
#include <cstddef>
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

class ScriptCallFrame
{
public:
    explicit ScriptCallFrame(const ScriptingMethod* method);
    ~ScriptCallFrame();
    ScriptCallFrame(const ScriptCallFrame&) = delete;
    ScriptCallFrame& operator=(const ScriptCallFrame&) = delete;
};

size_t GetScriptCallDepth();
// One line per frame, innermost first: "Namespace.Class:Method ()\n".
// Written into out (cut to capacity, always terminated); returns the full length.
size_t FormatScriptStackTrace(char* out, size_t capacity);
