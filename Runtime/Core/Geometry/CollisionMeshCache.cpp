#include "Runtime/Core/Geometry/CollisionMeshCache.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Modules/IPhysics.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"

void CollisionMeshCache::Release()
{
    IPhysics* physics = GetPhysicsInterface();
    if (m_Kind0 != nullptr)
    {
        if (physics != nullptr)
            physics->ReleaseTriangleMesh(m_Kind0);
        m_Kind0 = nullptr;
    }
    if (m_Kind1 != nullptr)
    {
        if (physics != nullptr)
            physics->ReleaseConvexMesh(m_Kind1);
        m_Kind1 = nullptr;
    }
}

void CollisionMeshCache::MarkChanged()
{
    if (m_Kind0 != nullptr || m_Kind1 != nullptr)
        m_Changed = true;
}

KitMesh* CollisionMeshCache::Cook(Mesh& mesh, bool convex)
{
    IPhysics* physics = GetPhysicsInterface();
    if (physics == nullptr)
    {
        LogMessageOnce("No 3D physics module is installed: collision meshes cannot be cooked", kLogModeScriptingWarning);
        return nullptr;
    }
    return physics->CreateKitMeshFromMesh(mesh, convex, Matrix4x4f::identity, 0);
}

KitMesh* CollisionMeshCache::GetKind0(Mesh& mesh)
{
    if (m_Kind0 == nullptr)
        m_Kind0 = Cook(mesh, false);
    return m_Kind0;
}

KitMesh* CollisionMeshCache::GetKind1(Mesh& mesh)
{
    if (m_Kind1 == nullptr)
        m_Kind1 = Cook(mesh, true);
    return m_Kind1;
}

void CollisionMeshCache::Adopt(KitMesh* mesh, bool convex)
{
    KitMesh*& slot = convex ? m_Kind1 : m_Kind0;
    if (slot != nullptr && slot != mesh)
    {
        if (IPhysics* physics = GetPhysicsInterface())
            convex ? physics->ReleaseConvexMesh(slot) : physics->ReleaseTriangleMesh(slot);
    }
    slot = mesh;
}

void CollisionMeshCache::PrepareAfterRead(Mesh& mesh, uint32_t usageFlags)
{
    if ((usageFlags & kCookTrianglesAfterRead) != 0 && m_Kind0 == nullptr)
        m_Kind0 = Cook(mesh, false);
    if ((usageFlags & kCookConvexAfterRead) != 0 && m_Kind1 == nullptr)
        m_Kind1 = Cook(mesh, true);
}
