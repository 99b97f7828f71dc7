#pragma once
// Lets the scene's wind zones push the particles: a snapshot of the active zones is taken once
// a frame and every step adds each zone's acceleration, scaled by the multiplier.
#include <cstddef>
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"

class ParticleArrays;
struct ParticleMainSettings;
struct ParticleRunState;

class ExternalForcesModule : public ParticleSystemModule
{
public:
    ExternalForcesModule() : ParticleSystemModule(false) {}

    // Main thread, before the frame's update; time is the time since the level was loaded.
    static void PrepareWindZones(ParticleRunState& state, float time);
    void Update(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleArrays& particles,
                size_t from, size_t to, float dt) const;
    static void FreeWindZones(ParticleRunState& state);

    // The pulsing strength of a zone at time t.
    static float PulsedStrength(float windMain, float pulseMagnitude, float pulseFrequency, float t);

    float multiplier = 1.0f;

    static const char* GetTypeString() { return "ExternalForcesModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(multiplier, "multiplier");
    }
};
