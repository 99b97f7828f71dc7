#include "Runtime/Physics/MeshCollider.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>
#include "Platform/Physics3D/Physics3D.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/KitConversion.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModuleState.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(MeshCollider, nullptr, &MeshCollider::InitializeClass, nullptr)

namespace
{
const char* const kConcaveTriggerMessage = "Triggers on concave MeshColliders are not supported";
const char* const kScaleFailedMessage =
    "Setting scale failed, ignoring request. Please check all scaling axes are non-zero.";

struct SharedKitMeshes
{
    KitMesh* convex = nullptr;
    KitMesh* triangles = nullptr;
};

CollisionMeshProvider* gProvider = nullptr;
std::map<InstanceID, SharedKitMeshes>& SharedMeshes()
{
    static std::map<InstanceID, SharedKitMeshes> meshes;
    return meshes;
}
// The mesh colliders using each mesh (the mesh's user list).
std::map<InstanceID, std::vector<MeshCollider*>>& MeshUsers()
{
    static std::map<InstanceID, std::vector<MeshCollider*>> users;
    return users;
}

void AddMeshUser(InstanceID mesh, MeshCollider& collider)
{
    std::vector<MeshCollider*>& users = MeshUsers()[mesh];
    if (std::find(users.begin(), users.end(), &collider) == users.end())
        users.insert(users.begin(), &collider);
}

void RemoveMeshUser(InstanceID mesh, MeshCollider& collider)
{
    auto found = MeshUsers().find(mesh);
    if (found == MeshUsers().end())
        return;
    std::vector<MeshCollider*>& users = found->second;
    users.erase(std::remove(users.begin(), users.end(), &collider), users.end());
    if (users.empty())
        MeshUsers().erase(found);
}

void ReleaseShared(SharedKitMeshes& shared)
{
    ReleaseKitMesh(shared.convex, true);
    ReleaseKitMesh(shared.triangles, false);
    shared = SharedKitMeshes{};
}

void HandleMeshDeleted(Object* receiver, int, MessageData*)
{
    static_cast<MeshCollider*>(receiver)->Cleanup();
}

KitMesh* ShapeKitMesh(const Physics3D::Shape& shape)
{
    const Physics3D::Geometry& geometry = shape.GetGeometry();
    if (geometry.type == Physics3D::kGeometryConvexMesh)
        return reinterpret_cast<KitMesh*>(geometry.convexMesh);
    return reinterpret_cast<KitMesh*>(geometry.triangleMesh);
}
} // namespace

// ---- Collision mesh provider and shared collision data

void SetCollisionMeshProvider(CollisionMeshProvider* provider)
{
    gProvider = provider;
}

CollisionMeshProvider* GetCollisionMeshProvider()
{
    return gProvider != nullptr ? gProvider : &GetEngineMeshProvider();
}

CollisionMeshSource* ResolveCollisionMesh(InstanceID mesh)
{
    return mesh != 0 ? GetCollisionMeshProvider()->Resolve(mesh) : nullptr;
}

KitMesh* GetSharedKitMesh(InstanceID mesh, bool convex)
{
    return mesh != 0 ? GetCollisionMeshProvider()->GetSharedKitMesh(mesh, convex) : nullptr;
}

KitMesh* CollisionMeshProvider::GetSharedKitMesh(InstanceID mesh, bool convex)
{
    CollisionMeshSource* source = Resolve(mesh);
    if (source == nullptr)
        return nullptr;
    SharedKitMeshes& shared = SharedMeshes()[mesh];
    KitMesh*& slot = convex ? shared.convex : shared.triangles;
    if (slot == nullptr)
        slot = CreateKitMeshFromSource(*source, convex, Matrix4x4f::identity, 0);
    return slot;
}

void ReleaseKitMesh(KitMesh* mesh, bool convex)
{
    if (mesh == nullptr)
        return;
    if (convex)
        reinterpret_cast<Physics3D::ConvexMesh*>(mesh)->Release();
    else
        reinterpret_cast<Physics3D::TriangleMesh*>(mesh)->Release();
}

void NotifyCollisionMeshDeleted(InstanceID mesh)
{
    auto users = MeshUsers().find(mesh);
    if (users != MeshUsers().end())
    {
        const std::vector<MeshCollider*> copy = users->second;
        for (MeshCollider* collider : copy)
            collider->Cleanup();
    }
    auto shared = SharedMeshes().find(mesh);
    if (shared != SharedMeshes().end())
    {
        ReleaseShared(shared->second);
        SharedMeshes().erase(shared);
    }
}

void NotifyCollisionMeshChanged(InstanceID mesh)
{
    std::vector<MeshCollider*> users;
    auto found = MeshUsers().find(mesh);
    if (found != MeshUsers().end())
        users = found->second;
    NotifyCollisionMeshDeleted(mesh);
    for (MeshCollider* collider : users)
        collider->CreateShapeIfNeeded();
}

void ReleaseSharedKitMeshes()
{
    for (auto& [mesh, shared] : SharedMeshes())
        ReleaseShared(shared);
    SharedMeshes().clear();
}

// ---- Mesh collider

MeshCollider::MeshCollider(MemoryLabel label) : Collider(label), m_MeshUser(this) {}

MeshCollider::~MeshCollider()
{
    if (m_IsMeshUser)
        RemoveMeshUser(m_ShapeMesh, *this);
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->RemovePendingColliderError(*this);
}

void MeshCollider::InitializeClass()
{
    RegisterMessageHandler(ClassID(MeshCollider), kDidModifyMeshDelete, &HandleMeshDeleted, 43);
}

bool MeshCollider::IsActiveAndEnabled() const
{
    return GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy() && GetEnabled();
}

void MeshCollider::CreateShapeIfActive()
{
    if (GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy())
        CreateShape(nullptr);
}

KitMesh* MeshCollider::GetCookedMesh(Vector3f& scale)
{
    CollisionMeshSource* source = ResolveCollisionMesh(m_Mesh.instanceID);
    if (source == nullptr || source->GetVertexCount() == 0 || source->GetSubMeshCount() == 0)
        return nullptr;
    Matrix4x4f matrix = Matrix4x4f::identity;
    int kind = 0;
    if (GetGameObjectPtr() != nullptr && GetGameObject().GetTransformPtr() != nullptr)
    {
        const Transform& transform = *GetGameObject().GetTransformPtr();
        Matrix4x4f full;
        kind = int(transform.GetLocalToWorldMatrix(full));
        matrix = transform.GetWorldScaleOnlyMatrix();
    }
    bool plain = true;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            const float value = matrix.Get(row, column);
            if (row != column && std::fabs(value) > 0.01f)
                plain = false;
            if (row == column && value < 0.0f)
                plain = false;
        }
    if (((kind & 2) != 0 && !plain) || source->WantsPerUserCollisionData())
    {
        m_SharedMeshData = false;
        scale = Vector3f(1, 1, 1);
        return CreateKitMeshFromSource(*source, m_Convex, matrix, 1);
    }
    m_SharedMeshData = true;
    scale = Vector3f(matrix.Get(0, 0), matrix.Get(1, 1), matrix.Get(2, 2));
    return GetSharedKitMesh(m_Mesh.instanceID, m_Convex);
}

void MeshCollider::CreateShape(Rigidbody* excludeBody)
{
    if (m_Shape != nullptr)
        Cleanup();
    m_ShapeMesh = m_Mesh.instanceID;
    Vector3f scale;
    KitMesh* mesh = GetCookedMesh(scale);
    if (mesh == nullptr)
        return;
    AddMeshUser(m_ShapeMesh, *this);
    m_IsMeshUser = true;
    m_MeshUser.Unlink();
    GetCollisionMeshProvider()->AddUser(m_ShapeMesh, m_MeshUser);
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager != nullptr)
        manager->RemovePendingColliderError(*this);
    const Physics3D::Vec3 kitScale = ToKit(scale);
    const char* error = nullptr;
    if (m_Convex)
        CreateShapeWithGeometry(
            Physics3D::Geometry::Convex(reinterpret_cast<Physics3D::ConvexMesh*>(mesh), kitScale), excludeBody);
    else
    {
        Rigidbody* body = FindAttachedRigidbody(*this, excludeBody);
        if (body != nullptr && !body->GetIsKinematic())
            error = kNonConvexDynamicMessage;
        else if (m_IsTrigger)
            error = kNonConvexTriggerMessage;
        else
            CreateShapeWithGeometry(
                Physics3D::Geometry::Triangles(reinterpret_cast<Physics3D::TriangleMesh*>(mesh), kitScale),
                excludeBody);
    }
    if (m_Shape == nullptr && !m_SharedMeshData)
        ReleaseKitMesh(mesh, m_Convex);
    if (error != nullptr && manager != nullptr)
        manager->AddPendingColliderError(*this, error);
}

void MeshCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    KitMesh* previous = ShapeKitMesh(*m_Shape);
    const bool previousShared = m_SharedMeshData;
    Vector3f scale;
    KitMesh* mesh = GetCookedMesh(scale);
    if (mesh == nullptr)
    {
        m_SharedMeshData = previousShared;
        DebugLogMessage(kScaleFailedMessage, 0, "", 0, kLogModeError, this);
        return;
    }
    Physics3D::Geometry geometry = m_Shape->GetGeometry();
    geometry.scale = ToKit(scale);
    geometry.scaleRotation = Physics3D::Quat{};
    if (m_Convex)
        geometry.convexMesh = reinterpret_cast<Physics3D::ConvexMesh*>(mesh);
    else
        geometry.triangleMesh = reinterpret_cast<Physics3D::TriangleMesh*>(mesh);
    m_Shape->SetGeometry(geometry);
    if (!previousShared && previous != mesh)
        ReleaseKitMesh(previous, m_Convex);
}

void MeshCollider::Cleanup()
{
    m_MeshUser.Unlink();
    if (m_IsMeshUser)
    {
        RemoveMeshUser(m_ShapeMesh, *this);
        m_IsMeshUser = false;
    }
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->RemovePendingColliderError(*this);
    if (m_Shape == nullptr)
        return;
    const bool convex = m_Shape->GetGeometryType() == Physics3D::kGeometryConvexMesh;
    KitMesh* mesh = ShapeKitMesh(*m_Shape);
    Collider::Cleanup();
    if (!m_SharedMeshData)
        ReleaseKitMesh(mesh, convex);
}

void MeshCollider::TransformChanged(int mask)
{
    Collider::TransformChanged(mask);
    if (m_Shape == nullptr)
    {
        if (IsActiveAndEnabled())
            CreateShape(nullptr);
        return;
    }
    FollowTransform(mask);
}

void MeshCollider::SetConvex(bool value)
{
    if (m_IsTrigger && !value)
    {
        DebugLogMessage(kConcaveTriggerMessage, 0, "", 0, kLogModeError, this);
        return;
    }
    m_Convex = value;
    CreateShapeIfActive();
}

void MeshCollider::SetIsTrigger(bool value)
{
    if (value && !m_Convex)
    {
        DebugLogMessage(kConcaveTriggerMessage, 0, "", 0, kLogModeError, this);
        return;
    }
    Collider::SetIsTrigger(value);
}

void MeshCollider::SetSharedMesh(InstanceID mesh)
{
    if (mesh == m_ShapeMesh && m_Shape != nullptr)
        return;
    m_Mesh.instanceID = mesh;
    CreateShapeIfActive();
}

void MeshCollider::AfterLoad(AfterLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        if (m_Convex != (m_Shape->GetGeometryType() == Physics3D::kGeometryConvexMesh))
            SetConvex(m_Convex);
        if (m_Shape != nullptr)
            SetSharedMesh(m_Mesh.instanceID);
    }
    Collider::AfterLoad(mode);
}

void MeshCollider::Reset()
{
    Collider::Reset();
    // A collider added beside a mesh filter starts with the filter's mesh.
    if (m_Mesh.instanceID == 0 && GetGameObjectPtr() != nullptr)
    {
        const auto* filter = static_cast<const MeshFilter*>(GetGameObject().GetComponentByClassID(ClassID(MeshFilter)));
        if (filter != nullptr && filter->GetSharedMesh().GetInstanceID() != 0)
            SetSharedMesh(filter->GetSharedMesh().GetInstanceID());
    }
    m_Convex = false;
}

std::string MeshCollider::Describe() const
{
    std::string text = Collider::Describe();
    if (CollisionMeshSource* source = ResolveCollisionMesh(m_Mesh.instanceID))
        text += ", " + DescribeCollisionMesh(*source);
    return text;
}
