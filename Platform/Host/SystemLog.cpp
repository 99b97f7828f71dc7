#include "Platform/Host/SystemLog.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace
{
std::mutex gSinkMutex;
std::function<void(const std::string&)> gSink;
} // namespace

void SystemLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    char buffer[2048];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(gSinkMutex);
    if (gSink)
        gSink(buffer);
    else
    {
        // One entry a line, as the system's log keeps them.
        std::fputs(buffer, stderr);
        const size_t length = std::strlen(buffer);
        if (length == 0 || buffer[length - 1] != '\n')
            std::fputc('\n', stderr);
    }
}

void SetSystemLogSink(std::function<void(const std::string& line)> sink)
{
    std::lock_guard<std::mutex> lock(gSinkMutex);
    gSink = std::move(sink);
}
