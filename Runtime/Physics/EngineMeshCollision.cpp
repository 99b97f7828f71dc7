// The engine mesh as a collision mesh source. The mesh class is not in this build yet:
// until it is, an engine mesh yields no collision mesh (callers get null or no bytes).
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/MeshCollider.h"

KitMesh* CreateKitMeshFromEngineMesh(Mesh&, bool, const Matrix4x4f&, int)
{
    return nullptr;
}

void CookEngineMeshToBytes(Mesh&, bool, float, dynamic_array<uint8_t>& bytes)
{
    bytes.clear();
}

InstanceID GetMeshColliderMeshID(Collider& collider)
{
    return collider.GetClassID() == ClassID(MeshCollider) ? static_cast<MeshCollider&>(collider).GetSharedMesh() : 0;
}
