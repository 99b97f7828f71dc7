#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptTypeTraits.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"

namespace VectorTestsFile
{
using namespace OrvexEngine;

namespace
{
const float kNaN = std::numeric_limits<float>::quiet_NaN();

template <class T> ScriptValue Boxed(const T& value)
{
    return ScriptTypeTraits<T>::ToValue(value);
}

void ExpectSameBits(const Vector3& expected, const Vector3& actual)
{
    EXPECT_EQ(expected.x, actual.x);
    EXPECT_EQ(expected.y, actual.y);
    EXPECT_EQ(expected.z, actual.z);
}

TEST(Vectors, ConstructionAndConversionsKeepTheComponentsTheyShould)
{
    ExpectSameBits(Vector3(1.0f, 2.0f, 0.0f), Vector3(1.0f, 2.0f));
    ExpectSameBits(Vector3(1.0f, 2.0f, 0.0f), Vector2(1.0f, 2.0f));
    const Vector2 flat = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(1.0f, flat.x);
    EXPECT_EQ(2.0f, flat.y);
    const Vector4 wide = Vector2(1.0f, 2.0f);
    EXPECT_TRUE(wide.Equals(Boxed(Vector4(1.0f, 2.0f, 0.0f, 0.0f))));
    // Negation flips the sign bit, so zero becomes -0.
    EXPECT_TRUE(std::signbit((-Vector3(0.0f, 1.0f, 2.0f)).x));
}

TEST(Vectors, NormalisationCutsOffAtEpsilon)
{
    const Vector3 atEpsilon(Vector3::kEpsilon, 0.0f, 0.0f);
    ExpectSameBits(Vector3::get_zero(), atEpsilon.get_normalized());
    const Vector3 justLonger(std::nextafter(Vector3::kEpsilon, 1.0f), 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(1.0f, justLonger.get_normalized().get_magnitude());

    Vector2 small(Vector2::kEpsilon, 0.0f);
    small.Normalize();
    EXPECT_EQ(0.0f, small.x);
    Vector2 longer(3.0f, 4.0f);
    const Vector2 copy = longer.get_normalized();
    EXPECT_EQ(3.0f, longer.x) << "normalized leaves the vector alone";
    longer.Normalize();
    EXPECT_FLOAT_EQ(0.6f, longer.x);
    EXPECT_FLOAT_EQ(copy.y, longer.y);
}

TEST(Vectors, LerpClampsAndMoveTowardsLandsExactly)
{
    const Vector3 from(0.1f, 0.2f, 0.3f);
    const Vector3 to(5.0f, -7.0f, 9.0f);
    ExpectSameBits(from, Vector3::Lerp(from, to, -1.0f));
    ExpectSameBits(Vector3::Lerp(from, to, 1.0f), Vector3::Lerp(from, to, 2.0f));
    // The clamp's min(1, t) lets a NaN through, as Mathf's does.
    EXPECT_TRUE(std::isnan(Vector3::Lerp(from, to, kNaN).x));
    const Vector2 lerped = Vector2::Lerp(Vector2(0.0f, 0.0f), Vector2(10.0f, 20.0f), 0.25f);
    EXPECT_EQ(2.5f, lerped.x);
    EXPECT_EQ(5.0f, lerped.y);

    const Vector3 target(1.1f, 2.2f, 3.3f);
    ExpectSameBits(target, Vector3::MoveTowards(Vector3(1.0f, 2.0f, 3.0f), target, 10.0f));
    ExpectSameBits(target, Vector3::MoveTowards(target, target, 0.0f));
    ExpectSameBits(target, Vector3::MoveTowards(target, target, -1.0f));
    const Vector3 step = Vector3::MoveTowards(Vector3(0.0f, 0.0f, 0.0f), Vector3(10.0f, 0.0f, 0.0f), 3.0f);
    EXPECT_EQ(3.0f, step.x);
    const Vector3 away = Vector3::MoveTowards(Vector3(0.0f, 0.0f, 0.0f), Vector3(10.0f, 0.0f, 0.0f), -2.0f);
    EXPECT_EQ(-2.0f, away.x) << "a negative step moves away";
}

TEST(Vectors, ToleranceDecidesEqualityButNotEquals)
{
    const Vector2 origin(0.0f, 0.0f);
    const Vector2 near(5e-6f, 5e-6f);
    EXPECT_TRUE(origin == near);
    EXPECT_FALSE(origin != near);
    EXPECT_FALSE(origin.Equals(Boxed(near)));
    EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(1e-5f, 0, 0));
    EXPECT_TRUE(Vector3(0, 0, 0) != Vector3(1e-5f, 0, 0));

    const Vector3 broken(kNaN, 0.0f, 0.0f);
    EXPECT_FALSE(broken == broken);
    EXPECT_FALSE(broken != Vector3(0, 0, 0));
    EXPECT_TRUE(broken.Equals(Boxed(Vector3(kNaN, 0.0f, 0.0f))));
    EXPECT_FALSE(Vector4(kNaN, 0, 0, 0) == Vector4(kNaN, 0, 0, 0));
    EXPECT_FALSE(Vector4(kNaN, 0, 0, 0) != Vector4(0, 0, 0, 0));

    // Equals needs a boxed value of the same type.
    EXPECT_FALSE(Vector3(1, 2, 0).Equals(Boxed(Vector2(1, 2))));
    EXPECT_FALSE(Vector3(1, 2, 0).Equals(ScriptValue()));
    EXPECT_TRUE(Vector3(0.0f, 0.0f, 0.0f).Equals(Boxed(Vector3(-0.0f, 0.0f, 0.0f))));
}

TEST(Vectors, HashesFollowTheBits)
{
    // +0 and -0 are Equals but hash apart, as their bits differ.
    EXPECT_NE(Vector3(0.0f, 0.0f, 0.0f).GetHashCode(), Vector3(-0.0f, 0.0f, 0.0f).GetHashCode());
    // 1.0f is 0x3F800000; 2.0f is 0x40000000.
    EXPECT_EQ(int32_t(0x3F800000) ^ (int32_t(0x40000000) << 2), Vector2(1.0f, 2.0f).GetHashCode());
    // -2.0f is 0xC0000000: shifted left by 2 it wraps to 0.
    EXPECT_EQ(int32_t(0x3F800000), Vector2(1.0f, -2.0f).GetHashCode());
    EXPECT_EQ(int32_t(0x3F800000) ^ (int32_t(0x40000000) << 2) ^ (int32_t(0xBF800000) >> 2), Vector3(1.0f, 2.0f, -1.0f).GetHashCode());
    EXPECT_EQ(Vector4(1, 2, -1, 0).GetHashCode() ^ (int32_t(0xC0000000) >> 1), Vector4(1, 2, -1, -2).GetHashCode());
}

TEST(Vectors, AngleIsUnsignedDegreesAndZeroGivesNinety)
{
    EXPECT_EQ(90.0f, Vector2::Angle(Vector2(1, 0), Vector2(0, 0)));
    EXPECT_FLOAT_EQ(180.0f, Vector2::Angle(Vector2(1, 0), Vector2(-1, 0)));
    EXPECT_FLOAT_EQ(45.0f, Vector2::Angle(Vector2(0, -3), Vector2(1, -1)));
    // A NaN component normalises to zero like any short vector; an infinite one survives
    // normalisation as NaN and the clamp lets it through.
    EXPECT_EQ(90.0f, Vector2::Angle(Vector2(kNaN, 1), Vector2(1, 0)));
    EXPECT_TRUE(std::isnan(Vector2::Angle(Vector2(std::numeric_limits<float>::infinity(), 1), Vector2(1, 0))));
}

TEST(Vectors, IndexOutsideXyzRaises)
{
    const Vector3 v(4.0f, 5.0f, 6.0f);
    EXPECT_EQ(6.0f, v[2]);
    for (int32_t index : {3, -1})
    {
        try
        {
            (void)v[index];
            ADD_FAILURE() << "index " << index << " was read";
        }
        catch (const IndexOutOfRangeException& exception)
        {
            EXPECT_STREQ("Invalid Vector3 index!", exception.get_Message().CStr());
        }
    }
}

TEST(Vectors, MinAndMaxTakeTheRightHandSideOnNaN)
{
    ExpectSameBits(Vector3(1.0f, 4.0f, 0.0f), Vector3::Min(Vector3(1.0f, 5.0f, kNaN), Vector3(2.0f, 4.0f, 0.0f)));
    ExpectSameBits(Vector3(2.0f, 5.0f, 0.0f), Vector3::Max(Vector3(1.0f, 5.0f, kNaN), Vector3(2.0f, 4.0f, 0.0f)));
}

TEST(Vectors, ClampMagnitudeShortensOnlyLongVectors)
{
    const Vector3 clamped = Vector3::ClampMagnitude(Vector3(30.0f, 40.0f, 0.0f), 5.0f);
    EXPECT_FLOAT_EQ(3.0f, clamped.x);
    EXPECT_FLOAT_EQ(4.0f, clamped.y);
    ExpectSameBits(Vector3(3.0f, 4.0f, 0.0f), Vector3::ClampMagnitude(Vector3(3.0f, 4.0f, 0.0f), 5.0f));
    const Vector2 flat = Vector2::ClampMagnitude(Vector2(0.0f, -10.0f), 2.0f);
    EXPECT_FLOAT_EQ(-2.0f, flat.y);
}

TEST(Vectors, SlerpTurnsDirectionAndBlendsLength)
{
    const Vector3 half = Vector3::Slerp(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 3.0f, 0.0f), 0.5f);
    EXPECT_NEAR(2.0f, half.get_magnitude(), 1e-5f);
    EXPECT_NEAR(half.x, half.y, 1e-5f) << "halfway round the quarter turn";
    EXPECT_NEAR(0.0f, half.z, 1e-6f);
    // t is clamped to [0, 1].
    const Vector3 past = Vector3::Slerp(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 3.0f, 0.0f), 5.0f);
    EXPECT_NEAR(3.0f, past.y, 1e-5f);
    const Vector3 before = Vector3::Slerp(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 3.0f, 0.0f), -5.0f);
    EXPECT_NEAR(1.0f, before.x, 1e-6f);
    // A zero vector blends linearly.
    const Vector3 fromZero = Vector3::Slerp(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 4.0f, 0.0f), 0.25f);
    EXPECT_NEAR(1.0f, fromZero.y, 1e-6f);
}

TEST(Vectors, TextUsesOneDecimalOrTheGivenFormat)
{
    EXPECT_EQ("(1.0, -2.5)", std::string(Vector2(1.0f, -2.5f).ToString().View()));
    EXPECT_EQ("(0.1, 0.2, 0.3, 0.4)", std::string(Vector4(0.125f, 0.2f, 0.25f, 0.35f).ToString().View()));
    EXPECT_EQ("(1.50, 2.00, -0.33)", std::string(Vector3(1.5f, 2.0f, -1.0f / 3.0f).ToString("F2").View()));
    EXPECT_EQ("(1.5, 2, 0.3333333)", std::string(Vector3(1.5f, 2.0f, 1.0f / 3.0f).ToString(ScriptString()).View()));
}
} // namespace
} // namespace VectorTestsFile
