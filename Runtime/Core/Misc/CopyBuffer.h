#pragma once
// The program's one copy buffer: text copied by text editing and pasted back.
#include <string>

const std::string& GetCopyBuffer();
void SetCopyBuffer(const std::string& text);
