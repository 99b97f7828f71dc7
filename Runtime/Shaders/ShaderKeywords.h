#pragma once
// Shader keywords interned into indices 0-127, the bits of a keyword set.
#include <cstdint>
#include <string>
#include <vector>

constexpr int kMaxShaderKeywords = 128;

// Up to 128 keywords as four 32-bit words, bit i for keyword index i.
struct ShaderKeywordSet
{
    uint32_t bits[4] = {0, 0, 0, 0};
    void Enable(int index) { bits[index >> 5] |= 1u << (index & 31); }
    void Disable(int index) { bits[index >> 5] &= ~(1u << (index & 31)); }
    bool IsEnabled(int index) const { return (bits[index >> 5] >> (index & 31)) & 1u; }
    void Reset() { bits[0] = bits[1] = bits[2] = bits[3] = 0; }
    bool operator==(const ShaderKeywordSet& other) const
    {
        return bits[0] == other.bits[0] && bits[1] == other.bits[1] && bits[2] == other.bits[2] &&
               bits[3] == other.bits[3];
    }
    bool operator!=(const ShaderKeywordSet& other) const { return !(*this == other); }
};

// Keywords every shader is compiled against, with their fixed indices.
enum BuiltinShaderKeyword
{
    kKeywordShadowsOff = 5,
    kKeywordShadowsDepth = 6,
    kKeywordShadowsScreen = 7,
    kKeywordShadowsCube = 8,
    kKeywordShadowsSoft = 9,
    kKeywordShadowsSplitSpheres = 10,
    kKeywordShadowsNative = 11,
    kKeywordShadowsSingleCascade = 12,
    kKeywordSoftParticlesOn = 25,
    kBuiltinShaderKeywordCount = 31,
};

// The index of the keyword, registering it when new. When all 128 are taken the keyword is
// ignored: the message says so (once per text) and the answer is -1, so no other keyword's bit
// is ever set in its place.
int GetShaderKeywordIndex(const char* name);
// The name of a registered index, else "".
std::string GetShaderKeywordName(int index);
// Words of a keyword set that hold registered keywords: highest index / 32 + 1.
int GetShaderKeywordWordsInUse();
// The set of the blank-separated keywords of the text.
void ParseShaderKeywordList(const char* text, ShaderKeywordSet& set);
// The names of the set's keywords, sorted byte-wise.
void ShaderKeywordSetToNames(const ShaderKeywordSet& set, std::vector<std::string>& names);
// Those names joined by single blanks.
void ShaderKeywordSetToString(const ShaderKeywordSet& set, std::string& text);

void CreateShaderKeywordRegistry();
void DestroyShaderKeywordRegistry();
