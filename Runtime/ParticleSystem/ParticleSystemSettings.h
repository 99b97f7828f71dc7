#pragma once
// The system's stored main settings and its run-time state beside the modules.
#include <cstdint>
#include <vector>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

struct ParticleMainSettings
{
    float lengthInSec = 5.0f;
    float startDelay = 0.0f;
    float speed = 1.0f;
    uint32_t randomSeed = 0;
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    bool moveWithTransform = true;

    // Brings stored values into their ranges; runs after every transfer pass.
    void CheckConsistency();
};

// Spacing and fractional rest of the emission computation.
struct EmissionRunState
{
    float emissionSpacing = 0.0f;
    float toEmitAccumulator = 0.0f;
};

// One active wind zone as the external-forces module saw it at the start of the frame.
struct WindZoneSnapshot
{
    Vector3f position;
    // The zone's local Z axis in world space, not normalised.
    Vector3f axis;
    int32_t mode = 0;
    float radius = 0.0f;
    float strength = 0.0f;
};

// One emission batch of a closed-form simulation: enough to rebuild its particles at any age.
struct ProceduralEmissionRecord
{
    // Cycle time of the emission.
    float emitTime = 0.0f;
    // Time since then; grows by every step.
    float age = 0.0f;
    // The emission accumulator after the batch.
    float accumulator = 0.0f;
    // Time between two rate particles of the batch.
    float spacing = 0.0f;
    uint32_t count = 0;
    // How many of them came from the rate (the rest from bursts).
    uint32_t rateCount = 0;
    uint32_t reserved = 0;
};
static_assert(sizeof(ProceduralEmissionRecord) == 28, "an emission record is 28 bytes");

struct ParticleRunState
{
    float accumulatedDeltaTime = 0.0f;
    float delayTimeLeft = 0.0f;
    bool playing = false;
    bool needRestart = true;
    bool stopEmitting = false;
    int32_t raycastBudget = 0;
    int32_t rayWindowStart = 0;
    bool isSubEmitter = false;
    bool threadedUpdate = false;
    bool supportsProcedural = true;
    bool invalidateProcedural = false;
    bool culled = false;
    double cullTime = 0.0;
    int32_t numLoops = 0;
    Matrix4x4f localToWorld = Matrix4x4f::identity;
    Matrix4x4f worldToLocal = Matrix4x4f::identity;
    Vector3f emitterVelocity = Vector3f(0, 0, 0);
    Vector3f emitterScale = Vector3f(1, 1, 1);
    Vector3f boundsMin = Vector3f(0, 0, 0);
    Vector3f boundsMax = Vector3f(0, 0, 0);
    float time = 0.0f;
    EmissionRunState emission;
    // Filled before the frame's update while the external-forces module is enabled, freed after.
    std::vector<WindZoneSnapshot> windZones;
    // The batches a closed-form simulation has emitted so far.
    std::vector<ProceduralEmissionRecord> emissionHistory;

    // One step of cycle time: wraps once when looping, else stops at the cycle's end.
    void AdvanceTime(const ParticleMainSettings& settings, float dt);
};
