#pragma once
// Limits how fast particles move: the speed, or each component, is pulled back towards a
// limit over the particle's age by the dampen fraction each step.
#include <cstddef>
#include "Runtime/ParticleSystem/Modules/MinMaxCurve.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"

class ParticleArrays;
struct ParticleMainSettings;
struct ParticleRunState;

class ClampVelocityModule : public ParticleSystemModule
{
public:
    ClampVelocityModule();

    void Update(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleArrays& particles,
                size_t from, size_t to) const;
    void CheckConsistency();

    MinMaxCurve x, y, z, magnitude;
    bool inWorldSpace = false;
    bool separateAxis = false;
    float dampen = 1.0f;

    static const char* GetTypeString() { return "ClampVelocityModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

template <class TransferFunction> void ClampVelocityModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
    transfer.Transfer(magnitude, "magnitude");
    transfer.Transfer(separateAxis, "separateAxis");
    transfer.Transfer(inWorldSpace, "inWorldSpace");
    transfer.Align();
    transfer.Transfer(dampen, "dampen");
}
