#include "ScriptAPI/Math/Matrix4x4.h"
#include <string>
#include <type_traits>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/FloatText.h"
#include "ScriptAPI/Math/ValueTypeSupport.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<Matrix4x4> && sizeof(Matrix4x4) == 16 * sizeof(float),
              "internal calls take Matrix4x4 by reference as sixteen floats");

namespace
{
InternalCallBinding<void(const Vector3&, const Quaternion&, const Vector3&, Matrix4x4&)> gTRS(
    "OrvexEngine.Matrix4x4::INTERNAL_CALL_TRS(OrvexEngine.Vector3&,OrvexEngine.Quaternion&,OrvexEngine.Vector3&)");
InternalCallBinding<void(const Matrix4x4&, Matrix4x4&)> gInverse("OrvexEngine.Matrix4x4::INTERNAL_CALL_Inverse(OrvexEngine.Matrix4x4&)");
InternalCallBinding<void(const Matrix4x4&, Matrix4x4&)> gTranspose(
    "OrvexEngine.Matrix4x4::INTERNAL_CALL_Transpose(OrvexEngine.Matrix4x4&)");
InternalCallBinding<bool(const Matrix4x4&, Matrix4x4&)> gInvert(
    "OrvexEngine.Matrix4x4::INTERNAL_CALL_Invert(OrvexEngine.Matrix4x4&,OrvexEngine.Matrix4x4&)");
InternalCallBinding<bool(const Matrix4x4&)> gIsIdentity("OrvexEngine.Matrix4x4::get_isIdentity()");
InternalCallBinding<void(float, float, float, float, float, float, Matrix4x4&)> gOrtho(
    "OrvexEngine.Matrix4x4::Ortho(System.Single,System.Single,System.Single,System.Single,System.Single,System.Single)");
InternalCallBinding<void(float, float, float, float, Matrix4x4&)> gPerspective(
    "OrvexEngine.Matrix4x4::Perspective(System.Single,System.Single,System.Single,System.Single)");

const float* Elements(const Matrix4x4& m)
{
    return &m.m00;
}

float* Elements(Matrix4x4& m)
{
    return &m.m00;
}

void CheckIndex(int32_t index)
{
    if (index < 0 || index > 15)
        throw IndexOutOfRangeException("Invalid matrix index!");
}

// The elements row by row, each in the float format, tab-separated, a line feed after each row.
ScriptString FormatRows(const Matrix4x4& m, std::string_view format)
{
    std::string text;
    for (int32_t row = 0; row < 4; ++row)
    {
        for (int32_t column = 0; column < 4; ++column)
        {
            text += FormatFloat(m(row, column), format);
            text += column < 3 ? '\t' : '\n';
        }
    }
    return ScriptString(std::string_view(text));
}
} // namespace

float Matrix4x4::operator[](int32_t index) const
{
    CheckIndex(index);
    return Elements(*this)[index];
}

float& Matrix4x4::operator[](int32_t index)
{
    CheckIndex(index);
    return Elements(*this)[index];
}

Vector4 Matrix4x4::GetColumn(int32_t i) const
{
    return Vector4((*this)[4 * i], (*this)[4 * i + 1], (*this)[4 * i + 2], (*this)[4 * i + 3]);
}

Vector4 Matrix4x4::GetRow(int32_t i) const
{
    return Vector4((*this)[i], (*this)[i + 4], (*this)[i + 8], (*this)[i + 12]);
}

void Matrix4x4::SetColumn(int32_t i, const Vector4& v)
{
    (*this)[4 * i] = v.x;
    (*this)[4 * i + 1] = v.y;
    (*this)[4 * i + 2] = v.z;
    (*this)[4 * i + 3] = v.w;
}

void Matrix4x4::SetRow(int32_t i, const Vector4& v)
{
    (*this)[i] = v.x;
    (*this)[i + 4] = v.y;
    (*this)[i + 8] = v.z;
    (*this)[i + 12] = v.w;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& v) const
{
    const float w = m33 + ((v.x * m30 + v.y * m31) + v.z * m32);
    const float r = 1.0f / w;
    return Vector3((m03 + ((v.x * m00 + v.y * m01) + v.z * m02)) * r, (m13 + ((v.x * m10 + v.y * m11) + v.z * m12)) * r,
                   (m23 + ((v.x * m20 + v.y * m21) + v.z * m22)) * r);
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& v) const
{
    return Vector3(m03 + ((v.x * m00 + v.y * m01) + v.z * m02), m13 + ((v.x * m10 + v.y * m11) + v.z * m12),
                   m23 + ((v.x * m20 + v.y * m21) + v.z * m22));
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const
{
    return Vector3((v.x * m00 + v.y * m01) + v.z * m02, (v.x * m10 + v.y * m11) + v.z * m12,
                   (v.x * m20 + v.y * m21) + v.z * m22);
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v)
{
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::get_identity()
{
    return Scale(Vector3(1.0f, 1.0f, 1.0f));
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s)
{
    return INTERNAL_CALL_TRS(pos, q, s);
}

Matrix4x4 Matrix4x4::INTERNAL_CALL_TRS(const Vector3& pos, const Quaternion& q, const Vector3& s)
{
    return CallForValue<Matrix4x4>(gTRS, pos, q, s);
}

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& m)
{
    return INTERNAL_CALL_Inverse(m);
}

Matrix4x4 Matrix4x4::INTERNAL_CALL_Inverse(const Matrix4x4& m)
{
    return CallForValue<Matrix4x4>(gInverse, m);
}

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& m)
{
    return INTERNAL_CALL_Transpose(m);
}

Matrix4x4 Matrix4x4::INTERNAL_CALL_Transpose(const Matrix4x4& m)
{
    return CallForValue<Matrix4x4>(gTranspose, m);
}

bool Matrix4x4::Invert(const Matrix4x4& inMatrix, Matrix4x4& dest)
{
    return INTERNAL_CALL_Invert(inMatrix, dest);
}

bool Matrix4x4::INTERNAL_CALL_Invert(const Matrix4x4& inMatrix, Matrix4x4& dest)
{
    return gInvert(inMatrix, dest);
}

bool Matrix4x4::get_isIdentity() const
{
    return gIsIdentity(*this);
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    return CallForValue<Matrix4x4>(gOrtho, left, right, bottom, top, zNear, zFar);
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar)
{
    return CallForValue<Matrix4x4>(gPerspective, fov, aspect, zNear, zFar);
}

bool Matrix4x4::Equals(const ScriptValue& other) const
{
    const Matrix4x4* m = UnboxValueType<Matrix4x4>(other);
    if (m == nullptr)
        return false;
    for (int32_t c = 0; c < 4; ++c)
    {
        if (!GetColumn(c).Equals(ScriptTypeTraits<Vector4>::ToValue(m->GetColumn(c))))
            return false;
    }
    return true;
}

int32_t Matrix4x4::GetHashCode() const
{
    return GetColumn(0).GetHashCode() ^ (GetColumn(1).GetHashCode() << 2) ^ (GetColumn(2).GetHashCode() >> 2) ^
           (GetColumn(3).GetHashCode() >> 1);
}

ScriptString Matrix4x4::ToString() const
{
    return FormatRows(*this, "F5");
}

ScriptString Matrix4x4::ToString(const ScriptString& format) const
{
    return FormatRows(*this, format.View());
}

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs)
{
    Matrix4x4 result;
    for (int32_t column = 0; column < 4; ++column)
    {
        const Vector4 product = lhs * rhs.GetColumn(column);
        result.SetColumn(column, product);
    }
    return result;
}

Vector4 operator*(const Matrix4x4& lhs, const Vector4& v)
{
    const Vector4 c0 = lhs.GetColumn(0);
    const Vector4 c1 = lhs.GetColumn(1);
    const Vector4 c2 = lhs.GetColumn(2);
    const Vector4 c3 = lhs.GetColumn(3);
    return Vector4(c3.x * v.w + (c2.x * v.z + (c0.x * v.x + c1.x * v.y)), c3.y * v.w + (c2.y * v.z + (c0.y * v.x + c1.y * v.y)),
                   c3.z * v.w + (c2.z * v.z + (c0.z * v.x + c1.z * v.y)), c3.w * v.w + (c2.w * v.z + (c0.w * v.x + c1.w * v.y)));
}

bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs)
{
    for (int32_t c = 0; c < 4; ++c)
    {
        if (!(lhs.GetColumn(c) == rhs.GetColumn(c)))
            return false;
    }
    return true;
}

bool operator!=(const Matrix4x4& lhs, const Matrix4x4& rhs)
{
    return !(lhs == rhs);
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::Matrix4x4, "OrvexEngine.dll", "OrvexEngine", "Matrix4x4")
{
    ORVEX_FIELD(m00);
    ORVEX_FIELD(m10);
    ORVEX_FIELD(m20);
    ORVEX_FIELD(m30);
    ORVEX_FIELD(m01);
    ORVEX_FIELD(m11);
    ORVEX_FIELD(m21);
    ORVEX_FIELD(m31);
    ORVEX_FIELD(m02);
    ORVEX_FIELD(m12);
    ORVEX_FIELD(m22);
    ORVEX_FIELD(m32);
    ORVEX_FIELD(m03);
    ORVEX_FIELD(m13);
    ORVEX_FIELD(m23);
    ORVEX_FIELD(m33);
}
