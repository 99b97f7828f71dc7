// The built-in quad and cube the data builder makes, as the player reads them back from the
// built-in resources file.
#include <gtest/gtest.h>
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
