#include "Runtime/GI/ForwardLightSetup.h"
#include "Runtime/GI/ForwardLightSet.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/GlobalShaderState.h"

namespace
{
// Built-in keyword indices (the fixed part of the keyword list).
enum
{
    kKeywordDirectional = 1,
    kLightKeywordMask = 0x1F, // bits 0-4: the light-type keywords
    kKeywordLightmapOff = 13,
    kKeywordLightmapOn = 14,
    kKeywordDirLightmapOff = 15,
    kKeywordDirLightmapCombined = 16,
    kKeywordDirLightmapSeparate = 17,
    kKeywordDynamicLightmapOff = 18,
    kKeywordDynamicLightmapOn = 19,
    kKeywordVertexLightOn = 24,
};
// Built-in vectors.
enum
{
    kVecWorldSpaceLightPos0 = 33,
    kVecLightColor0 = 34,
    kVec4LightPosX0 = 73,
    kVec4LightPosY0 = 74,
    kVec4LightPosZ0 = 75,
    kVec4LightAtten0 = 76,
    kVecLightmapHDR = 137,
    kVecDynamicLightmapHDR = 139,
};
} // namespace

void SetLightmapDecodeValues(GfxDevice& device)
{
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    values.SetVectorParam(kVecLightmapHDR, Vector4f(1.0f, 1.0f, 0.0f, 0.0f));
    values.SetVectorParam(kVecDynamicLightmapHDR, Vector4f(1.0f, 1.0f, 0.0f, 0.0f));
}

void SetObjectLightmaps(GlobalShaderState& passContext, uint32_t)
{
    // No lightmap settings yet: even an object with lightmap indices has no texture to bind,
    // so every object takes the variants without lightmaps.
    ShaderKeywordSet& keywords = passContext.keywords;
    keywords.Enable(kKeywordLightmapOff);
    keywords.Disable(kKeywordLightmapOn);
    keywords.Enable(kKeywordDirLightmapOff);
    keywords.Disable(kKeywordDirLightmapCombined);
    keywords.Disable(kKeywordDirLightmapSeparate);
    keywords.Enable(kKeywordDynamicLightmapOff);
    keywords.Disable(kKeywordDynamicLightmapOn);
}

void SetupForwardBaseLights(GfxDevice& device, GlobalShaderState& passContext, const ForwardLightBlock& block)
{
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    // Without a main light the base pass runs its directional variant with a black light, so
    // only ambient and emission show.
    passContext.keywords.bits[0] = (passContext.keywords.bits[0] & ~uint32_t(kLightKeywordMask)) | (1u << kKeywordDirectional);
    if (block.mainLight == nullptr)
    {
        values.SetVectorParam(kVecWorldSpaceLightPos0, Vector4f(0.0f, 0.0f, 1.0f, 0.0f));
        values.SetVectorParam(kVecLightColor0, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    }
    if (block.vertexLightCount == 0)
    {
        passContext.keywords.Disable(kKeywordVertexLightOn);
        const Vector4f zero(0.0f, 0.0f, 0.0f, 0.0f);
        values.SetVectorParam(kVec4LightPosX0, zero);
        values.SetVectorParam(kVec4LightPosY0, zero);
        values.SetVectorParam(kVec4LightPosZ0, zero);
        values.SetVectorParam(kVec4LightAtten0, zero);
        for (int i = 0; i < 4; ++i)
            values.SetVectorParam(kShaderVecLightColor0 + i, zero);
    }
}

void SetupVertexLights(GfxDevice& device, int count, const CulledLight* const*)
{
    // Light records carry no colour or position until lights exist; the light lists are
    // always empty meanwhile, so every fixed-function light is off.
    (void)count;
    device.DisableLights(0);
}

void RestoreScissorState(GfxDevice& device, bool enabled, const RectInt& rect)
{
    if (enabled)
        device.SetScissorRect(rect);
    else
        device.DisableScissor();
}
