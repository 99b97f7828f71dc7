// Bootstrap: console only, until the logging entry lands.
#include "Runtime/Core/Logging/LogAssert.h"
#include <cstdarg>
#include <cstdio>

void DebugLogMessage(const char* message, int, const char* file, int line, int, const Object*, int, int)
{
    std::printf("%s \n(Filename: %s Line: %i)\n\n", message, file, line);
    std::fflush(stdout);
}

void LogPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}
