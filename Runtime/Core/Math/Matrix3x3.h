#pragma once
// 3x3 float matrix, column-major: element (row r, column c) at index r + 3c.
#include "Runtime/Core/Math/Vector3.h"

class Matrix4x4f;

class Matrix3x3f
{
public:
    float m_Data[9];

    // An aggregate: `Matrix3x3f m;` leaves the elements unset, `Matrix3x3f m{}` zeroes them.
    float& Get(int row, int column) { return m_Data[row + column * 3]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 3]; }
    float& operator[](int index) { return m_Data[index]; }
    const float& operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetScale(const Vector3f& scale);
    // The upper-left 3x3 of m.
    Matrix3x3f& FromMatrix4x4(const Matrix4x4f& m);
    // Right-handed rotation about a unit axis, angle in radians.
    Matrix3x3f& SetAxisAngle(const Vector3f& axis, float angle);
    // Columns (x, y, z) of the rotation looking along forward; false (unchanged) when forward is
    // too short or parallel to up.
    bool LookRotation(const Vector3f& forward, const Vector3f& up);

    // Both go through the full 4x4 inverse; on a singular matrix the result is all zeros and false.
    bool Invert();
    bool InvertTranspose();
    Matrix3x3f& Transpose();

    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z,
                        m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
                        m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z);
    }

    static const Matrix3x3f identity;
};

// a * b applies b first.
Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b);
