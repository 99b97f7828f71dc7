#include <gtest/gtest.h>
#include "Runtime/Filters/Mesh/CompressedAnimationCurve.h"

namespace
{
typedef AnimationCurveQuat::KeyframeType QuatKey;

QuaternionCurve MakeCurve(const QuatKey* keys, int count)
{
    QuaternionCurve curve;
    curve.path = "Root/Arm";
    curve.curve.Assign(keys, keys + count);
    curve.curve.SetPreInfinity(kWrapRepeat);
    curve.curve.SetPostInfinity(kWrapPingPong);
    return curve;
}

void ExpectQuaternionNear(const Quaternionf& actual, const Quaternionf& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

TEST(CompressedAnimationCurve, TimesBecomeHundredthsAndValuesComeBack)
{
    const Quaternionf half(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    const Quaternionf slope(0.1f, -0.2f, 0.3f, 0.0f);
    const QuatKey keys[2] = {QuatKey(0.005f, Quaternionf(), slope, slope), QuatKey(0.015f, half, slope, slope)};
    CompressedAnimationCurve compressed;
    CompressedAnimationCurve::CompressRotationCurve(compressed, MakeCurve(keys, 2));
    EXPECT_EQ(compressed.m_Path, "Root/Arm");
    // Equal in- and out-slopes are stored once.
    EXPECT_EQ(compressed.m_Slopes.m_NumItems, 8u);

    QuaternionCurve back;
    ASSERT_TRUE(CompressedAnimationCurve::DecompressRotationCurve(compressed, back));
    EXPECT_EQ(back.path, "Root/Arm");
    EXPECT_EQ(back.curve.GetPreInfinity(), kWrapRepeat);
    EXPECT_EQ(back.curve.GetPostInfinity(), kWrapPingPong);
    ASSERT_EQ(back.curve.GetKeyCount(), 2);
    EXPECT_FLOAT_EQ(back.curve.GetKey(0).time, 0.0f);
    EXPECT_FLOAT_EQ(back.curve.GetKey(1).time, 0.01f);
    ExpectQuaternionNear(back.curve.GetKey(0).value, Quaternionf(), 0.004f);
    ExpectQuaternionNear(back.curve.GetKey(1).value, half, 0.004f);
    for (int i = 0; i < 2; ++i)
    {
        // 6 bits over the slopes' range of 0.5.
        ExpectQuaternionNear(back.curve.GetKey(i).inSlope, slope, 0.5f / 63.0f);
        ExpectQuaternionNear(back.curve.GetKey(i).outSlope, back.curve.GetKey(i).inSlope, 0.0f);
    }
}

TEST(CompressedAnimationCurve, OutSlopesThatDifferAreKept)
{
    const QuatKey keys[2] = {
        QuatKey(0.0f, Quaternionf(), Quaternionf(0, 0, 0, 0), Quaternionf(1, 0, 0, 0)),
        QuatKey(1.0f, Quaternionf(), Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0)),
    };
    CompressedAnimationCurve compressed;
    CompressedAnimationCurve::CompressRotationCurve(compressed, MakeCurve(keys, 2));
    EXPECT_EQ(compressed.m_Slopes.m_NumItems, 16u);
    QuaternionCurve back;
    ASSERT_TRUE(CompressedAnimationCurve::DecompressRotationCurve(compressed, back));
    ASSERT_EQ(back.curve.GetKeyCount(), 2);
    ExpectQuaternionNear(back.curve.GetKey(0).inSlope, Quaternionf(0, 0, 0, 0), 1e-6f);
    ExpectQuaternionNear(back.curve.GetKey(0).outSlope, Quaternionf(1, 0, 0, 0), 1e-6f);
    EXPECT_FLOAT_EQ(back.curve.GetKey(1).time, 1.0f);
}

TEST(CompressedAnimationCurve, ACurveStartingBeforeZeroStartsAtZero)
{
    const QuatKey keys[2] = {QuatKey(-0.5f, Quaternionf()), QuatKey(0.25f, Quaternionf())};
    CompressedAnimationCurve compressed;
    CompressedAnimationCurve::CompressRotationCurve(compressed, MakeCurve(keys, 2));
    QuaternionCurve back;
    ASSERT_TRUE(CompressedAnimationCurve::DecompressRotationCurve(compressed, back));
    EXPECT_FLOAT_EQ(back.curve.GetKey(0).time, 0.0f);
    EXPECT_FLOAT_EQ(back.curve.GetKey(1).time, 0.75f);
}

TEST(CompressedAnimationCurve, VectorsShorterThanTheirCountsAreRefused)
{
    const QuatKey keys[3] = {QuatKey(0.0f, Quaternionf()), QuatKey(0.5f, Quaternionf()), QuatKey(1.0f, Quaternionf())};
    CompressedAnimationCurve good;
    CompressedAnimationCurve::CompressRotationCurve(good, MakeCurve(keys, 3));
    struct Damage
    {
        const char* what;
        void (*apply)(CompressedAnimationCurve&);
    };
    const Damage damages[] = {
        {"more rotations than bytes", [](CompressedAnimationCurve& c) { c.m_Values.m_NumItems = 1000000; }},
        {"fewer times than keys", [](CompressedAnimationCurve& c) { c.m_Times.m_NumItems = 2; }},
        {"times past their bytes", [](CompressedAnimationCurve& c) { c.m_Times.m_BitSize = 32; }},
        {"slopes of neither 4 nor 8 a key", [](CompressedAnimationCurve& c) { c.m_Slopes.m_NumItems = 5; }},
    };
    for (const Damage& damage : damages)
    {
        SCOPED_TRACE(damage.what);
        CompressedAnimationCurve broken = good;
        damage.apply(broken);
        QuaternionCurve back = MakeCurve(keys, 3);
        EXPECT_FALSE(CompressedAnimationCurve::DecompressRotationCurve(broken, back));
        EXPECT_EQ(back.curve.GetKeyCount(), 0);
    }
}
} // namespace
