#pragma once
// Drawing a sky material around a camera: a six-sided sky draws pass f on cube face f, every
// other sky shader draws its suitable passes on the sphere. The camera's clear step calls
// RenderSkybox; the two drawing calls serve whoever renders a sky into its own target.
class Camera;
class GfxDevice;
class Material;
class Matrix4x4f;

// Null draws nothing. The device's world, view and projection matrices are restored after.
void RenderSkybox(Material* material, const Camera& camera);
void DrawSkyboxFace(Material& material, int face);
void DrawSkyboxPasses(Material& material);
// The sun's direction and colour as procedural skies read them; no vertex lights and a black
// ambient probe.
void SetupSkyboxLight(GfxDevice& device);
// Pushes every depth of the projection just inside the far plane; n is the sky's near plane.
void SetSkyboxDepthAtInfinity(Matrix4x4f& projection, float nearPlane);
// The world scale of the sky around a stereo camera: inside the far plane at the cube's corners.
float GetStereoSkyboxScale(float farPlane);
