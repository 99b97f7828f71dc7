#pragma once
// The system log: lines of the platform's own services, outside the engine's log. Each line
// goes to the standard error stream, or to the sink while one is installed (tests).
#include <functional>
#include <string>

void SystemLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Null restores the standard error stream.
void SetSystemLogSink(std::function<void(const std::string& line)> sink);
