#pragma once
// The render loops' side of shadows: a light's shadow map rendered (once a frame per camera, the
// camera's cache keeps it for later calls) before the objects that receive it are drawn, and
// the receivers' shader state for that light.
#include "Runtime/Core/Containers/dynamic_array.h"

class CameraRenderLoop;
class Matrix4x4f;
struct AABB;
struct CulledLight;
struct GlobalShaderState;
struct ShadowCullingData;
struct ShadowReceiverRecord;

// Whether a receiver's bounds lie in the camera's shadow volume: the culling sphere when the
// data use one, else in front of the far plane of the shadow culling planes.
bool IsShadowReceiverInVolume(const ShadowCullingData& culling, const AABB& bounds);
// Grows a record's receiver bounds by a receiver's bounds.
void GrowShadowReceiverBounds(ShadowReceiverRecord& record, const AABB& bounds);
// The same on bare receiver bounds (min x, y, z, then max).
void GrowShadowReceiverBounds(float receiverBounds[6], const AABB& bounds);
// Grows the light's record among records by bounds, or appends one for it. A local light whose
// sphere lies wholly beyond shadowDistance (view depth, worldToCamera) gets no record.
void AddShadowReceiverBounds(const AABB& bounds, const CulledLight& light, const Matrix4x4f& worldToCamera,
                             float shadowDistance, dynamic_array<ShadowReceiverRecord>& records);

// Fills receiver (shadowMap null when the light gets none this frame). receiver.light and its
// receiverBounds (min x, y, z, then max) are the caller's. On a device that collects
// screen-space shadows a directional light's map is replaced by its screen-space texture.
// Without keepInCache a freshly rendered map stays out of the camera's cache and is marked
// releaseAfterUse.
void PrepareLightShadowMap(CameraRenderLoop& context, const CulledLight& light, ShadowReceiverRecord& receiver,
                           bool keepInCache = true);

// The receivers' keywords (a directional light's receivers read it as a screen shadow),
// "_ShadowMapTexture", the world-to-shadow matrix, a point light's position and range, the
// light's shadow fade and the map's sample offsets; without a map only "SHADOWS_OFF".
void SetupShadowReceiver(CameraRenderLoop& context, const ShadowReceiverRecord& receiver,
                         GlobalShaderState& passContext);
