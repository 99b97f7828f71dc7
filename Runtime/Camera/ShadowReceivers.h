#pragma once
// The render loops' side of shadows: a light's shadow map rendered (once a frame per camera, the
// camera's cache keeps it for later calls) before the objects that receive it are drawn, and
// the receivers' shader state for that light.
class CameraRenderLoop;
struct CulledLight;
struct GlobalShaderState;
struct ShadowReceiverRecord;

// Fills receiver (shadowMap null when the light gets none this frame). receiver.light and its
// receiverBounds (min x, y, z, then max) are the caller's.
void PrepareLightShadowMap(CameraRenderLoop& context, const CulledLight& light, ShadowReceiverRecord& receiver);

// The receivers' keywords, "_ShadowMapTexture", the world-to-shadow matrix and the light's
// shadow fade; without a map only "SHADOWS_OFF".
void SetupShadowReceiver(CameraRenderLoop& context, const ShadowReceiverRecord& receiver,
                         GlobalShaderState& passContext);
