#pragma once
// The fixed-function state a draw without programs uses, condensed into the 44-byte key the Metal
// device generates its programs from.
#include <cstdint>
#include "Runtime/GfxDevice/FixedFunctionKeyFlags.h"

class ChannelAssigns;

struct FixedFunctionKeyMetal
{
    uint32_t colorCombiners[4];
    uint32_t alphaCombiners[4];
    uint32_t lightTypes; // 4 bits per light: 0 spot, 1 directional, 2 point
    uint8_t stageCount;
    uint8_t lightCount;
    uint8_t cubeMask;
    uint8_t fogMode;
    uint8_t alphaTest;
    uint8_t flags;
    uint8_t padding[2];
};
static_assert(sizeof(FixedFunctionKeyMetal) == 44, "the fixed-function key is 44 bytes");

enum
{
    kFFMaxLights = 8,
    kFFMaxStages = 4,
};

// One texture stage as the device keeps it: 44 bytes.
struct FixedFunctionStageMetal
{
    float constantColor[4];
    float scaleOffset[4];
    uint32_t colorCombiner;
    uint32_t alphaCombiner;
    uint16_t dimension;
    // The stage's scale and offset are the device's lightmap scale-offset vector.
    uint16_t useLightmapScaleOffset;
};
static_assert(sizeof(FixedFunctionStageMetal) == 44, "a texture stage is 44 bytes");

struct FixedFunctionStateMetal
{
    bool lighting = false;
    bool specular = false;
    int colorMaterial = 0; // 0 none, 1 emission, 2 ambient and diffuse
    int lightCount = 0;
    int lightTypes[kFFMaxLights] = {};
    int stageCount = 0;
    FixedFunctionStageMetal stages[kFFMaxStages] = {};
    int fogMode = 0;
};

// The key for a draw: the state, the channel map (which fixed-function inputs have data), the
// blend state's alpha-test function and the fog mode (-1, unknown, counts as none).
FixedFunctionKeyMetal BuildFixedFunctionKey(const FixedFunctionStateMetal& state, const ChannelAssigns& channels,
                                            int alphaTestFunction);

// Whether either of the stage's combiners reads its texture.
bool StageSamplesTexture(const FixedFunctionKeyMetal& key, int stage);
