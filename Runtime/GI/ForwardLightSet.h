#pragma once
// Per-object light selection: which of a renderer's lights light it in the forward loop's base
// pass (one main directional light, up to four per-vertex lights and the rest folded into the
// object's spherical harmonics) and which get additional per-pixel passes, with the last
// per-pixel and per-vertex lights faded so that lights do not pop as their importance changes.
// One selection per object is appended to a byte array per loop call; the vertex-lit loop's
// lists go to the same kind of array.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"

struct CulledLight;
struct CulledLightList;
struct PerObjectLight;
struct VisibleNode;

enum
{
    kForwardLightSetLightmapped = 1 << 0,
    // The main light stays in the base pass even for an object lit by light probes.
    kForwardLightSetMainLightWithProbes = 1 << 1,
    kForwardLightSetVertexLitFallback = 1 << 2,
    // The object's shader has no additional-light pass.
    kForwardLightSetNoPerPixelLighting = 1 << 3,
    kMaxVertexLights = 8,
    kMaxForwardVertexLights = 4,
};

struct ForwardLightSetRequest
{
    uint8_t flags = 0;
    int pixelLightCount = 0;
    const float* ambientSH = nullptr; // 27 floats, or null for zero
    // The renderer's light-probe harmonics (27 floats) when it uses light probes, else null.
    const float* probeSH = nullptr;
};

// The head of one object's selection; the light pointers follow it in the bytes, additional
// per-pixel lights first, then vertex lights.
struct ObjectLightSelection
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

// lightList: the node's (active-light index, importance) pairs, most important first. Pairs
// whose index names no record are left out.
void ComputeForwardLightsForRenderer(dynamic_array<uint8_t>& lightBlocks, const PerObjectLight* lightList, int count,
                                     const CulledLightList& activeLights, const VisibleNode& node,
                                     const ForwardLightSetRequest& request);
// The selection at an offset of the bytes.
const ObjectLightSelection& GetForwardLightBlock(const dynamic_array<uint8_t>& lightBlocks, int32_t offset);

// Appends the number of vertex lights (at most 8 and at most the device's light count) and
// that many record pointers.
void GetVertexLitLights(dynamic_array<uint8_t>& lightBlocks, const int32_t* activeLightIndices, int count,
                        const CulledLightList& activeLights);
