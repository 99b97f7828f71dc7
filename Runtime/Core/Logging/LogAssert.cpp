#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/LabelAllocator.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <string>

namespace
{
typedef std::basic_string<char, std::char_traits<char>, LabelAllocator<char, kMemUtility>> LogText;

ConsoleOverrideFunction gConsoleOverride = nullptr;
LogCallbackFunction gLogCallback = nullptr;
bool gLogCallbackAnyThread = false;
LogPreprocessorFunction gLogPreprocessor = nullptr;
LogEntrySinkFunction gLogEntrySink = nullptr;

struct LogListenerNode
{
    LogListenerFunction function;
    LogListenerNode* next;
};
LogListenerNode* gLogListeners = nullptr;

const int kLogPrintfStream = 5;

// The per-thread inside-the-log flag lives in a thread-specific slot. The static
// initialiser creates the slot at runtime start; pthread_once makes an earlier log
// (before the runtime starts) create it too.
pthread_once_t gInsideLogKeyOnce = PTHREAD_ONCE_INIT;
pthread_key_t gInsideLogKey;
bool gHasInsideLogKey = false;
thread_local bool tInsideLogWithoutKey = false; // only when no slot could be created

void CreateInsideLogKey()
{
    gHasInsideLogKey = pthread_key_create(&gInsideLogKey, nullptr) == 0;
}
void InitializeInsideLogKey(void*)
{
    pthread_once(&gInsideLogKeyOnce, CreateInsideLogKey);
}
StaticInitCleanupRegistration gInsideLogKeyRegistration(InitializeInsideLogKey, nullptr, 0);

bool IsInsideLog()
{
    InitializeInsideLogKey(nullptr);
    return gHasInsideLogKey ? pthread_getspecific(gInsideLogKey) != nullptr : tInsideLogWithoutKey;
}

void SetInsideLog(bool inside)
{
    if (gHasInsideLogKey)
        pthread_setspecific(gInsideLogKey, inside ? reinterpret_cast<void*>(1) : nullptr);
    else
        tInsideLogWithoutKey = inside;
}

// Sets the flag for a scope; cleared again even when a callback throws.
class InsideLogScope
{
public:
    InsideLogScope() { SetInsideLog(true); }
    ~InsideLogScope() { SetInsideLog(false); }
    InsideLogScope(const InsideLogScope&) = delete;
    InsideLogScope& operator=(const InsideLogScope&) = delete;
};

int LogTypeForMode(int mode)
{
    mode &= 0xFFFFFF;
    if (mode & kLogModeScriptingException)
        return kLogTypeException;
    if (mode & 0x102951)
        return kLogTypeError;
    if (mode & 0x200002)
        return kLogTypeAssert;
    if (mode & 0x1280)
        return kLogTypeWarning;
    return kLogTypeLog;
}

int ConsoleStreamForMode(int mode)
{
    if (mode & 0x404)
        return 3;
    if (mode & 0x280)
        return 2;
    if (mode & 0x200002)
        return 1;
    return 0;
}

void PrintToConsole(int stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
void PrintToConsole(int stream, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteConsole(stream, format, arguments);
    va_end(arguments);
}

FILE* StandardOutput()
{
    static FILE* const output = stdout;
    return output;
}

void AppendLine(LogText& text, const char* message, const char* stackText)
{
    text = message;
    if (stackText != nullptr)
    {
        text += '\n';
        text += stackText;
    }
}
} // namespace

void DebugLogMessage(const char* message, int errorNumber, const char* file, int line, int mode,
                     const Object* contextObject, int identifier1, int identifier2)
{
    if (message == nullptr)
        message = "";
    if (file == nullptr)
        file = "";

    if (gLogPreprocessor == nullptr)
    {
        DispatchLogEntry(message, "", "", errorNumber, file, line, mode, contextObject, identifier1,
                         identifier2);
        return;
    }

    // The entry would be dropped anyway; skipping the hook keeps a hook that logs from
    // calling itself without end.
    if (IsInsideLog())
        return;

    std::string messageCopy(message);
    std::string fileCopy(file);
    std::string callbackStackText;
    std::string consoleStackText;
    int hookLine = line;
    {
        InsideLogScope scope;
        gLogPreprocessor(messageCopy, callbackStackText, consoleStackText, errorNumber, fileCopy, &hookLine,
                         mode, contextObject);
    }
    DispatchLogEntry(message, callbackStackText.c_str(), consoleStackText.c_str(), errorNumber,
                     fileCopy.c_str(), hookLine, mode, contextObject, identifier1, identifier2);
}

void DispatchLogEntry(const char* message, const char* callbackStackText, const char* consoleStackText,
                      int errorNumber, const char* file, int line, int mode, const Object* contextObject,
                      int identifier1, int identifier2)
{
    if (message == nullptr)
        message = "";
    if (file == nullptr)
        file = "";
    const int logType = LogTypeForMode(mode);

    // A log raised while logging on the same thread is dropped.
    if (IsInsideLog())
        return;
    InsideLogScope scope;

    if (gLogCallback != nullptr && (gLogCallbackAnyThread || Thread::CurrentThreadIsMainThread()))
        gLogCallback(message, callbackStackText != nullptr ? callbackStackText : "", logType);

    LogText consoleText;
    AppendLine(consoleText, message, consoleStackText);
    LogText fullText;
    AppendLine(fullText, message, callbackStackText);

    if (errorNumber != 0)
        NotifyLogListeners(logType, "%s (Error: %d)\n\n", message, errorNumber);
    else
        NotifyLogListeners(logType, "%s\n\n", message);

    const int stream = ConsoleStreamForMode(mode);
    const bool multiLine = consoleText.find('\n') != LogText::npos;
    if (errorNumber != 0)
    {
        if (multiLine)
            PrintToConsole(stream, "%s \n(Error: %i Filename: %s Line: %i)\n\n", consoleText.c_str(),
                           errorNumber, file, line);
        else
            PrintToConsole(stream, "%s (Error: %i Filename: %s Line: %i)\n", consoleText.c_str(), errorNumber,
                           file, line);
    }
    else
    {
        if (multiLine)
            PrintToConsole(stream, "%s \n(Filename: %s Line: %i)\n\n", consoleText.c_str(), file, line);
        else
            PrintToConsole(stream, "%s (Filename: %s Line: %i)\n", consoleText.c_str(), file, line);
    }

    if (gLogEntrySink != nullptr)
        gLogEntrySink(fullText.c_str(), errorNumber, file, line, mode, contextObject, identifier1,
                      identifier2);
}

void WriteConsole(int stream, const char* format, va_list arguments)
{
    if (gConsoleOverride != nullptr)
    {
        va_list copy;
        va_copy(copy, arguments);
        const int result = gConsoleOverride(stream, format, copy);
        va_end(copy);
        if (result != 1)
            return;
    }
    FILE* output = StandardOutput();
    std::vfprintf(output, format, arguments);
    std::fflush(output);
}

void LogPrintf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteConsole(kLogPrintfStream, format, arguments);
    va_end(arguments);
}

void LogTextLines(const char* text, int maxLineLength)
{
    if (text == nullptr)
        return;
    // Any limit below 1 would never advance; it means the default.
    const size_t limit = maxLineLength > 0 ? static_cast<size_t>(maxLineLength) : 1023;
    auto isBreak = [](char c) { return c == '\r' || c == '\n'; };

    LogText piece;
    const char* p = text;
    while (isBreak(*p))
        ++p;
    while (*p != '\0')
    {
        const char* end = p;
        while (*end != '\0' && !isBreak(*end))
            ++end;
        while (p < end)
        {
            const size_t length = static_cast<size_t>(end - p) < limit ? static_cast<size_t>(end - p) : limit;
            piece.assign(p, length);
            LogPrintf("%s\n", piece.c_str());
            p += length;
        }
        while (isBreak(*p))
            ++p;
    }
}

void SetConsoleOverride(ConsoleOverrideFunction callback)
{
    gConsoleOverride = callback;
}

void SetLogCallback(LogCallbackFunction callback, bool anyThread)
{
    gLogCallback = callback;
    gLogCallbackAnyThread = anyThread;
}

void SetLogPreprocessor(LogPreprocessorFunction hook)
{
    gLogPreprocessor = hook;
}

void SetLogEntrySink(LogEntrySinkFunction sink)
{
    gLogEntrySink = sink;
}

void AddLogListener(LogListenerFunction listener)
{
    if (listener == nullptr)
        return;
    void* memory = ORVEX_MALLOC(kMemUtility, sizeof(LogListenerNode));
    if (memory == nullptr)
        return;
    LogListenerNode* node = new (memory) LogListenerNode{listener, nullptr};
    LogListenerNode** tail = &gLogListeners;
    while (*tail != nullptr)
        tail = &(*tail)->next;
    *tail = node;
}

void ClearLogListeners()
{
    LogListenerNode* node = gLogListeners;
    gLogListeners = nullptr;
    while (node != nullptr)
    {
        LogListenerNode* next = node->next;
        ORVEX_DELETE(node, kMemUtility);
        node = next;
    }
}

void NotifyLogListeners(int logType, const char* format, ...)
{
    for (LogListenerNode* node = gLogListeners; node != nullptr; node = node->next)
    {
        va_list arguments;
        va_start(arguments, format);
        node->function(logType, format, arguments);
        va_end(arguments);
    }
}
