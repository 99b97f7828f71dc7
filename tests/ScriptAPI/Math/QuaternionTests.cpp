#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include "Platform/ScriptingRuntime/ScriptTypeTraits.h"
#include "ScriptAPI/Math/Quaternion.h"

namespace QuaternionTestsFile
{
using namespace OrvexEngine;

namespace
{
float Length(const Quaternion& q)
{
    return std::sqrt(Quaternion::Dot(q, q));
}

void ExpectNear(const Quaternion& expected, const Quaternion& actual, float tolerance = 1e-6f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
    EXPECT_NEAR(expected.w, actual.w, tolerance);
}

TEST(Quaternions, AngleAxisTakesAnyAxisLengthAndRefusesATinyOne)
{
    ExpectNear(Quaternion::AngleAxis(90.0f, Vector3(0, 0, 1)), Quaternion::AngleAxis(90.0f, Vector3(0, 0, 2)));
    const Quaternion half = Quaternion::AngleAxis(180.0f, Vector3(0, 2, 0));
    ExpectNear(Quaternion(0.0f, 1.0f, 0.0f, std::cos(3.1415927f / 2.0f)), half);
    const Quaternion identity = Quaternion::get_identity();
    for (const Vector3& axis : {Vector3(0, 0, 0), Vector3(1e-7f, 0, 0)})
    {
        const Quaternion q = Quaternion::AngleAxis(45.0f, axis);
        EXPECT_EQ(identity.x, q.x);
        EXPECT_EQ(identity.w, q.w);
    }
    // A quarter turn about z takes x to y.
    const Vector3 turned = Quaternion::AngleAxis(90.0f, Vector3(0, 0, 1)) * Vector3(1, 0, 0);
    EXPECT_NEAR(1.0f, turned.y, 1e-6f);
}

TEST(Quaternions, ProductAppliesTheRightHandRotationFirst)
{
    const Quaternion yaw = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Quaternion pitch = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    // Pitch takes up to forward, then yaw takes forward to right.
    const Vector3 point = (yaw * pitch) * Vector3(0, 1, 0);
    EXPECT_NEAR(1.0f, point.x, 1e-6f);
    EXPECT_NEAR(0.0f, point.y, 1e-6f);
    const Vector3 stepwise = yaw * (pitch * Vector3(0, 1, 0));
    EXPECT_NEAR(stepwise.x, point.x, 1e-6f);
    EXPECT_NEAR(stepwise.z, point.z, 1e-6f);
}

TEST(Quaternions, EqualityIsByDotSoANegationIsUnequal)
{
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    const Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    EXPECT_TRUE(q == q);
    EXPECT_FALSE(q == negated);
    EXPECT_TRUE(q != negated);
    EXPECT_FALSE(q.Equals(ScriptTypeTraits<Quaternion>::ToValue(negated)));
    EXPECT_TRUE(q.Equals(ScriptTypeTraits<Quaternion>::ToValue(q)));
    const Quaternion broken(std::numeric_limits<float>::quiet_NaN(), 0, 0, 1);
    EXPECT_FALSE(broken == q);
    EXPECT_FALSE(broken != q);
}

TEST(Quaternions, BlendsClampTAndTakeTheShorterArc)
{
    const Quaternion from = Quaternion(0.0f, 0.0f, 0.0f, 2.0f);
    const Quaternion to = Quaternion::Euler(0.0f, 0.0f, 120.0f);
    const Quaternion toFlipped(-to.x, -to.y, -to.z, -to.w);
    ExpectNear(Quaternion::get_identity(), Quaternion::Slerp(from, to, -1.0f));
    ExpectNear(Quaternion::get_identity(), Quaternion::Lerp(from, to, -1.0f));
    ExpectNear(to, Quaternion::Slerp(Quaternion::get_identity(), to, 2.0f), 1e-5f);
    ExpectNear(to, Quaternion::Lerp(Quaternion::get_identity(), to, 2.0f), 1e-5f);
    // With a negative dot the far end comes out negated.
    ExpectNear(to, Quaternion::Slerp(Quaternion::get_identity(), toFlipped, 2.0f), 1e-5f);
    ExpectNear(to, Quaternion::Lerp(Quaternion::get_identity(), toFlipped, 2.0f), 1e-5f);
    // Lerp flips the target before blending: halfway between q and -q is q.
    ExpectNear(Quaternion::get_identity(), Quaternion::Lerp(Quaternion(0, 0, 0, 1), Quaternion(0, 0, 0, -1), 0.5f));
    // Slerp halfway through a 120 degree turn is the 60 degree turn.
    ExpectNear(Quaternion::Euler(0.0f, 0.0f, 60.0f), Quaternion::Slerp(Quaternion::get_identity(), to, 0.5f), 1e-5f);
    EXPECT_NEAR(1.0f, Length(Quaternion::Lerp(Quaternion::get_identity(), to, 0.3f)), 1e-6f);
    // Two zero quaternions have no length to divide by.
    EXPECT_TRUE(std::isnan(Quaternion::Lerp(Quaternion(0, 0, 0, 0), Quaternion(0, 0, 0, 0), 0.5f).w));
}

TEST(Quaternions, InverseIsTheConjugate)
{
    const Quaternion doubled(0.0f, 0.0f, std::sqrt(2.0f), std::sqrt(2.0f));
    const Quaternion inverse = Quaternion::Inverse(doubled);
    EXPECT_EQ(-doubled.z, inverse.z);
    EXPECT_EQ(doubled.w, inverse.w);
    EXPECT_FLOAT_EQ(2.0f, Length(inverse));
    const Quaternion q = Quaternion::Euler(30.0f, 60.0f, 90.0f);
    ExpectNear(Quaternion::get_identity(), q * Quaternion::Inverse(q));
}

TEST(Quaternions, EulerAnglesOfAScaledQuaternionAreThoseOfItsRotation)
{
    const Quaternion q = Quaternion::Euler(20.0f, 200.0f, 300.0f);
    const Quaternion scaled(q.x * 3.0f, q.y * 3.0f, q.z * 3.0f, q.w * 3.0f);
    const Vector3 angles = scaled.get_eulerAngles();
    EXPECT_NEAR(q.get_eulerAngles().x, angles.x, 1e-3f);
    EXPECT_NEAR(q.get_eulerAngles().y, angles.y, 1e-3f);
    EXPECT_NEAR(q.get_eulerAngles().z, angles.z, 1e-3f);
    EXPECT_GE(angles.y, 0.0f);
    EXPECT_EQ("(0.0, 0.0, 0.0, 1.0)", std::string(Quaternion::get_identity().ToString().View()));
}
} // namespace
} // namespace QuaternionTestsFile
