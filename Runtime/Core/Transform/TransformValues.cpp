// Local and world position, rotation and scale of a transform, and points and directions
// carried between its space and the world.
#include "Runtime/Core/Transform/Transform.h"
#include <cmath>
#include "Runtime/Core/Math/QuaternionConversion.h"
#include "Runtime/Core/Transform/TransformMath.h"

namespace
{
constexpr float kPendingChangeEpsilon = 1e-5f;
constexpr float kRadiansToDegrees = 57.29578f;
} // namespace

void Transform::SetLocalPosition(const Vector3f& position)
{
    if (position == m_LocalPosition)
        return;
    m_LocalPosition = position;
    SendTransformChanged(kTransformChangePosition);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    if (rotation == m_LocalRotation)
        return;
    m_LocalRotation = rotation;
    SendTransformChanged(kTransformChangeRotation);
}

void Transform::SetLocalRotationSafe(const Quaternionf& rotation)
{
    SetLocalRotation(NormalizeRotationSafe(rotation));
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    if (scale == m_LocalScale)
        return;
    m_LocalScale = scale;
    UpdateScaleKind();
    SendTransformChanged(kTransformChangeTRS);
}

Vector3f Transform::GetLocalEulerAngles() const
{
    return QuaternionToEuler(NormalizeRotationSafe(m_LocalRotation)) * kRadiansToDegrees;
}

void Transform::SetPosition(const Vector3f& position)
{
    SetLocalPosition(m_Father != nullptr ? m_Father->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    SetLocalRotation(m_Father != nullptr ? Conjugate(m_Father->GetRotation()) * rotation : rotation);
}

void Transform::SetRotationSafe(const Quaternionf& rotation)
{
    SetLocalRotation(NormalizeRotationSafe(m_Father != nullptr ? Conjugate(m_Father->GetRotation()) * rotation
                                                               : rotation));
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionAndRotationWithoutNotification(position, rotation);
    SendTransformChanged(kTransformChangePosition | kTransformChangeRotation);
}

void Transform::RotateAround(const Vector3f& worldAxis, float angle)
{
    Vector3f axis = InverseTransformDirection(worldAxis);
    const float lengthSquared = SqrMagnitude(axis);
    if (lengthSquared <= kTransformRotationEpsilon)
        return;
    const float half = angle * 0.5f;
    axis = axis / std::sqrt(lengthSquared);
    const float s = std::sin(half);
    const Quaternionf r(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
    m_LocalRotation = Normalize(m_LocalRotation * r);
    SendTransformChanged(kTransformChangeRotation);
}

void Transform::SetPositionWithoutNotification(const Vector3f& position)
{
    m_LocalPosition = m_Father != nullptr ? m_Father->InverseTransformPoint(position) : position;
}

void Transform::SetRotationWithoutNotification(const Quaternionf& rotation)
{
    m_LocalRotation = m_Father != nullptr ? Conjugate(m_Father->GetRotation()) * rotation : rotation;
}

void Transform::SetLocalPositionWithoutNotification(const Vector3f& position)
{
    if (SqrMagnitude(position - m_LocalPosition) > kPendingChangeEpsilon * kPendingChangeEpsilon)
        m_PendingChangeMask |= kTransformChangePosition;
    m_LocalPosition = position;
}

void Transform::SetLocalRotationWithoutNotification(const Quaternionf& rotation)
{
    // q and -q are the same rotation: a change needs both distances to be large.
    const Quaternionf difference = rotation - m_LocalRotation;
    const Quaternionf sum = rotation + m_LocalRotation;
    const float threshold = kPendingChangeEpsilon * kPendingChangeEpsilon;
    if (Dot(difference, difference) > threshold && Dot(sum, sum) > threshold)
        m_PendingChangeMask |= kTransformChangeRotation;
    m_LocalRotation = rotation;
}

void Transform::SetLocalScaleWithoutNotification(const Vector3f& scale)
{
    if (SqrMagnitude(scale - m_LocalScale) > kPendingChangeEpsilon * kPendingChangeEpsilon)
        m_PendingChangeMask |= kTransformChangeScale;
    m_LocalScale = scale;
    UpdateScaleKind();
}

Vector3f Transform::GetPosition() const
{
    Vector3f p = m_LocalPosition;
    for (const Transform* a = m_Father; a != nullptr; a = a->m_Father)
        p = a->m_LocalPosition + RotateVectorByQuat(a->m_LocalRotation, Scale(a->m_LocalScale, p));
    return p;
}

Quaternionf Transform::GetRotation() const
{
    Quaternionf q = m_LocalRotation;
    for (const Transform* a = m_Father; a != nullptr; a = a->m_Father)
        q = a->m_LocalRotation * q;
    return q;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    Vector3f p = m_LocalPosition;
    Quaternionf q = m_LocalRotation;
    for (const Transform* a = m_Father; a != nullptr; a = a->m_Father)
    {
        p = a->m_LocalPosition + RotateVectorByQuat(a->m_LocalRotation, Scale(a->m_LocalScale, p));
        q = a->m_LocalRotation * q;
    }
    position = p;
    rotation = q;
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    Vector3f p = point;
    for (const Transform* t = this; t != nullptr; t = t->m_Father)
        p = t->m_LocalPosition + RotateVectorByQuat(t->m_LocalRotation, Scale(t->m_LocalScale, p));
    return p;
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& worldDirection) const
{
    return RotateVectorByQuat(Conjugate(GetRotation()), worldDirection);
}

Vector3f Transform::InverseTransformPoint(const Vector3f& worldPoint) const
{
    Vector3f p = m_Father != nullptr ? m_Father->InverseTransformPoint(worldPoint) : worldPoint;
    p = RotateVectorByQuat(Conjugate(m_LocalRotation), p - m_LocalPosition);
    if (m_InternalTransformType != NoScale)
        p = Vector3f(p.x * InverseScale(m_LocalScale.x), p.y * InverseScale(m_LocalScale.y),
                     p.z * InverseScale(m_LocalScale.z));
    return p;
}

void Transform::SetPositionAndRotationWithoutNotification(const Vector3f& position,
                                                          const Quaternionf& rotation)
{
    if (m_Father != nullptr)
    {
        m_LocalPosition = m_Father->InverseTransformPoint(position);
        m_LocalRotation = NormalizeRotationSafe(Conjugate(m_Father->GetRotation()) * rotation);
    }
    else
    {
        m_LocalPosition = position;
        m_LocalRotation = NormalizeRotationSafe(rotation);
    }
}

void Transform::SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale)
{
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    Matrix3x3f inverse = GetWorldRotationAndScale();
    inverse.Invert();
    const Matrix3x3f m = inverse * worldRotationAndScale;
    m_LocalScale = Vector3f(m.Get(0, 0), m.Get(1, 1), m.Get(2, 2));
    UpdateScaleKind();
}

void Transform::CopyLocalTRS(const Transform& source)
{
    m_LocalRotation = source.m_LocalRotation;
    m_LocalPosition = source.m_LocalPosition;
    m_LocalScale = source.m_LocalScale;
    m_InternalTransformType = source.m_InternalTransformType;
}
