#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/UI/CanvasBatchedMesh.h"
#include "tests/TestSupport/LogCapture.h"

namespace CanvasBatchedMeshTestsFile
{
namespace
{
using namespace UI;

class CanvasBatchedMeshTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Object::InitializeAllClasses(); }
    void TearDown() override { ClearBatchedMeshes(meshes); }

    // A run of quads side by side, each vertexCount vertices.
    CanvasElement Element(int index, int material, int vertexCount)
    {
        m_Vertices.emplace_back(size_t(vertexCount));
        std::vector<CanvasVertex>& vertices = m_Vertices.back();
        for (int v = 0; v < vertexCount; ++v)
        {
            vertices[size_t(v)].position = Vector3f(float(index * 10 + (v % 4 == 1 || v % 4 == 2)), float(v % 4 >= 2), 0);
            vertices[size_t(v)].color = ColorRGBA32(255, 255, 255, 255);
        }
        CanvasElement element;
        element.material = material;
        element.primaryIndex = index;
        element.rect = Rectf(float(index * 10), 0, 1, 1);
        element.vertices = vertices.data();
        element.vertexCount = vertexCount;
        return element;
    }
    Mesh* MeshOf(int index)
    {
        auto it = meshes.find(index);
        return it == meshes.end() ? nullptr : it->second.mesh.Get();
    }

    BatchedMeshMap meshes;

private:
    std::vector<std::vector<CanvasVertex>> m_Vertices;
};

TEST_F(CanvasBatchedMeshTest, EachBatchGetsItsOwnWholeQuads)
{
    // Material 1 with 6 vertices (one whole quad and two left over), then material 2 with 4.
    std::vector<CanvasElement> elements = {Element(0, 1, 6), Element(1, 2, 4)};
    BuildCanvasBatches(elements.data(), int(elements.size()), 1.0f, meshes);
    EXPECT_EQ(CountBatches(meshes), 2);
    Mesh* mesh = MeshOf(0);
    ASSERT_NE(mesh, nullptr);
    EXPECT_STREQ(mesh->GetName(), "BatchedMesh");
    EXPECT_EQ(mesh->GetHideFlags(), 61);
    EXPECT_EQ(mesh->GetVertexCount(), 10u);
    ASSERT_EQ(mesh->GetSubMeshCount(), 2);
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 6u);
    EXPECT_EQ(mesh->GetSubMesh(1).indexCount, 6u);
    const uint16_t* second = mesh->GetSubMeshIndexPointer(1);
    ASSERT_NE(second, nullptr);
    const uint16_t expected[6] = {6, 7, 8, 8, 9, 6};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(second[i], expected[i]) << i;
    EXPECT_EQ(meshes[0].materials[0], 1);
    EXPECT_EQ(meshes[0].materials[1], 2);
    EXPECT_EQ(meshes[0].nestedFlags[0], 0);
}

TEST_F(CanvasBatchedMeshTest, MeshesSplitAtTheLimitAndAnOversizedBatchIsReportedAndDrawsNothing)
{
    std::vector<CanvasElement> elements = {Element(0, 1, 65532), Element(1, 2, 4)};
    BuildCanvasBatches(elements.data(), 2, 1.0f, meshes);
    ASSERT_NE(MeshOf(1), nullptr);
    EXPECT_EQ(MeshOf(0)->GetVertexCount(), 65532u);
    EXPECT_EQ(MeshOf(1)->GetVertexCount(), 4u);
    EXPECT_EQ(CountBatches(meshes), 2);

    LogCapture log;
    std::vector<CanvasElement> huge = {Element(0, 1, 65536)};
    BuildCanvasBatches(huge.data(), 1, 1.0f, meshes);
    EXPECT_TRUE(log.Contains("Canvas element contains more than 65535 vertices. This is not supported")) << log.console;
    // Record 0 gets no batch; record 1 keeps the batch's material but no geometry.
    EXPECT_EQ(CountBatches(meshes), 1);
    ASSERT_EQ(meshes[1].materials.size(), 1u);
    EXPECT_EQ(meshes[1].materials[0], 1);
    ASSERT_EQ(meshes[1].nestedFlags.size(), 1u);
    EXPECT_EQ(meshes[1].nestedFlags[0], 0);
    ASSERT_NE(MeshOf(1), nullptr);
    EXPECT_EQ(MeshOf(1)->GetVertexCount(), 0u);
    for (auto& entry : meshes)
    {
        Mesh* mesh = entry.second.mesh.Get();
        for (int k = 0; mesh != nullptr && k < mesh->GetSubMeshCount(); ++k)
            EXPECT_EQ(mesh->GetSubMesh(k).indexCount, 0u) << "mesh " << entry.first;
    }
}

TEST_F(CanvasBatchedMeshTest, ZeroAlphaBuildsNoBatchButKeepsTheFirstRecord)
{
    std::vector<CanvasElement> elements = {Element(0, 1, 4)};
    BuildCanvasBatches(elements.data(), 0, 0.0f, meshes);
    EXPECT_EQ(CountBatches(meshes), 0);
    ASSERT_NE(MeshOf(0), nullptr);
    EXPECT_EQ(MeshOf(0)->GetVertexCount(), 0u);
}

TEST_F(CanvasBatchedMeshTest, ClearingDestroysTheMeshes)
{
    std::vector<CanvasElement> elements = {Element(0, 1, 4)};
    BuildCanvasBatches(elements.data(), 1, 1.0f, meshes);
    const InstanceID id = MeshOf(0)->GetInstanceID();
    ClearBatchedMeshes(meshes);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    EXPECT_EQ(CountBatches(meshes), 0);
    EXPECT_EQ(meshes.size(), 1u) << "records stay";
}
} // namespace
} // namespace CanvasBatchedMeshTestsFile
