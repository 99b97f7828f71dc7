#include <gtest/gtest.h>
#include <limits>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptTypeTraits.h"
#include "ScriptAPI/Math/Matrix4x4.h"

namespace Matrix4x4TestsFile
{
using namespace OrvexEngine;

namespace
{
void ExpectRaisesMatrixIndex(void (*operation)(Matrix4x4&), Matrix4x4& m)
{
    try
    {
        operation(m);
        ADD_FAILURE() << "no exception";
    }
    catch (const IndexOutOfRangeException& exception)
    {
        EXPECT_STREQ("Invalid matrix index!", exception.get_Message().CStr());
    }
}

void ExpectVector(const Vector4& expected, const Vector4& actual)
{
    EXPECT_TRUE(expected.Equals(ScriptTypeTraits<Vector4>::ToValue(actual))) << std::string(actual.ToString().View());
}

TEST(Matrices, ElementsAreNamedRowThenColumnAndStoredByColumn)
{
    Matrix4x4 m;
    m.m12 = 7.0f;
    EXPECT_EQ(7.0f, m(1, 2));
    EXPECT_EQ(7.0f, m[9]);
    m(3, 0) = 5.0f;
    EXPECT_EQ(5.0f, m.m30);

    const Matrix4x4 moved = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::get_identity(), Vector3(1, 1, 1));
    ExpectVector(Vector4(0, 1, 0, 2), moved.GetRow(1));
    ExpectVector(Vector4(1, 2, 3, 1), moved.GetColumn(3));
    Matrix4x4 set;
    set.SetTRS(Vector3(1, 2, 3), Quaternion::get_identity(), Vector3(1, 1, 1));
    EXPECT_TRUE(set.Equals(ScriptTypeTraits<Matrix4x4>::ToValue(moved)));
}

TEST(Matrices, IndexesOutsideTheSixteenElementsRaise)
{
    Matrix4x4 m = Matrix4x4::get_identity();
    ExpectRaisesMatrixIndex([](Matrix4x4& target) { (void)target.GetRow(4); }, m);
    ExpectRaisesMatrixIndex([](Matrix4x4& target) { (void)target.GetColumn(-1); }, m);
    ExpectRaisesMatrixIndex([](Matrix4x4& target) { (void)target(0, 4); }, m);
    ExpectRaisesMatrixIndex([](Matrix4x4& target) { target[16] = 1.0f; }, m);
    // A row write that fails part-way keeps what it wrote before the bad element.
    ExpectRaisesMatrixIndex([](Matrix4x4& target) { target.SetRow(4, Vector4(9, 8, 7, 6)); }, m);
    EXPECT_EQ(9.0f, m[4]);
    EXPECT_EQ(8.0f, m[8]);
    EXPECT_EQ(7.0f, m[12]);
    m.SetColumn(2, Vector4(1, 2, 3, 4));
    ExpectVector(Vector4(1, 2, 3, 4), m.GetColumn(2));
}

TEST(Matrices, PointsAndVectorsTransform)
{
    const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 1.0f, 0.3f, 1000.0f);
    EXPECT_NEAR(-1.0f, projection.MultiplyPoint(Vector3(0, 0, -0.3f)).z, 1e-5f);
    EXPECT_NEAR(1.0f, projection.MultiplyPoint(Vector3(0, 0, -1000.0f)).z, 1e-5f);
    EXPECT_EQ(-1.0f, projection.m32);
    EXPECT_EQ(0.0f, projection.m33);

    const Matrix4x4 trs = Matrix4x4::TRS(Vector3(10, 0, 0), Quaternion::Euler(0, 0, 90), Vector3(2, 2, 2));
    const Vector3 point = trs.MultiplyPoint3x4(Vector3(1, 0, 0));
    EXPECT_NEAR(10.0f, point.x, 1e-5f);
    EXPECT_NEAR(2.0f, point.y, 1e-5f);
    const Vector3 direction = trs.MultiplyVector(Vector3(1, 0, 0));
    EXPECT_NEAR(0.0f, direction.x, 1e-5f);
    EXPECT_NEAR(2.0f, direction.y, 1e-5f);
    const Vector4 homogeneous = trs * Vector4(1, 0, 0, 1);
    EXPECT_NEAR(point.x, homogeneous.x, 1e-6f);
    EXPECT_EQ(1.0f, homogeneous.w);

    // The product applies the right-hand matrix first.
    const Matrix4x4 scaleThenMove =
        Matrix4x4::TRS(Vector3(5, 0, 0), Quaternion::get_identity(), Vector3(1, 1, 1)) * Matrix4x4::Scale(Vector3(3, 3, 3));
    EXPECT_EQ(8.0f, scaleThenMove.MultiplyPoint(Vector3(1, 0, 0)).x);

    const Matrix4x4 ortho = Matrix4x4::Ortho(0, 200, 0, 100, -1, 1);
    EXPECT_EQ(2.0f / 200.0f, ortho.m00);
    EXPECT_EQ(-1.0f, ortho.m03);
    EXPECT_EQ(-1.0f, ortho.m22);
    EXPECT_NEAR(1.0f, ortho.MultiplyPoint(Vector3(200, 100, 0)).y, 1e-6f);
}

TEST(Matrices, InversionTranspositionAndIdentity)
{
    Matrix4x4 dest = Matrix4x4::get_identity();
    EXPECT_FALSE(Matrix4x4::Invert(Matrix4x4::get_zero(), dest));
    EXPECT_TRUE(dest.Equals(ScriptTypeTraits<Matrix4x4>::ToValue(Matrix4x4::get_zero())));
    const Matrix4x4 trs = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(10, 20, 30), Vector3(1, 2, 4));
    EXPECT_TRUE(Matrix4x4::Invert(trs, dest));
    EXPECT_TRUE((trs * dest).get_isIdentity());
    EXPECT_TRUE((trs * trs.get_inverse()) == Matrix4x4::get_identity());

    Matrix4x4 m;
    m.m01 = 3.0f;
    EXPECT_EQ(3.0f, m.get_transpose().m10);
    EXPECT_EQ(0.0f, Matrix4x4::Transpose(m).m01);

    Matrix4x4 nearly = Matrix4x4::get_identity();
    nearly.m23 = 1e-6f;
    EXPECT_TRUE(nearly.get_isIdentity());
    nearly.m23 = 1e-4f;
    EXPECT_FALSE(nearly.get_isIdentity());
}

TEST(Matrices, ComparisonAndNaN)
{
    EXPECT_TRUE(Matrix4x4::get_identity() == Matrix4x4::get_identity());
    Matrix4x4 broken = Matrix4x4::get_identity();
    broken.m21 = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(broken != broken);
    EXPECT_FALSE(broken == broken);
    EXPECT_TRUE(broken.Equals(ScriptTypeTraits<Matrix4x4>::ToValue(broken)));
    EXPECT_FALSE(Matrix4x4::get_identity().Equals(ScriptTypeTraits<Vector4>::ToValue(Vector4(1, 0, 0, 0))));
    const int32_t h0 = Vector4(1, 0, 0, 0).GetHashCode();
    const int32_t h1 = Vector4(0, 1, 0, 0).GetHashCode();
    const int32_t h2 = Vector4(0, 0, 1, 0).GetHashCode();
    const int32_t h3 = Vector4(0, 0, 0, 1).GetHashCode();
    EXPECT_EQ(h0 ^ (h1 << 2) ^ (h2 >> 2) ^ (h3 >> 1), Matrix4x4::get_identity().GetHashCode());
}

TEST(Matrices, TextIsFourTabbedRows)
{
    const std::string text(Matrix4x4::get_identity().ToString().View());
    EXPECT_EQ("1.00000\t0.00000\t0.00000\t0.00000\n0.00000\t1.00000\t0.00000\t0.00000\n"
              "0.00000\t0.00000\t1.00000\t0.00000\n0.00000\t0.00000\t0.00000\t1.00000\n",
              text);
    Matrix4x4 m;
    m.m01 = 2.5f;
    const std::string formatted(m.ToString("F1").View());
    EXPECT_EQ("0.0\t2.5\t0.0\t0.0\n", formatted.substr(0, formatted.find('\n') + 1)) << "row by row";
}
} // namespace
} // namespace Matrix4x4TestsFile
