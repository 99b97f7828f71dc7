// Mesh filters and mesh renderers: the mesh handed over by the filter, local bounds from the
// mesh or its submeshes, the mesh's change and deletion messages, and the draws of a renderer.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"
#include "tests/Runtime/Filters/RendererTestSupport.h"

namespace
{
class MeshRendererTest : public RendererTest
{
protected:
    // Submesh i is one triangle moved by 10 * i along x.
    Mesh& NewMesh(int subMeshes, bool keep = true)
    {
        Object* object = Object::Produce(ClassID(Mesh), 0, kMemBaseObject, ObjectCreationMode::Default);
        if (keep)
            Keep(object);
        Mesh& mesh = *static_cast<Mesh*>(object);
        std::vector<Vector3f> positions;
        for (int i = 0; i < subMeshes; ++i)
        {
            positions.push_back(Vector3f(10.0f * i, 0, 0));
            positions.push_back(Vector3f(10.0f * i + 1, 0, 0));
            positions.push_back(Vector3f(10.0f * i, 1, 0));
        }
        mesh.SetVertices(positions.data(), uint32_t(positions.size()));
        mesh.SetSubMeshCount(subMeshes, false);
        for (int i = 0; i < subMeshes; ++i)
        {
            const uint16_t indices[3] = {uint16_t(3 * i), uint16_t(3 * i + 1), uint16_t(3 * i + 2)};
            mesh.SetIndices(indices, 3, i, kMeshTopologyTriangles, kMeshIndices16Bit);
        }
        mesh.RecalculateBounds();
        for (int i = 0; i < subMeshes; ++i)
            mesh.RecalculateSubMeshBounds(i);
        return mesh;
    }
    ChannelAssigns channels;
};

TEST_F(MeshRendererTest, TheFilterHandsItsMeshToARendererAddedLater)
{
    Mesh& mesh = NewMesh(1);
    Orvex::GameObject& gameObject = NewGameObject("F", "MeshFilter");
    MeshFilter& filter = Get<MeshFilter>(gameObject);
    filter.SetSharedMesh(PPtr<Mesh>(&mesh));
    std::string error;
    AddComponentByName(gameObject, "MeshRenderer", &error);
    MeshRenderer& renderer = Get<MeshRenderer>(gameObject);
    EXPECT_EQ(renderer.GetCachedMesh(), &mesh);
    EXPECT_EQ(renderer.GetMeshReference(), PPtr<Mesh>(&mesh));
}

TEST_F(MeshRendererTest, ARendererWithoutMeshDrawsNothingAndHasZeroBounds)
{
    MeshRenderer& renderer = Get<MeshRenderer>(NewGameObject("R", "MeshRenderer"));
    renderer.Render(0, channels);
    EXPECT_TRUE(device->draws.empty());
    const AABB bounds = renderer.GetWorldAABB();
    EXPECT_EQ(bounds.m_Extent, Vector3f(0, 0, 0));
    EXPECT_EQ(bounds.m_Center, Vector3f(0, 0, 0));
}

TEST_F(MeshRendererTest, BoundsComeFromTheMeshOrTheBatchedSubmeshes)
{
    Mesh& mesh = NewMesh(2);
    Orvex::GameObject& gameObject = NewGameObject("R", "MeshFilter", "MeshRenderer");
    Get<MeshFilter>(gameObject).SetSharedMesh(PPtr<Mesh>(&mesh));
    MeshRenderer& renderer = Get<MeshRenderer>(gameObject);
    EXPECT_EQ(renderer.GetWorldAABB().m_Extent.x, mesh.GetBounds().m_Extent.x);

    renderer.SetMaterialCount(1);
    renderer.SetSubsetIndex(0, 1);
    const AABB second = renderer.GetWorldAABB();
    EXPECT_FLOAT_EQ(second.m_Center.x, 10.5f);
    EXPECT_FLOAT_EQ(second.m_Extent.x, 0.5f);

    renderer.SetMaterialCount(2);
    renderer.SetSubsetIndex(0, 0);
    renderer.SetSubsetIndex(1, 1);
    const AABB both = renderer.GetWorldAABB();
    EXPECT_FLOAT_EQ(both.m_Center.x, 5.5f);
    EXPECT_FLOAT_EQ(both.m_Extent.x, 5.5f);
}

TEST_F(MeshRendererTest, AStaticallyBatchedRendererIsPlacedByItsBatchRoot)
{
    Mesh& mesh = NewMesh(1);
    Orvex::GameObject& gameObject = NewGameObject("R", "MeshFilter", "MeshRenderer");
    gameObject.GetTransformPtr()->SetPosition(Vector3f(5, 0, 0));
    Get<MeshFilter>(gameObject).SetSharedMesh(PPtr<Mesh>(&mesh));
    MeshRenderer& renderer = Get<MeshRenderer>(gameObject);
    EXPECT_FLOAT_EQ(renderer.GetWorldAABB().m_Center.x, 5.5f) << "placed by its own transform";
    // Batched vertices are already in the space of the batch's root.
    Transform& root = Get<Transform>(NewGameObject("Root", nullptr));
    root.SetPosition(Vector3f(0, 10, 0));
    renderer.SetStaticBatchRoot(PPtr<Transform>(&root));
    renderer.SetSubsetIndex(0, 0);
    renderer.TransformChanged();
    const AABB batched = renderer.GetWorldAABB();
    EXPECT_FLOAT_EQ(batched.m_Center.x, 0.5f);
    EXPECT_FLOAT_EQ(batched.m_Center.y, 10.5f);
}

TEST_F(MeshRendererTest, ReplacingTheMeshEndsStaticBatching)
{
    Mesh& first = NewMesh(2);
    Mesh& second = NewMesh(1);
    Orvex::GameObject& gameObject = NewGameObject("R", "MeshFilter", "MeshRenderer");
    MeshFilter& filter = Get<MeshFilter>(gameObject);
    MeshRenderer& renderer = Get<MeshRenderer>(gameObject);
    filter.SetSharedMesh(PPtr<Mesh>(&first));
    renderer.SetSubsetIndex(0, 1);
    EXPECT_FALSE(renderer.GetSubsetIndices().empty());
    EXPECT_NE(renderer.GetStaticBatchMeshID(), 0);
    filter.SetSharedMesh(PPtr<Mesh>(&second));
    EXPECT_TRUE(renderer.GetSubsetIndices().empty());
    EXPECT_EQ(renderer.GetStaticBatchMeshID(), 0);
}

TEST_F(MeshRendererTest, ADeletedMeshLeavesARendererThatDrawsNothing)
{
    Mesh& mesh = NewMesh(1, false);
    Orvex::GameObject& gameObject = NewGameObject("R", "MeshFilter", "MeshRenderer");
    Get<MeshFilter>(gameObject).SetSharedMesh(PPtr<Mesh>(&mesh));
    MeshRenderer& renderer = Get<MeshRenderer>(gameObject);
    renderer.Render(0, channels);
    EXPECT_EQ(device->draws.size(), 1u);
    DestroyObjectImmediate(&mesh);
    EXPECT_EQ(renderer.GetCachedMesh(), nullptr);
    renderer.Render(0, channels);
    EXPECT_EQ(device->draws.size(), 1u);
    renderer.BoundsChanged();
    EXPECT_EQ(renderer.GetWorldAABB().m_Extent, Vector3f(0, 0, 0));
}

TEST_F(MeshRendererTest, ADrawTakesTheRenderersPropertiesAndItsAdditionalStreams)
{
    Mesh& mesh = NewMesh(1);
    Mesh& colors = NewMesh(1);
    const ColorRGBA32 red[3] = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(255, 0, 0, 255), ColorRGBA32(255, 0, 0, 255)};
    colors.SetColors32(red, 3);
    Orvex::GameObject& gameObject = NewGameObject("R", "MeshFilter", "MeshRenderer");
    Get<MeshFilter>(gameObject).SetSharedMesh(PPtr<Mesh>(&mesh));
    MeshRenderer& renderer = Get<MeshRenderer>(gameObject);
    renderer.Render(0, channels);
    ASSERT_EQ(device->draws.size(), 1u);
    const int alone = device->draws[0].streamCount;
    EXPECT_EQ(device->propertyBlocksSet, 0) << "no properties, nothing handed over";

    renderer.GetOrCreateCustomProperties().SetFloat(PropertyNameToIndex("_MeshTest"), 1.0f);
    renderer.SetAdditionalVertexStreams(PPtr<Mesh>(&colors));
    renderer.Render(0, channels);
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->propertyBlocksSet, 1);
    EXPECT_EQ(device->draws[1].streamCount, alone + 1);
}

TEST_F(MeshRendererTest, MeshChangesMarkTheBoundsDirty)
{
    Mesh& mesh = NewMesh(1);
    Orvex::GameObject& gameObject = NewGameObject("R", "MeshFilter", "MeshRenderer");
    Get<MeshFilter>(gameObject).SetSharedMesh(PPtr<Mesh>(&mesh));
    MeshRenderer& renderer = Get<MeshRenderer>(gameObject);
    renderer.GetWorldAABB();
    EXPECT_FALSE(renderer.IsBoundsDirty());
    mesh.RecalculateBoundsAndNotify();
    EXPECT_TRUE(renderer.IsBoundsDirty());
    // New positions of the same count send only "OnDidModifyMesh".
    renderer.GetWorldAABB();
    const Vector3f moved[3] = {Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(0, 2, 0)};
    mesh.SetVertices(moved, 3);
    EXPECT_TRUE(renderer.IsBoundsDirty());
}

TEST_F(MeshRendererTest, TheScriptMeshIsTheFiltersOwnCopy)
{
    Mesh& mesh = NewMesh(1);
    MeshFilter& filter = Get<MeshFilter>(NewGameObject("F", "MeshFilter"));
    filter.SetSharedMesh(PPtr<Mesh>(&mesh));
    Mesh* copy = filter.GetInstantiatedMesh();
    ASSERT_NE(copy, nullptr);
    Keep(copy);
    EXPECT_NE(copy, &mesh);
    EXPECT_EQ(filter.GetInstantiatedMesh(), copy);
    EXPECT_EQ(filter.GetSharedMesh(), PPtr<Mesh>(copy));
}

TEST_F(MeshRendererTest, ARunOfRenderersIsDrawnThroughTheDevicesBatching)
{
    Mesh& mesh = NewMesh(1);
    std::vector<RendererBatchNode> nodes;
    for (int i = 0; i < 3; ++i)
    {
        Orvex::GameObject& gameObject = NewGameObject("R", "MeshFilter", "MeshRenderer");
        Get<MeshFilter>(gameObject).SetSharedMesh(PPtr<Mesh>(&mesh));
        RendererBatchNode node;
        node.renderer = &Get<MeshRenderer>(gameObject);
        nodes.push_back(node);
    }
    nodes[0].renderer->RenderBatch(nodes.data(), int(nodes.size()), true, channels);
    EXPECT_FALSE(device->batchIndexCounts.empty() && device->draws.empty());
}
} // namespace
