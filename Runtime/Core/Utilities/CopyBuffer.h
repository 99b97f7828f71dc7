#pragma once
// The process-wide copy buffer: a plain string inside the process.
#include <string>

std::string GetSystemCopyBuffer();
void SetSystemCopyBuffer(const char* text);
