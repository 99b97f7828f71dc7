#pragma once
// The script frames running on the calling thread, pushed by every invocation through the
// runtime; exceptions take their stack trace from them.
#include <cstddef>
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

// Each frame lives on the native stack of the call it stands for and links to the one
// below it, so a push or a pop is two stores: the frame loop pushes one per script call.
class ScriptCallFrame
{
public:
    explicit ScriptCallFrame(const ScriptingMethod* method) : m_Method(method), m_Caller(sTop) { sTop = this; }
    ~ScriptCallFrame() { sTop = m_Caller; }
    ScriptCallFrame(const ScriptCallFrame&) = delete;
    ScriptCallFrame& operator=(const ScriptCallFrame&) = delete;

    // The innermost frame of the calling thread, null outside script code.
    static const ScriptCallFrame* Top() { return sTop; }
    const ScriptingMethod* GetMethod() const { return m_Method; }
    const ScriptCallFrame* GetCaller() const { return m_Caller; }

private:
    // Constant-initialised, so reaching it takes no per-access initialisation check.
    static constinit thread_local const ScriptCallFrame* sTop;

    const ScriptingMethod* m_Method;
    const ScriptCallFrame* m_Caller;
};

size_t GetScriptCallDepth();
// One line per frame, innermost first: "Namespace.Class:Method ()\n".
// Written into out (cut to capacity, always terminated); returns the full length.
size_t FormatScriptStackTrace(char* out, size_t capacity);
