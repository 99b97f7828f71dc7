#pragma once
// Particles expanded into four-vertex quads in view space, and their draw order. Pure
// functions over the particle arrays and the per-draw constants, so the figures can be checked
// without a device.
#include <cstdint>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ParticleSystem/Renderer/ParticleRendererSettings.h"

class ParticleArrays;
struct ParticleRenderArrays;

// One quad corner as the device reads it: 52 bytes.
struct ParticleQuadVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    float u, v;
    // The next sheet tile's u and v, the blend towards it, and 0.
    float nextU, nextV, blend, unused;
};
static_assert(sizeof(ParticleQuadVertex) == 52, "the quad vertex layout is 52 bytes");

enum
{
    // The most particles one chunk of dynamic geometry takes (four vertices each).
    kMaxParticlesPerChunk = 5333,
    kParticleQuadStride = 52,
};

// Per-draw constants.
struct ParticleQuadSetup
{
    float maxSizeSlope = 0.0f;
    // No camera to measure against leaves particles unlimited.
    float maxSizeBase = 3.402823e38f;
    int tilesX = 1;
    int tilesY = 1;
    float frameCount = 1.0f;
    float tileWidth = 1.0f;
    float tileHeight = 1.0f;
    Vector3f axisA = Vector3f(-1, 0, 0);
    Vector3f axisB = Vector3f(0, 0, 1);
    Vector3f cameraVelocity = Vector3f(0, 0, 0);
    float normalBend = 0.0f;
    Vector3f normalBase = Vector3f(0, 0, 0);
    bool hasSheetFrames = false;
};

// The size limit for a camera: farPlaneWidth is the world width of its viewport at the far
// plane.
void ComputeParticleSizeLimit(ParticleQuadSetup& setup, bool orthographic, float farPlaneWidth, float farClip,
                              float maxParticleSize);
// The sheet tiles and the derived tile sizes.
void SetParticleSheetTiles(ParticleQuadSetup& setup, int tilesX, int tilesY);
// The axes of the flat modes and the normal terms, from the view matrix.
void ComputeParticleQuadAxes(ParticleQuadSetup& setup, const ParticleRendererSettings& settings,
                             const Matrix4x4f& view, const Matrix4x4f& viewToWorld);
// The size a particle at view depth z is drawn with.
float LimitParticleSize(const ParticleQuadSetup& setup, float size, float z);

// Writes the quads of particles start..end-1 (4 vertices each, from output[0]) through the
// render mode's generator; Mesh and unknown modes write nothing.
void GenerateParticleQuads(const ParticleQuadSetup& setup, const ParticleRendererSettings& settings,
                           const Matrix4x4f& objectToView, const Matrix4x4f& viewToWorld,
                           const ParticleArrays& particles, const ParticleRenderArrays& renderArrays,
                           ParticleQuadVertex* output, size_t start, size_t end);

// The sort key of one particle, a float saturated into a 32-bit integer.
int32_t ParticleSortKey(float value);
// Reorders particles (and renderArrays when given) by ascending key of the sort mode.
void SortParticles(const Matrix4x4f& keyMatrix, ParticleArrays& particles, int sortMode,
                   ParticleRenderArrays* renderArrays);
