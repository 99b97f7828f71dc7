#pragma once
// The hooks of the logging entry. They are installed during start-up, before other
// threads log, and are not locked.
#include <cstdarg>
#include <string>

class Object;

// Answers 1 when the text should also go to standard output.
typedef int (*ConsoleOverrideFunction)(int stream, const char* format, va_list arguments);
typedef void (*LogCallbackFunction)(const char* message, const char* stackText, int logType);
// Gets copies of message and file; may replace file and line and fills both stack texts
// (the first for the log callback and the entry sink, the second for the console).
typedef void (*LogPreprocessorFunction)(const std::string& message, std::string& callbackStackText,
                                        std::string& consoleStackText, int errorNumber, std::string& file,
                                        int* line, int mode, const Object* contextObject);
typedef void (*LogEntrySinkFunction)(const char* fullText, int errorNumber, const char* file, int line,
                                     int mode, const Object* contextObject, int identifier1, int identifier2);
typedef void (*LogListenerFunction)(int logType, const char* format, va_list arguments);

void SetConsoleOverride(ConsoleOverrideFunction callback);
// Without anyThread the callback is only called for entries logged on the main thread.
void SetLogCallback(LogCallbackFunction callback, bool anyThread);
void SetLogPreprocessor(LogPreprocessorFunction hook);
void SetLogEntrySink(LogEntrySinkFunction sink);

void AddLogListener(LogListenerFunction listener);
void ClearLogListeners();
void NotifyLogListeners(int logType, const char* format, ...) __attribute__((format(printf, 2, 3)));
