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
class RenderSurfaceBase;
class RenderTexture;
struct CulledLightList;
struct RenderObjectEntry;
namespace Veltrace
{
class SubShader;
}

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

// What the deferred base passes gather for the lights' shadows: the bounds of the objects that
// receive them (min x, y, z, then max; empty while min > max), whether a fallback object does
// (its maps then stay in the camera's cache for the forward loop), and the camera's shadow
// fade values.
struct DeferredShadowState
{
    float receiverBounds[6] = {1e30f, 1e30f, 1e30f, -1e30f, -1e30f, -1e30f};
    bool fallbackReceivesShadows = false;
    float shadowData[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The camera's shadow distance, or a negative value when the camera has no shadow culling.
    float shadowDistance = -1.0f;

    bool HasReceivers() const { return receiverBounds[0] <= receiverBounds[3]; }
};
// The shadow fade of the camera: "orvex_ShadowFadeCenterAndType", and the fade of full-strength
// shadows as the shadow data, also written to "orvex_LightmapFade".
void SetupDeferredShadowFade(CameraRenderLoop& context, DeferredShadowState& shadows);
// Whether an object lies within the camera's shadow distance: its view depth, or the near side
// of its bounds along the view axis.
bool IsWithinDeferredShadowDistance(const CameraRenderLoop& context, const RenderObjectEntry& entry,
                                    float shadowDistance);

// The fallback objects' depth under the deferred objects' own, before the lights, when the device
// samples depth textures and the main light is a shadowed directional light (its screen
// shadows then reach them) or the camera asks for a depth texture: all of them then, else only
// those that receive shadows.
void RenderForwardObjectsDepth(CameraRenderLoop& context, const dynamic_array<RenderObjectEntry>& fallback,
                               const CulledLightList& activeLights, RenderTexture* colorTexture,
                               RenderSurfaceBase* depthSurface);

// The deferred loops' camera-sized temporaries (point filtered, created), by render-texture
// format and colour-space mode.
RenderTexture* GetDeferredCameraSizedTexture(const char* name, int depth, int format, int readWrite);
// The camera target's depth surface, or the back buffer's for the screen.
RenderSurfaceBase* DeferredTargetDepth(RenderTexture* target);
// Depth and normals combined into "Camera DepthNormals" (bound as "_CameraDepthNormalsTexture");
// null without the combine shader.
RenderTexture* CombineDepthNormals(CameraRenderLoop& context);

// The entry's subshader for a rendering path's bit, remembered on the entry; null when the
// shader has none for the path.
const Veltrace::SubShader* ResolveDeferredPathSubShader(RenderObjectEntry& entry, int pathBit);

// The base pass both deferred loops share, into whatever targets are active: each object's
// passes of the light mode with its stencil class (stencil state replaced, the volume bit left
// alone); objects without a subshader for the path go to the fallback list.
struct DeferredBasePass
{
    int pathBit = 0;
    int lightMode = 0;
    // The G-buffer pass sets each object's lightmaps, light-probe harmonics and reflection
    // probes; the light pre-pass base pass needs none.
    bool setLightmaps = false;
    // When given, the subshader resolved for each object (null for the fallbacks).
    dynamic_array<const Veltrace::SubShader*>* resolved = nullptr;
    // Grown by every object that receives shadows within the shadow distance.
    DeferredShadowState* shadows = nullptr;
};
void RenderDeferredBasePass(CameraRenderLoop& context, dynamic_array<RenderObjectEntry>& objects,
                            dynamic_array<RenderObjectEntry>& fallback, const LightLayerStencilTable& table,
                            const DeferredBasePass& pass);
// The keys both deferred orders share, up to the material: negative, 0 or positive.
int CompareDeferredObjectKeys(const RenderObjectEntry& a, const RenderObjectEntry& b);

void GetLightExcludedLayers(const LightManager* lights, LightLayerStencilTable& table);
// The base pass's stencil ref for an object: lightmapped or probe-lit objects 0x80, others 0xc0.
int GetPrePassBaseStencilRef(bool lightmappedOrProbeLit, bool withinShadowDistance, int layer,
                             const LightLayerStencilTable& table);
bool CompareLightPrePassObjects(const RenderObjectEntry& a, const RenderObjectEntry& b);

void RenderLightPrePass(CameraRenderLoop& context, dynamic_array<RenderObjectEntry>& objects,
                        dynamic_array<RenderObjectEntry>& fallbackObjects, RenderTexture*& depthTexture,
                        RenderTexture*& depthNormalsTexture, const CulledLightList& activeLights, bool& depthPass);
