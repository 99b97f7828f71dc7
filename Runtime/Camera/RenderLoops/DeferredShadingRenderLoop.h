#pragma once
// The deferred shading loop: objects write their surface into four G-buffer targets in one
// pass, the lights accumulate into the fourth (or, with HDR, straight into the camera target)
// and, without HDR, a full-screen pass of the shading material decodes the light into the
// camera target. Objects without a deferred subshader come back in the fallback list for the
// forward loop.
#include "Runtime/Core/Containers/dynamic_array.h"

class CameraRenderLoop;
class RenderTexture;
struct CulledLightList;
struct RenderObjectEntry;

bool CompareDeferredShadingObjects(const RenderObjectEntry& a, const RenderObjectEntry& b);

// Without the graphics settings' deferred shader nothing is drawn and the fallback list stays
// empty.
void RenderDeferredShading(CameraRenderLoop& context, dynamic_array<RenderObjectEntry>& objects,
                           dynamic_array<RenderObjectEntry>& fallbackObjects, RenderTexture*& depthTexture,
                           RenderTexture*& depthNormalsTexture, const CulledLightList& activeLights, bool& depthPass);
// The shading material, released at shutdown of the camera code.
void CleanupDeferredShadingMaterial();
