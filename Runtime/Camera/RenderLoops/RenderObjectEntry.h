#pragma once
// One material slot of a visible renderer as the render loops draw it, and the queue split:
// queues up to 2500 are opaque, the rest transparent.
#include <cstdint>

class Material;
class Shader;
struct VisibleNode;

enum
{
    kGeometryQueueMax = 2500, // last opaque queue
    kTransparentQueueFirst = 2501,
    kQueueIndexLast = 5000,
    kNoSubShaderIndex = 0x7FFF, // no replacement subshader chosen: the forward loop resolves it
    kSubShaderIndexMask = 0x7FFF,
    kSubShaderOddNegativeScaleBit = 0x8000,
    kNotLightmappedIndex = 0xFFFE, // this or above in a 16-bit lightmap index: not lightmapped
};

inline bool IsOpaqueRenderQueue(int queue)
{
    return queue <= kGeometryQueueMax;
}

struct RenderObjectEntry
{
    Material* material = nullptr;
    int16_t queueIndex = 0;
    int16_t subsetIndex = 0;
    // Bits 0-14 the subshader index (kNoSubShaderIndex: none chosen); bit 15 odd negative scale.
    uint16_t subShaderWord = kNoSubShaderIndex;
    uint16_t materialIndex = 0;
    // Static lightmap index in the low 16 bits, dynamic one in the high 16 bits.
    uint32_t lightmapIndices = 0xFFFFFFFFu;
    uint32_t staticBatchKey = 0;
    // Ordinal distance minus the renderer's sorting fudge: larger is nearer for perspective.
    float distance = 0.0f;
    // Minus the view-space z of the bounds centre.
    float viewDepth = 0.0f;
    const VisibleNode* node = nullptr;
    Shader* shader = nullptr;
    uint16_t distanceSortingOrder = 0;
    uint32_t sortingKey = 0x80008000u;

    int GetSubShaderIndex() const
    {
        const int index = subShaderWord & kSubShaderIndexMask;
        return index == kNoSubShaderIndex ? -1 : index;
    }
    void SetSubShaderIndex(int index)
    {
        subShaderWord = uint16_t((subShaderWord & kSubShaderOddNegativeScaleBit) | (uint32_t(index) & kSubShaderIndexMask));
    }
    bool HasOddNegativeScale() const { return (subShaderWord & kSubShaderOddNegativeScaleBit) != 0; }
    bool IsLightmapped() const { return (lightmapIndices & 0xFFFFu) < kNotLightmappedIndex; }
};
