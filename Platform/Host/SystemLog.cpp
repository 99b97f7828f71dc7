#include "Platform/Host/SystemLog.h"
#include <cstdarg>
#include <cstdio>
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
        std::fputs(buffer, stderr);
}

void SetSystemLogSink(std::function<void(const std::string& line)> sink)
{
    std::lock_guard<std::mutex> lock(gSinkMutex);
    gSink = std::move(sink);
}
