#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/GfxDevice/BatchVertexTransform.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/VertexDataView.h"
#include "tests/Runtime/GfxDevice/BatchTestMesh.h"
#include "tests/Runtime/GfxDevice/GfxTestSupport.h"

namespace
{
class DynamicBatchingTest : public ::testing::Test
{
protected:
    void Begin(uint32_t mask, uint32_t stride, uint32_t vertices, uint32_t indices, GfxPrimitiveType topology)
    {
        m_Device.BeginDynamicBatching(m_Channels, mask, stride, &m_Declaration, vertices, indices, topology);
    }

    ScopedGraphicsCaps m_Caps;
    BufferTestDevice m_Device;
    ChannelAssigns m_Channels;
    VertexDeclaration& m_Declaration = *reinterpret_cast<VertexDeclaration*>(&m_DeclarationStorage);
    int m_DeclarationStorage = 0;
};

TEST_F(DynamicBatchingTest, TwoQuadMeshesBecomeOneDraw)
{
    TestMesh mesh(4, kPosition | kColor);
    const uint16_t quad[4] = {0, 1, 2, 3};
    Begin(kPosition | kColor, 16, 8, 8, kPrimitiveQuads);
    EXPECT_EQ(m_Device.DynamicBatchMesh(Translation(100, 0, 0), mesh.view, 0, 4, quad, 4, 0), 1);
    EXPECT_EQ(m_Device.DynamicBatchMesh(Translation(0, 200, 0), mesh.view, 0, 4, quad, 4, 0), 2);
    m_Device.EndDynamicBatching(NoScale);

    ASSERT_EQ(m_Device.draws.size(), 1u);
    const BufferTestDevice::Draw& draw = m_Device.draws[0];
    EXPECT_EQ(draw.declaration, &m_Declaration);
    EXPECT_EQ(draw.streams[0].stride, 16u);
    EXPECT_EQ(draw.ranges[0].topology, kPrimitiveTriangles);
    EXPECT_EQ(draw.ranges[0].vertexCount, 8u);
    EXPECT_EQ(draw.Indices(), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // Each mesh moved by its own matrix, the colour bytes copied behind the position.
    EXPECT_EQ(draw.Float(1, 0), 101.0f);
    EXPECT_EQ(draw.Float(1, 4), 11.0f);
    EXPECT_EQ(draw.Float(6, 0), 2.0f);
    EXPECT_EQ(draw.Float(6, 4), 212.0f);
    EXPECT_EQ(draw.Vertex(6)[12], 2);
    EXPECT_EQ(draw.Vertex(6)[15], 3);
    // The batch is drawn in world space.
    ASSERT_FALSE(m_Device.worldMatrices.empty());
    EXPECT_TRUE(m_Device.worldMatrices.back().IsIdentity(0.0f));

    const GfxDeviceStats::BatchStats& stats = m_Device.GetFrameStats().GetDynamicBatching();
    EXPECT_EQ(stats.batches, 1);
    EXPECT_EQ(stats.objects, 2);
    EXPECT_EQ(stats.primitives, 4);
    EXPECT_EQ(stats.vertices, 8);
    EXPECT_EQ(m_Device.GetFrameStats().GetDrawStats().calls, 1);
}

TEST_F(DynamicBatchingTest, StripsAreJoinedByDegenerateTriangles)
{
    TestMesh mesh(5, kPosition);
    const uint16_t even[4] = {0, 1, 2, 3};
    const uint16_t odd[3] = {2, 3, 4};
    Begin(kPosition, 12, 15, 4 + 1 + (4 + 3) + (3 + 3) + (4 + 3), kPrimitiveTriangleStrip);
    m_Device.DynamicBatchMesh(Matrix4x4f::identity, mesh.view, 0, 4, even, 4, 0);
    m_Device.DynamicBatchMesh(Matrix4x4f::identity, mesh.view, 0, 4, even, 4, 0);
    m_Device.DynamicBatchMesh(Matrix4x4f::identity, mesh.view, 2, 3, odd, 3, 0);
    m_Device.DynamicBatchMesh(Matrix4x4f::identity, mesh.view, 0, 4, even, 4, 0);
    m_Device.EndDynamicBatching(NoScale);
    ASSERT_EQ(m_Device.draws.size(), 1u);
    EXPECT_EQ(m_Device.draws[0].ranges[0].topology, kPrimitiveTriangleStrip);
    // The odd strip repeats its last index, so the one after it keeps its winding.
    EXPECT_EQ(m_Device.draws[0].Indices(),
              (std::vector<uint16_t>{0, 1, 2, 3, 3, 4, 4, 5, 6, 7, 7, 8, 8, 9, 10, 10, 10, 11, 11, 12, 13, 14}));
    EXPECT_EQ(m_Device.draws[0].ranges[0].vertexCount, 15u);
    // The third mesh's first vertex is the source's vertex 2.
    EXPECT_EQ(m_Device.draws[0].Float(8, 0), 2.0f);
}

TEST_F(DynamicBatchingTest, TwoStripsOfFourIndicesGiveTen)
{
    TestMesh mesh(4, kPosition);
    const uint16_t strip[4] = {0, 1, 2, 3};
    Begin(kPosition, 12, 8, 4 + 1 + 4 + 3, kPrimitiveTriangleStrip);
    m_Device.DynamicBatchMesh(Matrix4x4f::identity, mesh.view, 0, 4, strip, 4, 0);
    m_Device.DynamicBatchMesh(Matrix4x4f::identity, mesh.view, 0, 4, strip, 4, 0);
    m_Device.EndDynamicBatching(NoScale);
    ASSERT_EQ(m_Device.draws.size(), 1u);
    EXPECT_EQ(m_Device.draws[0].Indices(), (std::vector<uint16_t>{0, 1, 2, 3, 3, 4, 4, 5, 6, 7}));
    EXPECT_EQ(m_Device.GetFrameStats().GetDynamicBatching().primitives, 8);
}

TEST_F(DynamicBatchingTest, NormalsAndTangentsAreMovedAndOtherChannelsCopied)
{
    TestMesh mesh(3, kPosition | kNormal | kColor | kUV0 | kTangent);
    const uint16_t triangle[3] = {0, 1, 2};
    Matrix4x4f rotateAndScale;
    rotateAndScale.SetIdentity();
    // 90 degrees about x (z -> -y), then x scaled by 2.
    rotateAndScale[0] = 2;
    rotateAndScale[5] = 0;
    rotateAndScale[6] = 1;
    rotateAndScale[9] = -1;
    rotateAndScale[10] = 0;
    const uint32_t mask = kPosition | kNormal | kColor | kUV0 | kTangent;
    const uint32_t stride = 12 + 12 + 4 + 8 + 16;
    Begin(mask, stride, 3, 3, kPrimitiveTriangles);
    m_Device.DynamicBatchMesh(rotateAndScale, mesh.view, 0, 3, triangle, 3, 0);
    m_Device.EndDynamicBatching(NonUniformScale);
    ASSERT_EQ(m_Device.draws.size(), 1u);
    const BufferTestDevice::Draw& draw = m_Device.draws[0];
    EXPECT_FLOAT_EQ(draw.Float(2, 0), 4.0f);
    EXPECT_FLOAT_EQ(draw.Float(2, 4), -22.0f);
    EXPECT_FLOAT_EQ(draw.Float(2, 8), 12.0f);
    EXPECT_FLOAT_EQ(draw.Float(2, 16), -1.0f); // normal (0, 0, 1) -> (0, -1, 0)
    EXPECT_EQ(draw.Vertex(2)[24], 2);
    EXPECT_FLOAT_EQ(draw.Float(2, 28), 1.0f);
    EXPECT_FLOAT_EQ(draw.Float(2, 36), 2.0f); // tangent x scaled
    EXPECT_FLOAT_EQ(draw.Float(2, 48), -1.0f); // tangent w copied
}

TEST_F(DynamicBatchingTest, InverseTransposeKeepsNormalsPerpendicular)
{
    TestMesh mesh(3, kPosition | kNormal);
    mesh.Write(kShaderChannelNormal, 0, {1, 1, 0});
    const uint16_t triangle[3] = {0, 1, 2};
    Matrix4x4f scale;
    scale.SetIdentity();
    scale[0] = 2;
    Begin(kPosition | kNormal, 24, 3, 3, kPrimitiveTriangles);
    m_Device.DynamicBatchMesh(scale, mesh.view, 0, 3, triangle, 3, kTransformVerticesNormalizeByInverse);
    m_Device.EndDynamicBatching(NonUniformScale);
    ASSERT_EQ(m_Device.draws.size(), 1u);
    EXPECT_FLOAT_EQ(m_Device.draws[0].Float(0, 12), 0.5f);
    EXPECT_FLOAT_EQ(m_Device.draws[0].Float(0, 16), 1.0f);
}

TEST_F(DynamicBatchingTest, TwoStreamMeshesBatchLikeOneStreamMeshes)
{
    TestMesh split(4, kPosition | kNormal | kColor | kUV0, kColor | kUV0);
    TestMesh single(4, kPosition | kNormal | kColor | kUV0);
    ASSERT_NE(split.view.streams[1].offset, 0u);
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    const uint32_t mask = kPosition | kNormal | kColor | kUV0;
    Begin(mask, 36, 8, 12, kPrimitiveTriangles);
    EXPECT_EQ(m_Device.DynamicBatchMesh(Matrix4x4f::identity, split.view, 0, 4, indices, 6, 0), 1);
    EXPECT_EQ(m_Device.DynamicBatchMesh(Matrix4x4f::identity, single.view, 0, 4, indices, 6, 0), 2);
    m_Device.EndDynamicBatching(NoScale);
    ASSERT_EQ(m_Device.draws.size(), 1u);
    const std::vector<uint8_t>& bytes = m_Device.draws[0].vertexBytes;
    EXPECT_EQ(std::memcmp(bytes.data(), bytes.data() + 4 * 36, 4 * 36), 0);
}

TEST_F(DynamicBatchingTest, MeshesThatDoNotFitAreRefused)
{
    TestMesh mesh(4, kPosition | kColor);
    TestMesh noColor(4, kPosition | kUV0);
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    const uint16_t pair[3] = {0, 1, 1};
    const uint16_t outside[3] = {0, 1, 3};
    const uint16_t tail[3] = {3, 4, 3};
    Begin(kPosition | kColor, 16, 6, 9, kPrimitiveTriangles);
    EXPECT_EQ(m_Device.DynamicBatchMesh(Matrix4x4f::identity, mesh.view, 0, 4, indices, 6, 0), 1);
    struct Refusal
    {
        const char* why;
        const TestMesh* mesh;
        uint32_t firstVertex, vertexCount;
        const uint16_t* indices;
        uint32_t indexCount;
    };
    const Refusal refusals[] = {
        {"too many vertices", &mesh, 0, 4, pair, 3},
        {"too many indices", &mesh, 0, 4, indices, 6},
        {"an index outside the range", &mesh, 0, 2, outside, 3},
        {"a range past the mesh's vertices", &mesh, 3, 2, tail, 3},
        {"a mesh without a channel of the batch", &noColor, 0, 2, pair, 3},
    };
    for (const Refusal& r : refusals)
    {
        EXPECT_EQ(m_Device.DynamicBatchMesh(Matrix4x4f::identity, r.mesh->view, r.firstVertex, r.vertexCount,
                                            r.indices, r.indexCount, 0),
                  1)
            << r.why;
    }
    EXPECT_EQ(m_Device.DynamicBatchMesh(Matrix4x4f::identity, mesh.view, 0, 2, pair, 3, 0), 2);
    m_Device.EndDynamicBatching(NoScale);
    ASSERT_EQ(m_Device.draws.size(), 1u);
    EXPECT_EQ(m_Device.draws[0].Indices(), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 4, 5, 5}));
    EXPECT_EQ(m_Device.draws[0].ranges[0].vertexCount, 6u);
}

TEST_F(DynamicBatchingTest, WithoutAChunkNothingIsBatchedOrDrawn)
{
    TestMesh mesh(4, kPosition);
    const uint16_t indices[3] = {0, 1, 2};
    m_Device.failVertexLock = true;
    Begin(kPosition, 12, 4, 3, kPrimitiveTriangles);
    EXPECT_EQ(m_Device.DynamicBatchMesh(Matrix4x4f::identity, mesh.view, 0, 4, indices, 3, 0), 0);
    m_Device.EndDynamicBatching(NoScale);
    EXPECT_TRUE(m_Device.draws.empty());
    EXPECT_EQ(m_Device.CountCalls("EndWriteVertices"), 0);
    EXPECT_EQ(m_Device.GetFrameStats().GetDynamicBatching().batches, 0);

    // A batch past the 16-bit index range gets no chunk either.
    m_Device.failVertexLock = false;
    Begin(kPosition, 12, 65536, 3, kPrimitiveTriangles);
    EXPECT_EQ(m_Device.DynamicBatchMesh(Matrix4x4f::identity, mesh.view, 0, 4, indices, 3, 0), 0);
    m_Device.EndDynamicBatching(NoScale);
    EXPECT_TRUE(m_Device.draws.empty());
}

TEST_F(DynamicBatchingTest, BatchesDoNotNest)
{
    TestMesh mesh(3, kPosition);
    const uint16_t indices[3] = {0, 1, 2};
    Begin(kPosition, 12, 3, 3, kPrimitiveTriangles);
    {
        LogCapture log;
        Begin(kPosition, 12, 30, 30, kPrimitiveLines);
        EXPECT_TRUE(log.Contains("BeginDynamicBatching inside a dynamic batch: batches do not nest"));
    }
    m_Device.DynamicBatchMesh(Matrix4x4f::identity, mesh.view, 0, 3, indices, 3, 0);
    m_Device.EndDynamicBatching(NoScale);
    ASSERT_EQ(m_Device.draws.size(), 1u);
    EXPECT_EQ(m_Device.draws[0].ranges[0].topology, kPrimitiveTriangles);
    // Appending after the end does nothing.
    EXPECT_EQ(m_Device.DynamicBatchMesh(Matrix4x4f::identity, mesh.view, 0, 3, indices, 3, 0), 1);
    m_Device.EndDynamicBatching(NoScale);
    EXPECT_EQ(m_Device.draws.size(), 1u);
}

TEST_F(DynamicBatchingTest, SpritesAndPreparedVerticesJoinTheSameChunk)
{
    const SpriteBatchVertex sprite[4] = {
        {Vector3f(0, 0, 0), {0, 0}}, {Vector3f(1, 0, 0), {1, 0}}, {Vector3f(1, 1, 0), {1, 1}}, {Vector3f(0, 1, 0), {0, 1}}};
    const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    const uint32_t mask = kPosition | kColor | kUV0;
    Begin(mask, 24, 7, 9, kPrimitiveTriangles);
    EXPECT_EQ(m_Device.DynamicBatchSprite(Translation(5, 0, 0), sprite, 4, quad, 6, ColorRGBA32(9, 8, 7, 6)), 1);
    uint8_t prepared[3 * 24];
    for (size_t i = 0; i < sizeof(prepared); ++i)
        prepared[i] = uint8_t(i);
    const uint16_t triangle[3] = {2, 1, 0};
    EXPECT_EQ(m_Device.DynamicBatchSubmeshIndices(prepared, 3, triangle, 3), 2);
    m_Device.EndDynamicBatching(NoScale);
    ASSERT_EQ(m_Device.draws.size(), 1u);
    const BufferTestDevice::Draw& draw = m_Device.draws[0];
    EXPECT_EQ(draw.Indices(), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 6, 5, 4}));
    EXPECT_EQ(draw.Float(2, 0), 6.0f);
    EXPECT_EQ(draw.Float(2, 4), 1.0f);
    EXPECT_EQ(draw.Vertex(2)[12], 9);
    EXPECT_EQ(draw.Vertex(2)[15], 6);
    EXPECT_EQ(draw.Float(2, 16), 1.0f);
    EXPECT_EQ(std::memcmp(draw.Vertex(4), prepared, sizeof(prepared)), 0);

    // A sprite needs the batch's vertex size to be the sprite layout's.
    Begin(kPosition | kColor, 16, 4, 6, kPrimitiveTriangles);
    EXPECT_EQ(m_Device.DynamicBatchSprite(Matrix4x4f::identity, sprite, 4, quad, 6, ColorRGBA32()), 0);
    m_Device.EndDynamicBatching(NoScale);
}

TEST(BatchVertexTransformTest, OutputStrideFollowsThePresentChannels)
{
    struct Case
    {
        int normalOffset;
        int tangentOffset;
        uint32_t extraBytes;
        size_t outputStride;
    };
    const Case cases[] = {{-1, -1, 0, 12}, {12, -1, 0, 24}, {-1, 12, 0, 28}, {12, 24, 0, 40}, {12, 24, 8, 48}};
    float source[2][10] = {{1, 2, 3, 0, 0, 1, 1, 0, 0, 7}, {4, 5, 6, 0, 1, 0, 0, 1, 0, 8}};
    const uint32_t extra[2][2] = {{0xA, 0xB}, {0xC, 0xD}};
    const Matrix4x4f move = Translation(10, 20, 30);
    for (const Case& c : cases)
    {
        std::vector<uint8_t> out(2 * c.outputStride + 4, 0xEE);
        TransformVerticesRequest request;
        request.destination = out.data();
        request.matrix = &move;
        request.vertexCount = 2;
        request.source = reinterpret_cast<const uint8_t*>(source);
        request.normalOffset = c.normalOffset;
        request.tangentOffset = c.tangentOffset;
        request.stride = sizeof(source[0]);
        request.extra = c.extraBytes != 0 ? reinterpret_cast<const uint8_t*>(extra) : nullptr;
        request.extraStride = sizeof(extra[0]);
        request.extraBytes = c.extraBytes;
        TransformVerticesForBatch(request);
        float second[3];
        std::memcpy(second, out.data() + c.outputStride, sizeof(second));
        EXPECT_EQ(second[0], 14.0f) << c.outputStride;
        EXPECT_EQ(second[2], 36.0f) << c.outputStride;
        EXPECT_EQ(out[2 * c.outputStride], 0xEE) << c.outputStride;
        if (c.extraBytes != 0)
        {
            uint32_t word;
            std::memcpy(&word, out.data() + c.outputStride + 24 + 4, sizeof(word));
            EXPECT_EQ(word, 0xDu);
        }
        if (c.tangentOffset >= 0)
        {
            float w;
            std::memcpy(&w, out.data() + 2 * c.outputStride - 4, sizeof(w));
            EXPECT_EQ(w, source[1][c.tangentOffset / 4 + 3]);
        }
    }
}
} // namespace

namespace
{
TEST(DynamicBatchingReleaseTest, ReleasingTheDeviceResourcesClosesAnOpenBatch)
{
    BufferTestDevice device;
    ChannelAssigns channels;
    TestMesh mesh(3, kPosition);
    const uint16_t indices[3] = {0, 1, 2};
    device.BeginDynamicBatching(channels, kPosition, 12, nullptr, 3, 3, kPrimitiveTriangles);
    device.ReleaseBaseResources();
    EXPECT_EQ(device.liveBuffers, 0);
    EXPECT_EQ(device.DynamicBatchMesh(Matrix4x4f::identity, mesh.view, 0, 3, indices, 3, 0), 0);
    device.EndDynamicBatching(NoScale);
    EXPECT_TRUE(device.draws.empty());
    // The next batch gets a new dynamic VBO.
    device.BeginDynamicBatching(channels, kPosition, 12, nullptr, 3, 3, kPrimitiveTriangles);
    EXPECT_EQ(device.DynamicBatchMesh(Matrix4x4f::identity, mesh.view, 0, 3, indices, 3, 0), 1);
    device.EndDynamicBatching(NoScale);
    EXPECT_EQ(device.draws.size(), 1u);
}
} // namespace
