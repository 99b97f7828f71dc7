#pragma once
// The light pass of the deferred loops: each visible active light drawn as a volume (sphere,
// pyramid or screen quad) into the light accumulation target, restricted by the stencil bits
// the base pass wrote.
#include <cstdint>

class CameraRenderLoop;
class Light;
class Material;
class RenderTexture;
struct CulledLight;
struct CulledLightList;
struct DeferredShadowState;
struct LightLayerStencilTable;

enum LightVolumeMesh
{
    kLightVolumeIcosphere = 0,
    kLightVolumeIcosahedron = 1,
    kLightVolumePyramid = 2,
    kLightVolumeQuad = 3,
};

// What a light's volume is drawn with: the fine sphere for a point light taller than a quarter
// of the screen, the coarse one below; spot lights the pyramid; quads otherwise.
LightVolumeMesh ChooseLightVolume(const CulledLight& entry, bool drawAsQuad);
uint32_t GetLightStencilExcludeBits(const Light& light, const LightLayerStencilTable& table);

// Accumulates the lights into lightBuffer (made when null; the 16 x 16 fake buffer when no
// light drew). Without the light material nothing is drawn and lightBuffer stays null. Lights
// with shadow casters render (or take from the camera's cache) their shadow maps over the
// base pass's receivers; cookies and the light matrix go to the light material and device.
void RenderDeferredLights(CameraRenderLoop& context, const CulledLightList& activeLights, RenderTexture* target,
                          RenderTexture* normalsTexture, RenderTexture*& lightBuffer,
                          const LightLayerStencilTable& table, const DeferredShadowState& shadows);
// The deferred shading loop's light pass: the lights drawn with its shading material into
// the accumulation target (the fourth G-buffer target, or the camera target with HDR),
// multiplying the encoded light without HDR and adding it with HDR.
void RenderDeferredShadingLights(CameraRenderLoop& context, const CulledLightList& activeLights, RenderTexture* target,
                                 RenderTexture* normalsTexture, RenderTexture* accumulationTarget,
                                 const LightLayerStencilTable& table, const DeferredShadowState& shadows,
                                 Material& shadingMaterial);
// The light pre-pass light material (and the kept default spot cookie), released at shutdown of
// the camera code.
void CleanupDeferredLightMaterial();
