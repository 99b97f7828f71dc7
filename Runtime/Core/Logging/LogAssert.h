#pragma once
// The engine's one logging entry and the console printer. The hooks that the scripting
// layer and the player install are in LogCallbacks.h.
#include <cstdarg>

class Object;

// Mode bits chosen by the caller; the log type and console stream follow from them.
enum LogMessageMode
{
    kLogModeError = 1 << 0,
    kLogModeAssert = 1 << 1,
    kLogModeLog = 1 << 2,
    kLogModeFatal = 1 << 4,
    kLogModeAssetImportError = 1 << 6,
    kLogModeAssetImportWarning = 1 << 7,
    kLogModeScriptingError = 1 << 8,
    kLogModeScriptingWarning = 1 << 9,
    kLogModeScriptingLog = 1 << 10,
    kLogModeScriptCompileError = 1 << 11,
    kLogModeScriptCompileWarning = 1 << 12,
    kLogModeStickyError = 1 << 13,
    kLogModeMayIgnoreLineNumber = 1 << 14,
    kLogModeReportBug = 1 << 15,
    kLogModeDisplayPreviousErrorInStatusBar = 1 << 16,
    kLogModeScriptingException = 1 << 17,
    kLogModeDontExtractStacktrace = 1 << 18,
    kLogModeShouldClearOnPlay = 1 << 19,
    kLogModeGraphCompileError = 1 << 20,
    kLogModeScriptingAssertion = 1 << 21,
};

enum LogType
{
    kLogTypeError = 0,
    kLogTypeAssert = 1,
    kLogTypeWarning = 2,
    kLogTypeLog = 3,
    kLogTypeException = 4,
};

void DebugLogMessage(const char* message, int errorNumber, const char* file, int line, int mode,
                     const Object* contextObject = nullptr, int identifier1 = 0, int identifier2 = 0);

// The entry after the pre-processing step: log type from the mode, re-entry guard, log
// callback, listeners, console line, entry sink. Either stack text may be null.
void DispatchLogEntry(const char* message, const char* callbackStackText, const char* consoleStackText,
                      int errorNumber, const char* file, int line, int mode, const Object* contextObject,
                      int identifier1, int identifier2);

// Plain console text, stream number 5.
void LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Console output of one stream: the console override decides first; unless it answers
// something other than 1 the text goes to standard output, flushed.
void WriteConsole(int stream, const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));

// Logs (error number 0, file "", line 0) unless the same text, mode and context object
// were logged this way before. Before the shown-once set exists every call logs.
void LogMessageOnce(const char* text, int mode, const Object* contextObject = nullptr);
void ClearLogMessageOnceSet();

// Prints each line of the text through LogPrintf; runs of CR and LF are one break, and
// lines longer than maxLineLength (-1: 1023) continue on the next output line.
void LogTextLines(const char* text, int maxLineLength = -1);

#define ErrorString(message) DebugLogMessage((message), 0, __FILE__, __LINE__, kLogModeError)
#define ErrorStringObject(message, object)                                                                   \
    DebugLogMessage((message), 0, __FILE__, __LINE__, kLogModeError, (object))
#define WarningString(message) DebugLogMessage((message), 0, __FILE__, __LINE__, kLogModeScriptingWarning)
#define WarningStringObject(message, object)                                                                 \
    DebugLogMessage((message), 0, __FILE__, __LINE__, kLogModeScriptingWarning, (object))
#define LogString(message) DebugLogMessage((message), 0, __FILE__, __LINE__, kLogModeLog)
