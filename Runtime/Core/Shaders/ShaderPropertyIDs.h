#pragma once
// Shader property indices for names that script code passes as strings.
#include <cstdint>

// The interned index of the name (registered when new); -1 for a null string. The name is
// the script string's UTF-8 text, null for a null string.
int32_t ShaderPropertyIDFromManagedString(const char* name);
