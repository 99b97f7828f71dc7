#pragma once
// The light set-up steps the forward and vertex-lit loops run per pass: lightmap decode values
// and keywords, the base pass's main and vertex lights, and the scissor restore. Lights and
// lightmaps are not there yet: objects draw with "LIGHTMAP_OFF" and no lights.
#include <cstdint>

class GfxDevice;
struct CulledLight;
struct ForwardLightBlock;
struct GlobalShaderState;
struct RectInt;

// The two lightmap decode vectors; neutral while no lightmap settings exist.
void SetLightmapDecodeValues(GfxDevice& device);
// Selects the lightmap keyword groups of the indices: "LIGHTMAP_OFF", "DIRLIGHTMAP_OFF" and
// "DYNAMICLIGHTMAP_OFF" while there are no lightmaps to bind.
void SetObjectLightmaps(GlobalShaderState& passContext, uint32_t lightmapIndices);
// Main light and per-vertex lights of a "FORWARDBASE" pass.
void SetupForwardBaseLights(GfxDevice& device, GlobalShaderState& passContext, const ForwardLightBlock& block);
// Fixed-function lights 0 to min(count, device maximum) - 1 and the enabled-light count.
void SetupVertexLights(GfxDevice& device, int count, const CulledLight* const* lights);
// Re-enables the saved scissor rectangle, or disables the scissor.
void RestoreScissorState(GfxDevice& device, bool enabled, const RectInt& rect);
