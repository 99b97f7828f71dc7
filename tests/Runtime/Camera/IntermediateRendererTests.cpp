// One-frame renderers: layers, submesh fall-back, the mesh going away first, and the list
// returning every renderer to its pool.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "tests/Runtime/Filters/RendererTestSupport.h"

namespace
{
class IntermediateRendererTest : public RendererTest
{
protected:
    Mesh& NewMesh(int subMeshes)
    {
        Mesh& mesh = *static_cast<Mesh*>(Object::Produce(ClassID(Mesh), 0, kMemBaseObject, ObjectCreationMode::Default));
        std::vector<Vector3f> positions = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
        mesh.SetVertices(positions.data(), 3);
        mesh.SetSubMeshCount(subMeshes, false);
        const uint16_t indices[3] = {0, 1, 2};
        for (int i = 0; i < subMeshes; ++i)
            mesh.SetIndices(indices, 3, i, kMeshTopologyTriangles, kMeshIndices16Bit);
        return mesh;
    }
    MeshIntermediateRenderer* Add(Mesh* mesh, int layer, int subMesh)
    {
        const AABB bounds(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
        return AddMeshIntermediateRenderer(Matrix4x4f::identity, mesh, 3, bounds, PPtr<Material>(), layer, true,
                                           true, subMesh, &list);
    }
    void TearDown() override
    {
        list.Clear(0);
        RendererTest::TearDown();
    }
    IntermediateRenderers list;
};

TEST_F(IntermediateRendererTest, LayersAndSubmeshesOutsideTheirRangesFallBackTo0)
{
    Mesh& mesh = NewMesh(2);
    struct Case
    {
        int layer, subMesh;
        int storedLayer, storedSubMesh;
    } cases[] = {{31, 1, 31, 1}, {32, 2, 0, 0}, {-1, -1, 0, 0}, {5, 0, 5, 0}};
    for (const Case& c : cases)
    {
        MeshIntermediateRenderer* renderer = Add(&mesh, c.layer, c.subMesh);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->GetLayer(), c.storedLayer);
        EXPECT_EQ(renderer->GetSubsetIndex(0), c.storedSubMesh);
        EXPECT_EQ(renderer->GetMaterialCount(), 1);
        EXPECT_EQ(renderer->GetDistanceSortingValue(), 3);
        EXPECT_TRUE(renderer->IsVisibleInScene());
    }
    EXPECT_EQ(static_cast<IntermediateRenderer*>(list.GetNodes()[0].renderer)->GetLayerMask(), 0x80000000u);
    EXPECT_EQ(list.GetRendererCount(), 4u);
    DestroySingleObject(&mesh);
}

TEST_F(IntermediateRendererTest, AMeshDestroyedFirstLeavesARendererThatDrawsNothing)
{
    Mesh& mesh = NewMesh(1);
    MeshIntermediateRenderer* renderer = Add(&mesh, 0, 0);
    ChannelAssigns channels;
    renderer->Render(0, channels);
    EXPECT_EQ(device->draws.size(), 1u);
    DestroySingleObject(&mesh);
    EXPECT_FALSE(renderer->HasGeometry());
    EXPECT_EQ(renderer->GetMesh(), nullptr);
    renderer->Render(0, channels);
    EXPECT_EQ(device->draws.size(), 1u);
}

TEST_F(IntermediateRendererTest, ClearingReturnsTheRenderersToThePool)
{
    const int before = GetIntermediateRendererBlocksInUse();
    Add(nullptr, 0, 0);
    Add(nullptr, 0, 0);
    Add(nullptr, 0, 0);
    EXPECT_EQ(GetIntermediateRendererBlocksInUse(), before + 3);
    list.Clear(3);
    EXPECT_EQ(list.GetRendererCount(), 3u);
    list.Clear(1);
    EXPECT_EQ(list.GetRendererCount(), 1u);
    EXPECT_EQ(GetIntermediateRendererBlocksInUse(), before + 1);
    list.Clear(0);
    EXPECT_EQ(GetIntermediateRendererBlocksInUse(), before);
}

TEST_F(IntermediateRendererTest, WorldBoundsFollowTheMatrix)
{
    Matrix4x4f matrix = Matrix4x4f::identity;
    matrix.Get(0, 3) = 10.0f;
    const AABB bounds(Vector3f(0, 0, 0), Vector3f(1, 2, 3));
    AddMeshIntermediateRenderer(matrix, nullptr, 0, bounds, PPtr<Material>(), 0, false, false, 0, &list);
    EXPECT_EQ(list.GetBounds()[0].m_Center.x, 10.0f);
    EXPECT_EQ(list.GetBounds()[0].m_Extent.z, 3.0f);
}
} // namespace
