// Cascade counts and splits, the fit of one cascade and the casters' cascade masks.
#include <gtest/gtest.h>
#include "Runtime/Camera/ShadowCascades.h"
#include "Runtime/Camera/ShadowCasterDrawing.h"
#include "Runtime/Core/Math/AABB.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/Camera/ShadowTestSupport.h"

namespace
{
TEST(ShadowCascadeCount, AnUnknownCountDropsToTheNearestKnownOneBelow)
{
    struct Case
    {
        int stored, expected;
    };
    for (const Case& c : {Case{-3, 1}, Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{4, 4}, Case{5, 4},
                          Case{1000, 4}})
        EXPECT_EQ(c.expected, ValidShadowCascadeCount(c.stored)) << c.stored;
}

TEST(ShadowCascadeSplits, FractionsComeFromTheQualityLevel)
{
    ScopedShadowQuality quality;
    quality.Level().shadowCascade2Split = 0.25f;
    quality.Level().shadowCascade4Split = Vector3f(0.1f, 0.3f, 0.6f);
    float distances[5] = {}, fractions[5] = {};
    CalculateShadowCascadeSplits(1.0f, 101.0f, 4, distances, fractions);
    const float expected4[5] = {1.0f, 11.0f, 31.0f, 61.0f, 101.0f};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(expected4[i], distances[i]) << i;
    EXPECT_FLOAT_EQ(0.6f, fractions[3]);
    EXPECT_FLOAT_EQ(1.0f, fractions[4]);

    // Three, stored by hand, splits as two and writes nothing past the count.
    float three[5] = {-1, -1, -1, -1, -1}, threeFractions[5] = {-1, -1, -1, -1, -1};
    CalculateShadowCascadeSplits(1.0f, 101.0f, 3, three, threeFractions);
    EXPECT_FLOAT_EQ(26.0f, three[1]);
    EXPECT_FLOAT_EQ(101.0f, three[2]);
    EXPECT_EQ(-1.0f, three[3]);
    EXPECT_EQ(-1.0f, three[4]);

    float one[5] = {}, oneFractions[5] = {};
    CalculateShadowCascadeSplits(0.5f, 40.0f, 1, one, oneFractions);
    EXPECT_FLOAT_EQ(0.5f, one[0]);
    EXPECT_FLOAT_EQ(40.0f, one[1]);
    EXPECT_FLOAT_EQ(1.0f, oneFractions[1]);
}

class ShadowCascadeFitTest : public CameraTest
{
protected:
    LightShadowRecord Record(Camera& camera, int cascades)
    {
        LightShadowRecord record;
        SetupShadowCullingData(camera, camera.GetPosition(), nullptr, -1, nullptr, record.culling);
        record.cascades.cascadeCount = cascades;
        CalculateShadowCascadeSplits(record.culling.projectionNear, record.culling.shadowDistance, cascades,
                                     record.cascades.splitDistances, record.cascades.splitFractions);
        return record;
    }
    ShadowLightAxes DownwardLight()
    {
        ShadowLightAxes axes;
        axes.right = Vector3f(1, 0, 0);
        axes.up = Vector3f(0, 0, 1);
        axes.forward = Vector3f(0, -1, 0);
        return axes;
    }
};

TEST_F(ShadowCascadeFitTest, OneCascadeWithTheCloseFitLeavesEveryMaskAtOne)
{
    ScopedShadowQuality quality;
    quality.Level().shadowProjection = 0;
    Camera& camera = NewCamera();
    const LightShadowRecord record = Record(camera, 1);
    AABB boxes[3] = {AABB(Vector3f(0, 0, 5), Vector3f(1, 1, 1)), AABB(Vector3f(500, 0, -500), Vector3f(1, 1, 1)),
                     AABB(Vector3f(0, -300, 0), Vector3f(1, 1, 1))};
    ShadowCasterRecord casters[3];
    for (int i = 0; i < 3; ++i)
        casters[i].bounds = &boxes[i];
    ShadowCascadeFit fits[1];
    fits[0].rendered = true;
    CalculateCasterCascadeMasks(casters, 3, fits, 1, DownwardLight(), record);
    for (const ShadowCasterRecord& caster : casters)
        EXPECT_EQ(1u, caster.cascadeMask);
}

TEST_F(ShadowCascadeFitTest, TheStableFitDropsCastersOutsideACascadesCircle)
{
    ScopedShadowQuality quality;
    quality.Level().shadowProjection = 1;
    quality.Level().shadowDistance = 20.0f;
    Camera& camera = NewCamera();
    const LightShadowRecord record = Record(camera, 1);
    const MinMaxAABB casterBox(Vector3f(-5, -1, 0), Vector3f(5, 1, 20));
    ShadowCascadeFit fit;
    FitShadowCascade(record, 0, fit, DownwardLight(), casterBox, casterBox, 1024.0f, 1024.0f);
    ASSERT_TRUE(fit.rendered);
    EXPECT_GT(fit.sphereRadius, 0.0f);
    AABB boxes[2] = {AABB(fit.sphereCenter, Vector3f(1, 1, 1)),
                     AABB(fit.sphereCenter + Vector3f(fit.sphereRadius + 5.0f, 0, 0), Vector3f(1, 1, 1))};
    ShadowCasterRecord casters[2];
    casters[0].bounds = &boxes[0];
    casters[1].bounds = &boxes[1];
    CalculateCasterCascadeMasks(casters, 2, &fit, 1, DownwardLight(), record);
    EXPECT_EQ(1u, casters[0].cascadeMask);
    EXPECT_EQ(0u, casters[1].cascadeMask);
    // A caster high above the view, straight up the light, still shadows it.
    boxes[1] = AABB(fit.sphereCenter + Vector3f(0, 300, 0), Vector3f(1, 1, 1));
    CalculateCasterCascadeMasks(casters, 2, &fit, 1, DownwardLight(), record);
    EXPECT_EQ(1u, casters[1].cascadeMask);
}

TEST_F(ShadowCascadeFitTest, AFittedCascadeMapsTheViewSliceIntoTheTexture)
{
    ScopedShadowQuality quality;
    for (int projection : {0, 1})
    {
        quality.Level().shadowProjection = projection;
        quality.Level().shadowDistance = 20.0f;
        Camera& camera = NewCamera();
        const LightShadowRecord record = Record(camera, 1);
        const MinMaxAABB casterBox(Vector3f(-10, -1, 0), Vector3f(10, 1, 25));
        ShadowCascadeFit fit;
        FitShadowCascade(record, 0, fit, DownwardLight(), casterBox, casterBox, 512.0f, 512.0f);
        ASSERT_TRUE(fit.rendered) << projection;
        // A point of the ground in front of the camera lands inside the map, in depth too.
        const Vector3f ground(0.0f, 0.0f, 5.0f);
        const float* m = fit.shadowMatrix.GetPtr();
        for (int row = 0; row < 3; ++row)
        {
            const float v = m[row] * ground.x + m[row + 4] * ground.y + m[row + 8] * ground.z + m[row + 12];
            EXPECT_GT(v, 0.0f) << projection << " " << row;
            EXPECT_LT(v, 1.0f) << projection << " " << row;
        }
    }
}

TEST_F(ShadowCascadeFitTest, ACascadeBeforeTheNearPlaneIsNotRendered)
{
    ScopedShadowQuality quality;
    quality.Level().shadowProjection = 0;
    quality.Level().shadowDistance = 0.0f;
    Camera& camera = NewCamera();
    const LightShadowRecord record = Record(camera, 1);
    const MinMaxAABB casterBox(Vector3f(-10, -1, 0), Vector3f(10, 1, 25));
    ShadowCascadeFit fit;
    fit.rendered = true;
    FitShadowCascade(record, 0, fit, DownwardLight(), casterBox, casterBox, 512.0f, 512.0f);
    EXPECT_FALSE(fit.rendered);
}

TEST(ShadowCasterKeys, DepthFadeAndOrder)
{
    EXPECT_EQ(0u, ShadowCasterDepth14(-0.5f));
    EXPECT_EQ(16383u, ShadowCasterDepth14(1.5f));
    EXPECT_EQ(8191u, ShadowCasterDepth14(0.5f));
    struct Case
    {
        float a, b;
        bool same;
    };
    for (const Case& c : {Case{0.30f, 0.31f, true}, Case{0.31f, 0.33f, false}, Case{0.0f, 0.01f, false},
                          Case{-0.5f, -0.5000005f, true}, Case{-0.5f, -0.51f, false}, Case{-0.1f, 0.1f, false}})
        EXPECT_EQ(c.same, ShadowCasterFadesMatch(c.a, c.b)) << c.a << " " << c.b;
    ShadowCasterSortKey mirrored, plain, nearer;
    plain.state = 5;
    plain.order = 100;
    mirrored.state = 5u | 0x80000000u;
    mirrored.order = 1;
    nearer.state = 5;
    nearer.order = 50;
    EXPECT_TRUE(CompareShadowCasterKeys(plain, mirrored));
    EXPECT_TRUE(CompareShadowCasterKeys(nearer, plain));
    EXPECT_FALSE(CompareShadowCasterKeys(plain, nearer));
}
} // namespace
