// The forward loop's receiver bookkeeping: which bounds lie in the shadow volume, and how the
// receivers of lights other than the main shadow light are recorded.
#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/ShadowReceivers.h"
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/Light.h"

namespace
{
AABB Box(float x, float y, float z, float extent)
{
    return AABB(Vector3f(x, y, z), Vector3f(extent, extent, extent));
}

TEST(ShadowReceivers, TheVolumeIsTheCullingSphereOrWhatLiesBeforeTheFarPlane)
{
    ShadowCullingData culling;
    // Far plane at z = 20 facing back towards the camera.
    culling.shadowCullPlanes[5] = Plane(0, 0, -1, 20);
    culling.cullSphereCenter = Vector3f(0, 0, 5);
    culling.cullSphereRadius = 3.0f;
    culling.cullSphereSqrRadius = 9.0f;
    struct Case
    {
        bool sphere;
        AABB bounds;
        bool inside;
    };
    const Case cases[] = {
        {false, Box(0, 0, 10, 1), true},   // well before the far plane
        {false, Box(0, 0, 20.5f, 1), true}, // straddles it
        {false, Box(0, 0, 25, 1), false},  // wholly behind it
        {true, Box(0, 0, 6, 0.1f), true},  // centre in the sphere
        {true, Box(0, 0, 8.5f, 1), true},  // centre outside, box reaches in
        {true, Box(0, 0, 10, 1), false},   // apart
    };
    for (const Case& c : cases)
    {
        culling.useSphereCulling = c.sphere;
        EXPECT_EQ(c.inside, IsShadowReceiverInVolume(culling, c.bounds))
            << c.sphere << " " << c.bounds.m_Center.z;
    }
}

TEST(ShadowReceivers, OtherLightsRecordsGrowPerLightAndFarLocalLightsGetNone)
{
    CulledLight spot, farPoint, sun;
    spot.type = kLightKindSpot;
    spot.position[2] = 5.0f;
    spot.range = 2.0f;
    farPoint.type = kLightKindPoint;
    farPoint.position[2] = 40.0f;
    farPoint.range = 5.0f;
    sun.type = kLightKindDirectional;
    // The camera at the origin looking along +z: view z is -world z.
    Matrix4x4f worldToCamera;
    worldToCamera.SetScale(Vector3f(1, 1, -1));
    dynamic_array<ShadowReceiverRecord> records(kMemTempAlloc);
    const float shadowDistance = 20.0f;

    AddShadowReceiverBounds(Box(0, 0, 4, 1), spot, worldToCamera, shadowDistance, records);
    AddShadowReceiverBounds(Box(2, 0, 6, 1), spot, worldToCamera, shadowDistance, records);
    // Depth 40 - 5 = 35 lies beyond the shadow distance.
    AddShadowReceiverBounds(Box(0, 0, 38, 1), farPoint, worldToCamera, shadowDistance, records);
    // Directional lights are never too far.
    AddShadowReceiverBounds(Box(0, 0, 100, 1), sun, worldToCamera, shadowDistance, records);

    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(&spot, records[0].light);
    EXPECT_EQ(nullptr, records[0].shadowMap);
    const float grown[6] = {-1, -1, 3, 3, 1, 7};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(grown[i], records[0].receiverBounds[i]) << i;
    EXPECT_EQ(&sun, records[1].light);
    EXPECT_FLOAT_EQ(99.0f, records[1].receiverBounds[2]);
}
} // namespace
