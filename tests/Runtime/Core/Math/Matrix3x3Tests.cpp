#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "tests/Runtime/Core/Math/MathTestHelpers.h"

namespace Matrix3x3TestsFile
{
using namespace MathTest;

namespace
{
Matrix3x3f Garbage3x3()
{
    Matrix3x3f m;
    for (int i = 0; i < 9; ++i)
        m[i] = 999.0f + float(i);
    return m;
}

::testing::AssertionResult Near3x3(const Matrix3x3f& a, const Matrix3x3f& b, float epsilon)
{
    for (int i = 0; i < 9; ++i)
    {
        if (!(std::fabs(a[i] - b[i]) <= epsilon))
            return ::testing::AssertionFailure() << "element " << i << ": " << a[i] << " vs " << b[i];
    }
    return ::testing::AssertionSuccess();
}

Matrix3x3f Make3x3(std::initializer_list<float> columnMajor)
{
    Matrix3x3f m{};
    int i = 0;
    for (float v : columnMajor)
        m[i++] = v;
    return m;
}
} // namespace

TEST(Matrix3x3, ElementLayoutIsColumnMajor)
{
    Matrix3x3f m{};
    m.Get(1, 2) = 5.0f;
    EXPECT_EQ(m[1 + 3 * 2], 5.0f);
    EXPECT_EQ(sizeof(Matrix3x3f), 9 * sizeof(float));
}

TEST(Matrix3x3, SettersWriteEveryElement)
{
    Matrix3x3f m = Garbage3x3();
    m.SetIdentity();
    EXPECT_TRUE(Near3x3(m, Make3x3({1, 0, 0, 0, 1, 0, 0, 0, 1}), 0.0f));
    EXPECT_TRUE(Near3x3(Matrix3x3f::identity, m, 0.0f));

    m = Garbage3x3();
    m.SetScale(Vector3f(2, 3, 4));
    EXPECT_TRUE(Near3x3(m, Make3x3({2, 0, 0, 0, 3, 0, 0, 0, 4}), 0.0f));

    Matrix4x4f m4;
    for (int i = 0; i < 16; ++i)
        m4[i] = float(i);
    m = Garbage3x3();
    m.FromMatrix4x4(m4);
    EXPECT_TRUE(Near3x3(m, Make3x3({0, 1, 2, 4, 5, 6, 8, 9, 10}), 0.0f));
}

TEST(Matrix3x3, AxisAngleIsARightHandedRotation)
{
    struct Case
    {
        Vector3f axis;
        float angle;
        Vector3f in;
        Vector3f expected;
    };
    const float halfPi = 1.5707964f;
    const std::vector<Case> cases = {
        {Vector3f(0, 0, 1), halfPi, Vector3f(1, 0, 0), Vector3f(0, 1, 0)},
        {Vector3f(1, 0, 0), halfPi, Vector3f(0, 1, 0), Vector3f(0, 0, 1)},
        {Vector3f(0, 1, 0), halfPi, Vector3f(0, 0, 1), Vector3f(1, 0, 0)},
        {Vector3f(0, 1, 0), halfPi, Vector3f(1, 0, 0), Vector3f(0, 0, -1)},
        {Normalize(Vector3f(1, 1, 1)), 2.0943952f, Vector3f(1, 0, 0), Vector3f(0, 1, 0)},
        {Vector3f(0, 0, 1), 0.0f, Vector3f(3, 4, 5), Vector3f(3, 4, 5)},
        // Points on the axis stay put.
        {Normalize(Vector3f(1, 2, 3)), 1.0f, Vector3f(2, 4, 6), Vector3f(2, 4, 6)},
    };
    for (const Case& test : cases)
    {
        Matrix3x3f m = Garbage3x3();
        m.SetAxisAngle(test.axis, test.angle);
        EXPECT_TRUE(VectorsNear(m.MultiplyVector3(test.in), test.expected, 1e-5f));
        // Orthonormal with determinant 1: M^T M = I.
        Matrix3x3f t = m;
        t.Transpose();
        EXPECT_TRUE(Near3x3(t * m, Matrix3x3f::identity, 1e-6f));
    }
}

TEST(Matrix3x3, LookRotationBuildsAnOrthonormalBasis)
{
    struct Case
    {
        Vector3f forward;
        Vector3f up;
    };
    const std::vector<Case> cases = {
        {Vector3f(0, 0, 1), Vector3f(0, 1, 0)},
        {Vector3f(1, 0, 0), Vector3f(0, 1, 0)},
        {Vector3f(3, -2, 5), Vector3f(0.2f, 1, 0.1f)},
        {Vector3f(0, -1, 0.001f), Vector3f(0, 0, 1)},
    };
    for (const Case& test : cases)
    {
        Matrix3x3f m = Garbage3x3();
        ASSERT_TRUE(m.LookRotation(test.forward, test.up));
        const Vector3f x(m.Get(0, 0), m.Get(1, 0), m.Get(2, 0));
        const Vector3f y(m.Get(0, 1), m.Get(1, 1), m.Get(2, 1));
        const Vector3f z(m.Get(0, 2), m.Get(1, 2), m.Get(2, 2));
        EXPECT_TRUE(VectorsNear(z, Normalize(test.forward), 1e-6f));
        EXPECT_NEAR(Dot(x, y), 0.0f, 1e-6f);
        EXPECT_NEAR(Dot(x, z), 0.0f, 1e-6f);
        EXPECT_NEAR(Magnitude(x), 1.0f, 1e-6f);
        EXPECT_NEAR(Magnitude(y), 1.0f, 1e-6f);
        // Right-handed, y on the side of up.
        EXPECT_TRUE(VectorsNear(Cross(x, y), z, 1e-5f));
        EXPECT_GT(Dot(y, test.up), 0.0f);
    }

    const std::vector<Case> refused = {
        {Vector3f(0, 0, 0), Vector3f(0, 1, 0)},
        {Vector3f(0, 0, 5e-6f), Vector3f(0, 1, 0)},
        {Vector3f(0, 2, 0), Vector3f(0, 1, 0)},
        {Vector3f(0, 0, 1), Vector3f(0, 0, 0)},
    };
    for (const Case& test : refused)
    {
        Matrix3x3f m = Garbage3x3();
        EXPECT_FALSE(m.LookRotation(test.forward, test.up));
        EXPECT_TRUE(Near3x3(m, Garbage3x3(), 0.0f));
    }
}

TEST(Matrix3x3, InvertAndInvertTranspose)
{
    const Matrix3x3f m = Make3x3({2, 0, 1, 1, 3, 0, 0, 1, 4});
    Matrix3x3f inv = m;
    ASSERT_TRUE(inv.Invert());
    EXPECT_TRUE(Near3x3(m * inv, Matrix3x3f::identity, 1e-6f));
    EXPECT_TRUE(Near3x3(inv * m, Matrix3x3f::identity, 1e-6f));

    Matrix3x3f normal = m;
    ASSERT_TRUE(normal.InvertTranspose());
    Matrix3x3f expected = inv;
    expected.Transpose();
    EXPECT_TRUE(Near3x3(normal, expected, 0.0f));

    Matrix3x3f singular = Make3x3({1, 2, 3, 2, 4, 6, 0, 1, 0});
    EXPECT_FALSE(singular.Invert());
    EXPECT_TRUE(Near3x3(singular, Matrix3x3f{}, 0.0f));
}

TEST(Matrix3x3, ProductAppliesTheRightOperandFirst)
{
    Matrix3x3f rotate, scale;
    rotate.SetAxisAngle(Vector3f(0, 0, 1), 1.5707964f);
    scale.SetScale(Vector3f(2, 1, 1));
    // Scale x first, then rotate x onto y.
    EXPECT_TRUE(VectorsNear((rotate * scale).MultiplyVector3(Vector3f(1, 0, 0)), Vector3f(0, 2, 0), 1e-6f));
    EXPECT_TRUE(VectorsNear((scale * rotate).MultiplyVector3(Vector3f(1, 0, 0)), Vector3f(0, 1, 0), 1e-6f));
}
} // namespace Matrix3x3TestsFile
