#pragma once
// The mesh collision shape: a convex hull or a triangle mesh of the referenced mesh, from the
// mesh's shared collision data under a plain per-axis scale, else cooked privately with the
// transform's scale baked in.
#include "Runtime/Filters/Mesh/MeshUserList.h"
#include "Runtime/Physics/Collider.h"

struct KitMesh;
class CollisionMeshSource;

// The stored mesh reference ("PPtr<Mesh>"); the mesh resolves through the collision mesh
// provider (CollisionMeshCooking.h).
struct MeshReference
{
    InstanceID instanceID = 0;

    static const char* GetTypeString() { return "PPtr<Mesh>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { TransferPPtr(instanceID, transfer); }
};

class MeshCollider : public Collider
{
    REGISTER_DERIVED_CLASS(MeshCollider, Collider)
public:
    static constexpr const char* kNonConvexDynamicMessage =
        "Non-convex MeshCollider with non-kinematic Rigidbody is no longer supported in Orvex 5.\nIf you want to use "
        "a non-convex mesh either make the Rigidbody kinematic or remove the Rigidbody component.";
    static constexpr const char* kNonConvexTriggerMessage =
        "Non-convex MeshCollider cannot be used as a trigger in Orvex 5.\nIf you want to use this mesh as a trigger "
        "you have to make the MeshCollider convex.";

    explicit MeshCollider(MemoryLabel label);
    ~MeshCollider() override;

    static void InitializeClass();

    void AfterLoad(AfterLoadMode mode) override;
    void Reset() override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    void SetIsTrigger(bool value) override;
    void CreateShape(Rigidbody* excludeBody) override;
    void ScaleChanged() override;
    void Cleanup() override;
    void TransformChanged(int mask) override;

    void SetConvex(bool value);
    bool GetConvex() const { return m_Convex; }
    void SetSharedMesh(InstanceID mesh);
    InstanceID GetSharedMesh() const { return m_Mesh.instanceID; }
    bool GetSharedMeshData() const { return m_SharedMeshData; }
    // The kit mesh for the current transform, and the geometry scale to use with it.
    KitMesh* GetCookedMesh(Vector3f& scale);

    std::string Describe() const override;

private:
    bool IsActiveAndEnabled() const;
    void CreateShapeIfActive();

    bool m_Convex = false;
    bool m_SharedMeshData = false;
    MeshReference m_Mesh;
    InstanceID m_ShapeMesh = 0;
    bool m_IsMeshUser = false;
    // Membership in the engine mesh's list of users.
    MeshUserNode m_MeshUser;
};

template <class TransferFunction> void MeshCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Convex, "m_Convex");
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
}
