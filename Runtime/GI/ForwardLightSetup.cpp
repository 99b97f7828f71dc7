#include "Runtime/GI/ForwardLightSetup.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/ForwardLightSet.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Runtime/GI/RenderLoopSceneSettings.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/GlobalShaderState.h"

bool InterpolateRendererLightProbe(const BaseRenderer& renderer, const Vector3f& center, float out[27])
{
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    if (lightmaps == nullptr ||
        !RendererUsesLightProbes(renderer, lightmaps->HasLightProbeCells(), lightmaps->HasLightProbes()))
        return false;
    SphericalHarmonicsL2 probe;
    if (renderer.GetLightProbeUsage() == 2)
        lightmaps->GetLightProbeSH(renderer.GetLightProbeSlot(), probe);
    else
    {
        // The anchor stands in for the bounds' centre; the walk starts in the cell the
        // renderer ended in last time, which is nearly always where it still is.
        const Transform* anchor = renderer.GetProbeAnchor().Get();
        const Vector3f position = anchor != nullptr ? anchor->GetPosition() : center;
        int cell = renderer.GetLightProbeSlot();
        lightmaps->GetInterpolatedLightProbe(position, cell, probe);
        renderer.SetLightProbeSlot(cell);
    }
    std::memcpy(out, probe.sh, sizeof(probe.sh));
    return true;
}

void GetRendererLightProbeSH(const BaseRenderer& renderer, const Vector3f& center, float out[27])
{
    if (InterpolateRendererLightProbe(renderer, center, out))
        return;
    const float* ambient = GetSceneAmbientSH();
    for (int i = 0; i < 27; ++i)
        out[i] = ambient != nullptr ? ambient[i] : 0.0f;
}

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
// Built-in textures.
enum
{
    kTexLightmap = 10,
    kTexLightmapInd = 11,
    kTexDynamicLightmap = 12,
    kTexDynamicDirectionality = 13,
    kTexDynamicNormal = 14,
};
constexpr uint32_t kFirstNoLightmap = 0xFFFE;
} // namespace

void SetLightmapDecodeValues(GfxDevice& device)
{
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    values.SetVectorParam(kVecLightmapHDR, settings != nullptr ? settings->GetLightmapDecodeValues()
                                                               : Vector4f(1.0f, 1.0f, 0.0f, 0.0f));
    values.SetVectorParam(kVecDynamicLightmapHDR, LightmapSettings::GetDynamicLightmapDecodeValues());
}

void SetObjectLightmaps(GlobalShaderState& passContext, uint32_t lightmapIndices)
{
    const uint32_t s = lightmapIndices & 0xFFFFu;
    const uint32_t r = lightmapIndices >> 16;
    const bool noStatic = s >= kFirstNoLightmap;
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    int mode = 1;
    if (!(noStatic && r == 0xFFFFu) && settings != nullptr)
    {
        if (settings->GetGISceneMode() == 2)
            mode = GetLegacyLightmapsMode() == 2 ? 2 : 1;
        else
            mode = settings->GetLightmapsMode() == 2 ? 4 : settings->GetLightmapsMode() == 1 ? 2 : 1;
    }
    ShaderKeywordSet& keywords = passContext.keywords;
    keywords.Disable(kKeywordDirLightmapOff);
    keywords.Disable(kKeywordDirLightmapCombined);
    keywords.Disable(kKeywordDirLightmapSeparate);
    keywords.Enable(mode == 4 ? kKeywordDirLightmapSeparate : mode == 2 ? kKeywordDirLightmapCombined : kKeywordDirLightmapOff);

    BuiltinShaderParamValues& values = GetBuiltinShaderValues();
    const TextureID fallback = GetDefaultTextureID(2);
    auto bind = [&values](int slot, TextureID id) {
        GfxTextureBinding& binding = values.GetWritableTexEnvParam(slot);
        binding.textureID = id;
        binding.dimension = kTexDim2D;
    };
    if (noStatic || settings == nullptr)
    {
        keywords.Enable(kKeywordLightmapOff);
        keywords.Disable(kKeywordLightmapOn);
    }
    else
    {
        keywords.Enable(kKeywordLightmapOn);
        keywords.Disable(kKeywordLightmapOff);
        const TextureID lightmap = settings->GetLightmapTextureID(int(s));
        const TextureID indirect = settings->GetIndirectLightmapTextureID(int(s));
        bind(kTexLightmap, lightmap != 0 ? lightmap : fallback);
        bind(kTexLightmapInd, indirect != 0 ? indirect : fallback);
    }
    if (r == 0xFFFFu || settings == nullptr)
    {
        keywords.Enable(kKeywordDynamicLightmapOff);
        keywords.Disable(kKeywordDynamicLightmapOn);
    }
    else
    {
        keywords.Enable(kKeywordDynamicLightmapOn);
        keywords.Disable(kKeywordDynamicLightmapOff);
        // The GI runtime's triple of the renderer's atlas; the fallback where it has none.
        auto dynamic = [&](int slot) {
            const TextureID id = settings->GetDynamicLightmapTextureID(int(r), slot);
            return id != 0 ? id : fallback;
        };
        bind(kTexDynamicLightmap, dynamic(0));
        if (settings->GetLightmapsMode() != 0)
            bind(kTexDynamicDirectionality, dynamic(1));
        if (settings->GetLightmapsMode() == 2)
            bind(kTexDynamicNormal, dynamic(2));
    }
}

namespace
{
bool HasNoLightmaps(const BaseRenderer& renderer)
{
    const int s = renderer.GetLightmapIndex();
    const int r = renderer.GetLightmapIndexDynamic();
    const bool noStatic = s < 0 || s >= int(kFirstNoLightmap);
    const bool noRealtime = r < 0 || r >= int(kFirstNoLightmap);
    return noStatic && noRealtime;
}
} // namespace

bool RendererUsesLightProbes(const BaseRenderer& renderer, bool probesHaveCells, bool sceneHasProbes)
{
    const int usage = renderer.GetLightProbeUsage();
    const bool usable = (usage == 1 && probesHaveCells) || (usage == 2 && sceneHasProbes);
    return usable && HasNoLightmaps(renderer);
}

bool RendererUsesGI(const BaseRenderer& renderer, bool bakedGI, bool realtimeGI)
{
    const RendererGIKind kind = renderer.GetGIKind();
    const bool lit = (kind == kRendererGIBaked && bakedGI) || (kind == kRendererGIRealtime && realtimeGI);
    return lit && HasNoLightmaps(renderer);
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
        light.SetupLightColorAndTexture(values, passContext, 1.0f);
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
    BuiltinShaderParamValues& values = GetBuiltinShaderValues();
    SetLightPositionAndMatrix(values, light);
    light.SetLightKeyword(passContext);
    light.SetupLightColorAndTexture(values, passContext, fade);
}

void SetupVertexLights(GfxDevice& device, int count, const CulledLight* const* lights)
{
    const int n = std::min(GetGraphicsCaps().maxLights, count);
    for (int i = 0; i < n; ++i)
        lights[i]->light->SetupVertexLight(device, i, lights[i]->fade);
    device.DisableLights(std::max(n, 0));
}

void SetLightScissorRect(GfxDevice& device, const float lightRect[4], const RectInt& cameraPixelRect)
{
    const RectInt& viewport = cameraPixelRect;
    const float x0 = float(viewport.x) + lightRect[0] * float(viewport.width);
    const float y0 = float(viewport.y) + lightRect[1] * float(viewport.height);
    const float x1 = x0 + lightRect[2] * float(viewport.width);
    const float y1 = y0 + lightRect[3] * float(viewport.height);
    RectInt rect;
    rect.x = int(std::floor(x0 + 0.5f));
    rect.y = int(std::floor(y0 + 0.5f));
    rect.width = std::max(0, int(std::floor(x1 + 0.5f)) - rect.x);
    rect.height = std::max(0, int(std::floor(y1 + 0.5f)) - rect.y);
    FlipScreenRectIfNeeded(device, rect);
    device.SetScissorRect(rect);
}

void RestoreScissorState(GfxDevice& device, bool enabled, const RectInt& rect)
{
    if (enabled)
        device.SetScissorRect(rect);
    else
        device.DisableScissor();
}
