#include "Runtime/Camera/RenderLoops/ShaderStateTrackers.h"
#include <cmath>
#include <cstring>
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/RenderLoops/RenderObjectBatcher.h"
#include "Runtime/Camera/RenderLoops/RenderObjectEntry.h"
#include "Runtime/GI/ReflectionProbes.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/GlobalShaderState.h"

namespace
{
// Built-in indices of the values the trackers write.
enum
{
    kVecLightmapST = 59,
    kVecDynamicLightmapST = 60,
    kVecSHAr = 61, // then SHAg, SHAb, SHBr, SHBg, SHBb, SHC
    kVecSpecCube0HDR = 147, // then BoxMax, BoxMin, ProbePosition; cube 1 follows at 151
    kTexSpecCube0 = 19,
    kTexSpecCube1 = 20,
    kKeywordLODFadePercentage = 29,
    kKeywordLODFadeCrossfade = 30,
};
// Names of built-ins in a property block.
constexpr int32_t kBuiltinVectorTag = 0x40000000;
constexpr int32_t kBuiltinTextureTag = int32_t(0xC0000000u);

void FlushWhenPending(RenderObjectBatcher& batcher)
{
    if (batcher.HasPendingDraws())
        batcher.Flush();
}

void SetBuiltinVector(RenderObjectBatcher& batcher, int index, const Vector4f& value)
{
    if (BuiltinShaderParamValues* values = batcher.GetBuiltinParams())
        values->SetVectorParam(index, value);
    batcher.GetPendingProperties().AddVector(kBuiltinVectorTag + index, value.x, value.y, value.z, value.w);
}

void SetBuiltinCube(RenderObjectBatcher& batcher, int index, TextureID texture)
{
    if (BuiltinShaderParamValues* values = batcher.GetBuiltinParams())
    {
        GfxTextureBinding& binding = values->GetWritableTexEnvParam(index);
        binding.textureID = texture;
        binding.dimension = kTexDimCUBE;
    }
    batcher.GetPendingProperties().AddTexture(kBuiltinTextureTag + index, kTexDimCUBE, texture);
}

const Vector4f kDefaultLightmapST(1.0f, 1.0f, 0.0f, 0.0f);

bool HasLightmap(const BaseRenderer& renderer)
{
    // GetLightmapIndex answers -1 for 0xFFFF; 0xFFFE is "not lightmapped" too.
    const int staticIndex = renderer.GetLightmapIndex();
    const int dynamicIndex = renderer.GetLightmapIndexDynamic();
    return (staticIndex >= 0 && staticIndex < kNotLightmappedIndex) || (dynamicIndex >= 0 && dynamicIndex < kNotLightmappedIndex);
}
} // namespace

void SHTracker::Init(RenderObjectBatcher& batcher, void* loopData)
{
    m_Batcher = &batcher;
    m_LoopData = loopData;
    std::memset(m_Current, 0, sizeof(m_Current));
    std::memset(m_Previous, 0, sizeof(m_Previous));
    Apply(m_Current);
}

void SHTracker::Apply(const float k[kSHCoefficientCount])
{
    FlushWhenPending(*m_Batcher);
    if (k != m_Current)
    {
        std::memcpy(m_Previous, m_Current, sizeof(m_Current));
        std::memcpy(m_Current, k, sizeof(m_Current));
    }
    for (int c = 0; c < 3; ++c)
    {
        const float* ch = m_Current + 9 * c;
        SetBuiltinVector(*m_Batcher, kVecSHAr + c, Vector4f(ch[3], ch[1], ch[2], ch[0] - ch[6]));
        SetBuiltinVector(*m_Batcher, kVecSHAr + 3 + c, Vector4f(ch[4], ch[5], 3.0f * ch[6], ch[7]));
    }
    SetBuiltinVector(*m_Batcher, kVecSHAr + 6, Vector4f(m_Current[8], m_Current[17], m_Current[26], 1.0f));
}

void ReflectionProbeTracker::Init(RenderObjectBatcher& batcher, void* loopData)
{
    m_Batcher = &batcher;
    m_LoopData = loopData;
    ReflectionProbeData defaults;
    GetDefaultReflectionProbeData(defaults, GetReflectionProbesPtr());
    Apply(defaults);
}

void ReflectionProbeTracker::Apply(const ReflectionProbeData& data)
{
    FlushWhenPending(*m_Batcher);
    m_Current = data;
    for (int p = 0; p < 2; ++p)
    {
        const ReflectionProbeBlend& probe = data.probes[p];
        const int base = kVecSpecCube0HDR + 4 * p;
        SetBuiltinCube(*m_Batcher, p == 0 ? kTexSpecCube0 : kTexSpecCube1, probe.texture);
        SetBuiltinVector(*m_Batcher, base, probe.hdrDecode);
        const Vector3f max = probe.boxCenter + probe.boxExtents;
        const Vector3f min = probe.boxCenter - probe.boxExtents;
        SetBuiltinVector(*m_Batcher, base + 1, Vector4f(max.x, max.y, max.z, 1.0f));
        SetBuiltinVector(*m_Batcher, base + 2, Vector4f(min.x, min.y, min.z, probe.blend));
        SetBuiltinVector(*m_Batcher, base + 3, probe.position);
    }
}

void LightmapTracker::Init(RenderObjectBatcher& batcher, void* loopData)
{
    m_Batcher = &batcher;
    m_LoopData = loopData;
    m_DefaultApplied = false;
    ApplyDefault();
}

void LightmapTracker::ApplyDefault()
{
    FlushWhenPending(*m_Batcher);
    SetBuiltinVector(*m_Batcher, kVecLightmapST, kDefaultLightmapST);
    SetBuiltinVector(*m_Batcher, kVecDynamicLightmapST, kDefaultLightmapST);
    m_DefaultApplied = true;
}

void LightmapTracker::Apply(const BaseRenderer& renderer, bool forceDefault)
{
    if (!forceDefault && HasLightmap(renderer))
    {
        FlushWhenPending(*m_Batcher);
        SetBuiltinVector(*m_Batcher, kVecLightmapST, renderer.GetLightmapST());
        SetBuiltinVector(*m_Batcher, kVecDynamicLightmapST, renderer.GetLightmapSTDynamic());
        m_DefaultApplied = false;
        return;
    }
    if (!m_DefaultApplied)
        ApplyDefault();
}

void ApplyFixedFunctionLightmapST(const BaseRenderer& renderer, GfxDevice& device, bool forceDefault)
{
    const int staticIndex = renderer.GetLightmapIndex();
    const bool lightmapped = staticIndex >= 0 && staticIndex < kNotLightmappedIndex;
    device.SetLightmapScaleOffset(lightmapped && !forceDefault ? renderer.GetLightmapST() : kDefaultLightmapST);
}

void SetLODFade(GfxDevice& device, GlobalShaderState& passContext, float fade)
{
    device.SetLODFade(std::fabs(fade));
    ShaderKeywordSet& keywords = passContext.keywords;
    if (fade > 0.0f)
        keywords.Enable(kKeywordLODFadeCrossfade);
    else
        keywords.Disable(kKeywordLODFadeCrossfade);
    if (fade < 0.0f)
        keywords.Enable(kKeywordLODFadePercentage);
    else
        keywords.Disable(kKeywordLODFadePercentage);
}
