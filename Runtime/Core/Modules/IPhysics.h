#pragma once
// The 3D physics module's services.
// Reached through the module interface registry (ModuleInterfaces.h); its operations are
// the ones the providing module offers.
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

class Mesh;
class Matrix4x4f;
class Rigidbody;
class Collider;
class ScriptingObject;
struct ContactReport;

// A collision mesh cooked by the physics module; opaque outside it.
struct KitMesh;

struct RigidbodyState
{
    Vector3f position;
    Quaternionf rotation;
    Vector3f velocity;
    Vector3f angularVelocity;
};

class IPhysics
{
public:
    virtual ~IPhysics() = 0;

    virtual void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) = 0;
    virtual void GetRigidbodyState(Rigidbody& body, RigidbodyState& state) = 0;
    virtual Vector3f GetRigidbodyVelocity(Rigidbody& body) = 0;
    virtual Vector3f GetGravity() = 0;
    virtual void SetCapsuleHeight(Collider& capsule, float height) = 0;
    // The script-side collision object of a contact report (null where scripts have none).
    virtual ScriptingObject* ConvertCollision(const ContactReport& report) = 0;
    virtual InstanceID GetColliderMaterial(Collider& collider) = 0;
    virtual InstanceID GetMeshColliderMesh(Collider& meshCollider) = 0;
    // Cooks a triangle mesh (convex false) or a convex mesh (convex true) from the mesh.
    virtual KitMesh* CreateKitMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int flags) = 0;
    // The cooked bytes (empty on failure) with the cooking's first value replaced.
    virtual void CookMeshToBytes(Mesh& mesh, bool convex, float value, dynamic_array<uint8_t>& bytes) = 0;
    virtual void UpdateSkinnedCloth(void* cloth, const void* positions, const void* normals, int stride,
                                    bool firstFrame, int writeBack) = 0;
    virtual void ReleaseKitObject(void* object) = 0;
    // Null: this build's kit has no height fields.
    virtual void* CreateHeightField(const void* description) = 0;
    virtual void ReleaseTriangleMesh(KitMesh* mesh) = 0;
    virtual void ReleaseConvexMesh(KitMesh* mesh) = 0;
    // Stored cooked bytes; convex 1 makes a convex mesh, anything else a triangle mesh.
    virtual KitMesh* CreateKitMeshFromBytes(int convex, const void* data, size_t size) = 0;
    virtual void FreeBuffer(void* pointer) = 0;
};

inline IPhysics::~IPhysics() {}
