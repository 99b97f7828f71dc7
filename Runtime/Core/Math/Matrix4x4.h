#pragma once
// 4x4 float matrix, column-major: element (row r, column c) at index r + 4c; the translation is
// elements 12, 13, 14. Points are column vectors: p' = M * p, and A * B applies B first.
#include <cstddef>
#include "Runtime/Core/Math/TransformType.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Simd/MatrixKernels.h"

class Matrix3x3f;
struct Quaternionf;

class Matrix4x4f
{
public:
    float m_Data[16];

    // An aggregate: `Matrix4x4f m;` leaves the elements unset, `Matrix4x4f m{}` zeroes them.
    float& Get(int row, int column) { return m_Data[row + column * 4]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 4]; }
    float& operator[](int index) { return m_Data[index]; }
    const float& operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    // Every setter writes all sixteen elements.
    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetScale(const Vector3f& scale);
    Matrix4x4f& SetTranslate(const Vector3f& translation);
    Matrix4x4f& FromMatrix3x3(const Matrix3x3f& m);
    Matrix4x4f& SetAxisColumns(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    Matrix4x4f& SetAxisRows(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    Matrix4x4f& SetPositionAndAxes(const Vector3f& position, const Vector3f& a, const Vector3f& b,
                                   const Vector3f& c);
    Matrix4x4f& SetTR(const Vector3f& translation, const Quaternionf& rotation);
    Matrix4x4f& SetTRS(const Vector3f& translation, const Quaternionf& rotation, const Vector3f& scale);
    Matrix4x4f& SetTRInverse(const Vector3f& translation, const Quaternionf& rotation);

    // OpenGL conventions: the camera looks down -z, clip z runs from -w to w.
    Matrix4x4f& SetPerspective(float fovYDegrees, float aspect, float zNear, float zFar);
    Matrix4x4f& SetPerspectiveCotan(float cotanHalfFovY, float zNear, float zFar);
    // Note the vertical pair: m11 = 2 near / (top - bottom) with top the third argument.
    Matrix4x4f& SetFrustum(float left, float right, float top, float bottom, float zNear, float zFar);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);

    // this := this * other.
    Matrix4x4f& MultiplyInPlace(const Matrix4x4f& other);
    // this := this * scale(v) and this := this * translate(v).
    Matrix4x4f& ScaleInPlace(const Vector3f& v);
    Matrix4x4f& TranslateInPlace(const Vector3f& v);
    Matrix4x4f& TransposeInPlace();

    double GetDeterminant() const;
    bool IsIdentity(float epsilon) const;

    Vector3f MultiplyPoint3(const Vector3f& p) const
    {
        return Vector3f(m_Data[0] * p.x + m_Data[4] * p.y + m_Data[8] * p.z + m_Data[12],
                        m_Data[1] * p.x + m_Data[5] * p.y + m_Data[9] * p.z + m_Data[13],
                        m_Data[2] * p.x + m_Data[6] * p.y + m_Data[10] * p.z + m_Data[14]);
    }
    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z,
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z,
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z);
    }

    static const Matrix4x4f identity;
};

// out = a * b; out may be a or b.
inline void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
    MultiplyMatrices4x4(a->GetPtr(), b->GetPtr(), out->GetPtr());
}
inline void CopyMatrix4x4(const Matrix4x4f* source, Matrix4x4f* destination)
{
    CopyMatrix4x4(source->GetPtr(), destination->GetPtr());
}
inline void TransposeMatrix4x4(const Matrix4x4f* source, Matrix4x4f* destination)
{
    TransposeMatrix4x4(source->GetPtr(), destination->GetPtr());
}

// Affine product: the first three rows from a and b, last row (0, 0, 0, 1). out may be a or b.
void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);

// Strides in bytes; in and out may be the same array.
void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out,
                        size_t outStride, int count);
void TransformDirections3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
void TransformDirections3x3(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out,
                            size_t outStride, int count);

// General inverse (Gauss-Jordan, partial pivoting). in and out may be the same storage. On a zero
// pivot out is all zeros and the answer is false.
bool InvertMatrix4x4Full(const float* in, float* out);
// Inverse of a matrix whose last row is (0, 0, 0, 1). On a (near) singular 3x3 part out is all zeros
// and the answer is false. in and out may be the same storage.
bool InvertAffineMatrix4x4(const float* in, float* out);

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon);

// NoScale, UniformScale or NonUniformScale from the lengths of the three basis columns.
TransformType ComputeTransformTypeOfMatrix(const Matrix4x4f& m, float epsilon);
