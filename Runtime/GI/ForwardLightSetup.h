#pragma once
// The light set-up steps the forward and vertex-lit loops run per pass: lightmap decode values
// and keywords, the base pass's main and vertex lights, an additional pass's light, the
// fixed-function lights and the scissor restore. Lightmaps are not there yet: objects draw
// with "LIGHTMAP_OFF".
#include <cstdint>

class GfxDevice;
class Light;
struct CulledLight;
struct ObjectLightSelection;
struct GlobalShaderState;
struct RectInt;

// The two lightmap decode vectors; neutral while no lightmap settings exist.
void SetLightmapDecodeValues(GfxDevice& device);
// Selects the lightmap keyword groups of the indices: "LIGHTMAP_OFF", "DIRLIGHTMAP_OFF" and
// "DYNAMICLIGHTMAP_OFF" while there are no lightmaps to bind.
void SetObjectLightmaps(GlobalShaderState& passContext, uint32_t lightmapIndices);
// Main light and per-vertex lights of a "FORWARDBASE" pass; without a main light
// "_LightColor0" is zero.
void SetupForwardBaseLights(GfxDevice& device, GlobalShaderState& passContext, const ObjectLightSelection& block);
// The light of one "FORWARDADD" pass, its colour scaled by fade.
void SetupForwardAddLight(GlobalShaderState& passContext, const Light& light, float fade);
// Fixed-function lights 0 to min(count, device maximum) - 1, each scaled by its record's fade;
// the slots from there on are disabled.
void SetupVertexLights(GfxDevice& device, int count, const CulledLight* const* lights);
// Re-enables the saved scissor rectangle, or disables the scissor.
void RestoreScissorState(GfxDevice& device, bool enabled, const RectInt& rect);
