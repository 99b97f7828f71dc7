#pragma once
// Sends a camera's queues to the loop of its rendering path: opaque objects, skybox, opaque
// image effects, transparent objects, then the deferred paths' depth textures.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"

struct CameraCullingResults;
class RenderTexture;
class CameraRenderLoop;
struct RenderObjectEntry;
struct ShadowMapCache;

void DoRenderLoop(CameraRenderLoop& context, int renderingPath, CameraCullingResults& cullResults,
                  ShadowMapCache* shadowMapCache, uint8_t renderFlags);
// Runs the camera's after-opaque (opaque only) or final image filters around their events.
void RenderImageEffects(CameraRenderLoop& context, RenderTexture* targetTexture, bool opaqueOnly);
// Draws the objects a deferred loop left to the forward path and adds them to the
// depth-normals texture.
void FinishDeferredWithForward(int renderingPath, CameraRenderLoop& context, CameraCullingResults& cullResults,
                               bool depthWasCopied, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                               dynamic_array<RenderObjectEntry>& remainingObjects);
