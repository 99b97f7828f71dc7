#include "Runtime/Camera/ShadowKeywords.h"
#include <cmath>
#include "Runtime/Camera/ShadowCascades.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/Shaders/GlobalShaderState.h"

namespace
{
const int kShadowKeywords[] = {kKeywordShadowsOff,    kKeywordShadowsDepth,         kKeywordShadowsScreen,
                               kKeywordShadowsCube,   kKeywordShadowsSoft,          kKeywordShadowsSplitSpheres,
                               kKeywordShadowsNative, kKeywordShadowsSingleCascade};

const QualitySetting* CurrentQuality()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr ? &quality->GetCurrent() : nullptr;
}
} // namespace

void ClearShadowKeywords(GlobalShaderState& context)
{
    for (int keyword : kShadowKeywords)
        context.keywords.Disable(keyword);
    context.keywords.Enable(kKeywordShadowsOff);
}

void SetShadowKeywords(GlobalShaderState& context, int lightType, int shadowType, bool screenSpace,
                       bool softAllowed)
{
    ShaderKeywordSet& keywords = context.keywords;
    keywords.Disable(kKeywordShadowsOff);
    keywords.Disable(kKeywordShadowsSoft);
    keywords.Disable(kKeywordShadowsNative);
    if (shadowType == 2 && softAllowed)
        keywords.Enable(kKeywordShadowsSoft);

    keywords.Disable(kKeywordShadowsSplitSpheres);
    const QualitySetting* quality = CurrentQuality();
    if (lightType == 1 && shadowType != 0 && quality != nullptr && quality->shadowProjection == 1)
        keywords.Enable(kKeywordShadowsSplitSpheres);

    keywords.Disable(kKeywordShadowsDepth);
    keywords.Disable(kKeywordShadowsScreen);
    keywords.Disable(kKeywordShadowsCube);
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (screenSpace)
    {
        keywords.Enable(kKeywordShadowsScreen);
        if (caps.hasNativeShadowMap && !caps.hasScreenSpaceShadows)
            keywords.Enable(kKeywordShadowsNative);
    }
    else if (lightType == 2)
    {
        keywords.Enable(kKeywordShadowsCube);
    }
    else
    {
        keywords.Enable(kKeywordShadowsDepth);
        if (caps.hasNativeShadowMap)
            keywords.Enable(kKeywordShadowsNative);
    }
}

void SetShadowCascadeShaderParams(const Matrix4x4f matrices[4], const LightShadowRecord& record,
                                  GlobalShaderState& context)
{
    BuiltinShaderParamValues& values = GetBuiltinShaderValues();
    for (int i = 1; i < 4; ++i)
        values.SetMatrixParam(kShadowMatWorldToShadow0 + i, matrices[i]);
    const ShadowCascadeInfo& info = record.cascades;
    values.SetVectorParam(kShadowVecLightSplitsNear, Vector4f(info.splitDistances[0], info.splitDistances[1],
                                                              info.splitDistances[2], info.splitDistances[3]));
    values.SetVectorParam(kShadowVecLightSplitsFar, Vector4f(info.splitDistances[1], info.splitDistances[2],
                                                             info.splitDistances[3], info.splitDistances[4]));
    for (int i = 0; i < 4; ++i)
        values.SetVectorParam(kShadowVecSplitSpheres0 + i, info.splitSpheres[i]);
    values.SetVectorParam(kShadowVecSplitSqRadii, Vector4f(info.splitSpheres[0].w, info.splitSpheres[1].w,
                                                           info.splitSpheres[2].w, info.splitSpheres[3].w));
    float lengths[4];
    for (int i = 0; i < 4; ++i)
    {
        const float* m = matrices[i].GetPtr();
        lengths[i] = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]) + 0.000001f;
    }
    values.SetVectorParam(kShadowVecCascadeScales,
                          Vector4f(1.0f, lengths[0] / lengths[1], lengths[0] / lengths[2], lengths[0] / lengths[3]));
    if (info.cascadeCount <= 1)
        context.keywords.Enable(kKeywordShadowsSingleCascade);
    else
        context.keywords.Disable(kKeywordShadowsSingleCascade);
}

bool AreSoftShadowsEnabled()
{
    if (GetGraphicsCaps().disableSoftShadows)
        return false;
    const QualitySetting* quality = CurrentQuality();
    return quality != nullptr && quality->shadows >= 2 && quality->shadowDistance > 0.0f;
}

bool AreShadowsSupported(int lightType)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasRenderToTexture || !caps.hasRenderToCubemap || caps.npotSupport == 0 || !caps.hasShadows)
        return false;
    const QualitySetting* quality = CurrentQuality();
    if (quality == nullptr || quality->shadows == 0)
        return false;
    if (lightType == 1)
        return quality->shadowDistance > 0.0f;
    return true;
}

int GetShadowMapTexturePropertyName()
{
    static const int name = PropertyNameToIndex("_ShadowMapTexture");
    return name;
}

int GetShadowProjectionParamsPropertyName()
{
    static const int name = PropertyNameToIndex("_ShadowProjectionParams");
    return name;
}
