#pragma once
// Where a new particle starts and in which direction it leaves: a sphere, hemisphere, cone,
// box, arc, line or the vertices, edges or triangles of a mesh.
#include <cstdint>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Filters/Mesh/MeshUserList.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/ParticleRandom.h"

class Matrix4x4f;
class Mesh;
class Object;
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

    enum Placement
    {
        kAtVertex = 0,
        kOnEdge = 1,
        kOnTriangle = 2,
    };

    struct ShapeVertex
    {
        Vector3f position;
        Vector3f normal;
        ColorRGBA32 color;
    };
    struct ShapeTriangle
    {
        float area;
        uint16_t indices[3];
    };

    ShapeModule();
    ShapeModule(const ShapeModule&) = delete;
    ShapeModule& operator=(const ShapeModule&) = delete;

    // Moves and turns particles fromIndex..count-1, just written by the initial module.
    void Start(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleArrays& particles,
               const Matrix4x4f& emitterMatrix, size_t fromIndex);
    // The box of start positions reachable within nearDistance..farDistance along the directions.
    void GetEmissionBounds(const Vector3f& scale, float nearDistance, float farDistance, Vector3f& outMin,
                           Vector3f& outMax) const;
    void CheckConsistency();
    void ResetSeed(const ParticleMainSettings& settings) { ResetRandomSeed(random, settings); }
    // After a load or a reset: follows the mesh again (owner gets its change messages), rebuilds
    // the mesh data and reseeds.
    void AwakeFromLoad(Object* owner, const ParticleMainSettings& settings);
    // The mesh changed: its vertices and triangles are prepared again.
    void UpdateMeshData();
    // The mesh is going away: no more mesh emission.
    void ClearMeshCache() { m_MeshCache = nullptr; }
    // Stops following the mesh (before the owner is destroyed).
    void ReleaseMesh();
    Mesh* GetMeshCache() const { return m_MeshCache; }
    const dynamic_array<ShapeVertex>& GetMeshVertices() const { return m_MeshVertices; }
    const dynamic_array<ShapeTriangle>& GetMeshTriangles() const { return m_MeshTriangles; }
    float GetTotalArea() const { return m_TotalArea; }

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
    // Position, normal and colour of a point of the mesh, or false without mesh data.
    bool MeshPoint(Vector3f& position, Vector3f& normal, ColorRGBA32& color);

    Mesh* m_MeshCache = nullptr;
    dynamic_array<ShapeVertex> m_MeshVertices;
    dynamic_array<ShapeTriangle> m_MeshTriangles;
    float m_TotalArea = 0.0f;
    MeshUserNode m_MeshUser;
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
