#include "Runtime/GfxDevice/metal/FixedFunctionKeyMetal.h"
#include <cstring>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/CombinerWord.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/ShaderChannel.h"

namespace
{
enum
{
    kCombinerSourceTexture = 1,
    kFixedFunctionTargets = 12,
};

bool FixedFunctionTargetReads(const ChannelAssigns& channels, int channel)
{
    for (int t = 0; t < kFixedFunctionTargets; ++t)
        if ((channels.GetTargetMap() & (1u << t)) != 0 && channels.GetSourceForTarget(t) == channel)
            return true;
    return false;
}

bool WordSamples(uint32_t word)
{
    const CombinerWord c = DecodeCombinerWord(word);
    for (int i = 0; i < c.argumentCount; ++i)
        if (c.sources[i] == kCombinerSourceTexture)
            return true;
    return false;
}
} // namespace

bool StageSamplesTexture(const FixedFunctionKeyMetal& key, int stage)
{
    return WordSamples(key.colorCombiners[stage]) || WordSamples(key.alphaCombiners[stage]);
}

FixedFunctionKeyMetal BuildFixedFunctionKey(const FixedFunctionStateMetal& state, const ChannelAssigns& channels,
                                            int alphaTestFunction)
{
    FixedFunctionKeyMetal key;
    std::memset(&key, 0, sizeof(key));
    const int stages = state.stageCount < 0 ? 0 : state.stageCount > kFFMaxStages ? kFFMaxStages : state.stageCount;
    key.stageCount = uint8_t(stages);
    for (int i = 0; i < stages; ++i)
    {
        key.colorCombiners[i] = state.stages[i].colorCombiner;
        key.alphaCombiners[i] = state.stages[i].alphaCombiner;
        if (state.stages[i].dimension == kTexDimCUBE)
            key.cubeMask |= uint8_t(1u << i);
    }
    const int lights = !state.lighting ? 0 : state.lightCount > kFFMaxLights ? kFFMaxLights : state.lightCount;
    key.lightCount = uint8_t(lights < 0 ? 0 : lights);
    bool allDirectional = true;
    for (int i = 0; i < key.lightCount; ++i)
    {
        key.lightTypes |= (uint32_t(state.lightTypes[i]) & 0xFu) << (4 * i);
        allDirectional = allDirectional && state.lightTypes[i] == kLightDirectional;
    }
    key.fogMode = uint8_t(state.fogMode >= kFogLinear && state.fogMode <= kFogExp2 ? state.fogMode : 0);
    if (alphaTestFunction >= 1 && alphaTestFunction <= 254 && alphaTestFunction != 8)
        key.alphaTest = uint8_t(alphaTestFunction);
    if (state.lighting)
        key.flags |= kFFLighting;
    if (state.specular)
        key.flags |= kFFSpecular;
    if (allDirectional)
        key.flags |= kFFAllLightsDirectional;
    if (!FixedFunctionTargetReads(channels, kShaderChannelColor))
        key.flags |= kFFColorFromUniform;
    if (state.colorMaterial == 2)
        key.flags |= kFFColorMaterialAmbientDiffuse;
    else if (state.colorMaterial == 1)
        key.flags |= kFFColorMaterialEmission;
    else if (state.colorMaterial != 0)
        ErrorString("Unsupported color material mode");
    if (FixedFunctionTargetReads(channels, kShaderChannelNormal))
        key.flags |= kFFHasNormal;
    return key;
}
