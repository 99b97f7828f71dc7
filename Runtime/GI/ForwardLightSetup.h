#pragma once
// The light set-up steps the forward and vertex-lit loops run per pass: lightmap decode values
// and keywords, the base pass's main and vertex lights, an additional pass's light, the
// fixed-function lights and the scissor restore.
#include <cstdint>

class BaseRenderer;
class GfxDevice;
class Light;
struct CulledLight;
struct ObjectLightSelection;
struct GlobalShaderState;
struct RectInt;
class Vector3f;

// The static and real-time lightmap decode vectors.
void SetLightmapDecodeValues(GfxDevice& device);
// The lightmap keyword groups of a renderer's indices (static in the low half, real-time in
// the high half; 0xFFFE and up mean none) and the lightmap textures they bind. A renderer
// without lightmaps gets "LIGHTMAP_OFF", "DIRLIGHTMAP_OFF" and "DYNAMICLIGHTMAP_OFF".
void SetObjectLightmaps(GlobalShaderState& passContext, uint32_t lightmapIndices);
// Usage 1 with probe cells or usage 2 with probes, on a renderer without lightmaps.
bool RendererUsesLightProbes(const BaseRenderer& renderer, bool probesHaveCells, bool sceneHasProbes);
// A renderer without lightmaps whose GI kind the scene lights: baked GI with bakedGI, real-time
// GI with realtimeGI.
bool RendererUsesGI(const BaseRenderer& renderer, bool bakedGI, bool realtimeGI);
// The renderer's light-probe harmonics (27 coefficients) when it uses probes: usage 2 its one
// probe, usage 1 interpolated at its probe anchor (else at center) from its cached cell;
// false (out untouched) otherwise.
bool InterpolateRendererLightProbe(const BaseRenderer& renderer, const Vector3f& center, float out[27]);
// The interpolated probe, or the scene's ambient probe (zero without render settings).
void GetRendererLightProbeSH(const BaseRenderer& renderer, const Vector3f& center, float out[27]);
// Main light and per-vertex lights of a "FORWARDBASE" pass; without a main light
// "_LightColor0" is zero.
void SetupForwardBaseLights(GfxDevice& device, GlobalShaderState& passContext, const ObjectLightSelection& block);
// The light of one "FORWARDADD" pass, its colour scaled by fade.
void SetupForwardAddLight(GlobalShaderState& passContext, const Light& light, float fade);
// Fixed-function lights 0 to min(count, device maximum) - 1, each scaled by its record's fade;
// the slots from there on are disabled.
void SetupVertexLights(GfxDevice& device, int count, const CulledLight* const* lights);
// Scissors an additional light's pass to the light's screen rectangle (x, y, width, height as
// fractions of the camera's pixel rectangle, from its lower left) within that rectangle, its
// edges rounded to whole pixels, then flipped for a device whose window origin is at the top.
void SetLightScissorRect(GfxDevice& device, const float lightRect[4], const RectInt& cameraPixelRect);
// Re-enables the saved scissor rectangle, or disables the scissor.
void RestoreScissorState(GfxDevice& device, bool enabled, const RectInt& rect);
