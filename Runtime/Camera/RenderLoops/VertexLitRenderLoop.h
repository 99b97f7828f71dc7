#pragma once
// The vertex-lit loop: objects lit per vertex by up to the device's fixed-function light count
// plus lightmaps; no per-pixel lights, no shadows. Preparation picks each object's passes and
// vertex lights and sorts the pass list; drawing walks it through a render object batcher.
#include "Runtime/Core/Containers/dynamic_array.h"

class CameraRenderLoop;
struct CulledLightList;
struct RenderObjectEntry;

// Called once for the opaque list (firstCall: clears by the camera's flags) and once for the
// transparent one.
void RenderVertexLitObjects(CameraRenderLoop& context, dynamic_array<RenderObjectEntry>& objects, bool opaque,
                            const CulledLightList& activeLights, bool firstCall);
