#pragma once
// Collision meshes from engine meshes: the collision data extracted from a mesh (positions
// welded, 16-bit triangles from its triangle and strip submeshes), cooked by the kit into
// an in-memory stream and created from it.
#include <cstdint>
#include <string>
#include "Platform/Physics3D/Physics3DCallbacks.h"
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector3.h"

class Mesh;
class Matrix4x4f;
class Object;
class Collider;
struct KitMesh;
struct MeshUserNode;

// What the extraction reads of a mesh.
class CollisionMeshSource
{
public:
    virtual ~CollisionMeshSource() {}
    virtual uint32_t GetVertexCount() const = 0;
    virtual bool IsReadable() const = 0;
    virtual void GetVertices(Vector3f* output) const = 0;
    virtual int GetSubMeshCount() const = 0;
    virtual int GetTopology(int subMesh) const = 0;
    // False when the submesh has no index data.
    virtual bool GetIndices(int subMesh, dynamic_array<uint16_t>& indices) const = 0;
    virtual std::string GetName() const = 0;
    // The scene hierarchy path of the game object the mesh belongs to, or "".
    virtual std::string GetHierarchyPath() const = 0;
    // Asks for a collision mesh of each user's own (instead of the shared one).
    virtual bool WantsPerUserCollisionData() const { return false; }
    virtual const Object* GetContext() const = 0;
};

// Over given data (not owned), or a new owned buffer of length bytes when data is null.
class MemoryStream : public Physics3D::OutputStream, public Physics3D::InputStream
{
public:
    MemoryStream(void* data, uint32_t length);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    uint32_t Write(const void* source, uint32_t count) override;
    uint32_t Read(void* destination, uint32_t count) override;
    const uint8_t* GetData() const { return m_Data; }
    uint32_t GetSize() const { return m_Size; }
    uint32_t GetCapacity() const { return m_Capacity; }

private:
    bool m_Owned;
    uint32_t m_ReadPosition = 0;
    uint32_t m_Size = 0;
    uint32_t m_Capacity;
    uint8_t* m_Data;
};

// "Scene hierarchy path \"...\", Mesh asset path \"\" Mesh name \"...\"".
std::string DescribeCollisionMesh(const CollisionMeshSource& mesh);
const char* TopologyName(int topology);
bool ExtractCollisionData(const CollisionMeshSource& mesh, dynamic_array<Vector3f>& vertices,
                          dynamic_array<uint16_t>& indices, dynamic_array<int32_t>& remap);
// flags bit 2 (4) flips normals; any non-zero flags transform the vertices by matrix.
bool CookCollisionMesh(const CollisionMeshSource& mesh, bool convex, const Matrix4x4f& matrix, int flags,
                       Physics3D::OutputStream& stream);
KitMesh* CreateKitMeshFromSource(const CollisionMeshSource& mesh, bool convex, const Matrix4x4f& matrix, int flags);
void CookSourceToBytes(const CollisionMeshSource& mesh, bool convex, float value, dynamic_array<uint8_t>& bytes);

// Resolves mesh references to collision sources: the engine mesh's side installs one, a
// test its doubles. Null: no mesh resolves.
class CollisionMeshProvider
{
public:
    virtual ~CollisionMeshProvider() {}
    // The mesh's collision source, or null when the reference does not resolve to a mesh.
    virtual CollisionMeshSource* Resolve(InstanceID mesh) = 0;
    // The collision data the mesh shares with all its users; by default cooked once here.
    virtual KitMesh* GetSharedKitMesh(InstanceID mesh, bool convex);
    // Links a collider into the mesh's list of users, so the mesh's changes reach it.
    virtual void AddUser(InstanceID, MeshUserNode&) {}
};
// Null: the engine meshes' provider.
void SetCollisionMeshProvider(CollisionMeshProvider* provider);
CollisionMeshProvider* GetCollisionMeshProvider();
CollisionMeshProvider& GetEngineMeshProvider();
CollisionMeshSource* ResolveCollisionMesh(InstanceID mesh);

// The mesh's collision data shared by all its users (through the provider): cooked once
// (untransformed) on first use and kept until the mesh changes or goes; null when it
// cannot be cooked.
KitMesh* GetSharedKitMesh(InstanceID mesh, bool convex);
// Releases a privately cooked kit mesh (convex or triangle).
void ReleaseKitMesh(KitMesh* mesh, bool convex);
// The mesh changed or is deleted: its shared data goes and its mesh colliders lose their
// shapes (deleted) or are rebuilt (changed).
void NotifyCollisionMeshDeleted(InstanceID mesh);
void NotifyCollisionMeshChanged(InstanceID mesh);
// Releases every shared kit mesh (physics shutdown).
void ReleaseSharedKitMeshes();

// The engine mesh's side of the same operations.
KitMesh* CreateKitMeshFromEngineMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int flags);
void CookEngineMeshToBytes(Mesh& mesh, bool convex, float value, dynamic_array<uint8_t>& bytes);
InstanceID GetMeshColliderMeshID(Collider& collider);
