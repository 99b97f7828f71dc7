#include "Runtime/GI/ForwardLightSet.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GI/Light.h"

static_assert(sizeof(ObjectLightSelection) % alignof(const CulledLight*) == 0, "light pointers follow the head aligned");

namespace
{
// Grows the bytes by size and answers the start of the new part (null when the memory
// manager refused).
uint8_t* AppendBytes(dynamic_array<uint8_t>& bytes, size_t size)
{
    const size_t start = bytes.size();
    if (!bytes.resize_uninitialized(start + size))
        return nullptr;
    return bytes.data() + start;
}

int DeviceVertexLightLimit()
{
    return std::min<int>(GetGraphicsCaps().maxLights, kMaxVertexLights);
}

// (c - q) / (p - q + 0.001) over the importances around entry i, or -1 when the neighbours lie
// in different importance classes.
float FadeAround(const PerObjectLight* list, int i)
{
    const float p = list[i - 1].importance;
    const float c = list[i].importance;
    const float q = list[i + 1].importance;
    if (!(p - q < kLightImportanceClassGap))
        return -1.0f;
    return std::clamp((c - q) / (p - q + 0.001f), 0.0f, 1.0f);
}

void AddLightToSH(const VisibleNode& node, const CulledLight& record, SphericalHarmonicsL2& sh, float weight)
{
    const Light& light = *record.light;
    const AABB& bounds = node.transformInfo.worldAABB;
    Vector3f direction;
    ColorRGBAf color = light.GetConvertedFinalColor();
    if (record.type == kLightKindDirectional)
        direction = light.GetForward() * -1.0f;
    else
    {
        const Vector3f toLight = light.GetWorldPosition() - bounds.m_Center;
        const float length = Magnitude(toLight);
        direction = length > 1e-5f ? toLight / length : Vector3f(0.0f, 0.0f, 0.0f);
        const float e2 = SqrMagnitude(bounds.m_Extent);
        const float d2 = std::max(length * length, e2);
        float scale = light.AttenuateApprox(d2);
        const float range2 = light.GetRange() * light.GetRange();
        if (e2 > range2)
            scale *= range2 / e2;
        color = color * scale;
    }
    sh.AddDirectionalLight(direction, color * weight);
}

void WriteSelection(dynamic_array<uint8_t>& bytes, const ObjectLightSelection& head, const CulledLight* const* lights,
                    int lightCount)
{
    uint8_t* out = AppendBytes(bytes, sizeof(head) + sizeof(const CulledLight*) * size_t(lightCount));
    if (out == nullptr)
        return;
    std::memcpy(out, &head, sizeof(head));
    if (lightCount > 0)
        std::memcpy(out + sizeof(head), lights, sizeof(const CulledLight*) * size_t(lightCount));
}
} // namespace

void ComputeForwardLightsForRenderer(dynamic_array<uint8_t>& lightBlocks, const PerObjectLight* inList, int inCount,
                                     const CulledLightList& activeLights, const VisibleNode& node,
                                     const ForwardLightSetRequest& request)
{
    const uint8_t flags = request.flags;
    ObjectLightSelection head;
    head.mainLight = nullptr;
    head.addLightCount = 0;
    head.vertexLightCount = 0;
    head.lastAddLightFade = 1.0f;
    head.lastVertexLightFade = 1.0f;
    SphericalHarmonicsL2 sh;
    sh.Clear();

    // Pairs naming no record are dropped up front, so every step below reads valid records.
    dynamic_array<PerObjectLight> list(kMemTempAlloc);
    list.reserve(size_t(std::max(inCount, 0)));
    for (int i = 0; i < inCount; ++i)
        if (inList[i].lightIndex >= 0 && size_t(inList[i].lightIndex) < activeLights.lights.size())
            list.push_back(inList[i]);
    const int count = int(list.size());
    const CulledLight* records = activeLights.lights.data();

    if ((flags & kForwardLightSetVertexLitFallback) != 0)
    {
        const int n = std::min(DeviceVertexLightLimit(), count);
        const CulledLight* lights[kMaxVertexLights];
        for (int i = 0; i < n; ++i)
            lights[i] = &records[list[size_t(i)].lightIndex];
        head.vertexLightCount = n;
        std::memcpy(head.sh, sh.sh, sizeof(head.sh));
        WriteSelection(lightBlocks, head, lights, n);
        return;
    }

    const bool lightmapped = (flags & kForwardLightSetLightmapped) != 0;
    const bool noAddPass = (flags & kForwardLightSetNoPerPixelLighting) != 0;
    const bool probes = request.probeSH != nullptr;
    const bool probeLit = probes && (flags & kForwardLightSetMainLightWithProbes) == 0;
    const uint32_t layerBit = 1u << (node.renderer != nullptr ? node.renderer->GetLayer() : 0);
    const int maxPixel = std::max(request.pixelLightCount, 0);

    if (activeLights.hasMainLight && !activeLights.lights.empty())
    {
        const CulledLight& main = records[0];
        if ((main.cullingMask & layerBit) != 0 && !main.hasCookie && !(probeLit && main.bakeMode == kLightMixed))
            head.mainLight = &main;
    }
    if (!probes && request.ambientSH != nullptr)
        std::memcpy(sh.sh, request.ambientSH, sizeof(sh.sh));

    dynamic_array<const CulledLight*> addLights(kMemTempAlloc);
    const CulledLight* vertexLights[kMaxForwardVertexLights + 1];
    int vertexCount = 0;
    int lastPixelEntry = -1;
    for (int i = 0; i < count; ++i)
    {
        const CulledLight& rec = records[list[size_t(i)].lightIndex];
        const bool realtimeOnLightmapped = lightmapped && rec.bakeMode == kLightNotLightmapped;
        if (activeLights.hasMainLight && &rec == &records[0] && head.mainLight != nullptr && !realtimeOnLightmapped)
            continue;
        if (head.mainLight == nullptr && rec.type == kLightKindDirectional && rec.renderMode != kLightRenderModeNotImportant &&
            !rec.hasCookie && !realtimeOnLightmapped)
        {
            head.mainLight = &rec;
            continue;
        }
        bool perPixel;
        if (rec.renderMode == kLightRenderModeImportant)
            perPixel = !noAddPass;
        else if (rec.renderMode == kLightRenderModeNotImportant)
            perPixel = false;
        else
            perPixel = int(addLights.size()) < maxPixel && !noAddPass;
        if (perPixel)
        {
            addLights.push_back(&rec);
            if (int(addLights.size()) == maxPixel && rec.renderMode != kLightRenderModeImportant)
                lastPixelEntry = i;
            continue;
        }
        if (lightmapped)
            continue;
        if (rec.type == kLightKindDirectional || vertexCount >= kMaxForwardVertexLights)
            AddLightToSH(node, rec, sh, 1.0f);
        else
            vertexLights[vertexCount++] = &rec;
    }

    const int plainVertexCount = vertexCount;
    bool droppedVertexLight = false;
    if (lastPixelEntry >= 1 && lastPixelEntry < count - 1)
    {
        const float fade = FadeAround(list.data(), lastPixelEntry);
        if (fade >= 0.0f)
        {
            head.lastAddLightFade = fade;
            if (!lightmapped)
            {
                // The faded light goes on below the per-pixel limit with the rest of its weight.
                const CulledLight& rec = records[list[size_t(lastPixelEntry)].lightIndex];
                if (rec.type == kLightKindDirectional)
                    AddLightToSH(node, rec, sh, 1.0f - fade);
                else
                {
                    droppedVertexLight = vertexCount == kMaxForwardVertexLights;
                    const int kept = std::min(vertexCount, kMaxForwardVertexLights - 1);
                    std::memmove(vertexLights + 1, vertexLights, sizeof(vertexLights[0]) * size_t(kept));
                    vertexLights[0] = &rec;
                    vertexCount = kept + 1;
                }
            }
        }
    }
    if (vertexCount > 0)
    {
        int k = int(addLights.size()) + plainVertexCount - 1;
        if (droppedVertexLight)
            k -= 2;
        if (k >= 1 && k < count - 1)
        {
            const float fade = FadeAround(list.data(), k);
            if (fade >= 0.0f)
                head.lastVertexLightFade = fade;
        }
    }
    if (probes)
    {
        SphericalHarmonicsL2 probe;
        std::memcpy(probe.sh, request.probeSH, sizeof(probe.sh));
        sh.Add(probe);
    }

    std::memcpy(head.sh, sh.sh, sizeof(head.sh));
    head.addLightCount = int32_t(addLights.size());
    head.vertexLightCount = vertexCount;
    dynamic_array<const CulledLight*> all(kMemTempAlloc);
    all.reserve(addLights.size() + size_t(vertexCount));
    for (const CulledLight* light : addLights)
        all.push_back(light);
    for (int i = 0; i < vertexCount; ++i)
        all.push_back(vertexLights[i]);
    WriteSelection(lightBlocks, head, all.data(), int(all.size()));
}

const ObjectLightSelection& GetForwardLightBlock(const dynamic_array<uint8_t>& lightBlocks, int32_t offset)
{
    return *reinterpret_cast<const ObjectLightSelection*>(lightBlocks.data() + offset);
}

void GetVertexLitLights(dynamic_array<uint8_t>& lightBlocks, const int32_t* activeLightIndices, int count,
                        const CulledLightList& activeLights)
{
    // Indices outside the active lights name nothing and are left out.
    const int limit = DeviceVertexLightLimit();
    const CulledLight* lights[kMaxVertexLights];
    int taken = 0;
    for (int i = 0; i < count && taken < limit; ++i)
    {
        const int32_t index = activeLightIndices[i];
        if (index >= 0 && size_t(index) < activeLights.lights.size())
            lights[taken++] = &activeLights.lights[size_t(index)];
    }
    // The count takes a pointer's width so the pointers after it stay aligned.
    uint8_t* bytes = AppendBytes(lightBlocks, sizeof(uint64_t) + sizeof(const CulledLight*) * size_t(taken));
    if (bytes == nullptr)
        return;
    const uint64_t stored = uint64_t(taken);
    std::memcpy(bytes, &stored, sizeof(stored));
    if (taken > 0)
        std::memcpy(bytes + sizeof(stored), lights, sizeof(const CulledLight*) * size_t(taken));
}
