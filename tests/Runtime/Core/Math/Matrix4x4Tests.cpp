#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>
#include <vector>
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/QuaternionConversion.h"
#include "Runtime/Core/Math/Vector4.h"
#include "tests/Runtime/Core/Math/MathTestHelpers.h"

namespace Matrix4x4TestsFile
{
using namespace MathTest;

namespace
{
struct SetterCase
{
    std::string name;
    std::function<void(Matrix4x4f&)> set;
    Matrix4x4f expected;
};

Vector4f Transform4(const Matrix4x4f& m, const Vector4f& v)
{
    Vector4f r;
    for (int row = 0; row < 4; ++row)
        r[row] = m.Get(row, 0) * v.x + m.Get(row, 1) * v.y + m.Get(row, 2) * v.z + m.Get(row, 3) * v.w;
    return r;
}

Matrix4x4f Product(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f r;
    MultiplyMatrices4x4Scalar(a.GetPtr(), b.GetPtr(), r.GetPtr());
    return r;
}

Matrix4x4f RandomTRS(std::mt19937& rng)
{
    std::uniform_real_distribution<float> scale(0.5f, 3.0f);
    Matrix4x4f m;
    m.SetTRS(RandomVector(rng), RandomRotation(rng), Vector3f(scale(rng), scale(rng), scale(rng)));
    return m;
}
} // namespace

TEST(Matrix4x4, SettersWriteEveryElementWithTheTableFormulas)
{
    Matrix3x3f m3;
    for (int i = 0; i < 9; ++i)
        m3[i] = float(i + 1);
    const Vector3f a(1, 2, 3), b(4, 5, 6), c(7, 8, 9), p(10, 11, 12);
    // 90 degrees about z: x -> y.
    const Quaternionf qz(0.0f, 0.0f, 0.70710678f, 0.70710678f);

    const std::vector<SetterCase> cases = {
        {"SetIdentity", [](Matrix4x4f& m) { m.SetIdentity(); },
         MakeMatrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})},
        {"SetScale", [](Matrix4x4f& m) { m.SetScale(Vector3f(2, 3, 4)); },
         MakeMatrix({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1})},
        {"SetTranslate", [](Matrix4x4f& m) { m.SetTranslate(Vector3f(5, 6, 7)); },
         MakeMatrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1})},
        {"FromMatrix3x3", [&](Matrix4x4f& m) { m.FromMatrix3x3(m3); },
         MakeMatrix({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1})},
        {"SetAxisColumns", [&](Matrix4x4f& m) { m.SetAxisColumns(a, b, c); },
         MakeMatrix({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1})},
        {"SetAxisRows", [&](Matrix4x4f& m) { m.SetAxisRows(a, b, c); },
         MakeMatrix({1, 4, 7, 0, 2, 5, 8, 0, 3, 6, 9, 0, 0, 0, 0, 1})},
        {"SetPositionAndAxes", [&](Matrix4x4f& m) { m.SetPositionAndAxes(p, a, b, c); },
         MakeMatrix({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1})},
        {"SetTR", [&](Matrix4x4f& m) { m.SetTR(p, qz); },
         MakeMatrix({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 11, 12, 1})},
        {"SetTRS", [&](Matrix4x4f& m) { m.SetTRS(p, qz, Vector3f(2, 3, 4)); },
         MakeMatrix({0, 2, 0, 0, -3, 0, 0, 0, 0, 0, 4, 0, 10, 11, 12, 1})},
        // Inverse of (translate p) * (rotate qz): rotate back by -90 degrees, then -(R^T p).
        {"SetTRInverse", [&](Matrix4x4f& m) { m.SetTRInverse(p, qz); },
         MakeMatrix({0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, -11, 10, -12, 1})},
        {"SetPerspective(60, 1, 0.3, 1000)",
         [](Matrix4x4f& m) { m.SetPerspective(60.0f, 1.0f, 0.3f, 1000.0f); },
         MakeMatrix({1.7320508f, 0, 0, 0, 0, 1.7320508f, 0, 0, 0, 0, -1.0006002f, -1, 0, 0, -0.60018f, 0})},
        {"SetPerspective aspect 2", [](Matrix4x4f& m) { m.SetPerspective(90.0f, 2.0f, 1.0f, 3.0f); },
         MakeMatrix({0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0})},
        {"SetPerspectiveCotan", [](Matrix4x4f& m) { m.SetPerspectiveCotan(2.0f, 1.0f, 3.0f); },
         MakeMatrix({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0})},
        // a0..a3 = -1, 3, 2, -2: m00 = 2/4, m02 = 2/4, m11 = 2/4, m12 = 0.
        {"SetFrustum", [](Matrix4x4f& m) { m.SetFrustum(-1.0f, 3.0f, 2.0f, -2.0f, 1.0f, 3.0f); },
         MakeMatrix({0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0.5f, 0, -2, -1, 0, 0, -3, 0})},
        {"SetOrtho", [](Matrix4x4f& m) { m.SetOrtho(-1.0f, 3.0f, -2.0f, 2.0f, 1.0f, 5.0f); },
         MakeMatrix({0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, -0.5f, 0, -0.5f, 0, -1.5f, 1})},
    };

    for (const SetterCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        Matrix4x4f m = GarbageMatrix();
        test.set(m);
        EXPECT_TRUE(MatricesNear(m, test.expected, 2e-6f));
    }
}

TEST(Matrix4x4, PerspectiveFiguresAndDepthRange)
{
    Matrix4x4f m = GarbageMatrix();
    m.SetPerspective(60.0f, 1.0f, 0.3f, 1000.0f);
    EXPECT_FLOAT_EQ(m.Get(1, 1), 1.7320508f);
    EXPECT_EQ(m[11], -1.0f);
    EXPECT_EQ(m[15], 0.0f);

    // Near plane to clip z = -w, far plane to z = w, the camera looking down -z.
    const Vector4f nearPoint = Transform4(m, Vector4f(0, 0, -0.3f, 1));
    const Vector4f farPoint = Transform4(m, Vector4f(0, 0, -1000.0f, 1));
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-5f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-4f);
}

TEST(Matrix4x4, OrthoAndFrustumMapTheirBoxToClipSpace)
{
    Matrix4x4f ortho;
    ortho.SetOrtho(-4.0f, 2.0f, -1.0f, 3.0f, 0.5f, 10.0f);
    const Vector4f low = Transform4(ortho, Vector4f(-4.0f, -1.0f, -0.5f, 1));
    const Vector4f high = Transform4(ortho, Vector4f(2.0f, 3.0f, -10.0f, 1));
    EXPECT_TRUE(VectorsNear(Vector3f(low.x, low.y, low.z), Vector3f(-1, -1, -1), 1e-6f));
    EXPECT_TRUE(VectorsNear(Vector3f(high.x, high.y, high.z), Vector3f(1, 1, 1), 1e-6f));
    EXPECT_EQ(low.w, 1.0f);

    // The third argument is the top edge: (right, top) on the near plane lands on (1, 1, -1).
    Matrix4x4f frustum;
    frustum.SetFrustum(-1.0f, 2.0f, 1.5f, -0.5f, 1.0f, 20.0f);
    const Vector4f corner = Transform4(frustum, Vector4f(2.0f, 1.5f, -1.0f, 1));
    EXPECT_NEAR(corner.x / corner.w, 1.0f, 1e-6f);
    EXPECT_NEAR(corner.y / corner.w, 1.0f, 1e-6f);
    EXPECT_NEAR(corner.z / corner.w, -1.0f, 1e-6f);
    const Vector4f farCorner = Transform4(frustum, Vector4f(-20.0f, -10.0f, -20.0f, 1));
    EXPECT_NEAR(farCorner.x / farCorner.w, -1.0f, 1e-5f);
    EXPECT_NEAR(farCorner.y / farCorner.w, -1.0f, 1e-5f);
    EXPECT_NEAR(farCorner.z / farCorner.w, 1.0f, 1e-5f);
}

TEST(Matrix4x4, InPlaceProductsMultiplyOnTheRight)
{
    std::mt19937 rng(11);
    for (int i = 0; i < 20; ++i)
    {
        const Matrix4x4f a = RandomMatrix(rng);
        const Matrix4x4f b = RandomMatrix(rng);
        const Vector3f v = RandomVector(rng);

        Matrix4x4f m = a;
        m.MultiplyInPlace(b);
        EXPECT_TRUE(MatricesNear(m, Product(a, b), 1e-5f));

        Matrix4x4f s;
        s.SetScale(v);
        m = a;
        m.ScaleInPlace(v);
        EXPECT_TRUE(MatricesNear(m, Product(a, s), 1e-5f));

        Matrix4x4f t;
        t.SetTranslate(v);
        m = a;
        m.TranslateInPlace(v);
        EXPECT_TRUE(MatricesNear(m, Product(a, t), 1e-5f));

        m = a;
        m.TransposeInPlace();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(m.Get(r, c), a.Get(c, r));
    }
}

TEST(Matrix4x4, MultiplyMatrices3x4IsTheAffineProductWithAFixedLastRow)
{
    std::mt19937 rng(12);
    for (int i = 0; i < 20; ++i)
    {
        const Matrix4x4f a = RandomTRS(rng);
        const Matrix4x4f b = RandomTRS(rng);
        Matrix4x4f out = GarbageMatrix();
        MultiplyMatrices3x4(a, b, out);
        EXPECT_TRUE(MatricesNear(out, Product(a, b), 1e-4f));

        // The last rows of the inputs are not read.
        Matrix4x4f a2 = a, b2 = b;
        a2[3] = a2[7] = a2[11] = a2[15] = 9.0f;
        b2[3] = b2[7] = b2[11] = b2[15] = -9.0f;
        Matrix4x4f out2;
        MultiplyMatrices3x4(a2, b2, out2);
        EXPECT_TRUE(MatricesNear(out2, out, 0.0f));

        // Output aliasing an input.
        Matrix4x4f alias = a;
        MultiplyMatrices3x4(alias, b, alias);
        EXPECT_TRUE(MatricesNear(alias, out, 0.0f));
    }
}

TEST(Matrix4x4, PointAndDirectionArraysHonourStrides)
{
    std::mt19937 rng(13);
    const Matrix4x4f m = RandomTRS(rng);
    const int count = 7;

    struct Padded
    {
        Vector3f v;
        float pad[2];
    };
    std::vector<Padded> in(count);
    for (Padded& p : in)
    {
        p.v = RandomVector(rng);
        p.pad[0] = p.pad[1] = 777.0f;
    }
    std::vector<uint8_t> out(count * 16 + 16, 0xAB);

    TransformPoints3x4(m, &in[0].v, sizeof(Padded), reinterpret_cast<Vector3f*>(out.data()), 16, count);
    for (int i = 0; i < count; ++i)
    {
        Vector3f r;
        std::memcpy(&r, out.data() + 16 * i, 12);
        EXPECT_TRUE(VectorsNear(r, m.MultiplyPoint3(in[i].v), 1e-5f));
        for (int b = 12; b < 16; ++b)
            EXPECT_EQ(out[16 * i + b], 0xAB);
    }

    TransformDirections3x3(m, &in[0].v, sizeof(Padded), reinterpret_cast<Vector3f*>(out.data()), 16, count);
    for (int i = 0; i < count; ++i)
    {
        Vector3f r;
        std::memcpy(&r, out.data() + 16 * i, 12);
        EXPECT_TRUE(VectorsNear(r, m.MultiplyVector3(in[i].v), 1e-5f));
    }

    // Packed, and in place.
    std::vector<Vector3f> packed(count);
    for (int i = 0; i < count; ++i)
        packed[i] = in[i].v;
    TransformDirections3x3(m, packed.data(), packed.data(), count);
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(VectorsNear(packed[i], m.MultiplyVector3(in[i].v), 1e-5f));
    for (int i = 0; i < count; ++i)
        packed[i] = in[i].v;
    TransformPoints3x4(m, packed.data(), sizeof(Vector3f), packed.data(), sizeof(Vector3f), count);
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(VectorsNear(packed[i], m.MultiplyPoint3(in[i].v), 1e-5f));
    EXPECT_EQ(in[0].pad[0], 777.0f);
}

TEST(Matrix4x4, FullInverseOfRegularMatrices)
{
    std::mt19937 rng(14);
    for (int i = 0; i < 50; ++i)
    {
        Matrix4x4f m = RandomMatrix(rng);
        for (int d = 0; d < 4; ++d)
            m.Get(d, d) += 4.0f; // keep it well conditioned
        Matrix4x4f inv = GarbageMatrix();
        ASSERT_TRUE(InvertMatrix4x4Full(m.GetPtr(), inv.GetPtr()));
        EXPECT_TRUE(MatricesNear(Product(m, inv), Matrix4x4f::identity, 1e-5f));
        EXPECT_TRUE(MatricesNear(Product(inv, m), Matrix4x4f::identity, 1e-5f));

        // In place.
        Matrix4x4f same = m;
        ASSERT_TRUE(InvertMatrix4x4Full(same.GetPtr(), same.GetPtr()));
        EXPECT_TRUE(MatricesNear(same, inv, 0.0f));
    }
}

TEST(Matrix4x4, FullInverseNeedsPivoting)
{
    // m00 is 0: without row exchanges the first pivot would fail.
    const Matrix4x4f m = MakeMatrix({0, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 3, 5, 0, 4, 0});
    Matrix4x4f inv;
    ASSERT_TRUE(InvertMatrix4x4Full(m.GetPtr(), inv.GetPtr()));
    EXPECT_TRUE(MatricesNear(Product(m, inv), Matrix4x4f::identity, 1e-6f));
}

TEST(Matrix4x4, FullInverseOfAPermutationIsItsTranspose)
{
    const std::vector<std::vector<int>> permutations = {
        {1, 0, 3, 2}, {3, 2, 1, 0}, {2, 0, 3, 1}, {0, 1, 2, 3}};
    for (const std::vector<int>& p : permutations)
    {
        Matrix4x4f m{};
        for (int r = 0; r < 4; ++r)
            m.Get(r, p[r]) = 1.0f;
        Matrix4x4f inv;
        ASSERT_TRUE(InvertMatrix4x4Full(m.GetPtr(), inv.GetPtr()));
        Matrix4x4f transposed = m;
        transposed.TransposeInPlace();
        EXPECT_TRUE(MatricesNear(inv, transposed, 0.0f));
    }
}

TEST(Matrix4x4, FullInverseFailsOnSingularMatricesWithAZeroResult)
{
    std::mt19937 rng(15);
    std::vector<std::pair<std::string, Matrix4x4f>> cases;
    for (int column = 0; column < 4; ++column)
    {
        Matrix4x4f m = RandomMatrix(rng);
        for (int r = 0; r < 4; ++r)
            m.Get(r, column) = 0.0f;
        cases.push_back({"zero column " + std::to_string(column), m});
    }
    Matrix4x4f zero{};
    cases.push_back({"zero matrix", zero});
    // Two equal columns, built from small integers so that elimination cancels exactly.
    cases.push_back({"equal columns", MakeMatrix({1, 2, 3, 4, 1, 2, 3, 4, 0, 1, 0, 2, 5, 0, 1, 1})});

    for (const auto& [name, m] : cases)
    {
        SCOPED_TRACE(name);
        Matrix4x4f out = GarbageMatrix();
        EXPECT_FALSE(InvertMatrix4x4Full(m.GetPtr(), out.GetPtr()));
        EXPECT_TRUE(MatricesNear(out, zero, 0.0f));
    }
}

TEST(Matrix4x4, AffineInverse)
{
    std::mt19937 rng(16);
    for (int i = 0; i < 50; ++i)
    {
        const Matrix4x4f m = RandomTRS(rng);
        Matrix4x4f inv = GarbageMatrix();
        ASSERT_TRUE(InvertAffineMatrix4x4(m.GetPtr(), inv.GetPtr()));
        EXPECT_TRUE(MatricesNear(Product(m, inv), Matrix4x4f::identity, 1e-5f));
        EXPECT_EQ(inv[3], 0.0f);
        EXPECT_EQ(inv[7], 0.0f);
        EXPECT_EQ(inv[11], 0.0f);
        EXPECT_EQ(inv[15], 1.0f);

        Matrix4x4f full;
        ASSERT_TRUE(InvertMatrix4x4Full(m.GetPtr(), full.GetPtr()));
        EXPECT_TRUE(MatricesNear(inv, full, 1e-4f));

        Matrix4x4f same = m;
        ASSERT_TRUE(InvertAffineMatrix4x4(same.GetPtr(), same.GetPtr()));
        EXPECT_TRUE(MatricesNear(same, inv, 0.0f));
    }
}

TEST(Matrix4x4, AffineInverseRejectsATinyDeterminant)
{
    struct Case
    {
        float scale;
        bool invertible;
    };
    // det = s^3; det^2 < 1e-25 fails: s = 1e-7 gives 1e-42, s = 1e-4 gives 1e-24.
    const std::vector<Case> cases = {
        {1e-7f, false}, {1e-5f, false}, {0.0f, false}, {1e-4f, true}, {1.0f, true}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.scale);
        Matrix4x4f m;
        m.SetScale(Vector3f(test.scale, test.scale, test.scale));
        m.Get(0, 3) = 1.0f;
        Matrix4x4f out = GarbageMatrix();
        EXPECT_EQ(InvertAffineMatrix4x4(m.GetPtr(), out.GetPtr()), test.invertible);
        if (!test.invertible)
        {
            Matrix4x4f zero{};
            EXPECT_TRUE(MatricesNear(out, zero, 0.0f));
        }
        else
        {
            EXPECT_FLOAT_EQ(out.Get(0, 0), 1.0f / test.scale);
            EXPECT_FLOAT_EQ(out.Get(0, 3), -1.0f / test.scale);
        }
    }
}

TEST(Matrix4x4, DeterminantIsTheFullExpansionInDouble)
{
    // Reference: the sum over all 24 permutations.
    auto reference = [](const Matrix4x4f& m)
    {
        int p[4] = {0, 1, 2, 3};
        double sum = 0.0;
        do
        {
            int inversions = 0;
            for (int i = 0; i < 4; ++i)
                for (int j = i + 1; j < 4; ++j)
                    inversions += p[i] > p[j];
            double product = 1.0;
            for (int r = 0; r < 4; ++r)
                product *= m.Get(r, p[r]);
            sum += (inversions % 2 ? -product : product);
        } while (std::next_permutation(p, p + 4));
        return sum;
    };

    std::mt19937 rng(17);
    for (int i = 0; i < 50; ++i)
    {
        const Matrix4x4f m = RandomMatrix(rng);
        EXPECT_NEAR(m.GetDeterminant(), reference(m), 1e-9);
    }

    Matrix4x4f m;
    m.SetScale(Vector3f(2, 3, 4));
    EXPECT_EQ(m.GetDeterminant(), 24.0);
    EXPECT_EQ(MakeMatrix({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}).GetDeterminant(), -1.0);

    // (1 + 2^-20)^2 = 1 + 2^-19 + 2^-40: the last term needs double precision.
    const float e = 1.0f + std::ldexp(1.0f, -20);
    m.SetScale(Vector3f(e, e, 1.0f));
    EXPECT_EQ(m.GetDeterminant(), 1.0 + std::ldexp(1.0, -19) + std::ldexp(1.0, -40));
}

TEST(Matrix4x4, IsIdentityAndCompareApproximatelyCheckEveryElement)
{
    for (int i = 0; i < 16; ++i)
    {
        SCOPED_TRACE(i);
        Matrix4x4f m = Matrix4x4f::identity;
        m[i] += 0.5e-5f;
        EXPECT_TRUE(m.IsIdentity(1e-5f));
        EXPECT_TRUE(CompareApproximately(m, Matrix4x4f::identity, 1e-5f));
        m[i] += 1e-4f;
        EXPECT_FALSE(m.IsIdentity(1e-5f));
        EXPECT_FALSE(CompareApproximately(m, Matrix4x4f::identity, 1e-5f));
        EXPECT_FALSE(CompareApproximately(Matrix4x4f::identity, m, 1e-5f));
        EXPECT_TRUE(CompareApproximately(m, Matrix4x4f::identity, 1e-3f));
        m[i] = std::nanf("");
        EXPECT_FALSE(m.IsIdentity(1.0f));
    }
}

TEST(Matrix4x4, TransformTypeFromBasisColumnLengths)
{
    struct Case
    {
        std::string name;
        Matrix4x4f m;
        TransformType expected;
    };
    Matrix4x4f rotation;
    rotation.SetTRS(Vector3f(5, 6, 7), Normalize(Quaternionf(0.3f, -0.2f, 0.5f, 0.8f)), Vector3f(1, 1, 1));
    Matrix4x4f rotatedUniform;
    rotatedUniform.SetTRS(Vector3f(5, 6, 7), Normalize(Quaternionf(0.3f, -0.2f, 0.5f, 0.8f)),
                          Vector3f(2, 2, 2));
    Matrix4x4f scale;
    const std::vector<Case> cases = {
        {"identity", Matrix4x4f::identity, NoScale},
        {"rotation and translation", rotation, NoScale},
        {"within tolerance", scale.SetScale(Vector3f(1.000005f, 0.999995f, 1.0f)), NoScale},
        {"uniform 2", scale.SetScale(Vector3f(2, 2, 2)), UniformScale},
        {"uniform 0.5", scale.SetScale(Vector3f(0.5f, 0.5f, 0.5f)), UniformScale},
        {"rotated uniform", rotatedUniform, UniformScale},
        {"non-uniform", scale.SetScale(Vector3f(1, 2, 1)), NonUniformScale},
        {"zero axis", scale.SetScale(Vector3f(1, 0, 1)), NonUniformScale},
        {"all zero", scale.SetScale(Vector3f(0, 0, 0)), NonUniformScale},
        // Only lengths are looked at, so a mirror of unit length has no scale.
        {"mirror", scale.SetScale(Vector3f(-1, 1, 1)), NoScale},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(ComputeTransformTypeOfMatrix(test.m, 1e-5f), test.expected);
    }
}

TEST(Matrix4x4, TypedKernelWrappersMatchTheProducts)
{
    std::mt19937 rng(18);
    const Matrix4x4f a = RandomMatrix(rng);
    const Matrix4x4f b = RandomMatrix(rng);
    Matrix4x4f out;
    MultiplyMatrices4x4(&a, &b, &out);
    EXPECT_TRUE(MatricesNear(out, Product(a, b), 1e-5f));
    Matrix4x4f copy = GarbageMatrix();
    CopyMatrix4x4(&a, &copy);
    EXPECT_TRUE(MatricesNear(copy, a, 0.0f));
    Matrix4x4f transposed;
    TransposeMatrix4x4(&a, &transposed);
    EXPECT_EQ(transposed.Get(1, 2), a.Get(2, 1));
}
} // namespace Matrix4x4TestsFile
