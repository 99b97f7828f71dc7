#include "Runtime/GI/ForwardLightSetup.h"
#include <algorithm>
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/ForwardLightSet.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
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
constexpr int kMatLightMatrix0 = 14;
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

namespace
{
void SetLightPositionAndMatrix(BuiltinShaderParamValues& values, const Light& light)
{
    const Vector3f forward = light.GetForward();
    if (light.GetType() == kLightKindDirectional)
        values.SetVectorParam(kVecWorldSpaceLightPos0, Vector4f(-forward.x, -forward.y, -forward.z, 0.0f));
    else
    {
        const Vector3f& p = light.GetWorldPosition();
        values.SetVectorParam(kVecWorldSpaceLightPos0, Vector4f(p.x, p.y, p.z, 1.0f));
    }
    Matrix4x4f lightMatrix = values.GetMatrixParam(kMatLightMatrix0);
    light.ComputeLightMatrix(light.GetWorldToLocalMatrix(), lightMatrix);
    values.SetMatrixParam(kMatLightMatrix0, lightMatrix);
}
} // namespace

void SetupForwardBaseLights(GfxDevice& device, GlobalShaderState& passContext, const ObjectLightSelection& block)
{
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    const int n = std::min<int>(block.vertexLightCount, kMaxForwardVertexLights);
    if (n > 0)
    {
        float x[4] = {0, 0, 0, 0}, y[4] = {0, 0, 0, 0}, z[4] = {0, 0, 0, 0}, atten[4] = {1, 1, 1, 1};
        const CulledLight* const* lights = block.GetLights() + block.addLightCount;
        for (int i = 0; i < 4; ++i)
        {
            Vector4f color(0.0f, 0.0f, 0.0f, 0.0f);
            if (i < n)
            {
                const Light& light = *lights[i]->light;
                const Vector3f& p = light.GetWorldPosition();
                x[i] = p.x, y[i] = p.y, z[i] = p.z;
                atten[i] = CalculateLightQuadFac(light.GetRange());
                float w = 1.0f;
                if (i == 0 && block.lastAddLightFade != 1.0f)
                    w = 1.0f - block.lastAddLightFade;
                else if (i == n - 1)
                    w = block.lastVertexLightFade;
                const ColorRGBAf& c = light.GetConvertedFinalColor();
                color = Vector4f(c.r * w, c.g * w, c.b * w, c.a * w);
            }
            values.SetVectorParam(kShaderVecLightColor0 + i, color);
        }
        values.SetVectorParam(kVec4LightPosX0, Vector4f(x[0], x[1], x[2], x[3]));
        values.SetVectorParam(kVec4LightPosY0, Vector4f(y[0], y[1], y[2], y[3]));
        values.SetVectorParam(kVec4LightPosZ0, Vector4f(z[0], z[1], z[2], z[3]));
        values.SetVectorParam(kVec4LightAtten0, Vector4f(atten[0], atten[1], atten[2], atten[3]));
        passContext.keywords.Enable(kKeywordVertexLightOn);
    }
    else
        passContext.keywords.Disable(kKeywordVertexLightOn);

    if (block.mainLight != nullptr)
    {
        const Light& light = *block.mainLight->light;
        SetLightPositionAndMatrix(values, light);
        light.SetLightKeyword(passContext);
        light.SetupLightColorAndTexture(passContext, 1.0f);
    }
    else
    {
        // The base pass runs its directional variant with a black light, so only ambient and
        // emission show.
        passContext.keywords.bits[0] = (passContext.keywords.bits[0] & ~uint32_t(kLightKeywordMask)) | (1u << kKeywordDirectional);
        values.SetVectorParam(kVecWorldSpaceLightPos0, Vector4f(0.0f, 0.0f, 1.0f, 0.0f));
        values.SetVectorParam(kVecLightColor0, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    }
}

void SetupForwardAddLight(GlobalShaderState& passContext, const Light& light, float fade)
{
    SetLightPositionAndMatrix(GetBuiltinShaderValues(), light);
    light.SetLightKeyword(passContext);
    light.SetupLightColorAndTexture(passContext, fade);
}

void SetupVertexLights(GfxDevice& device, int count, const CulledLight* const* lights)
{
    const int n = std::min(GetGraphicsCaps().maxLights, count);
    for (int i = 0; i < n; ++i)
        lights[i]->light->SetupVertexLight(device, i, lights[i]->fade);
    device.DisableLights(std::max(n, 0));
}

void RestoreScissorState(GfxDevice& device, bool enabled, const RectInt& rect)
{
    if (enabled)
        device.SetScissorRect(rect);
    else
        device.DisableScissor();
}
