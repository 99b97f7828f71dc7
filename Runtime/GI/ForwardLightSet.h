#pragma once
// The per-object light blocks of the forward loop and the vertex-light lists of the vertex-lit
// loop, appended to one byte array per loop call. Until lights exist the light culling finds
// none: a block holds the ambient probe, no main light and no extra or vertex lights.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"

class BaseRenderer;
struct CulledLight;
struct CulledLightList;
struct PerObjectLight;
struct VisibleNode;

enum
{
    kForwardLightSetLightmapped = 1 << 0,
    kForwardLightSetVertexLitFallback = 1 << 2,
    kForwardLightSetNoPerPixelLighting = 1 << 3,
    kMaxVertexLights = 8,
};

struct ForwardLightSetRequest
{
    uint8_t flags = 0;
    int pixelLightCount = 0;
    const float* ambientSH = nullptr; // 27 floats, or null for zero
};

// The head of a light block; the light pointers follow it in the bytes, extra per-pixel
// lights first, then vertex lights.
struct ForwardLightBlock
{
    float sh[27];
    const CulledLight* mainLight;
    int32_t addLightCount;
    int32_t vertexLightCount;
    float lastAddLightFade;
    float lastVertexLightFade;

    const CulledLight* const* GetLights() const { return reinterpret_cast<const CulledLight* const*>(this + 1); }
    int GetLightCount() const { return addLightCount + vertexLightCount; }
};

void BuildForwardLightSet(dynamic_array<uint8_t>& lightBlocks, const PerObjectLight* lightIndices, int lightCount,
                          const CulledLightList& activeLights, const BaseRenderer& renderer,
                          const ForwardLightSetRequest& request);
// The block at an offset of the bytes.
const ForwardLightBlock& GetForwardLightBlock(const dynamic_array<uint8_t>& lightBlocks, int32_t offset);

// Appends the number of vertex lights (at most 8 and at most the vertex-light limit) and
// that many active-light pointers.
void BuildVertexLightSet(dynamic_array<uint8_t>& lightBlocks, const int32_t* activeLightIndices, int count,
                         const CulledLightList& activeLights);
