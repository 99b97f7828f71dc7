#pragma once
// Shader tag names and values interned into dense ids by one case-insensitive registry.
#include <string>

enum ShaderTagFixedID
{
    kShaderTagLightMode = 0,
    kShaderTagShadowCaster = 1,
    kShaderTagShadowCollector = 2,
    kShaderTagVertex = 3,
    kShaderTagVertexLM = 4,
    kShaderTagVertexLMRGBM = 5,
    kShaderTagTrue = 6,
    kShaderTagQueue = 7,
    kShaderTagRequireOptions = 8,
    kShaderTagForceNoShadowCasting = 9,
    kShaderTagIgnoreProjector = 10,
    kShaderTagShadowSupport = 11,
};

// The id of the text, registering it with the next id when new; -1 without a registry.
int GetShaderTagID(const char* text);
// The text as first registered, or "<unknown tag>".
std::string GetShaderTagName(int id);
void CreateShaderTagRegistry();
void DestroyShaderTagRegistry();
