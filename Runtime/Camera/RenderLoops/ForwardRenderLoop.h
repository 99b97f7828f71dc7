#pragma once
// The forward loop: one base pass per object with the main light, ambient and vertex lights,
// one additive pass per extra per-pixel light, shadow maps rendered just before the objects.
// Preparation picks each object's passes and light block and sorts the pass list; drawing
// walks it through a render object batcher.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Matrix4x4.h"

class RenderTexture;
struct CulledLight;
struct CulledLightList;
class CameraRenderLoop;
struct RenderObjectEntry;
struct ShadowCullingData;

// A light's shadow data for its receivers.
struct ShadowReceiverRecord
{
    const CulledLight* light = nullptr; // null: no record yet
    RenderTexture* shadowMap = nullptr; // null: no shadows
    Matrix4x4f worldToShadow = Matrix4x4f::identity;
    float receiverBounds[6] = {0, 0, 0, 0, 0, 0}; // min x, y, z then max x, y, z
    uint8_t releaseAfterUse = 0;
};

void RenderForwardObjects(CameraRenderLoop& context, dynamic_array<RenderObjectEntry>& objects, bool opaque,
                          bool disableDynamicBatching, const CulledLightList& activeLights, bool firstCall);
