#include "Runtime/Camera/RenderLoops/VertexLitPassState.h"
#include <cstring>
#include "Runtime/Camera/RenderLoops/RenderObjectEntry.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"

namespace
{
template <class T> int Ascending(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int FirstPassFirst(const VertexLitPassEntry& a, const VertexLitPassEntry& b)
{
    return Ascending(int(!a.IsFirstPass()), int(!b.IsFirstPass()));
}

int MaterialOrder(const RenderObjectEntry& a, const RenderObjectEntry& b)
{
    if (a.material == b.material)
        return 0;
    const int ia = a.material != nullptr ? int(a.material->GetInstanceID()) : 0;
    const int ib = b.material != nullptr ? int(b.material->GetInstanceID()) : 0;
    return Ascending(ia, ib);
}

uint32_t TopDistanceBits(float distance)
{
    uint32_t bits;
    std::memcpy(&bits, &distance, sizeof(bits));
    return bits >> 24;
}
} // namespace

bool ShouldRenderVertexLitPass(uint32_t optionMask, uint32_t requiredOptions, int lightMode, bool lightmapped,
                               bool rgbmLightmaps)
{
    if ((requiredOptions & ~optionMask) != 0)
        return false;
    switch (lightMode)
    {
    case Veltrace::kLightModeAlways:
        return true;
    case Veltrace::kLightModeVertex:
        return !lightmapped;
    case Veltrace::kLightModeVertexLM:
        return lightmapped && !rgbmLightmaps;
    case Veltrace::kLightModeVertexLMRGBM:
        return lightmapped && rgbmLightmaps;
    default:
        return false;
    }
}

bool IsSameVertexLitPassState(const VertexLitPassState& current, const VertexLitPassState& previous)
{
    if (&current == &previous)
        return true;
    if (PassStateKeyDiffers(current.key, previous.key) || current.lights == nullptr || previous.lights == nullptr)
        return false;
    const VertexLightBlock& a = *current.lights;
    const VertexLightBlock& b = *previous.lights;
    if (a.count != b.count || current.passIndex != previous.passIndex)
        return false;
    for (int i = 0; i < a.count; ++i)
        if (a.lights[i] != b.lights[i])
            return false;
    return true;
}

bool CompareVertexLitOpaquePasses(const RenderObjectEntry* objects, const VertexLitPassEntry& pa,
                                  const VertexLitPassEntry& pb)
{
    const RenderObjectEntry& a = objects[pa.objectIndex];
    const RenderObjectEntry& b = objects[pb.objectIndex];
    int order = Ascending(a.sortingKey, b.sortingKey);
    if (order == 0)
        order = Ascending(int(a.queueIndex), int(b.queueIndex));
    if (order == 0)
        order = FirstPassFirst(pa, pb);
    if (order == 0)
        order = Ascending(TopDistanceBits(a.distance), TopDistanceBits(b.distance));
    if (order == 0)
        order = Ascending(a.lightmapIndices & 0xFFFFu, b.lightmapIndices & 0xFFFFu);
    if (order == 0)
        order = Ascending(int32_t(a.staticBatchKey), int32_t(b.staticBatchKey));
    if (order == 0)
        order = MaterialOrder(a, b);
    if (order == 0)
        order = Ascending(pa.GetPassIndex(), pb.GetPassIndex());
    if (order == 0)
        order = Ascending(b.distance, a.distance);
    if (order == 0)
        order = Ascending(b.distanceSortingOrder, a.distanceSortingOrder);
    if (order == 0)
        order = Ascending(pa.objectIndex, pb.objectIndex);
    return order < 0;
}

bool CompareVertexLitTransparentPasses(const RenderObjectEntry* objects, const VertexLitPassEntry& pa,
                                       const VertexLitPassEntry& pb)
{
    const RenderObjectEntry& a = objects[pa.objectIndex];
    const RenderObjectEntry& b = objects[pb.objectIndex];
    int order = Ascending(a.sortingKey, b.sortingKey);
    if (order == 0)
        order = Ascending(int(a.queueIndex), int(b.queueIndex));
    if (order == 0)
        order = Ascending(a.distance, b.distance);
    if (order == 0)
        order = Ascending(a.distanceSortingOrder, b.distanceSortingOrder);
    if (order == 0)
        order = Ascending(a.materialIndex, b.materialIndex);
    if (order == 0)
        order = FirstPassFirst(pa, pb);
    if (order == 0)
        order = Ascending(a.lightmapIndices & 0xFFFFu, b.lightmapIndices & 0xFFFFu);
    if (order == 0)
        order = Ascending(int32_t(a.staticBatchKey), int32_t(b.staticBatchKey));
    if (order == 0)
        order = MaterialOrder(a, b);
    if (order == 0)
        order = Ascending(pa.GetPassIndex(), pb.GetPassIndex());
    if (order == 0)
        order = Ascending(pa.objectIndex, pb.objectIndex);
    return order < 0;
}
