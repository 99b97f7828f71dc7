#pragma once
// The process-wide copy buffer: a plain string inside the process.
#include <string>
#include <string_view>

std::string GetSystemCopyBuffer();
// Null sets an empty text.
void SetSystemCopyBuffer(const char* text);
// The whole view, NUL bytes included (script strings may hold them).
void SetSystemCopyBuffer(std::string_view text);
