#pragma once
// What the forward loop compares between consecutive passes, which passes an object draws, and
// the two sort orders of its pass list.
#include <cstdint>

class Material;
class Shader;
struct ObjectLightSelection;
struct RenderObjectEntry;

// Light modes of shader passes; 12 is "no pass yet" in the drawing half.
enum
{
    kForwardNoPassYet = 12,
    kForwardPassFirstBit = 1u << 24,
    kForwardPassMultiBit = 1u << 25,
};

struct PassStateKey
{
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    uint32_t propertyBlockHash = 0; // 0 without a renderer property block
    uint16_t subShaderIndex = 0; // 15 bits
    bool oddNegativeScale = false;
    float lodFade = 0.0f;
    uint32_t lightmapIndices = 0;
};

void FillPassStateKey(PassStateKey& key, const RenderObjectEntry& entry);
// True when the keys must not share a pass set-up.
bool PassStateKeyDiffers(const PassStateKey& a, const PassStateKey& b);

// A pass-state key with what the forward loop adds to it.
struct ForwardPassState
{
    PassStateKey key;
    int lightMode = kForwardNoPassYet;
    int passIndex = -1;
    const ObjectLightSelection* lightBlock = nullptr;
    bool receivesShadows = false;
};
bool IsSameForwardPassState(const ForwardPassState& current, const ForwardPassState& previous);

struct ForwardPassEntry
{
    int32_t objectIndex = 0;
    // Bits 0-7 pass index, 8-15 light mode, bit 24 first pass of the object, bit 25 two or
    // more passes.
    uint32_t passWord = 0;

    int GetPassIndex() const { return int(passWord & 0xFFu); }
    int GetLightMode() const { return int((passWord >> 8) & 0xFFu); }
    bool IsFirstPass() const { return (passWord & kForwardPassFirstBit) != 0; }
    bool IsMultiPass() const { return (passWord & kForwardPassMultiBit) != 0; }
};

// Option mask bit 0: soft vegetation.
bool ShouldRenderForwardPass(uint32_t optionMask, uint32_t requiredOptions, int lightMode, bool lightmapped,
                             bool rgbmLightmaps, bool vertexLitFallback, bool hasExtraLights);

// Strict orders over entries of one list; true when a draws before b.
bool CompareForwardOpaquePasses(const RenderObjectEntry* objects, const ForwardPassEntry& a,
                                const ForwardPassEntry& b);
bool CompareForwardTransparentPasses(const RenderObjectEntry* objects, const ForwardPassEntry& a,
                                     const ForwardPassEntry& b);
