#pragma once
// The light set-up steps the forward and vertex-lit loops run per pass: ambient, lightmap
// decode values and keywords, the base pass's main and vertex lights, additive lights and the
// light scissor. Lightmaps are not there yet: objects draw with "LIGHTMAP_OFF".
#include <cstdint>

class GfxDevice;
class RenderSettings;
struct ActiveLight;
struct ForwardLightBlock;
struct GlobalShaderState;
struct RectInt;
struct Rectf;

// Ambient colour x intensity, linearised in linear colour space, into the ambient built-ins.
void SetupAmbient(GfxDevice& device, const float ambient[4], float intensity);
// The two lightmap decode vectors; the defaults while no lightmap settings exist.
void SetLightmapDecodeValues(GfxDevice& device);
// Selects the lightmap keyword groups and binds the lightmaps of the indices.
void SetObjectLightmaps(GlobalShaderState& passContext, uint32_t lightmapIndices);
void SetupForwardBaseLights(GfxDevice& device, GlobalShaderState& passContext, const ForwardLightBlock& block);
void SetupVertexLights(GfxDevice& device, int count, const ActiveLight* const* lights);
void SetupAdditiveLight(GfxDevice& device, GlobalShaderState& passContext, const ActiveLight& light, float fade);
void SetLightScissorRect(GfxDevice& device, const Rectf& lightRect, const Rectf& cameraPixelRect);
void RestoreScissorState(GfxDevice& device, bool enabled, const RectInt& rect);
