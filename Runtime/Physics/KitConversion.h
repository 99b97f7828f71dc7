#pragma once
// Between the engine's maths values and the physics layer's.
#include "Platform/Physics3D/Physics3DTypes.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

inline Physics3D::Vec3 ToKit(const Vector3f& v)
{
    return Physics3D::Vec3{v.x, v.y, v.z};
}

inline Physics3D::Quat ToKit(const Quaternionf& q)
{
    return Physics3D::Quat{q.x, q.y, q.z, q.w};
}

inline Physics3D::Pose ToKitPose(const Vector3f& position, const Quaternionf& rotation)
{
    return Physics3D::Pose{ToKit(rotation), ToKit(position)};
}

inline Vector3f FromKit(const Physics3D::Vec3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

inline Quaternionf FromKit(const Physics3D::Quat& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}
