#include "ScriptAPI/StackTraceUtility.h"
#include <string>
#include <string_view>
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
    // Called through the runtime, the innermost frame is this call's own: the trace is of
    // the script code that asked.
    static const char kOwnFrame[] = "OrvexEngine.StackTraceUtility:ExtractStackTrace ()\n";
    const size_t ownLength = sizeof(kOwnFrame) - 1;
    if (length >= ownLength && std::string_view(text.data(), ownLength) == kOwnFrame)
        return ScriptString(text.data() + ownLength, length - ownLength);
    return ScriptString(text.data(), length);
}

ScriptValue StackTraceUtility::ExtractStringFromExceptionInternal(const Ref<Exception>& exception)
{
    if (exception.Get() == nullptr)
        return ScriptValue();
    char className[256];
    FormatScriptClassFullName(exception.Get()->GetScriptingClass(), className, sizeof(className));
    std::string message = className;
    if (!exception.Get()->get_Message().IsNullOrEmpty())
    {
        message += ": ";
        message += exception.Get()->get_Message().View();
    }
    const ScriptValue texts[] = {ScriptValue(ScriptString(message)), ScriptValue(exception.Get()->get_StackTrace())};
    return ScriptValue::List(texts, 2);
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
