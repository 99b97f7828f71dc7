#pragma once
// The light pre-pass loop: a base pass writes normals and marks the stencil, the light pass
// accumulates every active light into a light buffer, a final pass draws the objects again
// reading it. Objects without a pre-pass subshader come back in the fallback list for the
// forward loop.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"

class CameraRenderLoop;
class Light;
class LightManager;
class RenderTexture;
struct CulledLightList;
struct RenderObjectEntry;

// Layers some light's culling mask leaves out, and the stencil bit each of the first four got.
struct LightLayerStencilTable
{
    uint32_t excludedLayers = 0;
    int32_t stencilBitPerLayer[32];
    int32_t excludedCount = 0;
};

enum
{
    kPrePassStencilDrawn = 0x80,
    kPrePassStencilNotLightmapped = 0x40,
    kPrePassStencilBeyondShadows = 0x20,
    kPrePassStencilVolumeScratch = 0x10,
};

void GetLightExcludedLayers(const LightManager* lights, LightLayerStencilTable& table);
// The base pass's stencil ref for an object: lightmapped or probe-lit objects 0x80, others 0xc0.
int GetPrePassBaseStencilRef(bool lightmappedOrProbeLit, bool withinShadowDistance, int layer,
                             const LightLayerStencilTable& table);
bool CompareLightPrePassObjects(const RenderObjectEntry& a, const RenderObjectEntry& b);

void RenderLightPrePass(CameraRenderLoop& context, dynamic_array<RenderObjectEntry>& objects,
                        dynamic_array<RenderObjectEntry>& fallbackObjects, RenderTexture*& depthTexture,
                        RenderTexture*& depthNormalsTexture, const CulledLightList& activeLights, bool& depthPass);
