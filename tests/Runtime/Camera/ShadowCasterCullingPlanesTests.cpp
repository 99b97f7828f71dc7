// The caster culling region of a light and a frustum: which planes face the light, the
// silhouette edges, the ten-plane limit and the special cases of lights on or behind planes.
#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/ShadowCasterCullingPlanes.h"
#include "Runtime/Core/Math/Matrix4x4.h"

namespace
{
class ShadowCasterPlanesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Eye at the origin looking down -z, 1 to 10 deep.
        Matrix4x4f projection;
        projection.SetPerspective(60.0f, 1.0f, 1.0f, 10.0f);
        m_WorldToClip = projection;
        ASSERT_TRUE(ExtractProjectionPlanes(m_WorldToClip, m_Frustum));
        ASSERT_TRUE(InvertMatrix4x4Full(m_WorldToClip.GetPtr(), m_ClipToWorld.GetPtr()));
    }
    ShadowCasterCullingPlanes Calculate(int type, const Vector3f& light, const uint8_t* excluded = nullptr)
    {
        static const uint8_t kNone[6] = {0, 0, 0, 0, 0, 0};
        ShadowCasterCullingPlanes out;
        out.count = 99;
        CalculateShadowCasterCullingPlanes(false, m_Frustum, m_ClipToWorld, Vector3f(0, 0, 0), 1.0f, 1.0f, type,
                                           light, out, excluded != nullptr ? excluded : kNone);
        return out;
    }
    static bool Inside(const ShadowCasterCullingPlanes& planes, const Vector3f& p)
    {
        for (int i = 0; i < planes.count; ++i)
            if (planes.planes[i].GetDistanceToPoint(p) < -1e-3f)
                return false;
        return true;
    }

    Matrix4x4f m_WorldToClip;
    Matrix4x4f m_ClipToWorld;
    Plane m_Frustum[6];
};

TEST_F(ShadowCasterPlanesTest, NeverMoreThanTenPlanesAndTheFrustumStaysInside)
{
    const Vector3f directions[] = {Normalize(Vector3f(0.3f, -1.0f, -0.2f)), Normalize(Vector3f(1, 1, 1)),
                                   Normalize(Vector3f(-0.7f, 0.1f, 0.7f)), Vector3f(0, 0, -1)};
    for (const Vector3f& d : directions)
    {
        const ShadowCasterCullingPlanes planes = Calculate(1, d);
        EXPECT_LE(planes.count, kMaxShadowCasterCullingPlanes);
        EXPECT_GT(planes.count, 0);
        // The frustum itself can always cast into itself.
        EXPECT_TRUE(Inside(planes, Vector3f(0, 0, -5)));
        // A caster up the light from the view still shadows it; one beyond it down the light does not.
        EXPECT_TRUE(Inside(planes, Vector3f(0, 0, -5) - d * 50.0f));
        EXPECT_FALSE(Inside(planes, Vector3f(0, 0, -5) + d * 50.0f));
    }
}

TEST_F(ShadowCasterPlanesTest, APointLightOutsideTheViewKeepsOnlyThePlanesItIsInFrontOf)
{
    // Far above the frustum: behind the bottom plane by far more than 0.01, which is dropped.
    const ShadowCasterCullingPlanes planes = Calculate(2, Vector3f(0, 100, -5));
    EXPECT_LE(planes.count, kMaxShadowCasterCullingPlanes);
    for (int i = 0; i < planes.count; ++i)
        EXPECT_GE(planes.planes[i].GetDistanceToPoint(Vector3f(0, 100, -5)), -1e-3f) << i;
    EXPECT_TRUE(Inside(planes, Vector3f(0, 50, -5)));
    EXPECT_FALSE(Inside(planes, Vector3f(0, -50, -5)));
}

TEST_F(ShadowCasterPlanesTest, ALightOnAPlaneKeepsItButBuildsNoEdgesFromIt)
{
    // On the near plane, within the frustum's sides: every plane faces it.
    const Vector3f onNear(0.0f, 0.0f, -1.0f);
    const ShadowCasterCullingPlanes planes = Calculate(2, onNear);
    EXPECT_EQ(6, planes.count);
    // Just behind the near plane (less than 0.01): the plane moves back onto the light.
    const ShadowCasterCullingPlanes moved = Calculate(2, Vector3f(0.0f, 0.0f, -0.995f));
    EXPECT_EQ(6, moved.count);
    bool foundNear = false;
    for (int i = 0; i < moved.count; ++i)
        if (moved.planes[i].normal.z < -0.99f)
        {
            foundNear = true;
            EXPECT_NEAR(0.0f, moved.planes[i].GetDistanceToPoint(Vector3f(0.0f, 0.0f, -0.995f)), 1e-5f);
        }
    EXPECT_TRUE(foundNear);
}

TEST_F(ShadowCasterPlanesTest, ALightAlongASideEdgeBuildsNoPlaneForIt)
{
    // The left-bottom edge runs away from the eye through the near corner (-tan 30, -tan 30, -1).
    Plane edge;
    const Vector3f along = Normalize(Vector3f(-0.57735f, -0.57735f, -1.0f));
    EXPECT_EQ(0, CalculateEdgeCullingPlane(false, m_Frustum, m_ClipToWorld, Vector3f(0, 0, 0), 1.0f, 1.0f, 0, 2, 5,
                                           1, along, edge));
    EXPECT_EQ(1, CalculateEdgeCullingPlane(false, m_Frustum, m_ClipToWorld, Vector3f(0, 0, 0), 1.0f, 1.0f, 0, 2, 5,
                                           1, Vector3f(0, -1, 0), edge));
}

TEST_F(ShadowCasterPlanesTest, ExcludedPlanesStayOut)
{
    const Vector3f d = Normalize(Vector3f(0.3f, -1.0f, -0.2f));
    const uint8_t all[6] = {1, 1, 1, 1, 1, 1};
    const ShadowCasterCullingPlanes none = Calculate(1, d, all);
    const ShadowCasterCullingPlanes some = Calculate(1, d);
    EXPECT_LT(none.count, some.count);
    const uint8_t sides[6] = {1, 1, 1, 1, 0, 0};
    const ShadowCasterCullingPlanes caps = Calculate(1, d, sides);
    for (int i = 0; i < caps.count; ++i)
        for (int side = 0; side < 4; ++side)
            EXPECT_FALSE(CompareApproximately(caps.planes[i].normal, m_Frustum[side].normal, 1e-6f) &&
                         std::fabs(caps.planes[i].d - m_Frustum[side].d) < 1e-6f);
}
} // namespace
