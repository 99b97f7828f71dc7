#include "Runtime/Core/Math/Matrix4x4.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/QuaternionConversion.h"

constinit const Matrix4x4f Matrix4x4f::identity = {
    {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}};

namespace
{
const float kPi = 3.14159265358979323846f;

void SetZero(float* m)
{
    for (int i = 0; i < 16; ++i)
        m[i] = 0.0f;
}
} // namespace

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    *this = identity;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& scale)
{
    SetZero(m_Data);
    Get(0, 0) = scale.x;
    Get(1, 1) = scale.y;
    Get(2, 2) = scale.z;
    Get(3, 3) = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& translation)
{
    SetIdentity();
    Get(0, 3) = translation.x;
    Get(1, 3) = translation.y;
    Get(2, 3) = translation.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::FromMatrix3x3(const Matrix3x3f& m)
{
    for (int c = 0; c < 3; ++c)
    {
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
        Get(3, c) = 0.0f;
    }
    Get(0, 3) = 0.0f;
    Get(1, 3) = 0.0f;
    Get(2, 3) = 0.0f;
    Get(3, 3) = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetAxisColumns(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return SetPositionAndAxes(Vector3f(0.0f, 0.0f, 0.0f), a, b, c);
}

Matrix4x4f& Matrix4x4f::SetAxisRows(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    SetAxisColumns(a, b, c);
    // Only the upper 3x3 changes: the translation is zero and the last row (0, 0, 0, 1).
    return TransposeInPlace();
}

Matrix4x4f& Matrix4x4f::SetPositionAndAxes(const Vector3f& position, const Vector3f& a, const Vector3f& b,
                                           const Vector3f& c)
{
    for (int r = 0; r < 3; ++r)
    {
        Get(r, 0) = a[r];
        Get(r, 1) = b[r];
        Get(r, 2) = c[r];
        Get(r, 3) = position[r];
    }
    Get(3, 0) = 0.0f;
    Get(3, 1) = 0.0f;
    Get(3, 2) = 0.0f;
    Get(3, 3) = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& translation, const Quaternionf& rotation)
{
    QuaternionToMatrix4x4(rotation, *this);
    Get(0, 3) = translation.x;
    Get(1, 3) = translation.y;
    Get(2, 3) = translation.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& translation, const Quaternionf& rotation,
                               const Vector3f& scale)
{
    QuaternionToMatrix4x4(rotation, *this);
    for (int r = 0; r < 3; ++r)
    {
        Get(r, 0) *= scale.x;
        Get(r, 1) *= scale.y;
        Get(r, 2) *= scale.z;
    }
    Get(0, 3) = translation.x;
    Get(1, 3) = translation.y;
    Get(2, 3) = translation.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& translation, const Quaternionf& rotation)
{
    QuaternionToMatrix4x4(Conjugate(rotation), *this);
    const Vector3f t = MultiplyVector3(translation);
    Get(0, 3) = -t.x;
    Get(1, 3) = -t.y;
    Get(2, 3) = -t.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovYDegrees, float aspect, float zNear, float zFar)
{
    const float halfAngle = fovYDegrees * kPi / 360.0f;
    const float cotan = std::cos(halfAngle) / std::sin(halfAngle);
    SetZero(m_Data);
    Get(0, 0) = cotan / aspect;
    Get(1, 1) = cotan;
    Get(2, 2) = (zNear + zFar) / (zNear - zFar);
    Get(2, 3) = 2.0f * zNear * zFar / (zNear - zFar);
    Get(3, 2) = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotanHalfFovY, float zNear, float zFar)
{
    SetZero(m_Data);
    Get(0, 0) = cotanHalfFovY;
    Get(1, 1) = cotanHalfFovY;
    Get(2, 2) = (zNear + zFar) / (zNear - zFar);
    Get(2, 3) = 2.0f * zNear * zFar / (zNear - zFar);
    Get(3, 2) = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetFrustum(float left, float right, float top, float bottom, float zNear, float zFar)
{
    SetZero(m_Data);
    Get(0, 0) = 2.0f * zNear / (right - left);
    Get(0, 2) = (left + right) / (right - left);
    Get(1, 1) = 2.0f * zNear / (top - bottom);
    Get(1, 2) = (top + bottom) / (top - bottom);
    Get(2, 2) = -(zFar + zNear) / (zFar - zNear);
    Get(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    Get(3, 2) = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    SetZero(m_Data);
    Get(0, 0) = 2.0f / (right - left);
    Get(0, 3) = -(left + right) / (right - left);
    Get(1, 1) = 2.0f / (top - bottom);
    Get(1, 3) = -(bottom + top) / (top - bottom);
    Get(2, 2) = -2.0f / (zFar - zNear);
    Get(2, 3) = -(zNear + zFar) / (zFar - zNear);
    Get(3, 3) = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::MultiplyInPlace(const Matrix4x4f& other)
{
    Matrix4x4f tmp;
    MultiplyMatrices4x4(this, &other, &tmp);
    *this = tmp;
    return *this;
}

Matrix4x4f& Matrix4x4f::ScaleInPlace(const Vector3f& v)
{
    for (int r = 0; r < 4; ++r)
    {
        Get(r, 0) *= v.x;
        Get(r, 1) *= v.y;
        Get(r, 2) *= v.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::TranslateInPlace(const Vector3f& v)
{
    for (int r = 0; r < 4; ++r)
        Get(r, 3) += Get(r, 0) * v.x + Get(r, 1) * v.y + Get(r, 2) * v.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::TransposeInPlace()
{
    TransposeMatrix4x4(this, this);
    return *this;
}

double Matrix4x4f::GetDeterminant() const
{
    const double m00 = Get(0, 0), m01 = Get(0, 1), m02 = Get(0, 2), m03 = Get(0, 3);
    const double m10 = Get(1, 0), m11 = Get(1, 1), m12 = Get(1, 2), m13 = Get(1, 3);
    const double m20 = Get(2, 0), m21 = Get(2, 1), m22 = Get(2, 2), m23 = Get(2, 3);
    const double m30 = Get(3, 0), m31 = Get(3, 1), m32 = Get(3, 2), m33 = Get(3, 3);

    return m03 * m12 * m21 * m30 - m02 * m13 * m21 * m30 - m03 * m11 * m22 * m30 + m01 * m13 * m22 * m30 +
           m02 * m11 * m23 * m30 - m01 * m12 * m23 * m30 - m03 * m12 * m20 * m31 + m02 * m13 * m20 * m31 +
           m03 * m10 * m22 * m31 - m00 * m13 * m22 * m31 - m02 * m10 * m23 * m31 + m00 * m12 * m23 * m31 +
           m03 * m11 * m20 * m32 - m01 * m13 * m20 * m32 - m03 * m10 * m21 * m32 + m00 * m13 * m21 * m32 +
           m01 * m10 * m23 * m32 - m00 * m11 * m23 * m32 - m02 * m11 * m20 * m33 + m01 * m12 * m20 * m33 +
           m02 * m10 * m21 * m33 - m00 * m12 * m21 * m33 - m01 * m10 * m22 * m33 + m00 * m11 * m22 * m33;
}

bool Matrix4x4f::IsIdentity(float epsilon) const
{
    for (int c = 0; c < 4; ++c)
    {
        for (int r = 0; r < 4; ++r)
        {
            const float expected = r == c ? 1.0f : 0.0f;
            if (!(std::fabs(Get(r, c) - expected) <= epsilon))
                return false;
        }
    }
    return true;
}

void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    Matrix4x4f r;
    for (int c = 0; c < 4; ++c)
    {
        for (int row = 0; row < 3; ++row)
        {
            float v = a.Get(row, 0) * b.Get(0, c) + a.Get(row, 1) * b.Get(1, c) + a.Get(row, 2) * b.Get(2, c);
            if (c == 3)
                v += a.Get(row, 3);
            r.Get(row, c) = v;
        }
        r.Get(3, c) = c == 3 ? 1.0f : 0.0f;
    }
    out = r;
}

void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out,
                        size_t outStride, int count)
{
    const uint8_t* src = reinterpret_cast<const uint8_t*>(in);
    uint8_t* dst = reinterpret_cast<uint8_t*>(out);
    for (int i = 0; i < count; ++i, src += inStride, dst += outStride)
    {
        Vector3f p;
        std::memcpy(&p, src, sizeof(p));
        p = m.MultiplyPoint3(p);
        std::memcpy(dst, &p, sizeof(p));
    }
}

void TransformDirections3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    TransformDirections3x3(m, in, sizeof(Vector3f), out, sizeof(Vector3f), count);
}

void TransformDirections3x3(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out,
                            size_t outStride, int count)
{
    const uint8_t* src = reinterpret_cast<const uint8_t*>(in);
    uint8_t* dst = reinterpret_cast<uint8_t*>(out);
    for (int i = 0; i < count; ++i, src += inStride, dst += outStride)
    {
        Vector3f v;
        std::memcpy(&v, src, sizeof(v));
        v = m.MultiplyVector3(v);
        std::memcpy(dst, &v, sizeof(v));
    }
}

bool InvertMatrix4x4Full(const float* in, float* out)
{
    // [M | I] as four rows of eight; rows are swapped by exchanging pointers.
    float rows[4][8];
    float* r[4];
    for (int i = 0; i < 4; ++i)
    {
        for (int c = 0; c < 4; ++c)
        {
            rows[i][c] = in[i + 4 * c];
            rows[i][4 + c] = i == c ? 1.0f : 0.0f;
        }
        r[i] = rows[i];
    }

    for (int column = 0; column < 4; ++column)
    {
        int pivot = column;
        for (int i = column + 1; i < 4; ++i)
        {
            if (std::fabs(r[i][column]) > std::fabs(r[pivot][column]))
                pivot = i;
        }
        if (pivot != column)
        {
            float* tmp = r[pivot];
            r[pivot] = r[column];
            r[column] = tmp;
        }
        if (r[column][column] == 0.0f)
        {
            SetZero(out);
            return false;
        }

        const float inverse = 1.0f / r[column][column];
        for (int c = 0; c < 8; ++c)
            r[column][c] *= inverse;

        for (int i = 0; i < 4; ++i)
        {
            if (i == column)
                continue;
            const float multiplier = r[i][column];
            if (multiplier == 0.0f)
                continue;
            for (int c = 0; c < 8; ++c)
                r[i][c] -= multiplier * r[column][c];
        }
    }

    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c)
            out[i + 4 * c] = r[i][4 + c];
    return true;
}

bool InvertAffineMatrix4x4(const float* in, float* out)
{
    auto m = [in](int row, int column) { return in[row + 4 * column]; };

    // Sum the six products by sign, so the cancellation happens once.
    float positive = 0.0f;
    float negative = 0.0f;
    auto accumulate = [&](float t)
    {
        if (t >= 0.0f)
            positive += t;
        else
            negative += t;
    };
    accumulate(m(0, 0) * m(1, 1) * m(2, 2));
    accumulate(m(1, 0) * m(2, 1) * m(0, 2));
    accumulate(m(2, 0) * m(0, 1) * m(1, 2));
    accumulate(-m(2, 0) * m(1, 1) * m(0, 2));
    accumulate(-m(1, 0) * m(0, 1) * m(2, 2));
    accumulate(-m(0, 0) * m(2, 1) * m(1, 2));
    const float det = positive + negative;

    if (double(det) * double(det) < 1e-25)
    {
        SetZero(out);
        return false;
    }

    const float invDet = 1.0f / det;
    float r[16];
    r[0 + 4 * 0] = (m(1, 1) * m(2, 2) - m(2, 1) * m(1, 2)) * invDet;
    r[0 + 4 * 1] = -(m(0, 1) * m(2, 2) - m(2, 1) * m(0, 2)) * invDet;
    r[0 + 4 * 2] = (m(0, 1) * m(1, 2) - m(1, 1) * m(0, 2)) * invDet;
    r[1 + 4 * 0] = -(m(1, 0) * m(2, 2) - m(2, 0) * m(1, 2)) * invDet;
    r[1 + 4 * 1] = (m(0, 0) * m(2, 2) - m(2, 0) * m(0, 2)) * invDet;
    r[1 + 4 * 2] = -(m(0, 0) * m(1, 2) - m(1, 0) * m(0, 2)) * invDet;
    r[2 + 4 * 0] = (m(1, 0) * m(2, 1) - m(2, 0) * m(1, 1)) * invDet;
    r[2 + 4 * 1] = -(m(0, 0) * m(2, 1) - m(2, 0) * m(0, 1)) * invDet;
    r[2 + 4 * 2] = (m(0, 0) * m(1, 1) - m(1, 0) * m(0, 1)) * invDet;

    for (int row = 0; row < 3; ++row)
    {
        r[row + 4 * 3] = -(r[row + 4 * 0] * m(0, 3) + r[row + 4 * 1] * m(1, 3) + r[row + 4 * 2] * m(2, 3));
    }
    r[3] = 0.0f;
    r[7] = 0.0f;
    r[11] = 0.0f;
    r[15] = 1.0f;

    for (int i = 0; i < 16; ++i)
        out[i] = r[i];
    return true;
}

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon)
{
    for (int i = 0; i < 16; ++i)
    {
        if (std::fabs(a[i] - b[i]) > epsilon)
            return false;
    }
    return true;
}

TransformType ComputeTransformTypeOfMatrix(const Matrix4x4f& m, float epsilon)
{
    float lengths[3];
    for (int c = 0; c < 3; ++c)
        lengths[c] = Magnitude(Vector3f(m.Get(0, c), m.Get(1, c), m.Get(2, c)));
    float minLength = lengths[0];
    float maxLength = lengths[0];
    for (int c = 1; c < 3; ++c)
    {
        minLength = lengths[c] < minLength ? lengths[c] : minLength;
        maxLength = lengths[c] > maxLength ? lengths[c] : maxLength;
    }

    if (minLength >= 1.0f - epsilon && maxLength <= 1.0f + epsilon)
        return NoScale;
    if (minLength != 0.0f && maxLength / minLength < 1.0f + epsilon)
        return UniformScale;
    return NonUniformScale;
}
