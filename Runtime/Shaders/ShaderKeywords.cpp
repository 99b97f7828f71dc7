#include "Runtime/Shaders/ShaderKeywords.h"
#include <algorithm>
#include <cstdio>
#include <map>
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
const char* const kBuiltinKeywords[kBuiltinShaderKeywordCount] = {
    "SPOT",
    "DIRECTIONAL",
    "DIRECTIONAL_COOKIE",
    "POINT",
    "POINT_COOKIE",
    "SHADOWS_OFF",
    "SHADOWS_DEPTH",
    "SHADOWS_SCREEN",
    "SHADOWS_CUBE",
    "SHADOWS_SOFT",
    "SHADOWS_SPLIT_SPHERES",
    "SHADOWS_NATIVE",
    "SHADOWS_SINGLE_CASCADE",
    "LIGHTMAP_OFF",
    "LIGHTMAP_ON",
    "DIRLIGHTMAP_OFF",
    "DIRLIGHTMAP_COMBINED",
    "DIRLIGHTMAP_SEPARATE",
    "DYNAMICLIGHTMAP_OFF",
    "DYNAMICLIGHTMAP_ON",
    "FOG_LINEAR",
    "FOG_EXP",
    "FOG_EXP2",
    "_EMISSION",
    "VERTEXLIGHT_ON",
    "SOFTPARTICLES_ON",
    "HDR_LIGHT_PREPASS_ON",
    "ENABLE_LOD_FADE",
    "ORVEX_HDR_ON",
    "LOD_FADE_PERCENTAGE",
    "LOD_FADE_CROSSFADE",
};

struct KeywordRegistry
{
    std::map<std::string, int> indices;
    std::vector<const std::string*> names; // by index
    int wordsInUse = 1;
};
KeywordRegistry* gRegistry = nullptr;

int Add(KeywordRegistry& registry, const std::string& name)
{
    const int index = int(registry.names.size());
    auto inserted = registry.indices.emplace(name, index).first;
    registry.names.push_back(&inserted->first);
    registry.wordsInUse = index / 32 + 1;
    return index;
}

KeywordRegistry& Registry()
{
    CreateShaderKeywordRegistry();
    return *gRegistry;
}

void ReportKeywordLimit(const KeywordRegistry& registry, const char* name)
{
    char head[256];
    std::snprintf(head, sizeof(head),
                  "Maximum number (%i) of shader keywords exceeded, keyword %s will be ignored.\nYou will have to "
                  "delete some shaders or make them use less keywords.\nKeywords used in project now:",
                  kMaxShaderKeywords, name);
    std::string message = head;
    for (const auto& entry : registry.indices)
    {
        message += ' ';
        message += entry.first;
    }
    LogMessageOnce(message.c_str(), kLogModeScriptingError);
}
} // namespace

int GetShaderKeywordIndex(const char* name)
{
    if (name == nullptr)
        return -1;
    KeywordRegistry& registry = Registry();
    auto found = registry.indices.find(name);
    if (found != registry.indices.end())
        return found->second;
    if (int(registry.names.size()) >= kMaxShaderKeywords)
    {
        ReportKeywordLimit(registry, name);
        return -1;
    }
    return Add(registry, name);
}

std::string GetShaderKeywordName(int index)
{
    const KeywordRegistry& registry = Registry();
    if (index < 0 || index >= int(registry.names.size()))
        return std::string();
    return *registry.names[size_t(index)];
}

int GetShaderKeywordWordsInUse()
{
    return Registry().wordsInUse;
}

void ParseShaderKeywordList(const char* text, ShaderKeywordSet& set)
{
    set.Reset();
    if (text == nullptr)
        return;
    const char* p = text;
    while (*p != 0)
    {
        while (*p == ' ')
            ++p;
        const char* start = p;
        while (*p != 0 && *p != ' ')
            ++p;
        if (p != start)
        {
            const int index = GetShaderKeywordIndex(std::string(start, p).c_str());
            if (index >= 0)
                set.Enable(index);
        }
    }
}

void ShaderKeywordSetToNames(const ShaderKeywordSet& set, std::vector<std::string>& names)
{
    names.clear();
    const int words = GetShaderKeywordWordsInUse();
    for (int index = 0; index < words * 32 && index < kMaxShaderKeywords; ++index)
        if (set.IsEnabled(index))
            names.push_back(GetShaderKeywordName(index));
    std::sort(names.begin(), names.end());
}

void ShaderKeywordSetToString(const ShaderKeywordSet& set, std::string& text)
{
    std::vector<std::string> names;
    ShaderKeywordSetToNames(set, names);
    text.clear();
    for (const std::string& name : names)
    {
        if (!text.empty())
            text += ' ';
        text += name;
    }
}

void CreateShaderKeywordRegistry()
{
    if (gRegistry != nullptr)
        return;
    gRegistry = new KeywordRegistry;
    for (const char* name : kBuiltinKeywords)
        Add(*gRegistry, name);
}

void DestroyShaderKeywordRegistry()
{
    delete gRegistry;
    gRegistry = nullptr;
}
