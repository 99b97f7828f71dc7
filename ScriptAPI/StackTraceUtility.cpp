#include "ScriptAPI/StackTraceUtility.h"
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptCallStack.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"

namespace OrvexEngine
{
namespace
{
ScriptString& ProjectFolder()
{
    static ScriptString folder;
    return folder;
}
} // namespace

ScriptString StackTraceUtility::ExtractStackTrace()
{
    const size_t length = FormatScriptStackTrace(nullptr, 0);
    std::vector<char> text(length + 1);
    FormatScriptStackTrace(text.data(), text.size());
    return ScriptString(text.data(), length);
}

ScriptString StackTraceUtility::ExtractStringFromExceptionInternal(const Ref<Exception>& exception)
{
    if (exception.Get() == nullptr)
        return ScriptString();
    char className[256];
    FormatScriptClassFullName(exception.Get()->GetScriptingClass(), className, sizeof(className));
    std::string text = className;
    if (!exception.Get()->get_Message().IsNullOrEmpty())
    {
        text += ": ";
        text += exception.Get()->get_Message().View();
    }
    text += "\n";
    text += exception.Get()->get_StackTrace().View();
    return ScriptString(text);
}

ScriptString StackTraceUtility::PostprocessStacktrace(const ScriptString& trace, bool)
{
    return trace;
}

void StackTraceUtility::SetProjectFolder(const ScriptString& folder)
{
    ProjectFolder() = folder;
}

ScriptString StackTraceUtility::GetProjectFolder()
{
    return ProjectFolder();
}

ORVEX_SCRIPT_CLASS(StackTraceUtility, "OrvexEngine.dll", "OrvexEngine", "StackTraceUtility", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(ExtractStackTrace);
    ORVEX_METHOD(ExtractStringFromExceptionInternal);
    ORVEX_METHOD(PostprocessStacktrace);
    ORVEX_METHOD(SetProjectFolder);
    ORVEX_METHOD(GetProjectFolder);
}
} // namespace OrvexEngine
