#pragma once
// The drawing settings a particle renderer stores, as plain data the geometry code reads.
#include <cstdint>

enum ParticleRenderMode : int32_t
{
    kParticleRenderBillboard = 0,
    kParticleRenderStretch = 1,
    kParticleRenderHorizontalBillboard = 2,
    kParticleRenderVerticalBillboard = 3,
    kParticleRenderMesh = 4,
};

enum ParticleSortMode : int32_t
{
    kParticleSortNone = 0,
    kParticleSortDistance = 1,
    kParticleSortYoungestFirst = 2,
    kParticleSortOldestFirst = 3,
};

struct ParticleRendererSettings
{
    int32_t renderMode = kParticleRenderBillboard;
    int32_t sortMode = kParticleSortNone;
    float maxParticleSize = 0.5f;
    float cameraVelocityScale = 0.0f;
    float velocityScale = 0.0f;
    float lengthScale = 2.0f;
    float sortingFudge = 0.0f;
    float normalDirection = 1.0f;

    // A size limit of 0 unless above 0, the normal direction into 0..1.
    void CheckConsistency();
};
