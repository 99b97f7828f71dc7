#pragma once
// Rendering a reflection probe: the key its render textures are pooled by, the textures
// themselves, the hidden camera, and the cube or planar render into the pair's first texture.
#include "Runtime/Core/Utilities/Hash128.h"

class Camera;
class RenderTexture;
struct ReflectionProbe;

// Hash of what a pair is made for: device, type, resolution, HDR, colour space, sRGB.
Hash128 ComputeProbeTextureKey(const ReflectionProbe& probe);
// A new hidden render texture (created at once) sized and formatted for the probe.
RenderTexture* CreateProbeTexture(const ReflectionProbe& probe, const char* name);
// The disabled, hidden camera probes render with; a new game object each call.
Camera* CreateProbeCamera();

// Renders the probe (null: the skybox alone, from the origin) into target: cube probes the
// faces in the mask, planar probes once. False when nothing could be rendered.
bool RenderProbe(Camera& camera, RenderTexture* target, const ReflectionProbe* probe, int faceMask,
                 bool occlusionCulling);
