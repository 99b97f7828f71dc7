// The sky's fixed meshes: the sphere's shape, both vertex layouts, and the device buffers built
// once and again after a release.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>
#include "Runtime/Camera/SkyboxMeshes.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"

namespace
{
std::vector<Vector3f> SkySphere()
{
    std::vector<Vector3f> positions(BuildSkyboxSpherePositions(nullptr, 0));
    BuildSkyboxSpherePositions(positions.data(), uint32_t(positions.size()));
    return positions;
}

float Area(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return Magnitude(Cross(b - a, c - a)) * 0.5f;
}
} // namespace

TEST(SkyboxMeshes, TheSphereHas1680TrianglesOnTheUnitSphereSmallerNearTheHorizon)
{
    const std::vector<Vector3f> sphere = SkySphere();
    ASSERT_EQ(sphere.size(), 5040u);
    EXPECT_EQ(sphere.size() * kSkyboxSphereVertexSize, 141120u);
    for (const Vector3f& v : sphere)
        ASSERT_NEAR(Magnitude(v), 1.0f, 1e-5f);
    double horizon = 0, pole = 0;
    int horizonCount = 0, poleCount = 0;
    for (size_t i = 0; i < sphere.size(); i += 3)
    {
        const float highest =
            std::max({std::fabs(sphere[i].y), std::fabs(sphere[i + 1].y), std::fabs(sphere[i + 2].y)});
        const float lowest =
            std::min({std::fabs(sphere[i].y), std::fabs(sphere[i + 1].y), std::fabs(sphere[i + 2].y)});
        const float area = Area(sphere[i], sphere[i + 1], sphere[i + 2]);
        ASSERT_GT(area, 0.0f) << "triangle " << i / 3;
        if (highest < 0.2f)
        {
            horizon += area;
            ++horizonCount;
        }
        else if (lowest > 0.8f)
        {
            pole += area;
            ++poleCount;
        }
    }
    ASSERT_GT(horizonCount, 0);
    ASSERT_GT(poleCount, 0);
    EXPECT_LT(horizon / horizonCount, 0.5 * (pole / poleCount));
}

TEST(SkyboxMeshes, TheSphereWindsEveryTriangleOutwardLikeTheOctahedron)
{
    // The splits keep each triangle's winding: all face the same way relative to the centre.
    const std::vector<Vector3f> sphere = SkySphere();
    int outward = 0;
    for (size_t i = 0; i < sphere.size(); i += 3)
    {
        const Vector3f normal = Cross(sphere[i + 1] - sphere[i], sphere[i + 2] - sphere[i]);
        const Vector3f centre = (sphere[i] + sphere[i + 1] + sphere[i + 2]) / 3.0f;
        if (Dot(normal, centre) > 0.0f)
            ++outward;
    }
    EXPECT_TRUE(outward == 0 || outward == int(sphere.size() / 3)) << outward << " face outward";
}

TEST(SkyboxMeshes, TheLayoutsArePositionColourAndATwoOrThreeComponentCoordinate)
{
    const struct
    {
        MeshVertexFormat* format;
        int uvDimension;
    } rows[] = {{GetSkyboxCubeVertexFormat(), 2}, {GetSkyboxSphereVertexFormat(), 3}};
    for (const auto& row : rows)
    {
        ASSERT_NE(row.format, nullptr);
        const VertexChannelsLayout& layout = row.format->GetLayout();
        EXPECT_EQ(row.format->GetAvailableChannels(), 13u);
        EXPECT_EQ(layout.channels[kShaderChannelVertex].offset, 0);
        EXPECT_EQ(layout.channels[kShaderChannelVertex].dimension, 3);
        EXPECT_EQ(layout.channels[kShaderChannelColor].offset, 12);
        EXPECT_EQ(layout.channels[kShaderChannelColor].format, kChannelFormatUNorm8);
        EXPECT_EQ(layout.channels[kShaderChannelTexCoord0].offset, 16);
        EXPECT_EQ(layout.channels[kShaderChannelTexCoord0].dimension, row.uvDimension);
    }
    EXPECT_EQ(GetSkyboxSphereVertexFormat(), GetSkyboxSphereVertexFormat());
}

class SkyboxMeshBuffers : public GLESDeviceTest
{
protected:
    void TearDown() override
    {
        ReleaseSkyboxMeshes();
        GLESDeviceTest::TearDown();
    }
};

TEST_F(SkyboxMeshBuffers, AreBuiltOnceAndAgainAfterARelease)
{
    ASSERT_NE(device, nullptr);
    VertexBuffer* cube = GetSkyboxCubeBuffer();
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(GetSkyboxCubeBuffer(), cube);
    VertexBuffer* sphere = GetSkyboxSphereBuffer();
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(GetSkyboxSphereBuffer(), sphere);
    EXPECT_EQ(GetSkyboxSphereVertexCount(), 5040u);

    ReleaseSkyboxMeshes();
    EXPECT_EQ(GetSkyboxSphereVertexCount(), 0u);
    EXPECT_NE(GetSkyboxCubeBuffer(), nullptr);
    EXPECT_NE(GetSkyboxSphereBuffer(), nullptr);
    EXPECT_EQ(GetSkyboxSphereVertexCount(), 5040u);
}
