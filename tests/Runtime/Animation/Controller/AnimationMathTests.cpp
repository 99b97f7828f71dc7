// The animator's fast maths: exact values where the approximations promise them, the
// approximations' accuracy elsewhere, the quaternion and transform conventions, and the
// inline split of a float into its whole and fractional parts.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include "Runtime/Animation/Controller/AnimationMath.h"

namespace AnimationMathTestsFile
{
using namespace strovan;
using namespace strovan::math;

TEST(AnimationMath, ExactValues)
{
    EXPECT_EQ(Pow4Fast(1.0f), 1.0f);
    EXPECT_EQ(Pow4Fast(0.0f), 0.0f);
    EXPECT_EQ(Atan2Fast(0.0f, 0.0f), 0.0f);
    float s = 1.0f, c = 0.0f;
    SinCosHalf(0.0f, s, c);
    EXPECT_EQ(s, 0.0f);
    EXPECT_NEAR(c, 1.0f, 1e-6f);
}

TEST(AnimationMath, ApproximationsStayCloseToTheLibrary)
{
    for (float h : {0.3f, 1.5707963f, -2.0f, 3.0f, 40.0f, -123.4f})
    {
        float s, c;
        SinCosHalf(h, s, c);
        EXPECT_NEAR(s, std::sin(h), 2e-3f) << h;
        EXPECT_NEAR(c, std::cos(h), 2e-3f) << h;
    }
    const float points[][2] = {{1, 1}, {-1, 2}, {3, -0.5f}, {-2, -2}, {0, -1}, {0.2f, 0}};
    for (const auto& p : points)
        EXPECT_NEAR(Atan2Fast(p[1], p[0]), std::atan2(p[1], p[0]), 5e-3f) << p[0] << "," << p[1];
    for (float v : {-1.0f, -0.5f, 0.0f, 0.3f, 0.9f, 1.0f})
    {
        EXPECT_NEAR(AsinFast(v), std::asin(v), 1e-3f) << v;
        EXPECT_NEAR(AcosFast(v), std::acos(v), 1e-3f) << v;
    }
    for (float x : {0.5f, 0.9f, 1.3f, 2.0f})
        EXPECT_NEAR(Pow4Fast(x), x * x * x * x, 0.01f * x * x * x * x) << x;
}

// The approximations' own values (their formulas worked in double precision): a changed
// coefficient moves them further than the tolerance, while the library stays within reach.
TEST(AnimationMath, ApproximationsGiveTheirOwnValues)
{
    const struct
    {
        float h, sine, cosine, tolerance;
    } halves[] = {{0.3f, 0.295525235f, 0.954974113f, 2e-6f},
                  {1.0f, 0.841333813f, 0.540315663f, 2e-6f},
                  {2.5f, 0.598481538f, -0.801056116f, 2e-6f},
                  {-2.0f, -0.909038065f, -0.416157678f, 2e-6f},
                  // Far out, the turn count itself is rounded.
                  {40.0f, 0.745073835f, -0.666932542f, 2e-5f}};
    for (const auto& row : halves)
    {
        float s = 0.0f, c = 0.0f;
        SinCosHalf(row.h, s, c);
        EXPECT_NEAR(s, row.sine, row.tolerance) << row.h;
        EXPECT_NEAR(c, row.cosine, row.tolerance) << row.h;
    }
    const struct
    {
        float y, x, angle;
    } atans[] = {
        {1, 2, 0.461592108f}, {2, 1, 1.10920426f}, {-1, -3, -2.82509086f}, {0.5f, -0.25f, 2.03238848f}};
    for (const auto& row : atans)
        EXPECT_NEAR(Atan2Fast(row.y, row.x), row.angle, 2e-6f) << row.y << "," << row.x;
    const struct
    {
        float v, asin, acos;
    } arcs[] = {{0.3f, 0.303851371f, 1.266945f},
                {0.7f, 0.775337334f, 0.795459036f},
                {-0.5f, -0.523307396f, 2.09410377f}};
    for (const auto& row : arcs)
    {
        EXPECT_NEAR(AsinFast(row.v), row.asin, 2e-6f) << row.v;
        EXPECT_NEAR(AcosFast(row.v), row.acos, 2e-6f) << row.v;
    }
    EXPECT_NEAR(Log2Fast(3.0f), 1.58517914f, 2e-6f);
    EXPECT_NEAR(Log2Fast(0.3f), -1.736155f, 2e-6f);
    EXPECT_NEAR(Exp2Fast(1.5f), 2.84113507f, 4e-6f);
    EXPECT_NEAR(Exp2Fast(-2.25f), 0.211303208f, 1e-6f);
    EXPECT_NEAR(Pow4Fast(1.3f), 2.87907647f, 1e-5f);
    EXPECT_EQ(Pow4Fast(0.5f), 0.0625f);
    EXPECT_EQ(Pow4Fast(2.0f), 16.0f);
}

TEST(AnimationMath, NormalizeUsesRefinedReciprocalRoot)
{
    const float4 n = Normalize4(float4(3, 0, 4, 0));
    EXPECT_NEAR(n.x, 0.6f, 1e-6f);
    EXPECT_NEAR(n.z, 0.8f, 1e-6f);
    const float4 r = RsqrtRefined(float4(4, 16, 0.25f, 2));
    EXPECT_NEAR(r.x, 0.5f, 1e-6f);
    EXPECT_NEAR(r.y, 0.25f, 1e-6f);
    EXPECT_NEAR(r.z, 2.0f, 1e-6f);
    EXPECT_NEAR(r.w, 0.70710678f, 1e-6f);
    // A zero length gives the estimate's answer, not a division.
    EXPECT_TRUE(std::isinf(RsqrtRefined(float4(0, 0, 0, 0)).x));
}

TEST(AnimationMath, QuaternionProductAppliesTheRightFactorFirst)
{
    const float k = 0.70710678f;
    const float4 aboutZ(0, 0, k, k); // 90 degrees about z
    const float4 aboutX(k, 0, 0, k); // 90 degrees about x
    const float4 v(0, 1, 0, 0);
    const float4 both = QuatRotate(QuatMul(aboutZ, aboutX), v);
    const float4 step = QuatRotate(aboutZ, QuatRotate(aboutX, v));
    EXPECT_NEAR(both.x, step.x, 1e-5f);
    EXPECT_NEAR(both.y, step.y, 1e-5f);
    EXPECT_NEAR(both.z, step.z, 1e-5f);
    // x turns y into z, then z stays under the turn about z.
    EXPECT_NEAR(both.z, 1.0f, 1e-5f);
}

TEST(AnimationMath, TransformInverseUndoesTheProduct)
{
    xform a;
    a.t = float4(1, 2, 3, 0);
    a.q = Normalize4(float4(0.1f, 0.5f, -0.2f, 0.8f));
    a.s = float4(2, 0.5f, 4, 1);
    // With scale the inverse undoes the transform from the right.
    const xform identity = XformMul(a, XformInverse(a));
    EXPECT_NEAR(identity.t.x, 0.0f, 1e-5f);
    EXPECT_NEAR(identity.t.y, 0.0f, 1e-5f);
    EXPECT_NEAR(identity.t.z, 0.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(identity.q.w), 1.0f, 1e-5f);
    EXPECT_NEAR(identity.s.x, 1.0f, 1e-5f);
    EXPECT_NEAR(identity.s.z, 1.0f, 1e-5f);
    const xform back = XformMulNoScale(a, XformInverseNoScale(a));
    EXPECT_NEAR(back.t.x, 0.0f, 1e-5f);
    EXPECT_NEAR(back.t.z, 0.0f, 1e-5f);
}

TEST(AnimationMath, ModFSplitsEveryFloatAsTheLibraryDoes)
{
    const float values[] = {0.0f, -0.0f, 0.25f, -0.25f, 1.0f, -1.0f, 1.0000001f, 0.99999994f, -2.5f, 37.75f,
                            1e-40f, -1e-40f, 8388607.5f, -8388607.5f, 8388608.0f, -8388609.0f, 1e30f, -1e30f,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            2147483648.0f, -2147483904.0f, 16777217.0f};
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        return u;
    };
    for (float x : values)
    {
        float whole = 0.0f, libraryWhole = 0.0f;
        const float fraction = ModF(x, whole);
        const float libraryFraction = std::modf(x, &libraryWhole);
        EXPECT_EQ(bits(fraction), bits(libraryFraction)) << x;
        EXPECT_EQ(bits(whole), bits(libraryWhole)) << x;
    }
    float whole = 0.0f;
    EXPECT_TRUE(std::isnan(ModF(std::numeric_limits<float>::quiet_NaN(), whole)));
    EXPECT_TRUE(std::isnan(whole));
}

} // namespace AnimationMathTestsFile
