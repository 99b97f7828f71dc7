#include "Runtime/Camera/ShadowCasterDrawing.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/RenderObjectBatcher.h"
#include "Runtime/Camera/RenderLoops/ShaderStateTrackers.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Camera/ShadowCascades.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
int FadeSign(float f)
{
    return f > 0.0f ? 1 : (f < 0.0f ? -1 : 0);
}

struct DrawState
{
    uint32_t key = 0;
    const void* properties = nullptr;
    float fade = 0.0f;
};
} // namespace

bool CompareShadowCasterKeys(const ShadowCasterSortKey& a, const ShadowCasterSortKey& b)
{
    if (a.state != b.state)
        return a.state < b.state;
    return a.order < b.order;
}

uint32_t ShadowCasterDepth14(float d)
{
    if (d > 1.0f)
        return 0x3FFF;
    return uint32_t(std::max(d, 0.0f) * 16383.0f) & 0x3FFF;
}

bool ShadowCasterFadesMatch(float a, float b)
{
    if (FadeSign(a) != FadeSign(b))
        return false;
    if (a >= 0.0f)
        return int(16.0f * a) == int(16.0f * b);
    return std::fabs(a - b) <= 0.000001f;
}

void RenderShadowCasters(int cascade, const dynamic_array<ShadowCasterRecord>& casters,
                         const dynamic_array<ShadowCasterDrawItem>& items, const LightShadowRecord& record,
                         GlobalShaderState& passContext)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr)
        return;
    const Matrix4x4f savedView = device->GetViewMatrix();
    const Matrix4x4f savedWorld = device->GetWorldMatrix();

    dynamic_array<ShadowCasterSortKey> keys(kMemTempAlloc);
    keys.reserve(items.size());
    const Matrix4x4f& worldToClip = record.culling.shadowWorldToClip;
    const uint32_t bit = 1u << cascade;
    for (size_t c = 0; c < casters.size(); ++c)
    {
        const ShadowCasterRecord& caster = casters[c];
        if ((caster.cascadeMask & bit) == 0)
            continue;
        const Vector3f& center = caster.bounds->m_Center;
        const float* m = worldToClip.GetPtr();
        const float z = m[2] * center.x + m[6] * center.y + m[10] * center.z + m[14];
        const float w = m[3] * center.x + m[7] * center.y + m[11] * center.z + m[15];
        const float depth = w != 0.0f ? z / w : 0.0f;
        BaseRenderer& renderer = *caster.node->renderer;
        const uint32_t order = (uint32_t(renderer.GetRendererType()) << 16) | ShadowCasterDepth14(depth);
        const bool mirrored = renderer.GetTransformInfo().transformType == 2;
        for (int i = caster.firstItem; i < caster.endItem; ++i)
        {
            Material* material = items[size_t(i)].material;
            material->EnsurePropertiesAndHashes();
            ShadowCasterSortKey key;
            key.order = order;
            key.state = (material->GetShadowCasterHash() & 0x7FFFFFFFu) | (mirrored ? 0x80000000u : 0u);
            key.caster = uint32_t(c);
            key.item = uint32_t(i);
            keys.push_back(key);
        }
    }
    std::sort(keys.begin(), keys.end(), CompareShadowCasterKeys);
    device->GetFrameStats().AddShadowCasters(int(keys.size()));
    if (keys.empty())
        return;

    // Casters draw with a slope and constant bias of one against acne; what was set comes back after.
    const float savedBiasFactor = device->GetGlobalDepthBiasFactor();
    const float savedBiasUnits = device->GetGlobalDepthBiasUnits();
    device->SetGlobalDepthBias(1.0f, 1.0f);
    SetLODFade(*device, passContext, 0.0f);
    RenderObjectBatcher batcher(nullptr);
    BuiltinShaderParamValues& builtins = device->GetBuiltinParamValues();
    const Vector4f bias = builtins.GetVectorParam(kShadowVecLightShadowBias);
    bool havePrevious = false;
    DrawState previous;
    int previousCull = -1;
    const ChannelAssigns* binding = nullptr;
    for (const ShadowCasterSortKey& key : keys)
    {
        const ShadowCasterRecord& caster = casters[key.caster];
        const ShadowCasterDrawItem& item = items[key.item];
        BaseRenderer& renderer = *caster.node->renderer;
        VisibleNode node;
        node.renderer = &renderer;
        node.transformInfo = renderer.GetTransformInfo();
        node.lodFade = caster.lodFade;

        DrawState state;
        state.key = key.state;
        state.properties = renderer.GetCustomProperties();
        state.fade = caster.lodFade;
        const bool same = havePrevious && state.key == previous.key && state.properties == previous.properties &&
                          ShadowCasterFadesMatch(state.fade, previous.fade);
        if (same)
        {
            if (item.shader != nullptr && item.shader->IsBatchingDisabled(state.fade))
                batcher.Flush();
        }
        else
        {
            previous = state;
            havePrevious = true;
            batcher.Flush();
            SetLODFade(*device, passContext, state.fade);
            const int cull = (key.state & 0x80000000u) != 0 ? 0 : -1;
            if (cull != previousCull)
            {
                device->SetForceCullMode(CullMode(cull));
                previousCull = cull;
            }
            // Line and particle-like renderers take no normal offset.
            const uint8_t type = uint8_t(renderer.GetRendererType());
            const bool noNormalBias = type >= 5 && type <= 8;
            if (noNormalBias)
                builtins.SetVectorParam(kShadowVecLightShadowBias, Vector4f(bias.x, bias.y, 0.0f, bias.w));
            binding = item.material->SetShadowCasterPassWithShader(item.shader, passContext, item.subShaderIndex);
            if (noNormalBias)
                builtins.SetVectorParam(kShadowVecLightShadowBias, bias);
        }
        if (binding != nullptr)
            batcher.Add(renderer, node, item.subsetIndex, *binding);
    }
    batcher.Flush();
    if (previousCull != -1)
        device->SetForceCullMode(kCullUnknown);
    device->SetGlobalDepthBias(savedBiasFactor, savedBiasUnits);
    device->SetViewMatrix(savedView);
    device->SetWorldMatrix(savedWorld);
}
