#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/QuaternionConversion.h"
#include "tests/Runtime/Core/Math/MathTestHelpers.h"

namespace QuaternionConversionTestsFile
{
using namespace MathTest;

namespace
{
const float kPi = 3.14159265358979f;

Quaternionf AxisAngle(const Vector3f& axis, float angle)
{
    const Vector3f a = Normalize(axis) * std::sin(angle * 0.5f);
    return Quaternionf(a.x, a.y, a.z, std::cos(angle * 0.5f));
}

float Radians(float degrees)
{
    return degrees * kPi / 180.0f;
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

// The angle difference modulo 2 pi.
float AngleDistance(float a, float b)
{
    float d = std::fmod(std::fabs(a - b), 2.0f * kPi);
    return d > kPi ? 2.0f * kPi - d : d;
}
} // namespace

TEST(QuaternionConversion, QuaternionMatrixAgreesWithAxisAngle)
{
    std::mt19937 rng(21);
    std::uniform_real_distribution<float> angle(-kPi, kPi);
    for (int i = 0; i < 100; ++i)
    {
        const Vector3f axis = Normalize(RandomVector(rng));
        const float a = angle(rng);
        Matrix3x3f fromQuaternion, fromAxis;
        QuaternionToMatrix3x3(AxisAngle(axis, a), fromQuaternion);
        fromAxis.SetAxisAngle(axis, a);
        EXPECT_TRUE(Near3x3(fromQuaternion, fromAxis, 1e-5f));

        Matrix4x4f m4 = GarbageMatrix();
        QuaternionToMatrix4x4(AxisAngle(axis, a), m4);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(m4.Get(r, c), fromQuaternion.Get(r, c));
        EXPECT_EQ(m4[3], 0.0f);
        EXPECT_EQ(m4[7], 0.0f);
        EXPECT_EQ(m4[11], 0.0f);
        EXPECT_EQ(m4[12], 0.0f);
        EXPECT_EQ(m4[13], 0.0f);
        EXPECT_EQ(m4[14], 0.0f);
        EXPECT_EQ(m4[15], 1.0f);
    }
}

TEST(QuaternionConversion, MatrixToQuaternionRoundTripsInEveryBranch)
{
    struct Case
    {
        std::string name;
        Quaternionf q;
    };
    const std::vector<Case> cases = {
        {"identity (trace > 0)", Quaternionf(0, 0, 0, 1)},
        {"small rotation (trace > 0)", AxisAngle(Vector3f(1, 2, 3), 0.3f)},
        {"180 about x (i = 0)", AxisAngle(Vector3f(1, 0, 0), kPi)},
        {"180 about y (i = 1)", AxisAngle(Vector3f(0, 1, 0), kPi)},
        {"180 about z (i = 2)", AxisAngle(Vector3f(0, 0, 1), kPi)},
        {"170 about mostly x", AxisAngle(Vector3f(1, 0.2f, -0.1f), Radians(170))},
        {"170 about mostly y", AxisAngle(Vector3f(0.1f, -1, 0.3f), Radians(170))},
        {"170 about mostly z", AxisAngle(Vector3f(-0.3f, 0.1f, 1), Radians(170))},
        {"160 about the diagonal", AxisAngle(Vector3f(1, 1, 1), Radians(160))},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Matrix3x3f m;
        QuaternionToMatrix3x3(test.q, m);
        Quaternionf back(9, 9, 9, 9);
        MatrixToQuaternion(m, back);
        EXPECT_TRUE(SameRotation(back, test.q, 1e-5f));

        Matrix4x4f m4;
        m4.SetTR(Vector3f(1, 2, 3), test.q);
        Quaternionf back4(9, 9, 9, 9);
        MatrixToQuaternion(m4, back4);
        EXPECT_TRUE(SameRotation(back4, test.q, 1e-5f));
    }

    std::mt19937 rng(22);
    for (int i = 0; i < 200; ++i)
    {
        const Quaternionf q = RandomRotation(rng);
        Matrix3x3f m;
        QuaternionToMatrix3x3(q, m);
        Quaternionf back;
        MatrixToQuaternion(m, back);
        EXPECT_TRUE(SameRotation(back, q, 1e-5f));
    }
}

TEST(QuaternionConversion, EulerMeansYThenXThenZApplied)
{
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> angle(-kPi, kPi);
    for (int i = 0; i < 50; ++i)
    {
        const Vector3f e(angle(rng), angle(rng), angle(rng));
        Matrix3x3f rx, ry, rz;
        rx.SetAxisAngle(Vector3f(1, 0, 0), e.x);
        ry.SetAxisAngle(Vector3f(0, 1, 0), e.y);
        rz.SetAxisAngle(Vector3f(0, 0, 1), e.z);
        Matrix3x3f fromEuler;
        QuaternionToMatrix3x3(EulerToQuaternion(e), fromEuler);
        EXPECT_TRUE(Near3x3(fromEuler, ry * rx * rz, 1e-5f));
    }
}

TEST(QuaternionConversion, EulerRoundTripsOverATableOfAngles)
{
    // Degrees; x away from +-90 so the regular branch applies.
    const std::vector<Vector3f> table = {
        {0, 0, 0},       {10, 0, 0},      {0, 20, 0},
        {0, 0, 30},      {45, 45, 45},    {-30, 60, -90},
        {80, 170, 250},  {-80, 300, 10},  {5, 359, 181},
        {85, 1, 2},      {-85, 200, 100}, {30, -170, 350},
        {0, 180, 0},     {0, 0, 180},     {60, 90, 120},
        {-45, -45, -45}, {12, 34, 56},    {0.5f, 0.25f, 0.125f},
    };
    for (const Vector3f& degrees : table)
    {
        SCOPED_TRACE(::testing::Message() << degrees.x << ", " << degrees.y << ", " << degrees.z);
        const Vector3f e(Radians(degrees.x), Radians(degrees.y), Radians(degrees.z));
        const Quaternionf q = EulerToQuaternion(e);
        const Vector3f back = QuaternionToEuler(q);

        for (int i = 0; i < 3; ++i)
        {
            EXPECT_GE(back[i], -1e-4f);
            EXPECT_LT(back[i], 2.0f * kPi);
            EXPECT_LT(AngleDistance(back[i], e[i]), 2e-4f);
        }
        EXPECT_TRUE(SameRotation(EulerToQuaternion(back), q, 1e-5f));

        Matrix3x3f m;
        QuaternionToMatrix3x3(q, m);
        Vector3f raw;
        EXPECT_TRUE(MatrixToEuler(m, raw));
    }
}

TEST(QuaternionConversion, RandomRotationsSurviveQuaternionEulerQuaternion)
{
    std::mt19937 rng(24);
    for (int i = 0; i < 200; ++i)
    {
        const Quaternionf q = RandomRotation(rng);
        Matrix3x3f m;
        QuaternionToMatrix3x3(q, m);
        Vector3f raw;
        // Near the gimbal pole the degenerate branch only approximates the rotation.
        if (!MatrixToEuler(m, raw))
            continue;
        const Vector3f e = QuaternionToEuler(q);
        EXPECT_TRUE(SameRotation(EulerToQuaternion(e), q, 1e-4f));
    }
}

TEST(QuaternionConversion, EulerOfDegenerateAndWrappedRotations)
{
    // 90 degrees about x: R12 = -1, the gimbal branch.
    const Quaternionf aboutX = AxisAngle(Vector3f(1, 0, 0), Radians(90));
    Matrix3x3f m;
    QuaternionToMatrix3x3(aboutX, m);
    Vector3f raw;
    EXPECT_FALSE(MatrixToEuler(m, raw));
    EXPECT_EQ(raw.x, 1.5707964f);
    EXPECT_FLOAT_EQ(raw.y, std::atan2(m.Get(0, 1), m.Get(0, 0)));
    EXPECT_EQ(raw.z, 0.0f);
    const Vector3f e = QuaternionToEuler(aboutX);
    EXPECT_EQ(e.x, 1.5707964f);
    EXPECT_NEAR(e.y, 0.0f, 1e-6f);
    EXPECT_EQ(e.z, 0.0f);

    // -90 degrees about x: R12 = +1, x = 3 pi / 2.
    const Quaternionf aboutMinusX = AxisAngle(Vector3f(1, 0, 0), Radians(-90));
    QuaternionToMatrix3x3(aboutMinusX, m);
    EXPECT_FALSE(MatrixToEuler(m, raw));
    EXPECT_EQ(raw.x, 4.712389f);
    EXPECT_FLOAT_EQ(raw.y, std::atan2(-m.Get(0, 1), m.Get(0, 0)));
    EXPECT_EQ(raw.z, 0.0f);
    EXPECT_TRUE(SameRotation(EulerToQuaternion(QuaternionToEuler(aboutMinusX)), aboutMinusX, 1e-5f));

    // Gimbal branch with a yaw: the rotation survives although z is folded into y.
    const Quaternionf gimbal = EulerToQuaternion(Vector3f(Radians(90), Radians(30), Radians(20)));
    EXPECT_TRUE(SameRotation(EulerToQuaternion(QuaternionToEuler(gimbal)), gimbal, 1e-3f));

    // -10 degrees about y wraps to 2 pi - 0.1745.
    const Vector3f wrapped = QuaternionToEuler(AxisAngle(Vector3f(0, 1, 0), Radians(-10)));
    EXPECT_NEAR(wrapped.y, 6.1086524f, 1e-5f);
    EXPECT_NEAR(wrapped.x, 0.0f, 1e-6f);
    EXPECT_NEAR(wrapped.z, 0.0f, 1e-6f);

    // Within 1e-4 below zero nothing is added.
    const Vector3f small = QuaternionToEuler(AxisAngle(Vector3f(0, 0, 1), -5e-5f));
    EXPECT_NEAR(small.z, -5e-5f, 1e-6f);
    const Vector3f beyond = QuaternionToEuler(AxisAngle(Vector3f(0, 0, 1), -2e-4f));
    EXPECT_NEAR(beyond.z, 2.0f * kPi - 2e-4f, 1e-5f);
}

TEST(QuaternionConversion, LookRotation)
{
    Quaternionf q(7, 7, 7, 7);
    ASSERT_TRUE(QuaternionLookRotation(Vector3f(0, 0, 1), Vector3f(0, 1, 0), q));
    EXPECT_TRUE(SameRotation(q, Quaternionf(0, 0, 0, 1), 1e-6f));

    ASSERT_TRUE(QuaternionLookRotation(Vector3f(2, 0, 0), Vector3f(0, 1, 0), q));
    EXPECT_TRUE(VectorsNear(RotateVectorByQuat(q, Vector3f(0, 0, 1)), Vector3f(1, 0, 0), 1e-6f));
    EXPECT_TRUE(VectorsNear(RotateVectorByQuat(q, Vector3f(0, 1, 0)), Vector3f(0, 1, 0), 1e-6f));

    const Quaternionf before(7, 7, 7, 7);
    q = before;
    EXPECT_FALSE(QuaternionLookRotation(Vector3f(0, 0, 0), Vector3f(0, 1, 0), q));
    EXPECT_EQ(q, before);
    EXPECT_FALSE(QuaternionLookRotation(Vector3f(0, 3, 0), Vector3f(0, 1, 0), q));
    EXPECT_EQ(q, before);
}

TEST(QuaternionSlerp, InterpolatesAlongTheShorterArc)
{
    const Quaternionf q = AxisAngle(Vector3f(1, 2, 3), 1.2f);
    // b is negated first, so q and -q give q.
    EXPECT_TRUE(SameRotation(QuaternionSlerp(q, -q, 0.5f), q, 1e-6f));
    const Quaternionf mid = QuaternionSlerp(q, -q, 0.5f);
    EXPECT_GT(Dot(mid, q), 0.999f);

    struct Case
    {
        std::string name;
        Quaternionf a, b;
        float t;
        Quaternionf expected;
    };
    const Quaternionf identity(0, 0, 0, 1);
    const std::vector<Case> cases = {
        {"spherical midpoint", identity, AxisAngle(Vector3f(0, 0, 1), Radians(90)), 0.5f,
         AxisAngle(Vector3f(0, 0, 1), Radians(45))},
        {"spherical quarter", identity, AxisAngle(Vector3f(0, 1, 0), Radians(120)), 0.25f,
         AxisAngle(Vector3f(0, 1, 0), Radians(30))},
        {"spherical t = 0", identity, AxisAngle(Vector3f(1, 0, 0), Radians(100)), 0.0f, identity},
        {"spherical t = 1", identity, AxisAngle(Vector3f(1, 0, 0), Radians(100)), 1.0f,
         AxisAngle(Vector3f(1, 0, 0), Radians(100))},
        {"negated far end", identity, -AxisAngle(Vector3f(0, 0, 1), Radians(90)), 0.5f,
         AxisAngle(Vector3f(0, 0, 1), Radians(45))},
        {"linear close", identity, AxisAngle(Vector3f(0, 0, 1), Radians(20)), 0.5f,
         AxisAngle(Vector3f(0, 0, 1), Radians(10))},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const Quaternionf r = QuaternionSlerp(test.a, test.b, test.t);
        EXPECT_TRUE(SameRotation(r, test.expected, 1e-4f));
        EXPECT_NEAR(Magnitude(r), 1.0f, 1e-5f);
    }

    // Close rotations take the normalised linear blend, exactly.
    const Quaternionf b = AxisAngle(Vector3f(0, 0, 1), Radians(20));
    EXPECT_EQ(QuaternionSlerp(identity, b, 0.3f), Normalize(identity + (b - identity) * 0.3f));
    // Far ones are not renormalised.
    const Quaternionf a = identity * 0.5f;
    const Quaternionf far = AxisAngle(Vector3f(0, 0, 1), Radians(120)) * 0.5f;
    const float theta = std::acos(Dot(a, far));
    const Quaternionf expected =
        (a * std::sin(0.5f * theta) + far * std::sin(0.5f * theta)) * (1.0f / std::sin(theta));
    const Quaternionf spherical = QuaternionSlerp(a, far, 0.5f);
    EXPECT_TRUE(SameRotation(spherical, expected, 1e-6f));
    EXPECT_GT(std::fabs(Magnitude(spherical) - 1.0f), 0.1f);
}
} // namespace QuaternionConversionTestsFile
