// The sky's placement around a camera: the stereo scale and the projection that puts every
// depth just inside the far plane.
#include <gtest/gtest.h>
#include "Runtime/Camera/SkyboxRendering.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"

TEST(SkyboxRendering, AFarPlaneOf1000GivesAStereoScaleOf571_58)
{
    EXPECT_NEAR(GetStereoSkyboxScale(1000.0f), 571.58f, 0.01f);
    // The cube's corner, sqrt(3) half sizes out, stays inside the far plane.
    EXPECT_LT(GetStereoSkyboxScale(1000.0f) * 1.7320508f, 1000.0f);
}

TEST(SkyboxRendering, DepthAtInfinityPutsFarPointsJustInsideTheFarPlane)
{
    Matrix4x4f projection = Matrix4x4f::identity;
    SetSkyboxDepthAtInfinity(projection, 0.003f);
    EXPECT_FLOAT_EQ(projection.Get(2, 2), -0.9999989867f);
    EXPECT_FLOAT_EQ(projection.Get(3, 2), -1.0f);
    EXPECT_FLOAT_EQ(projection.Get(2, 3), -1.9999990463f * 0.003f);
    EXPECT_FLOAT_EQ(projection.Get(0, 0), 1.0f);
    for (const float distance : {1.0f, 1000.0f, 1e6f})
    {
        // A point straight ahead (-z in view space): its depth stays below 1 after the divide.
        const float z = -distance;
        const float clipZ = projection.Get(2, 2) * z + projection.Get(2, 3);
        const float clipW = projection.Get(3, 2) * z + projection.Get(3, 3) * 0.0f;
        EXPECT_LT(clipZ / clipW, 1.0f) << distance;
        EXPECT_GT(clipZ / clipW, 0.99f) << distance;
    }
}
