#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Core/Math/Vector3.h"
#include "tests/Runtime/Core/Math/MathTestHelpers.h"

namespace Vector3HelpersTestsFile
{
using namespace MathTest;

TEST(OrthoNormalVector, EdgeCasesAndRandomVectors)
{
    EXPECT_EQ(OrthoNormalVector(Vector3f(0, 0, 1)), Vector3f(0, -1, 0));
    EXPECT_EQ(OrthoNormalVector(Vector3f(1, 0, 0)), Vector3f(0, 1, 0));
    EXPECT_EQ(OrthoNormalVector(Vector3f(0, 2, 0)), Vector3f(-1, 0, 0));
    // z exactly at the threshold takes the x/y branch.
    EXPECT_EQ(OrthoNormalVector(Vector3f(0.70710677f, 0, 0.70710677f)).z, 0.0f);

    std::mt19937 rng(51);
    for (int i = 0; i < 200; ++i)
    {
        const Vector3f v = RandomVector(rng);
        const Vector3f n = OrthoNormalVector(v);
        EXPECT_NEAR(Magnitude(n), 1.0f, 1e-6f);
        EXPECT_NEAR(Dot(n, v), 0.0f, 1e-5f);
    }
}

TEST(VectorSlerp, TableOfCases)
{
    struct Case
    {
        std::string name;
        Vector3f a, b;
        float t;
        Vector3f expected;
    };
    const std::vector<Case> cases = {
        {"45 degrees, length 1.5", Vector3f(1, 0, 0), Vector3f(0, 2, 0), 0.5f,
         Vector3f(1.06066f, 1.06066f, 0)},
        {"zero start blends linearly", Vector3f(0, 0, 0), Vector3f(1, 1, 1), 0.5f,
         Vector3f(0.5f, 0.5f, 0.5f)},
        {"short end blends linearly", Vector3f(2, 0, 0), Vector3f(0, 0.000005f, 0), 0.5f,
         Vector3f(1, 0.0000025f, 0)},
        {"parallel blends linearly", Vector3f(1, 0, 0), Vector3f(3, 0, 0), 0.25f, Vector3f(1.5f, 0, 0)},
        {"opposite turns about the ortho-normal axis", Vector3f(1, 0, 0), Vector3f(-1, 0, 0), 0.5f,
         Vector3f(0, 0, -1)},
        {"t = 0", Vector3f(0, 0, 3), Vector3f(0, 1, 0), 0.0f, Vector3f(0, 0, 3)},
        {"t = 1", Vector3f(0, 0, 3), Vector3f(0, 1, 0), 1.0f, Vector3f(0, 1, 0)},
        {"quarter of 90 degrees", Vector3f(0, 1, 0), Vector3f(0, 0, 1), 0.25f,
         Vector3f(0, 0.9238795f, 0.3826834f)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_TRUE(VectorsNear(Slerp(test.a, test.b, test.t), test.expected, 2e-5f));
    }
}

TEST(NormalizeRobust, TableOfCases)
{
    struct Case
    {
        std::string name;
        Vector3f v;
        Vector3f unit;
        float reciprocalLength;
        float k;
        float maxComponent;
    };
    const std::vector<Case> cases = {
        {"zero", Vector3f(0, 0, 0), Vector3f(0, 1, 0), 0.0f, 0.0f, 1.0f},
        {"below the zero threshold", Vector3f(0.000005f, 0, 0), Vector3f(0, 1, 0), 0.0f, 0.0f, 1.0f},
        {"all tiny", Vector3f(-0.00001f, 0.00001f, 0.00001f), Vector3f(0, 1, 0), 0.0f, 0.0f, 1.0f},
        {"3 4 0", Vector3f(3, 4, 0), Vector3f(0.6f, 0.8f, 0), 0.2f, 0.8f, 4.0f},
        {"x dominant negative", Vector3f(-4, 0, 3), Vector3f(-0.8f, 0, 0.6f), 0.2f, 0.8f, 4.0f},
        {"z dominant", Vector3f(0, -3, -4), Vector3f(0, -0.6f, -0.8f), 0.2f, 0.8f, 4.0f},
        {"tiny component dropped", Vector3f(2, 0.000004f, 0), Vector3f(1, 0, 0), 0.5f, 1.0f, 2.0f},
        {"ties pick x", Vector3f(1, 1, 1), Vector3f(0.57735027f, 0.57735027f, 0.57735027f), 0.57735027f,
         0.57735027f, 1.0f},
        {"y over z tie", Vector3f(0, 2, 2), Vector3f(0, 0.70710678f, 0.70710678f), 0.35355339f, 0.70710678f,
         2.0f},
        {"huge", Vector3f(1e30f, 1e30f, 0), Vector3f(0.70710678f, 0.70710678f, 0), 7.0710678e-31f,
         0.70710678f, 1e30f},
        {"huge negative", Vector3f(0, -3e38f, 3e38f), Vector3f(0, -0.70710678f, 0.70710678f), 2.3570226e-39f,
         0.70710678f, 3e38f},
        {"small but counted", Vector3f(0.00002f, 0, 0), Vector3f(1, 0, 0), 50000.0f, 1.0f, 0.00002f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        float reciprocal = -1.0f;
        const Vector3f unit = NormalizeRobust(test.v, reciprocal);
        EXPECT_TRUE(VectorsNear(unit, test.unit, 1e-6f));
        EXPECT_FLOAT_EQ(reciprocal, test.reciprocalLength);

        float k = -1.0f, m = -1.0f;
        const Vector3f unit2 = NormalizeRobust(test.v, k, m);
        EXPECT_EQ(unit2, unit);
        EXPECT_FLOAT_EQ(k, test.k);
        EXPECT_FLOAT_EQ(m, test.maxComponent);
    }
}

TEST(NormalizeRobust, MatchesPlainNormalisationInTheMiddleRange)
{
    std::mt19937 rng(52);
    for (int i = 0; i < 200; ++i)
    {
        const Vector3f v = RandomVector(rng, 100.0f);
        float reciprocal;
        const Vector3f unit = NormalizeRobust(v, reciprocal);
        EXPECT_TRUE(VectorsNear(unit, Normalize(v), 1e-6f));
        EXPECT_NEAR(reciprocal * Magnitude(v), 1.0f, 1e-5f);
    }
}
} // namespace Vector3HelpersTestsFile
