#pragma once
// Velocity over lifetime (added to the step's animated velocity) and force over lifetime
// (integrated into the particle's own velocity), each per axis in local or world space.
#include <cstddef>
#include "Runtime/ParticleSystem/Modules/MinMaxCurve.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/ParticleRandom.h"

class Matrix4x4f;
class ParticleArrays;
struct Vector3f;
struct MinMaxAABB;
struct ParticleMainSettings;
struct ParticleRunState;

// The three per-axis curves and the space flag both modules store first.
template <class TransferFunction>
void TransferAxes(TransferFunction& transfer, MinMaxCurve& x, MinMaxCurve& y, MinMaxCurve& z, bool& inWorldSpace)
{
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
    transfer.Transfer(inWorldSpace, "inWorldSpace");
}

class VelocityModule : public ParticleSystemModule
{
public:
    VelocityModule() : ParticleSystemModule(false) {}

    void Update(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleArrays& particles,
                size_t from, size_t to) const;
    // True when every particle gets one value (all axes constant), given in the simulation space.
    bool GetConstantValue(const ParticleMainSettings& settings, const ParticleRunState& state, Vector3f& value) const;
    // Closed form over all particles: moved by the integral of the curves over their ages.
    void UpdateProcedural(const ParticleMainSettings& settings, const ParticleRunState& state,
                          ParticleArrays& particles) const;
    // How far the module can move a particle over maxLifetime, in the system's space
    // (localToWorld without scale converts a world-space module).
    void CalculateProceduralBounds(MinMaxAABB& box, const Matrix4x4f& localToWorld, float maxLifetime) const;

    MinMaxCurve x, y, z;
    bool inWorldSpace = false;

    static const char* GetTypeString() { return "VelocityModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        TransferAxes(transfer, x, y, z, inWorldSpace);
        transfer.Align();
    }
};

class ForceModule : public ParticleSystemModule
{
public:
    ForceModule() : ParticleSystemModule(false) {}

    // Advances the module's own generator when randomizePerFrame is set.
    void Update(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleArrays& particles,
                size_t from, size_t to, float dt);
    // Closed form over all particles: the double integral moves them, the integral speeds them.
    void UpdateProcedural(const ParticleMainSettings& settings, const ParticleRunState& state,
                          ParticleArrays& particles) const;
    // As the velocity module's, from the double integral of the acceleration.
    void CalculateProceduralBounds(MinMaxAABB& box, const Matrix4x4f& localToWorld, float maxLifetime) const;

    MinMaxCurve x, y, z;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;
    ParticleRandom random;

    static const char* GetTypeString() { return "ForceModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        TransferAxes(transfer, x, y, z, inWorldSpace);
        transfer.Transfer(randomizePerFrame, "randomizePerFrame");
        transfer.Align();
    }
};
