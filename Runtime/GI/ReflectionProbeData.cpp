#include "Runtime/GI/ReflectionProbeData.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/GI/ReflectionProbes.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"

namespace
{
bool SameBlend(const ReflectionProbeBlend& a, const ReflectionProbeBlend& b)
{
    return a.texture == b.texture && a.hdrDecode == b.hdrDecode && a.boxCenter == b.boxCenter &&
           a.boxExtents == b.boxExtents && a.position == b.position && a.blend == b.blend;
}
} // namespace

bool operator==(const ReflectionProbeData& a, const ReflectionProbeData& b)
{
    return SameBlend(a.probes[0], b.probes[0]) && SameBlend(a.probes[1], b.probes[1]);
}

void InitReflectionProbeData(ReflectionProbeData& data)
{
    data = ReflectionProbeData();
    data.probes[0].texture = 0;
    data.probes[1].texture = 0;
}

void GetDefaultReflectionProbeData(ReflectionProbeData& out, const ReflectionProbes* manager)
{
    // The scene's default reflection at full weight; the black cube where there is none, so
    // shaders that sample it get no reflection.
    InitReflectionProbeData(out);
    Cubemap* cubemap = manager != nullptr ? manager->GetDefaultReflectionCubemap() : nullptr;
    const float intensity = manager != nullptr ? manager->GetDefaultReflectionIntensity() : 1.0f;
    const Texture* texture = cubemap != nullptr ? static_cast<const Texture*>(cubemap) : GetBlackCubeTexture();
    out.probes[0].texture = texture != nullptr ? texture->GetTextureID() : GetBlackCubeTextureID();
    out.probes[0].hdrDecode = GetProbeTextureDecodeValues(texture, intensity);
    out.probes[0].blend = 1.0f;
    out.probes[1] = out.probes[0];
    out.probes[1].blend = 0.0f;
}

void GetRendererReflectionProbes(const BaseRenderer& renderer, const AABB& worldBounds,
                                 const ReflectionProbeData& defaults, ReflectionProbeData& out)
{
    const ReflectionProbes* manager = GetReflectionProbesPtr();
    const int usage = renderer.GetReflectionProbeUsage();
    if (usage <= 0 || manager == nullptr)
    {
        out = defaults;
        return;
    }
    // No probe component exists to sit on an anchor, so the blend is by the bounds alone.
    const std::vector<ReflectionProbeCubeEntry>& entries = manager->GetCubeEntries();
    ComputeRendererReflectionData(entries.data(), int(entries.size()), worldBounds, usage, -1, defaults, out);
}
