#pragma once
// Filtering a rendered probe cube into the mip chain that rough reflections sample, and
// copying or blending cubes, with the three hidden cube shaders drawn one quad per face and mip.
class GfxDevice;
class Material;
class RenderTexture;
class Texture;

// The source level mip m of an N-mip chain (N = log2 of the size) reads when remapping
// roughness: the 1-pixel mip always reads level 7.
float ComputeProbeRoughnessLevel(int mip, int lastMip, int size);

// Draws one cube face quad at depth into the target's mip and face with material's first pass;
// each corner carries the face's direction as its texture coordinate.
void DrawCubeFaceQuad(float depth, GfxDevice& device, Material& material, RenderTexture* target, int mip, int face);

// The blur chain over mips firstMip..lastMip (lastMip < 0: to the end) of a and b; with finish,
// the roughness-remapped chain ends in a. -1 when a shader or a texture is missing, 1 when the
// run reached the end with face 5 drawn, else 0.
int ConvolveCubemap(RenderTexture* a, RenderTexture* b, int faceMask, int firstMip, int lastMip, bool finish);

// lerp(a, b, value) into every mip and face of target; 0 when the blend shader is missing.
int BlendCubemap(Texture* a, Texture* b, float value, RenderTexture* target);

// Destroys the filter materials (they are made again on use).
void CleanupReflectionProbeFilterMaterials();
