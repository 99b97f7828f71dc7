#include "Runtime/Camera/RenderLoops/ForwardPassState.h"
#include <cmath>
#include <cstring>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/RenderObjectEntry.h"
#include "Runtime/GI/ForwardLightSet.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"

namespace
{
int Sign(float value)
{
    return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0);
}

uint32_t TopDistanceBits(float distance)
{
    uint32_t bits;
    std::memcpy(&bits, &distance, sizeof(bits));
    return bits >> 24;
}

int InstanceIDOf(const Object* object)
{
    return object != nullptr ? int(object->GetInstanceID()) : 0;
}

// -1 when a draws first, 1 when b does, 0 when the key does not decide.
template <class T> int Ascending(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The state keys both orders share: lightmaps, static batch (descending), shader, material, pass.
int CompareStateKeys(const RenderObjectEntry& a, const RenderObjectEntry& b, const ForwardPassEntry& pa,
                     const ForwardPassEntry& pb)
{
    int order = Ascending(a.lightmapIndices, b.lightmapIndices);
    if (order == 0)
        order = Ascending(int32_t(b.staticBatchKey), int32_t(a.staticBatchKey));
    if (order == 0 && a.shader != b.shader)
        order = Ascending(InstanceIDOf(a.shader), InstanceIDOf(b.shader));
    if (order == 0 && a.material != b.material)
        order = Ascending(InstanceIDOf(a.material), InstanceIDOf(b.material));
    if (order == 0)
        order = Ascending(pa.GetPassIndex(), pb.GetPassIndex());
    return order;
}
} // namespace

void FillPassStateKey(PassStateKey& key, const RenderObjectEntry& entry)
{
    key.material = entry.material;
    key.shader = entry.shader;
    const ShaderPropertyBlock* properties =
        entry.node != nullptr && entry.node->renderer != nullptr ? entry.node->renderer->GetCustomProperties() : nullptr;
    key.propertyBlockHash = properties != nullptr ? properties->GetHash() : 0;
    key.subShaderIndex = uint16_t(entry.subShaderWord & kSubShaderIndexMask);
    key.oddNegativeScale = entry.HasOddNegativeScale();
    key.lodFade = entry.node != nullptr ? entry.node->lodFade : 0.0f;
    key.lightmapIndices = entry.lightmapIndices;
}

bool PassStateKeyDiffers(const PassStateKey& a, const PassStateKey& b)
{
    if (a.material != b.material || a.shader != b.shader || a.subShaderIndex != b.subShaderIndex ||
        a.propertyBlockHash != b.propertyBlockHash || a.oddNegativeScale != b.oddNegativeScale)
        return true;
    if (Sign(a.lodFade) != Sign(b.lodFade))
        return true;
    if (a.lodFade < 0.0f)
    {
        if (std::fabs(a.lodFade - b.lodFade) > 1e-6f)
            return true;
    }
    else if (std::floor(a.lodFade * 16.0f) != std::floor(b.lodFade * 16.0f))
        return true;
    return a.lightmapIndices != b.lightmapIndices;
}

bool IsSameForwardPassState(const ForwardPassState& current, const ForwardPassState& previous)
{
    if (&current == &previous)
        return true;
    if (PassStateKeyDiffers(current.key, previous.key))
        return false;
    const ObjectLightSelection* a = current.lightBlock;
    const ObjectLightSelection* b = previous.lightBlock;
    if (a == nullptr || b == nullptr)
        return false;
    if (a->mainLight != b->mainLight || a->vertexLightCount != b->vertexLightCount ||
        a->addLightCount != b->addLightCount)
        return false;
    const int lights = a->GetLightCount();
    if (lights > 0 && std::memcmp(a->GetLights(), b->GetLights(), sizeof(const CulledLight*) * size_t(lights)) != 0)
        return false;
    if (std::fabs(a->lastAddLightFade - b->lastAddLightFade) > 1e-6f ||
        std::fabs(a->lastVertexLightFade - b->lastVertexLightFade) > 1e-6f)
        return false;
    return current.lightMode == previous.lightMode && current.passIndex == previous.passIndex &&
           current.receivesShadows == previous.receivesShadows;
}

bool ShouldRenderForwardPass(uint32_t optionMask, uint32_t requiredOptions, int lightMode, bool lightmapped,
                             bool rgbmLightmaps, bool vertexLitFallback, bool hasExtraLights)
{
    if ((requiredOptions & optionMask) != requiredOptions)
        return false;
    if (vertexLitFallback)
    {
        switch (lightMode)
        {
        case Veltrace::kLightModeAlways: return true;
        case Veltrace::kLightModeVertex: return !lightmapped;
        case Veltrace::kLightModeVertexLM: return lightmapped && !rgbmLightmaps;
        case Veltrace::kLightModeVertexLMRGBM: return lightmapped && rgbmLightmaps;
        default: return false;
        }
    }
    switch (lightMode)
    {
    case Veltrace::kLightModeAlways:
    case Veltrace::kLightModeForwardBase: return true;
    case Veltrace::kLightModeForwardAdd: return hasExtraLights;
    default: return false;
    }
}

bool CompareForwardOpaquePasses(const RenderObjectEntry* objects, const ForwardPassEntry& pa,
                                const ForwardPassEntry& pb)
{
    const RenderObjectEntry& a = objects[pa.objectIndex];
    const RenderObjectEntry& b = objects[pb.objectIndex];
    int order = Ascending(a.sortingKey, b.sortingKey);
    if (order == 0)
        order = Ascending(a.queueIndex, b.queueIndex);
    if (order == 0)
        order = Ascending(!pa.IsFirstPass(), !pb.IsFirstPass());
    if (order == 0)
        order = Ascending(TopDistanceBits(a.distance), TopDistanceBits(b.distance));
    if (order == 0)
        order = CompareStateKeys(a, b, pa, pb);
    if (order == 0)
        order = Ascending(b.distance, a.distance);
    if (order == 0)
        order = Ascending(b.distanceSortingOrder, a.distanceSortingOrder);
    if (order == 0)
        order = Ascending(pa.objectIndex, pb.objectIndex);
    return order < 0;
}

bool CompareForwardTransparentPasses(const RenderObjectEntry* objects, const ForwardPassEntry& pa,
                                     const ForwardPassEntry& pb)
{
    const RenderObjectEntry& a = objects[pa.objectIndex];
    const RenderObjectEntry& b = objects[pb.objectIndex];
    int order = Ascending(a.sortingKey, b.sortingKey);
    if (order == 0)
        order = Ascending(a.queueIndex, b.queueIndex);
    if (order == 0)
        order = Ascending(a.distance, b.distance);
    if (order == 0)
        order = Ascending(a.distanceSortingOrder, b.distanceSortingOrder);
    if (order == 0)
        order = Ascending(a.materialIndex, b.materialIndex);
    if (order == 0)
        order = Ascending(!pa.IsFirstPass(), !pb.IsFirstPass());
    if (order == 0)
        order = CompareStateKeys(a, b, pa, pb);
    if (order == 0)
        order = Ascending(pa.objectIndex, pb.objectIndex);
    return order < 0;
}
