#include <algorithm>
#include <cmath>
#include "BulletCollision/CollisionDispatch/btCollisionWorld.h"
#include "BulletCollision/CollisionShapes/btBoxShape.h"
#include "BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h"
#include "BulletCollision/CollisionShapes/btCapsuleShape.h"
#include "BulletCollision/CollisionShapes/btConvexHullShape.h"
#include "BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h"
#include "BulletCollision/CollisionShapes/btSphereShape.h"
#include "BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h"
#include "Platform/Physics3D/BulletConversion.h"
#include "Platform/Physics3D/BulletMesh.h"
#include "Platform/Physics3D/Physics3D.h"

namespace Physics3D
{
namespace
{
bool Finite(float v)
{
    return std::isfinite(v);
}

bool FinitePositive(const Vec3& v)
{
    return Finite(v.x) && Finite(v.y) && Finite(v.z) && v.x > 0.0f && v.y > 0.0f && v.z > 0.0f;
}

// The parameter interval in which the ray is inside the box, or false.
bool RayBoxInterval(const Vec3& origin, const Vec3& direction, const Bounds3& box, float maxDistance, float& enter,
                    float& leave)
{
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {box.minimum.x, box.minimum.y, box.minimum.z};
    const float hi[3] = {box.maximum.x, box.maximum.y, box.maximum.z};
    float t0 = 0.0f, t1 = maxDistance;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (std::fabs(d[axis]) < 1e-12f)
        {
            if (o[axis] < lo[axis] || o[axis] > hi[axis])
                return false;
            continue;
        }
        float a = (lo[axis] - o[axis]) / d[axis];
        float b = (hi[axis] - o[axis]) / d[axis];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1)
            return false;
    }
    enter = t0;
    leave = t1;
    return true;
}

struct SingleRayResult : public btCollisionWorld::RayResultCallback
{
    btVector3 normal;
    int triangleIndex = -1;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        if (result.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        triangleIndex = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return m_closestHitFraction;
    }
};
} // namespace

Geometry Geometry::Box(const Vec3& halfExtents)
{
    Geometry g;
    g.type = kGeometryBox;
    g.halfExtents = halfExtents;
    return g;
}

Geometry Geometry::Sphere(float radius)
{
    Geometry g;
    g.type = kGeometrySphere;
    g.radius = radius;
    return g;
}

Geometry Geometry::Capsule(float radius, float halfHeight)
{
    Geometry g;
    g.type = kGeometryCapsule;
    g.radius = radius;
    g.halfHeight = halfHeight;
    return g;
}

Geometry Geometry::Convex(ConvexMesh* mesh, const Vec3& scale)
{
    Geometry g;
    g.type = kGeometryConvexMesh;
    g.convexMesh = mesh;
    g.scale = scale;
    return g;
}

Geometry Geometry::Triangles(TriangleMesh* mesh, const Vec3& scale)
{
    Geometry g;
    g.type = kGeometryTriangleMesh;
    g.triangleMesh = mesh;
    g.scale = scale;
    return g;
}

bool Geometry::IsValid() const
{
    switch (type)
    {
    case kGeometryBox:
        return FinitePositive(halfExtents);
    case kGeometrySphere:
        return Finite(radius) && radius > 0.0f;
    case kGeometryCapsule:
        return Finite(radius) && radius > 0.0f && Finite(halfHeight) && halfHeight >= 0.0f;
    case kGeometryConvexMesh:
        return convexMesh != nullptr && convexMesh->GetVertexCount() >= 4 && FinitePositive(scale);
    case kGeometryTriangleMesh:
        return triangleMesh != nullptr && triangleMesh->GetTriangleCount() != 0 && FinitePositive(scale);
    default:
        return false;
    }
}

btCollisionShape* CreateBulletShape(const Geometry& geometry)
{
    if (!geometry.IsValid())
        return nullptr;
    switch (geometry.type)
    {
    case kGeometryBox:
    {
        btBoxShape* box = new btBoxShape(ToBullet(geometry.halfExtents));
        const float smallest = std::min({geometry.halfExtents.x, geometry.halfExtents.y, geometry.halfExtents.z});
        box->setMargin(std::min(0.04f, smallest * 0.5f));
        return box;
    }
    case kGeometrySphere:
        return new btSphereShape(geometry.radius);
    case kGeometryCapsule:
        return new btCapsuleShapeX(geometry.radius, 2.0f * geometry.halfHeight);
    case kGeometryConvexMesh:
    {
        const ConvexMesh& mesh = *geometry.convexMesh;
        btConvexHullShape* hull =
            new btConvexHullShape(&mesh.GetVertices()->x, int(mesh.GetVertexCount()), int(sizeof(Vec3)));
        hull->setLocalScaling(ToBullet(geometry.scale));
        hull->setMargin(0.0f);
        return hull;
    }
    case kGeometryTriangleMesh:
    {
        btBvhTriangleMeshShape* bvh = GetBulletMeshShape(*geometry.triangleMesh);
        if (bvh == nullptr)
            return nullptr;
        return new btScaledBvhTriangleMeshShape(bvh, ToBullet(geometry.scale));
    }
    default:
        return nullptr;
    }
}

void DeleteBulletShape(btCollisionShape* shape)
{
    delete shape;
}

Bounds3 GeometryWorldBounds(const Geometry& geometry, const Pose& pose, float inflation)
{
    Bounds3 bounds;
    bounds.minimum = bounds.maximum = pose.p;
    btCollisionShape* shape = CreateBulletShape(geometry);
    if (shape == nullptr)
        return bounds;
    btVector3 lo, hi;
    shape->getAabb(ToBullet(pose), lo, hi);
    DeleteBulletShape(shape);
    const btVector3 centre = (lo + hi) * 0.5f;
    const btVector3 extents = (hi - lo) * 0.5f * inflation;
    bounds.minimum = FromBullet(centre - extents);
    bounds.maximum = FromBullet(centre + extents);
    return bounds;
}

bool RaycastGeometry(const Vec3& origin, const Vec3& unitDirection, float maxDistance, const Geometry& geometry,
                     const Pose& pose, RaycastHit& hit)
{
    btCollisionShape* shape = CreateBulletShape(geometry);
    if (shape == nullptr)
        return false;
    btVector3 lo, hi;
    shape->getAabb(ToBullet(pose), lo, hi);
    // A long ray loses its precision in the hit fraction: cast only across the bounds.
    float enter = 0.0f, leave = 0.0f;
    const Bounds3 box{FromBullet(lo - btVector3(1e-3f, 1e-3f, 1e-3f)), FromBullet(hi + btVector3(1e-3f, 1e-3f, 1e-3f))};
    bool found = false;
    if (RayBoxInterval(origin, unitDirection, box, maxDistance, enter, leave))
    {
        const float length = std::min(leave + 1e-3f, maxDistance);
        const btVector3 from = ToBullet(origin);
        const btVector3 to = from + ToBullet(unitDirection) * length;
        btCollisionObject object;
        object.setCollisionShape(shape);
        object.setWorldTransform(ToBullet(pose));
        SingleRayResult result;
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), &object, shape,
                                        ToBullet(pose), result);
        if (result.hasHit())
        {
            found = true;
            hit.distance = float(result.m_closestHitFraction) * length;
            const btVector3 point = from + (to - from) * result.m_closestHitFraction;
            hit.position = FromBullet(point);
            btVector3 normal = result.normal;
            if (normal.length2() > 0.0f)
                normal.normalize();
            hit.normal = FromBullet(normal);
            hit.u = hit.v = 0.0f;
            hit.faceIndex = 0;
            if (geometry.type == kGeometryTriangleMesh && result.triangleIndex >= 0 &&
                uint32_t(result.triangleIndex) < geometry.triangleMesh->GetTriangleCount())
            {
                hit.faceIndex = uint32_t(result.triangleIndex);
                // Barycentric coordinates of the hit in the triangle (world space).
                const uint16_t* t = geometry.triangleMesh->GetTriangles() + 3 * hit.faceIndex;
                const Vec3* v = geometry.triangleMesh->GetVertices();
                const btVector3 s = ToBullet(geometry.scale);
                const btTransform world = ToBullet(pose);
                const btVector3 a = world * (ToBullet(v[t[0]]) * s), b = world * (ToBullet(v[t[1]]) * s),
                                c = world * (ToBullet(v[t[2]]) * s);
                const btVector3 e1 = b - a, e2 = c - a, p = point - a;
                const float d00 = e1.dot(e1), d01 = e1.dot(e2), d11 = e2.dot(e2), d20 = p.dot(e1), d21 = p.dot(e2);
                const float denominator = d00 * d11 - d01 * d01;
                if (std::fabs(denominator) > 0.0f)
                {
                    hit.u = (d11 * d20 - d01 * d21) / denominator;
                    hit.v = (d00 * d21 - d01 * d20) / denominator;
                }
            }
        }
    }
    DeleteBulletShape(shape);
    return found;
}

Vec3 Rotate(const Quat& q, const Vec3& v)
{
    // v + 2w(u×v) + 2u×(u×v)
    const float ux = q.x, uy = q.y, uz = q.z;
    const float cx = uy * v.z - uz * v.y, cy = uz * v.x - ux * v.z, cz = ux * v.y - uy * v.x;
    const float ccx = uy * cz - uz * cy, ccy = uz * cx - ux * cz, ccz = ux * cy - uy * cx;
    return Vec3{v.x + 2.0f * (q.w * cx + ccx), v.y + 2.0f * (q.w * cy + ccy), v.z + 2.0f * (q.w * cz + ccz)};
}

Vec3 Transform(const Pose& pose, const Vec3& point)
{
    const Vec3 r = Rotate(pose.q, point);
    return Vec3{r.x + pose.p.x, r.y + pose.p.y, r.z + pose.p.z};
}

Pose Multiply(const Pose& a, const Pose& b)
{
    Pose out;
    out.q = Quat{a.q.w * b.q.x + a.q.x * b.q.w + a.q.y * b.q.z - a.q.z * b.q.y,
                 a.q.w * b.q.y - a.q.x * b.q.z + a.q.y * b.q.w + a.q.z * b.q.x,
                 a.q.w * b.q.z + a.q.x * b.q.y - a.q.y * b.q.x + a.q.z * b.q.w,
                 a.q.w * b.q.w - a.q.x * b.q.x - a.q.y * b.q.y - a.q.z * b.q.z};
    out.p = Transform(a, b.p);
    return out;
}

Pose Inverse(const Pose& pose)
{
    Pose out;
    out.q = Quat{-pose.q.x, -pose.q.y, -pose.q.z, pose.q.w};
    const Vec3 r = Rotate(out.q, pose.p);
    out.p = Vec3{-r.x, -r.y, -r.z};
    return out;
}
} // namespace Physics3D
