#pragma once
// Between the layer's values and Bullet's, and Bullet shapes for the layer's geometries.
// Only the layer's own sources include this.
#include "LinearMath/btTransform.h"
#include "Platform/Physics3D/Physics3DGeometry.h"
#include "Platform/Physics3D/Physics3DTypes.h"

class btCollisionShape;

namespace Physics3D
{
inline btVector3 ToBullet(const Vec3& v)
{
    return btVector3(v.x, v.y, v.z);
}

inline btQuaternion ToBullet(const Quat& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}

inline btTransform ToBullet(const Pose& pose)
{
    return btTransform(ToBullet(pose.q), ToBullet(pose.p));
}

inline Vec3 FromBullet(const btVector3& v)
{
    return Vec3{float(v.x()), float(v.y()), float(v.z())};
}

inline Quat FromBullet(const btQuaternion& q)
{
    return Quat{float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}

inline Pose FromBullet(const btTransform& transform)
{
    return Pose{FromBullet(transform.getRotation()), FromBullet(transform.getOrigin())};
}

// A new Bullet shape for the geometry (null for an invalid one); the caller deletes it
// with DeleteBulletShape. Mesh shapes refer to their mesh's Bullet data.
btCollisionShape* CreateBulletShape(const Geometry& geometry);
void DeleteBulletShape(btCollisionShape* shape);
} // namespace Physics3D
