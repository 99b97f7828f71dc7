// The built-in quad, cube and radial ring the data builder makes, as the player reads them back from the
// built-in resources file.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Tools/PlayerDataBuilder/BuiltinMeshes.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"
#include "tests/Runtime/Filters/Mesh/MeshTestSupport.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
class BuiltinMeshesTest : public MeshTest
{
};

TEST_F(BuiltinMeshesTest, QuadAndCubeAreClosedUnitShapes)
{
    Mesh* quad = CreateQuadMesh();
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->GetVertexCount(), 4u);
    EXPECT_EQ(quad->GetPrimitiveCount(), 2);
    EXPECT_FLOAT_EQ(quad->GetBounds().m_Extent.x, 0.5f);
    EXPECT_FLOAT_EQ(quad->GetBounds().m_Extent.z, 0.0f);
    // Every triangle's winding gives -z, where its normals point.
    dynamic_array<uint32_t> triangles;
    quad->GetAllTriangles(triangles);
    std::vector<Vector3f> positions(4);
    quad->GetVertices(positions.data());
    for (size_t t = 0; t < triangles.size(); t += 3)
    {
        const Vector3f n = Cross(positions[triangles[t + 1]] - positions[triangles[t]],
                                 positions[triangles[t + 2]] - positions[triangles[t]]);
        EXPECT_LT(n.z, 0.0f);
    }
    DestroySingleObject(quad);

    Mesh* cube = CreateCubeMesh();
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetVertexCount(), 24u);
    EXPECT_EQ(cube->GetIndexBuffer().size(), 72u);
    EXPECT_FLOAT_EQ(cube->GetBounds().m_Extent.y, 0.5f);
    EXPECT_FLOAT_EQ(cube->GetBounds().m_Center.y, 0.0f);
    // The winding gives the stored normals, as normal recalculation derives them.
    cube->GetAllTriangles(triangles);
    positions.resize(24);
    cube->GetVertices(positions.data());
    StrideIterator<Vector3f> normals = cube->GetChannelIterator<Vector3f>(kShaderChannelNormal, kChannelFormatFloat, 3);
    for (size_t t = 0; t < triangles.size(); t += 3)
    {
        const Vector3f n = Cross(positions[triangles[t + 1]] - positions[triangles[t]],
                                 positions[triangles[t + 2]] - positions[triangles[t]]);
        EXPECT_GT(Dot(n, normals[triangles[t]]), 0.0f) << "triangle " << t / 3;
    }
    DestroySingleObject(cube);
}

// The radial bars scroll its texture by up to half its width: u must run once round the ring
// over [0, 0.5], counter-clockwise from the top, and v across it from the inner edge.
TEST_F(BuiltinMeshesTest, TheRadialRingRunsUOnceRoundOverHalfTheTexture)
{
    Mesh* ring = CreateRadialRingMesh();
    ASSERT_NE(ring, nullptr);
    const uint32_t count = ring->GetVertexCount();
    ASSERT_EQ(count, uint32_t(kRadialRingSegments + 1) * 2);
    EXPECT_EQ(ring->GetPrimitiveCount(), kRadialRingSegments * 2);
    EXPECT_FLOAT_EQ(ring->GetBounds().m_Extent.x, 0.5f);
    EXPECT_FLOAT_EQ(ring->GetBounds().m_Extent.y, 0.5f);
    EXPECT_FLOAT_EQ(ring->GetBounds().m_Extent.z, 0.0f);
    std::vector<Vector3f> positions(count);
    ring->GetVertices(positions.data());
    StrideIterator<Vector2f> uv = ring->GetChannelIterator<Vector2f>(kShaderChannelTexCoord0, kChannelFormatFloat, 2);
    float lowest = 1, highest = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const Vector3f p = positions[i];
        const float radius = std::sqrt(p.x * p.x + p.y * p.y);
        const float v = uv[i].y;
        EXPECT_NEAR(radius, v > 0.5f ? 0.5f : kRadialRingInnerRadius, 1e-5f) << "vertex " << i;
        // The share of the turn counter-clockwise from the top.
        float turn = std::atan2(-p.x, p.y) / (2.0f * float(M_PI));
        if (turn < 0)
            turn += 1;
        const float u = uv[i].x;
        if (u < 0.5f - 1e-5f)
            EXPECT_NEAR(u, turn * 0.5f, 1e-4f) << "vertex " << i;
        else // the seam's closing column, back at the top
            EXPECT_NEAR(turn < 0.5f ? turn : turn - 1.0f, 0.0f, 1e-5f) << "vertex " << i;
        lowest = std::min(lowest, u);
        highest = std::max(highest, u);
    }
    EXPECT_FLOAT_EQ(lowest, 0.0f);
    EXPECT_FLOAT_EQ(highest, 0.5f);
    // Every triangle faces -z, like the quad.
    dynamic_array<uint32_t> triangles;
    ring->GetAllTriangles(triangles);
    ASSERT_EQ(triangles.size(), size_t(kRadialRingSegments) * 6);
    for (size_t t = 0; t < triangles.size(); t += 3)
    {
        const Vector3f n = Cross(positions[triangles[t + 1]] - positions[triangles[t]],
                                 positions[triangles[t + 2]] - positions[triangles[t]]);
        EXPECT_LT(n.z, 0.0f) << "triangle " << t / 3;
    }
    DestroySingleObject(ring);
}

TEST_F(BuiltinMeshesTest, TheBuiltinResourcesHoldQuadAndCube)
{
    const std::string folder = TestTempFolder("builtin_meshes");
    std::string error;
    ASSERT_TRUE(WriteBuiltinResources(folder, error)) << error;
    const bool ownsManager = GetPersistentManager() == nullptr;
    if (ownsManager)
        CreatePersistentManager();
    GetPersistentManager()->SetPathRemap("library/orvex default resources", folder + "/" + kBuiltinResourcesFileName);
    GetBuiltinResourceManager().InitializeResources();
    Mesh* quad = GetBuiltinResourceManager().GetResource<Mesh>("Quad.fbx");
    Mesh* cube = GetBuiltinResourceManager().GetResource<Mesh>("Cube.fbx");
    ASSERT_NE(quad, nullptr);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(quad->GetVertexCount(), 4u);
    EXPECT_EQ(cube->GetVertexCount(), 24u);
    EXPECT_TRUE(cube->GetVertexData().HasChannel(kShaderChannelTexCoord0));
    GetBuiltinResourceManager().DestroyResources();
    if (ownsManager)
        DestroyPersistentManager();
}
} // namespace
