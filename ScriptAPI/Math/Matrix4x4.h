#pragma once
// 4x4 float matrix of the scripting API, laid out column by column (element of row r and
// column c at flat index r + 4c); points are column vectors, transformed as M * (x, y, z, 1).
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector4.h"

namespace OrvexEngine
{
struct Matrix4x4
{
    float m00 = 0.0f;
    float m10 = 0.0f;
    float m20 = 0.0f;
    float m30 = 0.0f;
    float m01 = 0.0f;
    float m11 = 0.0f;
    float m21 = 0.0f;
    float m31 = 0.0f;
    float m02 = 0.0f;
    float m12 = 0.0f;
    float m22 = 0.0f;
    float m32 = 0.0f;
    float m03 = 0.0f;
    float m13 = 0.0f;
    float m23 = 0.0f;
    float m33 = 0.0f;

    // Element index in field order; an index outside 0..15 raises IndexOutOfRangeException.
    float operator[](int32_t index) const;
    float& operator[](int32_t index);
    // Element row + column * 4, checked as one index.
    float operator()(int32_t row, int32_t column) const { return (*this)[row + column * 4]; }
    float& operator()(int32_t row, int32_t column) { return (*this)[row + column * 4]; }

    Vector4 GetColumn(int32_t i) const;
    Vector4 GetRow(int32_t i) const;
    // One element at a time: a failing index leaves the elements before it written.
    void SetColumn(int32_t i, const Vector4& v);
    void SetRow(int32_t i, const Vector4& v);

    // Full projective transform, no check for w = 0.
    Vector3 MultiplyPoint(const Vector3& v) const;
    // Affine: the first three rows dotted with (v, 1).
    Vector3 MultiplyPoint3x4(const Vector3& v) const;
    // The upper-left 3x3 block only.
    Vector3 MultiplyVector(const Vector3& v) const;

    static Matrix4x4 Scale(const Vector3& v);
    static Matrix4x4 get_zero() { return Matrix4x4(); }
    static Matrix4x4 get_identity();

    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s);
    void SetTRS(const Vector3& pos, const Quaternion& q, const Vector3& s) { *this = TRS(pos, q, s); }
    // A singular matrix gives the zero matrix.
    static Matrix4x4 Inverse(const Matrix4x4& m);
    Matrix4x4 get_inverse() const { return Inverse(*this); }
    static Matrix4x4 Transpose(const Matrix4x4& m);
    Matrix4x4 get_transpose() const { return Transpose(*this); }
    // False, with dest all zeros, for a singular matrix.
    static bool Invert(const Matrix4x4& inMatrix, Matrix4x4& dest);
    // Every element within 1e-5 of the identity's.
    bool get_isIdentity() const;
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // fov is the full vertical angle in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);

    // Exact per column; false unless other is a boxed Matrix4x4.
    bool Equals(const ScriptValue& other) const;
    int32_t GetHashCode() const;
    // Four lines of four tab-separated elements, row by row, five decimals each.
    ScriptString ToString() const;
    ScriptString ToString(const ScriptString& format) const;

private:
    static Matrix4x4 INTERNAL_CALL_TRS(const Vector3& pos, const Quaternion& q, const Vector3& s);
    static Matrix4x4 INTERNAL_CALL_Inverse(const Matrix4x4& m);
    static Matrix4x4 INTERNAL_CALL_Transpose(const Matrix4x4& m);
    static bool INTERNAL_CALL_Invert(const Matrix4x4& inMatrix, Matrix4x4& dest);
};

// Column j of the result is lhs times column j of rhs.
Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
Vector4 operator*(const Matrix4x4& lhs, const Vector4& v);
// The columns compared with the tolerant == of Vector4; a NaN element makes != true.
bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs);
bool operator!=(const Matrix4x4& lhs, const Matrix4x4& rhs);
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Matrix4x4)
