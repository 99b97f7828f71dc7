#include "Runtime/Physics/PhysicsModule.h"
#include <new>
#include "Platform/Physics3D/Physics3D.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/CollisionToScript.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModuleState.h"
#include "Runtime/Physics/Rigidbody.h"

void PhysicsModule::SetRigidbodyState(Rigidbody& body, const RigidbodyState& state)
{
    body.SetPosition(state.position);
    body.SetRotation(state.rotation);
    body.SetVelocity(state.velocity);
    body.SetAngularVelocity(state.angularVelocity);
}

void PhysicsModule::GetRigidbodyState(Rigidbody& body, RigidbodyState& state)
{
    state.position = body.GetPosition();
    state.rotation = body.GetRotation();
    state.velocity = body.GetVelocity();
    state.angularVelocity = body.GetAngularVelocity();
}

Vector3f PhysicsModule::GetRigidbodyVelocity(Rigidbody& body)
{
    return body.GetVelocity();
}

Vector3f PhysicsModule::GetGravity()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr ? manager->GetGravity() : Vector3f(0, -9.81f, 0);
}

void PhysicsModule::SetCapsuleHeight(Collider&, float)
{
    // No capsule collider class is in this build.
}

void PhysicsModule::ConvertCollision(const ContactReport& report, Ref<ScriptingObject>& result)
{
    ConvertCollisionToScript(report, result);
}

InstanceID PhysicsModule::GetColliderMaterial(Collider& collider)
{
    return collider.GetMaterial().instanceID;
}

InstanceID PhysicsModule::GetMeshColliderMesh(Collider& meshCollider)
{
    return GetMeshColliderMeshID(meshCollider);
}

KitMesh* PhysicsModule::CreateKitMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int flags)
{
    return CreateKitMeshFromEngineMesh(mesh, convex, matrix, flags);
}

void PhysicsModule::CookMeshToBytes(Mesh& mesh, bool convex, float value, dynamic_array<uint8_t>& bytes)
{
    CookEngineMeshToBytes(mesh, convex, value, bytes);
}

void PhysicsModule::UpdateSkinnedCloth(void*, const void*, const void*, int, bool, int)
{
    // No cloth is ever made in this build (fabric creation is unavailable).
}

void PhysicsModule::ReleaseKitObject(void* object)
{
    // The only kit objects handed out are meshes, released through their own operations.
    (void)object;
}

void* PhysicsModule::CreateHeightField(const void*)
{
    return nullptr;
}

void PhysicsModule::ReleaseTriangleMesh(KitMesh* mesh)
{
    if (mesh != nullptr)
        reinterpret_cast<Physics3D::TriangleMesh*>(mesh)->Release();
}

void PhysicsModule::ReleaseConvexMesh(KitMesh* mesh)
{
    if (mesh != nullptr)
        reinterpret_cast<Physics3D::ConvexMesh*>(mesh)->Release();
}

KitMesh* PhysicsModule::CreateKitMeshFromBytes(int convex, const void* data, size_t size)
{
    Physics3D::Physics* physics = GetPhysicsSDK();
    if (physics == nullptr || data == nullptr || size > 0xFFFFFFFFu)
        return nullptr;
    MemoryStream stream(const_cast<void*>(data), uint32_t(size));
    if (convex == 1)
        return reinterpret_cast<KitMesh*>(physics->CreateConvexMesh(stream));
    return reinterpret_cast<KitMesh*>(physics->CreateTriangleMesh(stream));
}

void PhysicsModule::FreeBuffer(void* pointer)
{
    if (pointer != nullptr)
        ::operator delete(pointer);
}

namespace
{
PhysicsModule* gModule = nullptr;

void InitializePhysicsModule(void*)
{
    if (gModule != nullptr)
        return;
    gModule = new (AllocateWithLabel(sizeof(PhysicsModule), kMemPhysics, 16, __FILE__, __LINE__)) PhysicsModule();
    SetPhysicsInterface(gModule);
}

void NothingToDo() {}

void CleanupPhysicsModule()
{
    if (gModule == nullptr)
        return;
    if (GetPhysicsInterface() == gModule)
        SetPhysicsInterface(nullptr);
    gModule->~PhysicsModule();
    FreeWithLabel(gModule, kMemPhysics);
    gModule = nullptr;
}

void RegisterWithTable(ModuleCallbackTable& table)
{
    table.initialize.Register(&InitializePhysicsModule);
    table.noOperation.Register(&NothingToDo);
    table.cleanup.Register(&CleanupPhysicsModule);
}
} // namespace

void StartPhysicsModule()
{
    InitializePhysicsModule(nullptr);
}

void StopPhysicsModule()
{
    CleanupPhysicsModule();
}

void RegisterPhysicsModule()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    AddModuleRegistration(&RegisterWithTable);
}
