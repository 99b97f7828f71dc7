#include "Platform/ScriptingRuntime/ScriptCallStack.h"
#include <cstdio>
#include <string>
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"

constinit thread_local ScriptCallFrame* ScriptCallFrame::sTop = nullptr;

size_t GetScriptCallDepth()
{
    size_t depth = 0;
    for (const ScriptCallFrame* frame = ScriptCallFrame::Top(); frame != nullptr; frame = frame->GetCaller())
        depth += frame->GetMethod() != nullptr ? 1 : 0;
    return depth;
}

size_t FormatScriptStackTrace(char* out, size_t capacity)
{
    std::string text;
    for (const ScriptCallFrame* frame = ScriptCallFrame::Top(); frame != nullptr; frame = frame->GetCaller())
    {
        if (frame->GetMethod() == nullptr)
            continue;
        char className[512];
        FormatScriptClassFullName(frame->GetMethod()->GetDeclaringClass(), className, sizeof(className));
        text += className;
        text += ':';
        text += frame->GetMethod()->GetName();
        text += " ()\n";
    }
    if (capacity > 0)
        std::snprintf(out, capacity, "%s", text.c_str());
    return text.size();
}
