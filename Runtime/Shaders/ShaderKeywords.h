#pragma once
// Shader keywords interned into indices 0-127, the bits of a keyword set.
#include <cstdint>

constexpr int kMaxShaderKeywords = 128;

// Up to 128 keywords as four 32-bit words, bit i for keyword index i.
struct ShaderKeywordSet
{
    uint32_t bits[4] = {0, 0, 0, 0};
    void Enable(int index) { bits[index >> 5] |= 1u << (index & 31); }
    bool IsEnabled(int index) const { return (bits[index >> 5] >> (index & 31)) & 1u; }
};

// The index of the keyword, registering it when new; -1 when all 128 are taken or the
// registry does not exist.
int GetShaderKeywordIndex(const char* name);
void CreateShaderKeywordRegistry();
void DestroyShaderKeywordRegistry();
