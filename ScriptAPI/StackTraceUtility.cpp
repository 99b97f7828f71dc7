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
// The script frames running now, innermost first.
std::string ExtractCurrentFrames()
{
    const size_t length = FormatScriptStackTrace(nullptr, 0);
    std::vector<char> text(length + 1);
    FormatScriptStackTrace(text.data(), text.size());
    return std::string(text.data(), length);
}

ScriptString& ProjectFolder()
{
    static ScriptString folder;
    return folder;
}
} // namespace

ScriptString StackTraceUtility::ExtractStackTrace()
{
    const std::string text = ExtractCurrentFrames();
    // Called through the runtime, the innermost frame is this call's own: the trace is of
    // the script code that asked.
    static const std::string_view kOwnFrame = "OrvexEngine.StackTraceUtility:ExtractStackTrace ()\n";
    if (std::string_view(text).substr(0, kOwnFrame.size()) == kOwnFrame)
        return ScriptString(std::string_view(text).substr(kOwnFrame.size()));
    return ScriptString(std::string_view(text));
}

namespace
{
bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string_view Trim(std::string_view text)
{
    const char* const blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return std::string_view();
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    if (from.empty())
        return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The frames running now, without the innermost one (the helper that asks).
std::string CallerFrames()
{
    const std::string frames(ExtractCurrentFrames());
    const size_t lineEnd = frames.find('\n');
    return lineEnd == std::string::npos ? std::string() : frames.substr(lineEnd + 1);
}
} // namespace

bool StackTraceUtility::IsSystemStacktraceType(const ScriptString& name)
{
    const std::string_view text = name.View();
    for (const char* prefix : {"OrvexEditor.", "OrvexEngine.", "System.", "OrvexScript.Lang.", "Boo.Lang.",
                               "OrvexEngine.SetupCoroutine"})
    {
        if (StartsWith(text, prefix))
            return true;
    }
    return false;
}

ScriptString StackTraceUtility::ExtractStringFromException(const Ref<Exception>& exception)
{
    const ScriptValue texts = ExtractStringFromExceptionInternal(exception);
    const std::string text = std::string(texts.GetListElement(0).AsString().View()) + "\n" +
                             std::string(texts.GetListElement(1).AsString().View());
    return ScriptString(std::string_view(text));
}

ScriptValue StackTraceUtility::ExtractStringFromExceptionInternal(const Ref<Exception>& exception)
{
    if (exception.Get() == nullptr)
        throw ArgumentException("ExtractStringFromExceptionInternal called with null exception");
    std::string message;
    std::string trace;
    for (const Exception* e = exception.Get(); e != nullptr; e = e->get_InnerException().Get())
    {
        const std::string_view ownTrace = e->get_StackTrace().View();
        trace = trace.empty() ? std::string(ownTrace) : std::string(ownTrace) + "\n" + trace;
        char className[256];
        FormatScriptClassFullName(e->GetScriptingClass(), className, sizeof(className));
        std::string description = className;
        if (!Trim(e->get_Message().View()).empty())
        {
            description += ": ";
            description += e->get_Message().View();
        }
        message = description;
        if (e->get_InnerException().Get() != nullptr)
            trace = "Rethrow as " + description + "\n" + trace;
    }
    const std::string stackTrace = trace + "\n" + CallerFrames();
    const ScriptValue texts[] = {ScriptValue(ScriptString(std::string_view(message))),
                                 ScriptValue(ScriptString(std::string_view(stackTrace)))};
    return ScriptValue::List(texts, 2);
}

ScriptString StackTraceUtility::PostprocessStacktrace(const ScriptString& oldString, bool stripEngineInternalInformation)
{
    if (oldString.IsNull())
        return ScriptString::Empty();
    std::vector<std::string> lines;
    {
        const std::string_view text = oldString.View();
        size_t start = 0;
        while (true)
        {
            const size_t end = text.find('\n', start);
            lines.emplace_back(Trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
    }
    const std::string projectFolder(ProjectFolder().View());
    std::string out;
    out.reserve(oldString.ByteLength());
    for (size_t i = 0; i < lines.size(); ++i)
    {
        std::string line = lines[i];
        if (line.empty() || line[0] == '\n' || StartsWith(line, "in (unmanaged)"))
            continue;
        if (stripEngineInternalInformation)
        {
            if (StartsWith(line, "OrvexEditor.EditorGUIUtility:RenderGameViewCameras"))
                break;
            if (i + 1 < lines.size() && IsSystemStacktraceType(ScriptString(std::string_view(line))))
            {
                if (IsSystemStacktraceType(ScriptString(std::string_view(lines[i + 1]))))
                    continue;
                const size_t at = line.find(" (at");
                if (at != std::string::npos)
                    line.erase(at);
            }
        }
        if (line.find("(wrapper managed-to-native)") != std::string::npos ||
            line.find("(wrapper delegate-invoke)") != std::string::npos ||
            line.find("at <0x00000> <unknown method>") != std::string::npos)
            continue;
        if (stripEngineInternalInformation && StartsWith(line, "[") && EndsWith(line, "]"))
            continue;
        if (StartsWith(line, "at "))
            line.erase(0, 3);
        const size_t offset = line.find("[0x");
        if (offset != std::string::npos)
        {
            const size_t close = line.find(']', offset);
            if (close != std::string::npos)
                line.erase(offset, close - offset + 1);
        }
        ReplaceAll(line, "  in <filename unknown>:0", "");
        ReplaceAll(line, projectFolder, "");
        ReplaceAll(line, "\\", "/");
        const size_t in = line.rfind("  in ");
        if (in != std::string::npos)
        {
            line.replace(in, 5, " (at ");
            line += ")";
        }
        out += line;
        out += '\n';
    }
    return ScriptString(std::string_view(out));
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
    ORVEX_METHOD(ExtractStringFromException);
    ORVEX_METHOD(PostprocessStacktrace);
    ORVEX_METHOD(SetProjectFolder);
    ORVEX_METHOD(GetProjectFolder);
}
} // namespace OrvexEngine
