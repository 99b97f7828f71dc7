#pragma once
// The script frames running on the calling thread, pushed by every invocation through the
// runtime; exceptions take their stack trace from them.
#include <cstddef>
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

// Each frame lives on the native stack of the call it stands for and links to the one
// below it, so a push or a pop is two stores. A frame may stand for a run of calls (an
// engine list's walk), naming each method while it runs: between them it names none, and
// the stack leaves it out.
class ScriptCallFrame
{
public:
    explicit ScriptCallFrame(const ScriptingMethod* method) : m_Method(method), m_Caller(sTop) { sTop = this; }
    ~ScriptCallFrame() { sTop = m_Caller; }
    ScriptCallFrame(const ScriptCallFrame&) = delete;
    ScriptCallFrame& operator=(const ScriptCallFrame&) = delete;

    // The innermost frame of the calling thread, null when none is open.
    static ScriptCallFrame* Top() { return sTop; }
    // Null while the frame stands for no call.
    const ScriptingMethod* GetMethod() const { return m_Method; }
    void SetMethod(const ScriptingMethod* method) { m_Method = method; }
    const ScriptCallFrame* GetCaller() const { return m_Caller; }

private:
    // Constant-initialised, so reaching it takes no per-access initialisation check.
    static constinit thread_local ScriptCallFrame* sTop;

    const ScriptingMethod* m_Method;
    ScriptCallFrame* m_Caller;
};

// Frames that name a method.
size_t GetScriptCallDepth();
// One line per frame that names a method, innermost first: "Namespace.Class:Method ()\n".
// Written into out (cut to capacity, always terminated); returns the full length.
size_t FormatScriptStackTrace(char* out, size_t capacity);
