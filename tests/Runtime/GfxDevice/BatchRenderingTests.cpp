#include <gtest/gtest.h>
#include <memory>
#include "Runtime/GfxDevice/BatchRendering.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "tests/Runtime/GfxDevice/BatchTestMesh.h"
#include "tests/Runtime/GfxDevice/GfxTestSupport.h"

namespace
{
// Records the order of what reaches the device: property blocks, nodes drawn on their own
// (by their x translation), and draws.
class BatchTestDevice : public BufferTestDevice
{
public:
    void SetShaderProperties(const ShaderPropertyBlock& properties) override
    {
        events.push_back("properties");
        appliedProperties.push_back(&properties);
    }
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     const ChannelAssigns& channels) override
    {
        events.push_back("draw " + std::to_string(rangeCount));
        BufferTestDevice::DrawBuffers(indexBuffer, streams, streamCount, ranges, rangeCount, declaration, channels);
    }

    std::vector<std::string> events;
    std::vector<const ShaderPropertyBlock*> appliedProperties;
};

class RecordingDrawer : public BatchNodeDrawer
{
public:
    explicit RecordingDrawer(BatchTestDevice& device) : m_Device(device) {}
    void DrawNode(const BatchRenderNode& node, const BatchMeshBuffers& buffers, const ChannelAssigns&) override
    {
        m_Device.events.push_back("alone " + std::to_string(int(node.worldMatrix[12])));
        subMeshes.push_back(node.subMeshIndex);
        EXPECT_NE(buffers.sharedData, nullptr);
    }
    std::vector<int> subMeshes;

private:
    BatchTestDevice& m_Device;
};

std::vector<uint16_t> Sequence(uint32_t count, uint32_t modulo)
{
    std::vector<uint16_t> indices(count);
    for (uint32_t i = 0; i < count; ++i)
        indices[i] = uint16_t(i % modulo);
    return indices;
}

class BatchRenderingTest : public ::testing::Test
{
protected:
    BatchRenderingTest() : m_Drawer(m_Device)
    {
        m_Channels.Bind(kShaderChannelVertex, 0);
        m_Channels.Bind(kShaderChannelColor, 1);
    }

    TestBatchMesh& AddMesh(uint32_t vertexCount, uint32_t channels, GfxPrimitiveType topology,
                           std::vector<uint16_t> indices)
    {
        m_Meshes.emplace_back(new TestBatchMesh(vertexCount, channels, topology, std::move(indices)));
        return *m_Meshes.back();
    }
    TestBatchMesh& AddTriangle(uint32_t channels = kPosition | kColor)
    {
        return AddMesh(3, channels, kPrimitiveTriangles, {0, 1, 2});
    }
    // A node at x = 100 * (its number + 1).
    BatchRenderNode& AddNode(TestBatchMesh* mesh)
    {
        BatchRenderNode node;
        node.worldMatrix = Translation(100.0f * float(m_Nodes.size() + 1), 0, 0);
        node.mesh = mesh;
        m_Nodes.push_back(node);
        return m_Nodes.back();
    }
    void Draw(bool dynamicBatching = true)
    {
        DynamicBatchMeshRenderers(m_Device, m_Nodes.data(), int(m_Nodes.size()), m_Channels, dynamicBatching,
                                  m_Drawer);
    }
    void ExpectReferencesReturned()
    {
        for (const std::unique_ptr<TestBatchMesh>& mesh : m_Meshes)
            EXPECT_EQ(mesh->References(), 1);
    }
    const GfxDeviceStats::BatchStats& Dynamic() const { return m_Device.GetFrameStats().GetDynamicBatching(); }

    BatchTestDevice m_Device;
    RecordingDrawer m_Drawer;
    ChannelAssigns m_Channels;
    std::vector<std::unique_ptr<TestBatchMesh>> m_Meshes;
    std::vector<BatchRenderNode> m_Nodes;
};

TEST(CanDynamicBatchMeshTest, LimitsVerticesAndVertexChannelProducts)
{
    struct Case
    {
        uint32_t vertices;
        uint32_t mask;
        bool readable;
        bool batchable;
    };
    const Case cases[] = {
        {301, kPosition, true, false},
        {300, kPosition | kColor | kUV0, true, true},
        {300, kPosition | kColor | kUV0 | kNormal, true, false},
        {225, kPosition | kColor | kUV0 | kNormal, true, true},
        {3, kPosition, false, false},
    };
    for (const Case& c : cases)
    {
        TestBatchMesh mesh(3, kPosition, kPrimitiveTriangles, {0, 1, 2});
        mesh.readable = c.readable;
        EXPECT_EQ(CanDynamicBatchMesh(mesh, c.mask, c.vertices), c.batchable) << c.vertices << " " << c.mask;
    }
}

TEST_F(BatchRenderingTest, MeshesSharingThePassBecomeOneBatch)
{
    TestBatchMesh& mesh = AddTriangle();
    AddNode(&mesh);
    AddNode(&mesh);
    AddNode(&AddTriangle());
    Draw();
    EXPECT_EQ(m_Device.events, (std::vector<std::string>{"draw 1"}));
    ASSERT_EQ(m_Device.draws.size(), 1u);
    const BufferTestDevice::Draw& draw = m_Device.draws[0];
    EXPECT_EQ(draw.ranges[0].vertexCount, 9u);
    EXPECT_EQ(draw.Indices(), (std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Position and colour packed: 16 bytes, each node's vertices moved by its own matrix.
    EXPECT_EQ(draw.streams[0].stride, 16u);
    EXPECT_EQ(draw.Float(4, 0), 201.0f);
    EXPECT_EQ(draw.Float(8, 0), 302.0f);
    const RecordedDeclaration* declaration = m_Device.FindDeclaration(draw.declaration);
    ASSERT_NE(declaration, nullptr);
    EXPECT_EQ(GetAvailableChannels(declaration->layout), kPosition | kColor);
    EXPECT_EQ(declaration->layout.channels[kShaderChannelColor].offset, 12);
    EXPECT_EQ(Dynamic().batches, 1);
    EXPECT_EQ(Dynamic().objects, 3);
    EXPECT_EQ(Dynamic().primitives, 3);
    EXPECT_EQ(Dynamic().vertices, 9);
    ExpectReferencesReturned();
}

TEST_F(BatchRenderingTest, QuadAndStripMeshesMergeAsThePartSays)
{
    TestBatchMesh& quads = AddMesh(4, kPosition | kColor, kPrimitiveQuads, {0, 1, 2, 3});
    AddNode(&quads);
    AddNode(&quads);
    Draw();
    ASSERT_EQ(m_Device.draws.size(), 1u);
    EXPECT_EQ(m_Device.draws[0].Indices(), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(m_Device.draws[0].ranges[0].vertexCount, 8u);

    m_Nodes.clear();
    m_Device.draws.clear();
    TestBatchMesh& strip = AddMesh(4, kPosition | kColor, kPrimitiveTriangleStrip, {0, 1, 2, 3});
    AddNode(&strip);
    AddNode(&strip);
    Draw();
    ASSERT_EQ(m_Device.draws.size(), 1u);
    EXPECT_EQ(m_Device.draws[0].Indices(), (std::vector<uint16_t>{0, 1, 2, 3, 3, 4, 4, 5, 6, 7}));
    ExpectReferencesReturned();
}

TEST_F(BatchRenderingTest, ASingleBatchableNodeIsDrawnOnItsOwn)
{
    AddNode(&AddTriangle());
    Draw();
    EXPECT_EQ(m_Device.events, (std::vector<std::string>{"alone 100"}));
    EXPECT_EQ(Dynamic().batches, 0);
    // The batch operations were never reached: no dynamic VBO was made.
    EXPECT_EQ(m_Device.liveBuffers, 0);
    ExpectReferencesReturned();
}

TEST_F(BatchRenderingTest, NeverBatchNodeEndsTheRun)
{
    TestBatchMesh& mesh = AddTriangle();
    AddNode(&mesh);
    AddNode(&mesh).flags = kBatchNodeNeverBatch;
    AddNode(&mesh);
    AddNode(&mesh);
    Draw();
    EXPECT_EQ(m_Device.events, (std::vector<std::string>{"alone 100", "alone 200", "draw 1"}));
    EXPECT_EQ(Dynamic().objects, 2);
    ExpectReferencesReturned();
}

TEST_F(BatchRenderingTest, NodesThatDifferBreakTheRun)
{
    TestBatchMesh& mesh = AddTriangle();
    TestBatchMesh& withoutColor = AddTriangle(kPosition);
    TestBatchMesh& lines = AddMesh(2, kPosition | kColor, kPrimitiveLines, {0, 1});
    TestBatchMesh& lineStrip = AddMesh(3, kPosition | kColor, kPrimitiveLineStrip, {0, 1, 2});
    TestBatchMesh& big = AddMesh(301, kPosition | kColor, kPrimitiveTriangles, {0, 1, 2});
    TestBatchMesh extraStreams(3, kPosition, kPrimitiveTriangles, {0, 1, 2});
    AddNode(&mesh);
    AddNode(&withoutColor); // other channels
    AddNode(&mesh);
    AddNode(&lines); // other topology
    AddNode(&lineStrip);
    AddNode(&lineStrip); // line strips are never batched
    AddNode(&big); // too many vertices
    AddNode(&mesh);
    AddNode(&mesh).additionalStreams = &extraStreams;
    AddNode(nullptr); // nothing to draw
    Draw();
    EXPECT_EQ(m_Device.events,
              (std::vector<std::string>{"alone 100", "alone 200", "alone 300", "alone 400", "alone 500", "alone 600",
                                        "alone 700", "alone 800", "alone 900"}));
    ExpectReferencesReturned();
}

TEST_F(BatchRenderingTest, VertexLimitSplitsTheBatch)
{
    TestBatchMesh& mesh = AddMesh(300, kPosition | kColor, kPrimitiveTriangles, {0, 1, 2});
    for (int i = 0; i < 219; ++i)
        AddNode(&mesh);
    Draw();
    // 218 meshes keep the total below 65,536 vertices; the 219th is on its own.
    ASSERT_EQ(m_Device.events.size(), 2u);
    EXPECT_EQ(m_Device.events[0], "draw 1");
    EXPECT_EQ(m_Device.events[1], "alone 21900");
    EXPECT_EQ(Dynamic().objects, 218);
    EXPECT_EQ(Dynamic().vertices, 218 * 300);
    ExpectReferencesReturned();
}

TEST_F(BatchRenderingTest, IndexLimitSplitsTheBatch)
{
    TestBatchMesh& mesh = AddMesh(300, kPosition | kColor, kPrimitiveTriangles, Sequence(9000, 300));
    for (int i = 0; i < 5; ++i)
        AddNode(&mesh);
    Draw();
    // 3 x 9,000 indices fit into 32,000; the last two make a batch of their own.
    EXPECT_EQ(m_Device.events, (std::vector<std::string>{"draw 1", "draw 1"}));
    EXPECT_EQ(Dynamic().batches, 2);
    EXPECT_EQ(Dynamic().objects, 5);
    ASSERT_EQ(m_Device.draws.size(), 2u);
    EXPECT_EQ(m_Device.draws[0].ranges[0].indexCount, 27000u);
    EXPECT_EQ(m_Device.draws[1].ranges[0].indexCount, 18000u);
    ExpectReferencesReturned();
}

TEST_F(BatchRenderingTest, WithoutAChunkEveryNodeIsStillDrawn)
{
    TestBatchMesh& mesh = AddTriangle();
    AddNode(&mesh);
    AddNode(&mesh);
    AddNode(&mesh);
    m_Device.failVertexLock = true;
    Draw();
    EXPECT_EQ(m_Device.events, (std::vector<std::string>{"alone 100", "alone 200", "alone 300"}));
    EXPECT_EQ(Dynamic().batches, 0);
    ExpectReferencesReturned();
}

TEST_F(BatchRenderingTest, TextureChannelsBetweenTheBoundOnesAreBatchedToo)
{
    m_Channels.Bind(kShaderChannelTexCoord1, 5);
    TestBatchMesh& mesh = AddMesh(3, kPosition | kColor | kUV0 | kUV1, kPrimitiveTriangles, {0, 1, 2});
    AddNode(&mesh);
    AddNode(&mesh);
    Draw();
    ASSERT_EQ(m_Device.draws.size(), 1u);
    EXPECT_EQ(m_Device.draws[0].streams[0].stride, 12u + 4 + 8 + 8);
    const RecordedDeclaration* declaration = m_Device.FindDeclaration(m_Device.draws[0].declaration);
    ASSERT_NE(declaration, nullptr);
    EXPECT_EQ(GetAvailableChannels(declaration->layout), kPosition | kColor | kUV0 | kUV1);
    EXPECT_EQ(m_Device.draws[0].Float(2, 16), 1.0f); // uv0.x of vertex 2
}

TEST_F(BatchRenderingTest, CombinedMeshNodesAreOneMultiItemDraw)
{
    TestBatchMesh combined(12, kPosition | kColor, kPrimitiveTriangles, {});
    TestBatchMesh& part = AddTriangle();
    AddNode(&part).sharedMesh = &combined;
    AddNode(&part).sharedMesh = &combined;
    AddNode(&part).sharedMesh = &combined;
    AddNode(&part);
    AddNode(&part);
    Draw();
    EXPECT_EQ(m_Device.events, (std::vector<std::string>{"draw 3", "draw 1"}));
    ASSERT_EQ(m_Device.draws.size(), 2u);
    EXPECT_EQ(m_Device.draws[0].ranges.size(), 3u);
    EXPECT_EQ(m_Device.draws[0].streams[0].buffer, part.vertexBuffer);
    const GfxDeviceStats::BatchStats& combinedStats = m_Device.GetFrameStats().GetStaticBatching();
    EXPECT_EQ(combinedStats.batches, 1);
    EXPECT_EQ(combinedStats.objects, 3);
    EXPECT_EQ(combinedStats.primitives, 3);
    EXPECT_EQ(combinedStats.vertices, 9);
    // Drawn with the first node's matrix, then the dynamic batch in world space.
    ASSERT_GE(m_Device.worldMatrices.size(), 2u);
    EXPECT_EQ(m_Device.worldMatrices[0][12], 100.0f);
    EXPECT_EQ(part.substitutions, (std::vector<int>{0, 0, 0}));
    ExpectReferencesReturned();
}

TEST_F(BatchRenderingTest, CombinedGroupsStopAtTheirIndexLimitAndAtOtherBuffers)
{
    TestBatchMesh combined(300, kPosition | kColor, kPrimitiveTriangles, {});
    TestBatchMesh& part = AddMesh(300, kPosition | kColor, kPrimitiveTriangles, Sequence(30000, 300));
    TestBatchMesh& elsewhere = AddMesh(300, kPosition | kColor, kPrimitiveTriangles, Sequence(3, 300));
    AddNode(&part).sharedMesh = &combined;
    AddNode(&part).sharedMesh = &combined; // 60,000 indices would pass 49,152
    AddNode(&elsewhere).sharedMesh = &combined; // other vertex buffers
    Draw();
    EXPECT_EQ(m_Device.events, (std::vector<std::string>{"draw 1", "draw 1", "draw 1"}));
    EXPECT_EQ(m_Device.GetFrameStats().GetStaticBatching().batches, 3);
    ExpectReferencesReturned();
}

TEST_F(BatchRenderingTest, PropertyBlocksAndDisabledBatching)
{
    int blocks[2] = {};
    const ShaderPropertyBlock* first = reinterpret_cast<const ShaderPropertyBlock*>(&blocks[0]);
    const ShaderPropertyBlock* second = reinterpret_cast<const ShaderPropertyBlock*>(&blocks[1]);
    TestBatchMesh& mesh = AddTriangle();
    mesh.subMeshes.push_back(mesh.subMeshes[0]);
    AddNode(&mesh).properties = first;
    AddNode(&mesh).subMeshIndex = 7; // clamped to the last submesh
    AddNode(&mesh).properties = second;
    Draw(false);
    // The first node's block once for the run, then each node's own before it is drawn.
    EXPECT_EQ(m_Device.events, (std::vector<std::string>{"properties", "properties", "alone 100", "alone 200",
                                                         "properties", "alone 300"}));
    EXPECT_EQ(m_Device.appliedProperties, (std::vector<const ShaderPropertyBlock*>{first, first, second}));
    EXPECT_EQ(m_Drawer.subMeshes, (std::vector<int>{0, 1, 0}));
    ExpectReferencesReturned();
}

TEST_F(BatchRenderingTest, NodesWithoutBuffersAreSkipped)
{
    TestBatchMesh& mesh = AddTriangle();
    TestBatchMesh& unavailable = AddTriangle();
    unavailable.buffersAvailable = false;
    AddNode(&unavailable);
    AddNode(&mesh);
    AddNode(&unavailable);
    AddNode(&mesh);
    Draw();
    EXPECT_EQ(m_Device.events, (std::vector<std::string>{"alone 200", "alone 400"}));
    ExpectReferencesReturned();
}
} // namespace
