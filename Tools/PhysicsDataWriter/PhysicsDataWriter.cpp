#include "Tools/PhysicsDataWriter/PhysicsDataWriter.h"
#include "Platform/Physics3D/Physics3DCooking.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModuleState.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
bool IsPhysicsObject(const Object& object)
{
    const int id = object.GetClassID();
    return id == ClassID(PhysicsManager) || id == ClassID(BoxCollider) || id == ClassID(SphereCollider) ||
           id == ClassID(Rigidbody) || id == ClassID(PhysicMaterial);
}

std::vector<Physics3D::Vec3> KitPoints(const std::vector<Vector3f>& points)
{
    std::vector<Physics3D::Vec3> kit(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        kit[i] = Physics3D::Vec3{points[i].x, points[i].y, points[i].z};
    return kit;
}

std::vector<uint8_t> StreamBytes(const MemoryStream& stream)
{
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetSize());
}
} // namespace

std::vector<uint8_t> WriteStoredPhysicsObject(Object& object, uint32_t flags)
{
    if (!IsPhysicsObject(object))
        return {};
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    StreamWriteTransfer writer(bytes, flags);
    object.VirtualRedirectTransfer(writer);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<uint8_t> CookTriangleMeshBytes(const std::vector<Vector3f>& points, const std::vector<uint16_t>& indices)
{
    Physics3D::Cooking* cooking = GetCooking();
    if (cooking == nullptr || indices.size() % 3 != 0)
        return {};
    const std::vector<Physics3D::Vec3> kit = KitPoints(points);
    Physics3D::TriangleMeshDesc desc;
    desc.points = kit.data();
    desc.pointCount = uint32_t(points.size());
    desc.triangles = indices.data();
    desc.triangleCount = uint32_t(indices.size() / 3);
    MemoryStream stream(nullptr, 256);
    if (!cooking->CookTriangleMesh(desc, stream))
        return {};
    return StreamBytes(stream);
}

std::vector<uint8_t> CookConvexMeshBytes(const std::vector<Vector3f>& points)
{
    Physics3D::Cooking* cooking = GetCooking();
    if (cooking == nullptr)
        return {};
    const std::vector<Physics3D::Vec3> kit = KitPoints(points);
    Physics3D::ConvexMeshDesc desc;
    desc.points = kit.data();
    desc.pointCount = uint32_t(points.size());
    MemoryStream stream(nullptr, 256);
    if (!cooking->CookConvexMesh(desc, stream))
        return {};
    return StreamBytes(stream);
}

bool AddStoredPhysicsObject(SerializedFileWriter& writer, int64_t pathID, Object& object)
{
    return IsPhysicsObject(object) && writer.AddObject(pathID, object);
}
