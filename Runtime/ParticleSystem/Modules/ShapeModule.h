#pragma once
// Where a new particle starts and in which direction it leaves: a sphere, hemisphere, cone,
// box, arc or line (mesh emission waits for the mesh's channel access).
#include <cstdint>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/ParticleRandom.h"

class Matrix4x4f;
class Mesh;
class ParticleArrays;
struct ParticleMainSettings;
struct ParticleRunState;

class ShapeModule : public ParticleSystemModule
{
public:
    enum Type
    {
        kSphereVolume = 0,
        kSphereSurface = 1,
        kHemisphereVolume = 2,
        kHemisphereSurface = 3,
        kConeBaseArea = 4,
        kBoxVolume = 5,
        kMeshShape = 6,
        kConeBaseRim = 7,
        kConeInterior = 8,
        kConeSide = 9,
        kArcArea = 10,
        kArcRim = 11,
        kLineSegment = 12,
    };

    ShapeModule();

    // Moves and turns particles fromIndex..count-1, just written by the initial module.
    void Start(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleArrays& particles,
               const Matrix4x4f& emitterMatrix, size_t fromIndex);
    // The box of start positions reachable within nearDistance..farDistance along the directions.
    void GetEmissionBounds(const Vector3f& scale, float nearDistance, float farDistance, Vector3f& outMin,
                           Vector3f& outMax) const;
    void CheckConsistency();
    void ResetSeed(const ParticleMainSettings& settings) { ResetRandomSeed(random, settings); }

    int type = kConeBaseArea;
    float radius = 1.0f;
    float angle = 25.0f;
    float length = 5.0f;
    float boxX = 1.0f, boxY = 1.0f, boxZ = 1.0f;
    float arc = 360.0f;
    int placementMode = 0;
    PPtr<Mesh> m_Mesh;
    bool randomDirection = false;
    ParticleRandom random;

    static const char* GetTypeString() { return "ShapeModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    void ApplyToParticle(const Matrix4x4f& emitterMatrix, const Vector3f& emitterScale, ParticleArrays& particles,
                         size_t i, const Vector3f& position, Vector3f direction, bool randomizeDirection);
    float Draw() { return random.GetFloat(); }
};

template <class TransferFunction> void ShapeModule::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TransferBase(transfer);
    transfer.Transfer(type, "type");
    transfer.Transfer(radius, "radius");
    transfer.Transfer(angle, "angle");
    transfer.Transfer(length, "length");
    transfer.Transfer(boxX, "boxX");
    transfer.Transfer(boxY, "boxY");
    transfer.Transfer(boxZ, "boxZ");
    transfer.Transfer(arc, "arc");
    transfer.Transfer(placementMode, "placementMode");
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(randomDirection, "randomDirection");
    transfer.Align();
    // Old cone data had no flag: its direction was always random.
    if (transfer.IsOldVersion(1) && type == kConeBaseArea)
        randomDirection = true;
}
