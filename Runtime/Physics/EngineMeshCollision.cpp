// The engine mesh as a collision mesh source, and the provider that resolves mesh
// references to engine meshes: their shared collision data is the mesh's own cache, and
// colliders join the mesh's list of users.
#include <memory>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/MeshCollider.h"

namespace
{
class EngineMeshSource : public CollisionMeshSource
{
public:
    explicit EngineMeshSource(Mesh& mesh) : m_Mesh(mesh) {}
    uint32_t GetVertexCount() const override { return m_Mesh.GetVertexCount(); }
    bool IsReadable() const override { return m_Mesh.GetIsReadable(); }
    void GetVertices(Vector3f* output) const override { m_Mesh.GetVertices(output); }
    int GetSubMeshCount() const override { return m_Mesh.GetSubMeshCount(); }
    int GetTopology(int subMesh) const override { return m_Mesh.GetSubMesh(subMesh).topology; }
    bool GetIndices(int subMesh, dynamic_array<uint16_t>& indices) const override
    {
        indices.clear();
        const uint16_t* first = m_Mesh.GetSubMeshIndexPointer(subMesh);
        if (first == nullptr)
            return false;
        const uint32_t count = m_Mesh.GetSubMesh(subMesh).indexCount;
        indices.resize_uninitialized(count);
        for (uint32_t i = 0; i < count; ++i)
            indices[i] = first[i];
        return true;
    }
    std::string GetName() const override { return m_Mesh.GetName(); }
    std::string GetHierarchyPath() const override { return ""; }
    const Object* GetContext() const override { return &m_Mesh; }

private:
    Mesh& m_Mesh;
};

Mesh* EngineMeshOf(InstanceID id)
{
    Object* object = id != 0 ? PPtrToObject(id) : nullptr;
    return object != nullptr && object->GetClassID() == ClassID(Mesh) ? static_cast<Mesh*>(object) : nullptr;
}

class EngineMeshProvider : public CollisionMeshProvider
{
public:
    CollisionMeshSource* Resolve(InstanceID id) override
    {
        Mesh* mesh = EngineMeshOf(id);
        if (mesh == nullptr)
            return nullptr;
        m_Source = std::make_unique<EngineMeshSource>(*mesh);
        return m_Source.get();
    }
    KitMesh* GetSharedKitMesh(InstanceID id, bool convex) override
    {
        Mesh* mesh = EngineMeshOf(id);
        if (mesh == nullptr)
            return nullptr;
        return convex ? mesh->GetConvexCollisionMesh() : mesh->GetTriangleCollisionMesh();
    }
    void AddUser(InstanceID id, MeshUserNode& node) override
    {
        if (Mesh* mesh = EngineMeshOf(id))
            mesh->AddUser(node);
    }

private:
    std::unique_ptr<EngineMeshSource> m_Source;
};
} // namespace

CollisionMeshProvider& GetEngineMeshProvider()
{
    static EngineMeshProvider provider;
    return provider;
}

KitMesh* CreateKitMeshFromEngineMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int flags)
{
    EngineMeshSource source(mesh);
    return CreateKitMeshFromSource(source, convex, matrix, flags);
}

void CookEngineMeshToBytes(Mesh& mesh, bool convex, float value, dynamic_array<uint8_t>& bytes)
{
    EngineMeshSource source(mesh);
    CookSourceToBytes(source, convex, value, bytes);
}

InstanceID GetMeshColliderMeshID(Collider& collider)
{
    return collider.GetClassID() == ClassID(MeshCollider) ? static_cast<MeshCollider&>(collider).GetSharedMesh() : 0;
}
