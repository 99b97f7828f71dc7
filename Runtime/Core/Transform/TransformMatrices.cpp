// The matrices of a transform: local, cached local-to-world, world-to-local and the scale
// parts, with the transform type that goes with them.
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Math/QuaternionConversion.h"
#include "Runtime/Core/Transform/TransformMath.h"

namespace
{
constexpr int kMatrixStackSize = 31;

Matrix3x3f RotationAndScale(const Quaternionf& rotation, const Vector3f& scale)
{
    Matrix3x3f r;
    QuaternionToMatrix3x3(rotation, r);
    Matrix3x3f s;
    s.SetScale(scale);
    return r * s;
}
} // namespace

Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    Matrix3x3f m = RotationAndScale(m_LocalRotation, m_LocalScale);
    if (m_Father != nullptr)
        m = m_Father->GetWorldRotationAndScale() * m;
    return m;
}

Matrix3x3f Transform::GetWorldScaleMatrix() const
{
    Matrix3x3f inverseRotation;
    QuaternionToMatrix3x3(Conjugate(GetRotation()), inverseRotation);
    return inverseRotation * GetWorldRotationAndScale();
}

Vector3f Transform::GetLossyScale() const
{
    const Matrix3x3f m = GetWorldScaleMatrix();
    return Vector3f(m.Get(0, 0), m.Get(1, 1), m.Get(2, 2));
}

Matrix4x4f Transform::CalculateLocalMatrix() const
{
    Matrix4x4f local;
    if (m_InternalTransformType == NoScale)
        local.SetTR(m_LocalPosition, m_LocalRotation);
    else
        local.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    return local;
}

TransformType Transform::GetLocalToWorldMatrix(Matrix4x4f& out) const
{
    if (!m_HasCachedTransformMatrix)
        UpdateCachedMatrix();
    CopyMatrix4x4(&m_CachedTransformMatrix, &out);
    return static_cast<TransformType>(m_CachedTransformType);
}

Matrix4x4f Transform::GetLocalToWorldMatrixCopy() const
{
    Matrix4x4f m;
    GetLocalToWorldMatrix(m);
    return m;
}

void Transform::UpdateCachedMatrix() const
{
    // The uncached part of the chain, this transform first; no allocation.
    const Transform* stack[kMatrixStackSize];
    int count = 0;
    const Transform* above = this;
    while (above != nullptr && !above->m_HasCachedTransformMatrix && count < kMatrixStackSize)
    {
        stack[count++] = above;
        above = above->m_Father;
    }
    if (above != nullptr && !above->m_HasCachedTransformMatrix)
        above->GetLocalToWorldMatrixDeep();

    const Matrix4x4f* parentMatrix = above != nullptr ? &above->m_CachedTransformMatrix : nullptr;
    int parentType = above != nullptr ? above->m_CachedTransformType : 0;
    for (int i = count - 1; i >= 0; --i)
    {
        const Transform& t = *stack[i];
        const Matrix4x4f local = t.CalculateLocalMatrix();
        int type = t.m_InternalTransformType;
        if (parentMatrix != nullptr)
        {
            MultiplyMatrices4x4(parentMatrix, &local, &t.m_CachedTransformMatrix);
            type |= parentType;
        }
        else
        {
            CopyMatrix4x4(&local, &t.m_CachedTransformMatrix);
        }
        type = CombineTransformType(type, t);
        t.m_CachedTransformType = static_cast<uint8_t>(type);
        t.m_HasCachedTransformMatrix = true;
        parentMatrix = &t.m_CachedTransformMatrix;
        parentType = type;
    }
}

void Transform::GetLocalToWorldMatrixDeep() const
{
    Matrix4x4f m = CalculateLocalMatrix();
    int type = m_InternalTransformType;
    const Transform* a = m_Father;
    for (; a != nullptr && !a->m_HasCachedTransformMatrix; a = a->m_Father)
    {
        const Matrix4x4f local = a->CalculateLocalMatrix();
        MultiplyMatrices4x4(&local, &m, &m);
        type |= a->m_InternalTransformType;
    }
    if (a != nullptr)
    {
        MultiplyMatrices4x4(&a->m_CachedTransformMatrix, &m, &m);
        type |= a->m_CachedTransformType;
    }
    type = CombineTransformType(type, *this);
    CopyMatrix4x4(&m, &m_CachedTransformMatrix);
    m_CachedTransformType = static_cast<uint8_t>(type);
    m_HasCachedTransformMatrix = true;
}

Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    Matrix4x4f m;
    m.SetTRInverse(m_LocalPosition, m_LocalRotation);
    if (m_InternalTransformType != NoScale)
    {
        Matrix4x4f scale;
        scale.SetScale(InverseScale(m_LocalScale));
        MultiplyMatrices4x4(&scale, &m, &m);
    }
    if (m_Father != nullptr)
    {
        const Matrix4x4f parent = m_Father->GetWorldToLocalMatrix();
        MultiplyMatrices4x4(&m, &parent, &m);
    }
    return m;
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f m;
    m.SetTR(position, rotation);
    return m;
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f m;
    m.SetTRInverse(position, rotation);
    return m;
}

Matrix4x4f Transform::GetWorldScaleOnlyMatrix() const
{
    Matrix4x4f localToWorld;
    const TransformType type = GetLocalToWorldMatrix(localToWorld);
    Matrix4x4f m;
    if ((type & (UniformScale | NonUniformScale)) == 0)
        return m.SetIdentity();
    const Matrix4x4f worldToLocalNoScale = GetWorldToLocalMatrixNoScale();
    MultiplyMatrices4x4(&worldToLocalNoScale, &localToWorld, &m);
    m[12] = 0.0f;
    m[13] = 0.0f;
    m[14] = 0.0f;
    return m;
}

TransformType CombineTransformType(int type, const Transform& transform)
{
    int result = type;
    if (result & OddNegativeScale)
    {
        bool odd = false;
        for (const Transform* t = &transform; t != nullptr; t = t->GetParent())
            odd = odd != ((t->GetScaleKind() & OddNegativeScale) != 0);
        result = odd ? (result | OddNegativeScale) : (result & ~OddNegativeScale);
    }
    if (result & NonUniformScale)
        result &= ~UniformScale;
    return static_cast<TransformType>(result);
}
