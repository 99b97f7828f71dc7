#pragma once
// The collision meshes the 3D physics module cooks from one mesh, shared by all colliders
// that use the mesh. Kind 0 is the triangle mesh, kind 1 the convex mesh.
#include <cstdint>

class Mesh;
struct KitMesh;

class CollisionMeshCache
{
public:
    // Mesh usage flags that ask for cooking right after the mesh is read.
    enum
    {
        kCookConvexAfterRead = 2,
        kCookTrianglesAfterRead = 4,
    };

    CollisionMeshCache() = default;
    ~CollisionMeshCache() { Release(); }
    CollisionMeshCache(const CollisionMeshCache&) = delete;
    CollisionMeshCache& operator=(const CollisionMeshCache&) = delete;

    // Releases both meshes through the physics module; harmless when there are none.
    void Release();
    // The mesh's geometry changed: the cooked meshes no longer match it.
    void MarkChanged();
    bool HasChanged() const { return m_Changed; }

    // The cooked mesh of each kind, cooked on first request; null without a physics module.
    KitMesh* GetKind0(Mesh& mesh);
    KitMesh* GetKind1(Mesh& mesh);

    // Runs when the mesh has been read (possibly on a loading thread).
    void PrepareAfterRead(Mesh& mesh, uint32_t usageFlags);
    // Takes a mesh the physics module made from baked bytes in place of the kind's current one.
    void Adopt(KitMesh* mesh, bool convex);

private:
    KitMesh* Cook(Mesh& mesh, bool convex);

    KitMesh* m_Kind1 = nullptr;
    KitMesh* m_Kind0 = nullptr;
    bool m_Changed = false;
};
