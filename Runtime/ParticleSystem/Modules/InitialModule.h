#pragma once
// Start values of new particles, gravity, inherited emitter velocity and the particle limit.
// It always runs, whatever its enabled flag says.
#include <cstdint>
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ParticleSystem/Modules/MinMaxCurve.h"
#include "Runtime/ParticleSystem/Modules/MinMaxGradient.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/ParticleRandom.h"

class Matrix4x4f;
class ParticleArrays;
struct ParticleMainSettings;
struct ParticleRunState;
struct ProceduralEmissionRecord;

class InitialModule : public ParticleSystemModule
{
public:
    InitialModule();

    // Start values of particles fromIndex..count-1, just appended by the core.
    void Start(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleArrays& particles,
               const Matrix4x4f& emitterMatrix, size_t fromIndex, float time);
    // Appends the particles of one recorded batch that are still alive, with their start values.
    void GenerateProcedural(const ParticleMainSettings& settings, const ParticleRunState& state,
                            ParticleArrays& particles, const ProceduralEmissionRecord& batch);
    // Gravity on live particles; clears the per-step accumulators the other modules fill, the
    // animated velocity to zero plus animatedStart (a constant velocity over lifetime, folded in).
    void Update(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleArrays& particles,
                size_t fromIndex, size_t toIndex, float dt, const Vector3f& animatedStart) const;
    // World gravity times gravityModifier, in the simulation space.
    Vector3f GetGravity(const ParticleMainSettings& settings, const ParticleRunState& state) const;
    void CheckConsistency();
    void ResetSeed(const ParticleMainSettings& settings) { ResetRandomSeed(random, settings); }

    MinMaxCurve startLifetime;
    MinMaxCurve startSpeed;
    MinMaxGradient startColor;
    MinMaxCurve startSize;
    MinMaxCurve startRotation;
    float gravityModifier = 0.0f;
    float inheritVelocity = 0.0f;
    int32_t maxNumParticles = 1000;
    ParticleRandom random;

    static const char* GetTypeString() { return "InitialModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

template <class TransferFunction> void InitialModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(startLifetime, "startLifetime");
    transfer.Transfer(startSpeed, "startSpeed");
    transfer.Transfer(startColor, "startColor");
    transfer.Transfer(startSize, "startSize");
    transfer.Transfer(startRotation, "startRotation");
    transfer.Transfer(gravityModifier, "gravityModifier");
    transfer.Transfer(inheritVelocity, "inheritVelocity");
    transfer.Transfer(maxNumParticles, "maxNumParticles");
}
