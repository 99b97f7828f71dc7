// The 3D physics module's outside data: cooked collision meshes through the kit's readers,
// then a ray against what was read; stored physics settings, colliders and rigid bodies
// through the read passes. The first byte picks the kind (bits 0-2: triangle mesh, convex
// hull, physics settings, box, sphere, rigid body, physic material) and, for stored objects,
// the byte order
// (bit 3: swapped); the rest is the data.
// Invariants: a mesh is made only of data that holds all of it: in-range 16-bit indices, one
// remap entry a triangle, finite vertices and bounds, hulls of at most 256 vertices; a ray hit
// lies within the ray's length and names a cooked triangle; reads never leave the data; read
// settings hold 32 layer masks and, with a kit, 1 to 100 solver iterations; a checked
// material holds values the kit takes (frictions 0 to 1e5, bounciness 0 to 1, modes 0 to 3)
// and hands exactly those to its kit material, which a body resting on it steps with.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "Platform/Physics3D/Physics3D.h"
#include "Platform/Physics3D/Physics3DCooking.h"
#include "Platform/Physics3D/Physics3DGeometry.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/PhysicsLibraryRegistration.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModuleState.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool Finite(const Physics3D::Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct Setup
{
    Setup()
    {
        RegisterPhysicsLibrary();
        Object::InitializeAllClasses();
        if (GetPhysicsSDK() == nullptr)
            PhysicsManager::InitializeClass();
    }
};

void CheckBounds(const Physics3D::Bounds3& bounds)
{
    Check(Finite(bounds.minimum) && Finite(bounds.maximum), "finite bounds");
    Check(bounds.minimum.x <= bounds.maximum.x && bounds.minimum.y <= bounds.maximum.y &&
              bounds.minimum.z <= bounds.maximum.z,
          "ordered bounds");
}

// A ray down through the middle of the bounds, from above them.
void RayThrough(const Physics3D::Geometry& geometry, const Physics3D::Bounds3& bounds)
{
    const float height = bounds.maximum.y - bounds.minimum.y;
    if (!std::isfinite(height) || height > 1e6f)
        return;
    const Physics3D::Vec3 origin{(bounds.minimum.x + bounds.maximum.x) * 0.5f, bounds.maximum.y + 1.0f,
                                 (bounds.minimum.z + bounds.maximum.z) * 0.5f};
    if (!Finite(origin))
        return;
    const float length = height + 2.0f;
    Physics3D::RaycastHit hit;
    if (Physics3D::RaycastGeometry(origin, Physics3D::Vec3{0, -1, 0}, length, geometry, Physics3D::Pose{}, hit))
    {
        Check(hit.distance >= 0.0f && hit.distance <= length * 1.001f, "hits within the ray");
        if (geometry.triangleMesh != nullptr)
            Check(hit.faceIndex < geometry.triangleMesh->GetTriangleCount(), "hits name a cooked triangle");
    }
}

void ReadMesh(bool convex, const uint8_t* data, size_t size)
{
    std::vector<uint8_t> copy(data, data + size);
    MemoryStream stream(copy.data(), uint32_t(copy.size()));
    Physics3D::Physics* physics = GetPhysicsSDK();
    if (physics == nullptr)
        return;
    if (!convex)
    {
        Physics3D::TriangleMesh* mesh = physics->CreateTriangleMesh(stream);
        if (mesh == nullptr)
            return;
        const uint32_t vertices = mesh->GetVertexCount(), triangles = mesh->GetTriangleCount();
        Check(size_t(vertices) * 12 + size_t(triangles) * 10 <= size, "no more mesh than the data holds");
        for (uint32_t i = 0; i < vertices; ++i)
            Check(Finite(mesh->GetVertices()[i]), "finite vertices");
        for (uint32_t i = 0; i < triangles * 3; ++i)
            Check(mesh->GetTriangles()[i] < vertices, "indices name vertices");
        const Physics3D::Bounds3 bounds = mesh->GetLocalBounds();
        CheckBounds(bounds);
        RayThrough(Physics3D::Geometry::Triangles(mesh, Physics3D::Vec3{1, 1, 1}), bounds);
        mesh->Release();
    }
    else
    {
        Physics3D::ConvexMesh* hull = physics->CreateConvexMesh(stream);
        if (hull == nullptr)
            return;
        Check(hull->GetVertexCount() <= Physics3D::kMaxConvexVertices, "hulls of at most 256 vertices");
        Check(size_t(hull->GetVertexCount()) * 12 <= size, "no more hull than the data holds");
        for (uint32_t i = 0; i < hull->GetVertexCount(); ++i)
            Check(Finite(hull->GetVertices()[i]), "finite hull vertices");
        const Physics3D::Bounds3 bounds = hull->GetLocalBounds();
        CheckBounds(bounds);
        RayThrough(Physics3D::Geometry::Convex(hull, Physics3D::Vec3{1, 1, 1}), bounds);
        hull->Release();
    }
}

bool InRange(float value, float low, float high)
{
    return value >= low && value <= high;
}

// The read material as a load leaves it, on the kit: a box with it settles on a box with it.
void CheckMaterial(PhysicMaterial& material)
{
    material.CheckConsistency();
    material.AfterLoad(AfterLoadMode::LoadedFromFile);
    Check(InRange(material.GetDynamicFriction(), 0.0f, 1e5f) && InRange(material.GetStaticFriction(), 0.0f, 1e5f),
          "frictions the kit takes");
    Check(InRange(material.GetBounciness(), 0.0f, 1.0f), "bounciness from 0 to 1");
    Check(material.GetFrictionCombine() >= 0 && material.GetFrictionCombine() <= 3 &&
              material.GetBounceCombine() >= 0 && material.GetBounceCombine() <= 3,
          "combine modes from 0 to 3");
    Physics3D::Physics* physics = GetPhysicsSDK();
    Physics3D::Scene* scene = GetDynamicsScene();
    if (physics == nullptr || scene == nullptr)
        return;
    Physics3D::Material* kit = material.GetKitMaterial();
    Check(kit != nullptr, "a kit material while the kit is loaded");
    Check(kit->GetDynamicFriction() == material.GetDynamicFriction() &&
              kit->GetStaticFriction() == material.GetStaticFriction() &&
              kit->GetRestitution() == material.GetBounciness() &&
              int(kit->GetFrictionCombineMode()) == material.GetFrictionCombine() &&
              int(kit->GetRestitutionCombineMode()) == material.GetBounceCombine(),
          "the kit material holds the material's values");
    const Physics3D::Geometry box = Physics3D::Geometry::Box(Physics3D::Vec3{0.5f, 0.5f, 0.5f});
    Physics3D::RigidActor* ground = physics->CreateRigidStatic(Physics3D::Pose{});
    Physics3D::Pose above;
    above.p = Physics3D::Vec3{0.0f, 1.05f, 0.0f};
    Physics3D::RigidActor* body = physics->CreateRigidDynamic(above);
    ground->CreateShape(box, *kit, Physics3D::kShapeSimulation | Physics3D::kShapeSceneQuery);
    body->CreateShape(box, *kit, Physics3D::kShapeSimulation | Physics3D::kShapeSceneQuery);
    body->SetLinearVelocity(Physics3D::Vec3{1.0f, -3.0f, 0.0f});
    scene->AddActor(*ground);
    scene->AddActor(*body);
    for (int step = 0; step < 4; ++step)
    {
        scene->Simulate(0.02f);
        scene->FetchResults(true);
    }
    Check(Finite(body->GetGlobalPose().p) && Finite(body->GetLinearVelocity()), "a finite body on the material");
    body->Release();
    ground->Release();
}

void ReadObject(int kind, bool swapped, const uint8_t* data, size_t size)
{
    static const int kClasses[] = {ClassID(PhysicsManager), ClassID(BoxCollider), ClassID(SphereCollider),
                                   ClassID(Rigidbody), ClassID(PhysicMaterial)};
    const int classID = kClasses[kind - 2];
    Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default);
    Check(object != nullptr, "physics classes are produced");
    size_t position = 0;
    if (!swapped)
    {
        StreamReadTransfer reader(data, size, 0, kMemBaseObject);
        object->VirtualRedirectTransfer(reader);
        position = reader.GetPosition();
    }
    else
    {
        SwappedStreamReadTransfer reader(data, size, kSwapEndianess, kMemBaseObject);
        object->VirtualRedirectTransfer(reader);
        position = reader.GetPosition();
    }
    Check(position <= size, "the read stays in the data");
    if (classID == ClassID(PhysicsManager))
    {
        const PhysicsManager& manager = *static_cast<PhysicsManager*>(object);
        for (int layer = 0; layer < 32; ++layer)
            manager.GetLayerCollisionMask(layer);
        if (GetPhysicsSDK() != nullptr)
            Check(manager.GetSolverIterationCount() >= 1 && manager.GetSolverIterationCount() <= 100,
                  "1 to 100 solver iterations");
    }
    if (classID == ClassID(PhysicMaterial))
        CheckMaterial(*static_cast<PhysicMaterial*>(object));
    DestroySingleObject(object);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* setup = new Setup();
    (void)setup;
    if (size == 0)
        return 0;
    const int kind = (data[0] & 7) % 7;
    const bool swapped = (data[0] & 8) != 0;
    if (kind < 2)
        ReadMesh(kind == 1, data + 1, size - 1);
    else
        ReadObject(kind, swapped, data + 1, size - 1);
    return 0;
}
