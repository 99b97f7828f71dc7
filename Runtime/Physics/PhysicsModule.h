#pragma once
// The engine's one road into the 3D physics: the physics interface implementation, made by
// the module's initialisation callback and freed by its clean-up.
#include "Runtime/Core/Modules/IPhysics.h"

class PhysicsModule : public IPhysics
{
public:
    void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) override;
    void GetRigidbodyState(Rigidbody& body, RigidbodyState& state) override;
    Vector3f GetRigidbodyVelocity(Rigidbody& body) override;
    Vector3f GetGravity() override;
    void SetCapsuleHeight(Collider& capsule, float height) override;
    void ConvertCollision(const ContactReport& report, Ref<ScriptingObject>& result) override;
    InstanceID GetColliderMaterial(Collider& collider) override;
    InstanceID GetMeshColliderMesh(Collider& meshCollider) override;
    KitMesh* CreateKitMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int flags) override;
    void CookMeshToBytes(Mesh& mesh, bool convex, float value, dynamic_array<uint8_t>& bytes) override;
    void UpdateSkinnedCloth(void* cloth, const void* positions, const void* normals, int stride, bool firstFrame,
                            int writeBack) override;
    void ReleaseKitObject(void* object) override;
    void* CreateHeightField(const void* description) override;
    void ReleaseTriangleMesh(KitMesh* mesh) override;
    void ReleaseConvexMesh(KitMesh* mesh) override;
    KitMesh* CreateKitMeshFromBytes(int convex, const void* data, size_t size) override;
    void FreeBuffer(void* pointer) override;
};

// Adds the module's three callbacks to the engine's module lists (once per run).
void RegisterPhysicsModule();
// What the module table's initialise and clean-up run, for hosts that start modules by hand.
void StartPhysicsModule();
void StopPhysicsModule();
