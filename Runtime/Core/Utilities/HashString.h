#pragma once
// 32-bit hash of a NUL-terminated string: FNV-1a over signed bytes with a final mix.
#include <cstdint>

uint32_t HashString32(const char* text);
