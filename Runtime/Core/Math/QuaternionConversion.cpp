#include "Runtime/Core/Math/QuaternionConversion.h"
#include <cmath>
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Matrix4x4.h"

namespace
{
const float kHalfPi = 1.5707964f;
const float kThreeHalvesPi = 4.712389f;
const float kTwoPi = 6.2831855f;
const float kWrapBelow = -1e-4f;
const float kWrapAbove = 6.2830853f; // 2pi - 1e-4

// The nine rotation elements, indexed (row, column).
void RotationElements(const Quaternionf& q, float r[3][3])
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const float X = x * 2.0f, Y = y * 2.0f, Z = z * 2.0f;
    r[0][0] = 1.0f - (y * Y + z * Z);
    r[1][0] = x * Y + w * Z;
    r[2][0] = x * Z - w * Y;
    r[0][1] = x * Y - w * Z;
    r[1][1] = 1.0f - (x * X + z * Z);
    r[2][1] = y * Z + w * X;
    r[0][2] = x * Z + w * Y;
    r[1][2] = y * Z - w * X;
    r[2][2] = 1.0f - (x * X + y * Y);
}

template <class Matrix> void ShoemakeToQuaternion(const Matrix& m, Quaternionf& q)
{
    const float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    if (trace > 0.0f)
    {
        float s = std::sqrt(trace + 1.0f);
        q.w = s * 0.5f;
        s = 0.5f / s;
        q.x = (m.Get(2, 1) - m.Get(1, 2)) * s;
        q.y = (m.Get(0, 2) - m.Get(2, 0)) * s;
        q.z = (m.Get(1, 0) - m.Get(0, 1)) * s;
        return;
    }

    static const int kNext[3] = {1, 2, 0};
    int i = 0;
    if (m.Get(1, 1) > m.Get(0, 0))
        i = 1;
    if (m.Get(2, 2) > m.Get(i, i))
        i = 2;
    const int j = kNext[i];
    const int k = kNext[j];

    float s = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0f);
    q[i] = s * 0.5f;
    s = 0.5f / s;
    q.w = (m.Get(k, j) - m.Get(j, k)) * s;
    q[j] = (m.Get(j, i) + m.Get(i, j)) * s;
    q[k] = (m.Get(k, i) + m.Get(i, k)) * s;
}

float WrapAngle(float angle)
{
    if (angle < kWrapBelow)
        angle += kTwoPi;
    else if (angle > kWrapAbove)
        angle -= kTwoPi;
    return angle;
}
} // namespace

void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& out)
{
    float r[3][3];
    RotationElements(q, r);
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c)
            out.Get(row, c) = r[row][c];
}

void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& out)
{
    float r[3][3];
    RotationElements(q, r);
    for (int c = 0; c < 3; ++c)
    {
        for (int row = 0; row < 3; ++row)
            out.Get(row, c) = r[row][c];
        out.Get(3, c) = 0.0f;
        out.Get(c, 3) = 0.0f;
    }
    out.Get(3, 3) = 1.0f;
}

void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& out)
{
    ShoemakeToQuaternion(m, out);
}

void MatrixToQuaternion(const Matrix4x4f& m, Quaternionf& out)
{
    ShoemakeToQuaternion(m, out);
}

bool QuaternionLookRotation(const Vector3f& forward, const Vector3f& up, Quaternionf& out)
{
    Matrix3x3f m;
    if (!m.LookRotation(forward, up))
        return false;
    MatrixToQuaternion(m, out);
    return true;
}

bool MatrixToEuler(const Matrix3x3f& m, Vector3f& out)
{
    const float r12 = m.Get(1, 2);
    if (r12 > -0.999f && r12 < 0.999f)
    {
        out.x = std::asin(-r12);
        out.y = std::atan2(m.Get(0, 2), m.Get(2, 2));
        out.z = std::atan2(m.Get(1, 0), m.Get(1, 1));
        return true;
    }
    if (r12 <= -0.999f)
    {
        out.x = kHalfPi;
        out.y = std::atan2(m.Get(0, 1), m.Get(0, 0));
        out.z = 0.0f;
        return false;
    }
    out.x = kThreeHalvesPi;
    out.y = std::atan2(-m.Get(0, 1), m.Get(0, 0));
    out.z = 0.0f;
    return false;
}

Vector3f QuaternionToEuler(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix3x3(q, m);
    Vector3f euler;
    MatrixToEuler(m, euler);
    return Vector3f(WrapAngle(euler.x), WrapAngle(euler.y), WrapAngle(euler.z));
}

Quaternionf EulerToQuaternion(const Vector3f& euler)
{
    const float hx = euler.x * 0.5f, hy = euler.y * 0.5f, hz = euler.z * 0.5f;
    const Quaternionf qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quaternionf qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    const Quaternionf qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    return (qy * qx) * qz;
}
