#include "Platform/ScriptingRuntime/ScriptCallStack.h"
#include <cstdio>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"

namespace
{
std::vector<const ScriptingMethod*>& Frames()
{
    thread_local std::vector<const ScriptingMethod*> frames;
    return frames;
}
} // namespace

ScriptCallFrame::ScriptCallFrame(const ScriptingMethod* method)
{
    Frames().push_back(method);
}

ScriptCallFrame::~ScriptCallFrame()
{
    Frames().pop_back();
}

size_t GetScriptCallDepth()
{
    return Frames().size();
}

size_t FormatScriptStackTrace(char* out, size_t capacity)
{
    std::string text;
    const std::vector<const ScriptingMethod*>& frames = Frames();
    for (size_t i = frames.size(); i-- > 0;)
    {
        char className[512];
        FormatScriptClassFullName(frames[i]->GetDeclaringClass(), className, sizeof(className));
        text += className;
        text += ':';
        text += frames[i]->GetName();
        text += " ()\n";
    }
    if (capacity > 0)
        std::snprintf(out, capacity, "%s", text.c_str());
    return text.size();
}
