#pragma once
// A directional light's shadow map collected into a screen-sized shadow texture with
// "Hidden/Internal-PrePassCollectShadows", read by receivers that sample screen-space shadows.
class Camera;
class Light;
class RenderTexture;
struct GlobalShaderState;

// The screen-space texture (a pool texture the caller returns), or null without the collection
// shader or a texture. The shadow map goes back to the pool unless the camera renders in stereo.
RenderTexture* CollectScreenSpaceShadows(Camera& camera, Light& light, RenderTexture* shadowMap, int shadowType,
                                         GlobalShaderState& passContext);
