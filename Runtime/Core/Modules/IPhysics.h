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
template <class T> class Ref;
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

// The three mesh operations are what every provider gives; the others answer nothing by
// default (a provider without bodies, cloth or stored meshes).
class IPhysics
{
public:
    virtual ~IPhysics() = 0;

    virtual void SetRigidbodyState(Rigidbody&, const RigidbodyState&) {}
    virtual void GetRigidbodyState(Rigidbody&, RigidbodyState&) {}
    virtual Vector3f GetRigidbodyVelocity(Rigidbody&) { return Vector3f(0, 0, 0); }
    virtual Vector3f GetGravity() { return Vector3f(0, 0, 0); }
    virtual void SetCapsuleHeight(Collider&, float) {}
    // The script-side collision object of a contact report for its receiving side; result
    // stays as it is where scripts have none.
    virtual void ConvertCollision(const ContactReport&, Ref<ScriptingObject>&) {}
    virtual InstanceID GetColliderMaterial(Collider&) { return 0; }
    virtual InstanceID GetMeshColliderMesh(Collider&) { return 0; }
    // Cooks a triangle mesh (convex false) or a convex mesh (convex true) from the mesh.
    virtual KitMesh* CreateKitMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int flags) = 0;
    // The cooked bytes (empty on failure) with the cooking's first value replaced.
    virtual void CookMeshToBytes(Mesh&, bool, float, dynamic_array<uint8_t>& bytes) { bytes.clear(); }
    virtual void UpdateSkinnedCloth(void*, const void*, const void*, int, bool, int) {}
    // The cloth's world bounds as the last simulation left them; false: none known (a build
    // without cloth).
    virtual bool GetClothWorldBounds(void*, Vector3f& center, Vector3f& extents)
    {
        center = extents = Vector3f(0, 0, 0);
        return false;
    }
    virtual void ReleaseKitObject(void*) {}
    // Null: this build's kit has no height fields.
    virtual void* CreateHeightField(const void*) { return nullptr; }
    virtual void ReleaseTriangleMesh(KitMesh* mesh) = 0;
    virtual void ReleaseConvexMesh(KitMesh* mesh) = 0;
    // Stored cooked bytes; convex 1 makes a convex mesh, anything else a triangle mesh.
    virtual KitMesh* CreateKitMeshFromBytes(int, const void*, size_t) { return nullptr; }
    virtual void FreeBuffer(void*) {}
};

inline IPhysics::~IPhysics() {}
