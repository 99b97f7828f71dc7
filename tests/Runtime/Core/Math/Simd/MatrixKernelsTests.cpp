#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Simd/MatrixKernels.h"
#include "tests/Runtime/Core/Math/MathTestHelpers.h"

namespace MatrixKernelsTestsFile
{
using namespace MathTest;

namespace
{
::testing::AssertionResult FloatsMatch(const float* a, const float* b, size_t count, int64_t maxUlps)
{
    for (size_t i = 0; i < count; ++i)
    {
        if (UlpDistance(a[i], b[i]) > maxUlps)
            return ::testing::AssertionFailure() << "float " << i << ": " << a[i] << " vs " << b[i];
    }
    return ::testing::AssertionSuccess();
}

std::vector<float> RandomFloats(std::mt19937& rng, size_t count)
{
    std::uniform_real_distribution<float> d(-10.0f, 10.0f);
    std::vector<float> v(count);
    for (float& f : v)
        f = d(rng);
    return v;
}

typedef void (*UnaryKernel)(const float*, float*);
typedef void (*BinaryKernel)(const float*, const float*, float*);
} // namespace

TEST(MatrixKernels, UnaryKernelsMatchTheirReferencesAndAllowInPlace)
{
    struct Case
    {
        std::string name;
        UnaryKernel neon;
        UnaryKernel scalar;
    };
    const std::vector<Case> cases = {
        {"CopyMatrix4x4", CopyMatrix4x4, CopyMatrix4x4Scalar},
        {"TransposeMatrix4x4", TransposeMatrix4x4, TransposeMatrix4x4Scalar},
    };
    std::mt19937 rng(61);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        for (int i = 0; i < 20; ++i)
        {
            const std::vector<float> source = RandomFloats(rng, 16);
            std::vector<float> neon(17, 555.0f), scalar(17, 555.0f);
            test.neon(source.data(), neon.data());
            test.scalar(source.data(), scalar.data());
            EXPECT_TRUE(FloatsMatch(neon.data(), scalar.data(), 16, 0));
            EXPECT_EQ(neon[16], 555.0f);

            std::vector<float> inPlace = source;
            test.neon(inPlace.data(), inPlace.data());
            EXPECT_TRUE(FloatsMatch(inPlace.data(), scalar.data(), 16, 0));
        }
    }

    // The transpose itself.
    std::vector<float> m(16), t(16);
    for (int i = 0; i < 16; ++i)
        m[i] = float(i);
    TransposeMatrix4x4(m.data(), t.data());
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(t[r + 4 * c], m[c + 4 * r]);
}

TEST(MatrixKernels, MultiplyMatchesTheReferenceAndAllowsAliasing)
{
    const struct
    {
        std::string name;
        BinaryKernel kernel;
    } kernels[] = {{"neon", MultiplyMatrices4x4}, {"scalar", MultiplyMatrices4x4Scalar}};

    std::mt19937 rng(62);
    for (int i = 0; i < 50; ++i)
    {
        const std::vector<float> a = RandomFloats(rng, 16);
        const std::vector<float> b = RandomFloats(rng, 16);
        // Textbook product as the common reference.
        std::vector<float> expected(16);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
            {
                double sum = 0.0;
                for (int k = 0; k < 4; ++k)
                    sum += double(a[r + 4 * k]) * b[k + 4 * c];
                expected[r + 4 * c] = float(sum);
            }

        std::vector<float> neon(16), scalar(16);
        MultiplyMatrices4x4(a.data(), b.data(), neon.data());
        MultiplyMatrices4x4Scalar(a.data(), b.data(), scalar.data());
        EXPECT_TRUE(FloatsMatch(neon.data(), scalar.data(), 16, 1));
        for (int e = 0; e < 16; ++e)
            EXPECT_NEAR(neon[e], expected[e], 1e-4f);

        for (const auto& k : kernels)
        {
            SCOPED_TRACE(k.name);
            std::vector<float> outIsA = a;
            k.kernel(outIsA.data(), b.data(), outIsA.data());
            EXPECT_TRUE(FloatsMatch(outIsA.data(), scalar.data(), 16, 1));
            std::vector<float> outIsB = b;
            k.kernel(a.data(), outIsB.data(), outIsB.data());
            EXPECT_TRUE(FloatsMatch(outIsB.data(), scalar.data(), 16, 1));
            std::vector<float> square = a, squareExpected(16);
            MultiplyMatrices4x4Scalar(a.data(), a.data(), squareExpected.data());
            k.kernel(square.data(), square.data(), square.data());
            EXPECT_TRUE(FloatsMatch(square.data(), squareExpected.data(), 16, 1));
        }
    }
}

TEST(MatrixKernels, IdentityAndTranslationOrder)
{
    std::mt19937 rng(63);
    const Matrix4x4f m = RandomMatrix(rng);
    Matrix4x4f out;
    MultiplyMatrices4x4(Matrix4x4f::identity.GetPtr(), m.GetPtr(), out.GetPtr());
    EXPECT_TRUE(MatricesNear(out, m, 0.0f));
    MultiplyMatrices4x4(m.GetPtr(), Matrix4x4f::identity.GetPtr(), out.GetPtr());
    EXPECT_TRUE(MatricesNear(out, m, 0.0f));

    // T x M: M first, then the translation.
    Matrix4x4f rotateScale;
    rotateScale.SetTRS(Vector3f(1, 2, 3), Normalize(Quaternionf(0.1f, 0.7f, -0.2f, 0.6f)), Vector3f(2, 1, 3));
    Matrix4x4f t;
    t.SetTranslate(Vector3f(10, 20, 30));
    MultiplyMatrices4x4(t.GetPtr(), rotateScale.GetPtr(), out.GetPtr());
    const Vector3f p(0.5f, -1.5f, 2.0f);
    EXPECT_TRUE(
        VectorsNear(out.MultiplyPoint3(p), rotateScale.MultiplyPoint3(p) + Vector3f(10, 20, 30), 1e-5f));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(out[i], rotateScale[i]);
}

TEST(MatrixKernels, ArrayProductsForEveryCount)
{
    std::mt19937 rng(64);
    const std::vector<float> base = RandomFloats(rng, 16);
    for (size_t count = 0; count <= 5; ++count)
    {
        SCOPED_TRACE(count);
        // Exactly sized inputs, so a read past the last matrix shows under the address sanitizer.
        const std::vector<float> a = RandomFloats(rng, 16 * count);
        const std::vector<float> b = RandomFloats(rng, 16 * count);
        std::vector<float> neon(16 * count + 4, 777.0f), scalar(16 * count + 4, 777.0f);

        MultiplyMatrixArray4x4(a.data(), b.data(), neon.data(), count);
        MultiplyMatrixArray4x4Scalar(a.data(), b.data(), scalar.data(), count);
        EXPECT_TRUE(FloatsMatch(neon.data(), scalar.data(), 16 * count, 1));
        for (size_t i = 0; i < count; ++i)
        {
            float single[16];
            MultiplyMatrices4x4Scalar(a.data() + 16 * i, b.data() + 16 * i, single);
            EXPECT_TRUE(FloatsMatch(neon.data() + 16 * i, single, 16, 1));
        }
        for (size_t i = 16 * count; i < neon.size(); ++i)
            EXPECT_EQ(neon[i], 777.0f);

        MultiplyMatrixArrayWithBase4x4(base.data(), a.data(), b.data(), neon.data(), count);
        MultiplyMatrixArrayWithBase4x4Scalar(base.data(), a.data(), b.data(), scalar.data(), count);
        EXPECT_TRUE(FloatsMatch(neon.data(), scalar.data(), 16 * count, 1));
        for (size_t i = 0; i < count; ++i)
        {
            float ab[16], expected[16];
            MultiplyMatrices4x4Scalar(a.data() + 16 * i, b.data() + 16 * i, ab);
            MultiplyMatrices4x4Scalar(base.data(), ab, expected);
            EXPECT_TRUE(FloatsMatch(neon.data() + 16 * i, expected, 16, 1));
        }
        for (size_t i = 16 * count; i < neon.size(); ++i)
            EXPECT_EQ(neon[i], 777.0f);
    }
}
} // namespace MatrixKernelsTestsFile
