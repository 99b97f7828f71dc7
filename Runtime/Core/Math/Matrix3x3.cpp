#include "Runtime/Core/Math/Matrix3x3.h"
#include <cmath>
#include "Runtime/Core/Math/Matrix4x4.h"

constinit const Matrix3x3f Matrix3x3f::identity = {{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f}};

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    return SetScale(Vector3f(1.0f, 1.0f, 1.0f));
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& scale)
{
    for (int i = 0; i < 9; ++i)
        m_Data[i] = 0.0f;
    Get(0, 0) = scale.x;
    Get(1, 1) = scale.y;
    Get(2, 2) = scale.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::FromMatrix4x4(const Matrix4x4f& m)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
    return *this;
}

Matrix3x3f& Matrix3x3f::SetAxisAngle(const Vector3f& axis, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    Get(0, 0) = c + t * x * x;
    Get(1, 0) = t * x * y + s * z;
    Get(2, 0) = t * x * z - s * y;
    Get(0, 1) = t * x * y - s * z;
    Get(1, 1) = c + t * y * y;
    Get(2, 1) = t * y * z + s * x;
    Get(0, 2) = t * x * z + s * y;
    Get(1, 2) = t * y * z - s * x;
    Get(2, 2) = c + t * z * z;
    return *this;
}

bool Matrix3x3f::LookRotation(const Vector3f& forward, const Vector3f& up)
{
    const float forwardLength = Magnitude(forward);
    if (forwardLength < 1e-5f)
        return false;
    const Vector3f upCrossForward = Cross(up, forward);
    if (Magnitude(upCrossForward) < 1e-5f)
        return false;

    const Vector3f z = forward / forwardLength;
    const Vector3f x = Normalize(Cross(up, z));
    const Vector3f y = Cross(z, x);
    for (int r = 0; r < 3; ++r)
    {
        Get(r, 0) = x[r];
        Get(r, 1) = y[r];
        Get(r, 2) = z[r];
    }
    return true;
}

bool Matrix3x3f::Invert()
{
    Matrix4x4f m;
    m.FromMatrix3x3(*this);
    const bool success = InvertMatrix4x4Full(m.GetPtr(), m.GetPtr());
    FromMatrix4x4(m);
    return success;
}

bool Matrix3x3f::InvertTranspose()
{
    const bool success = Invert();
    Transpose();
    return success;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    for (int r = 0; r < 3; ++r)
    {
        for (int c = r + 1; c < 3; ++c)
        {
            const float tmp = Get(r, c);
            Get(r, c) = Get(c, r);
            Get(c, r) = tmp;
        }
    }
    return *this;
}

Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b)
{
    Matrix3x3f r;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            r.Get(row, c) =
                a.Get(row, 0) * b.Get(0, c) + a.Get(row, 1) * b.Get(1, c) + a.Get(row, 2) * b.Get(2, c);
    return r;
}
