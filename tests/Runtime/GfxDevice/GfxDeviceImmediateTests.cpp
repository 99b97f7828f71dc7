#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GenericDynamicVBO.h"
#include "tests/Runtime/GfxDevice/GfxTestSupport.h"

namespace
{
const uint32_t kStride = 88;
const uint32_t kColorOffset = 24;
const uint32_t kNormalOffset = 12;

uint32_t TexCoordOffset(int unit)
{
    return 40 + 12 * unit;
}

// Vertex i of a run sits at (i, 2i, 3i), so every drawn vertex tells which one it was.
void PushVertices(GfxDevice& device, int first, int count)
{
    for (int i = first; i < first + count; ++i)
        device.ImmediateVertex(float(i), float(2 * i), float(3 * i));
}

// Which pushed vertex the drawn vertex is, from its position.
int VertexNumber(const BufferTestDevice::Draw& draw, uint32_t vertex)
{
    return int(draw.Float(vertex, 0));
}

TEST(ImmediateModeTest, TrianglesNeedThreeVertices)
{
    BufferTestDevice device;
    device.ImmediateBegin(kPrimitiveTriangles, nullptr);
    PushVertices(device, 0, 2);
    device.ImmediateEnd();
    EXPECT_TRUE(device.draws.empty());

    device.ImmediateBegin(kPrimitiveTriangles, nullptr);
    PushVertices(device, 0, 3);
    device.ImmediateEnd();
    ASSERT_EQ(device.draws.size(), 1u);
    const BufferTestDevice::Draw& draw = device.draws[0];
    EXPECT_EQ(draw.indexBuffer, nullptr);
    ASSERT_EQ(draw.streams.size(), 1u);
    EXPECT_EQ(draw.streams[0].stride, kStride);
    ASSERT_EQ(draw.ranges.size(), 1u);
    EXPECT_EQ(draw.ranges[0].topology, kPrimitiveTriangles);
    EXPECT_EQ(draw.ranges[0].vertexCount, 3u);
    EXPECT_EQ(draw.ranges[0].firstVertex, 0u);
    for (uint32_t v = 0; v < 3; ++v)
    {
        EXPECT_EQ(draw.Float(v, 4), float(2 * v));
        EXPECT_EQ(draw.Float(v, 8), float(3 * v));
        // A new batch starts white, with zero normal and texture coordinates.
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(draw.Float(v, kColorOffset + 4 * c), 1.0f);
        EXPECT_EQ(draw.Float(v, kNormalOffset), 0.0f);
        EXPECT_EQ(draw.Float(v, TexCoordOffset(3) + 8), 0.0f);
    }
    EXPECT_EQ(device.GetFrameStats().GetDrawStats().primitives, 1);
}

TEST(ImmediateModeTest, CallsOutsideABatchAreIgnored)
{
    BufferTestDevice device;
    PushVertices(device, 0, 3);
    device.ImmediateEnd();
    EXPECT_TRUE(device.draws.empty());
    EXPECT_EQ(device.CountCalls("BeginWriteVertices"), 0);

    // A second Begin inside a batch neither restarts nor changes it.
    device.ImmediateBegin(kPrimitiveLines, nullptr);
    device.ImmediateVertex(1, 1, 1);
    device.ImmediateBegin(kPrimitiveTriangles, nullptr);
    device.ImmediateVertex(2, 2, 2);
    device.ImmediateEnd();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].ranges[0].topology, kPrimitiveLines);
    EXPECT_EQ(device.draws[0].ranges[0].vertexCount, 2u);
}

TEST(ImmediateModeTest, LongStripContinuesInASecondBatch)
{
    BufferTestDevice device;
    device.ImmediateBegin(kPrimitiveTriangleStrip, nullptr);
    PushVertices(device, 1, 1000);
    device.ImmediateEnd();
    ASSERT_EQ(device.draws.size(), 2u);
    const BufferTestDevice::Draw& first = device.draws[0];
    const BufferTestDevice::Draw& second = device.draws[1];
    EXPECT_EQ(first.ranges[0].vertexCount, 768u);
    EXPECT_EQ(VertexNumber(first, 767), 768);
    // 1000 - 768 new vertices behind the 767th and 768th again.
    EXPECT_EQ(second.ranges[0].vertexCount, 234u);
    EXPECT_EQ(VertexNumber(second, 0), 767);
    EXPECT_EQ(VertexNumber(second, 1), 768);
    EXPECT_EQ(VertexNumber(second, 2), 769);
    EXPECT_EQ(VertexNumber(second, 233), 1000);
    EXPECT_EQ(second.ranges[0].topology, kPrimitiveTriangleStrip);
    EXPECT_EQ(device.GetFrameStats().GetDrawStats().primitives, 766 + 232);
}

TEST(ImmediateModeTest, SplitKeepsTheAttributesAndLineStripsStayJoined)
{
    BufferTestDevice device;
    device.ImmediateBegin(kPrimitiveLineStrip, nullptr);
    device.ImmediateColor(0.25f, 0.5f, 0.75f, 1.0f);
    PushVertices(device, 1, 770);
    device.ImmediateEnd();
    ASSERT_EQ(device.draws.size(), 2u);
    const BufferTestDevice::Draw& second = device.draws[1];
    // The last vertex of the first batch starts the second, so no segment is lost.
    EXPECT_EQ(second.ranges[0].vertexCount, 3u);
    EXPECT_EQ(VertexNumber(second, 0), 768);
    EXPECT_EQ(VertexNumber(second, 2), 770);
    EXPECT_EQ(second.Float(2, kColorOffset), 0.25f);
    EXPECT_EQ(second.Float(2, kColorOffset + 8), 0.75f);
    EXPECT_EQ(device.GetFrameStats().GetDrawStats().primitives, 767 + 2);
}

TEST(ImmediateModeTest, QuadsGoThroughOneQuadIndexBuffer)
{
    BufferTestDevice device;
    device.ImmediateBegin(kPrimitiveQuads, nullptr);
    PushVertices(device, 0, 800);
    device.ImmediateEnd();
    ASSERT_EQ(device.draws.size(), 2u);
    const BufferTestDevice::Draw& first = device.draws[0];
    const BufferTestDevice::Draw& second = device.draws[1];
    ASSERT_NE(first.indexBuffer, nullptr);
    EXPECT_EQ(first.indexBuffer, second.indexBuffer);
    EXPECT_EQ(first.ranges[0].topology, kPrimitiveTriangles);
    EXPECT_EQ(first.ranges[0].indexCount, 192u * 6);
    EXPECT_EQ(first.ranges[0].vertexCount, 768u);
    EXPECT_EQ(second.ranges[0].indexCount, 8u * 6);
    EXPECT_EQ(second.ranges[0].vertexCount, 32u);
    EXPECT_EQ(VertexNumber(second, 0), 768);
    EXPECT_EQ(device.CountCalls("CreateIndexBuffer"), 1);
    EXPECT_EQ(device.CountCalls("UpdateIndexBuffer"), 1);

    const std::vector<uint16_t> indices = first.Indices();
    ASSERT_EQ(indices.size(), 1152u);
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.begin() + 12),
              (std::vector<uint16_t>{1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4}));
    EXPECT_EQ(indices[1151], 764u);
    EXPECT_EQ(device.GetFrameStats().GetDrawStats().primitives, 400);
}

TEST(ImmediateModeTest, AttributeCallsChangeOnlyWhatTheyName)
{
    BufferTestDevice device;
    device.ImmediateBegin(kPrimitivePoints, nullptr);
    device.ImmediateTexCoordAll(1, 2, 3);
    device.ImmediateVertex(0, 0, 0);
    device.ImmediateTexCoord(2, 7, 8, 9);
    device.ImmediateTexCoord(4, 5, 5, 5);
    device.ImmediateTexCoord(-1, 5, 5, 5);
    device.ImmediateNormal(0, 1, 0);
    device.ImmediateVertex(0, 0, 0);
    device.ImmediateEnd();
    ASSERT_EQ(device.draws.size(), 1u);
    const BufferTestDevice::Draw& draw = device.draws[0];
    for (int unit = 0; unit < 4; ++unit)
        EXPECT_EQ(draw.Float(0, TexCoordOffset(unit) + 4), 2.0f) << unit;
    const float expected[4] = {1, 1, 7, 1};
    for (int unit = 0; unit < 4; ++unit)
        EXPECT_EQ(draw.Float(1, TexCoordOffset(unit)), expected[unit]) << unit;
    EXPECT_EQ(draw.Float(0, kNormalOffset + 4), 0.0f);
    EXPECT_EQ(draw.Float(1, kNormalOffset + 4), 1.0f);
    EXPECT_EQ(draw.Float(1, kColorOffset), 1.0f);
}

TEST(ImmediateModeTest, InvalidateStateResetsTheCurrentVertex)
{
    BufferTestDevice device;
    device.ImmediateBegin(kPrimitivePoints, nullptr);
    device.ImmediateColor(0, 0, 0, 0);
    device.ImmediateTexCoordAll(4, 4, 4);
    device.InvalidateState();
    device.ImmediateVertex(0, 0, 0);
    device.ImmediateEnd();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].Float(0, kColorOffset), 1.0f);
    EXPECT_EQ(device.draws[0].Float(0, TexCoordOffset(0)), 0.0f);
}

TEST(ImmediateModeTest, DeclarationHoldsTheChannelsTheProgramReads)
{
    BufferTestDevice device;
    device.ImmediateBegin(kPrimitivePoints, nullptr);
    device.ImmediateVertex(0, 0, 0);
    device.ImmediateEnd();
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, 0);
    channels.Bind(kShaderChannelTexCoord1, 3);
    device.ImmediateBegin(kPrimitivePoints, &channels);
    device.ImmediateVertex(0, 0, 0);
    device.ImmediateEnd();
    ASSERT_EQ(device.draws.size(), 2u);

    const RecordedDeclaration* all = device.FindDeclaration(device.draws[0].declaration);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(GetAvailableChannels(all->layout), 0x7Fu);
    EXPECT_EQ(all->layout.channels[kShaderChannelColor].offset, 24);
    EXPECT_EQ(all->layout.channels[kShaderChannelColor].dimension, 4);
    EXPECT_EQ(all->layout.channels[kShaderChannelTexCoord3].offset, 76);
    EXPECT_EQ(device.draws[0].sourceChannels, 0x7Fu);

    const RecordedDeclaration* two = device.FindDeclaration(device.draws[1].declaration);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(GetAvailableChannels(two->layout), (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord1));
    EXPECT_EQ(two->layout.channels[kShaderChannelTexCoord1].offset, 52);
    EXPECT_EQ(device.draws[1].sourceChannels, channels.GetSourceMap());
}

TEST(ImmediateModeTest, FailedLockLeavesTheBatchClosed)
{
    BufferTestDevice device;
    device.failVertexLock = true;
    device.ImmediateBegin(kPrimitiveTriangles, nullptr);
    PushVertices(device, 0, 3);
    device.ImmediateEnd();
    EXPECT_TRUE(device.draws.empty());
    EXPECT_EQ(device.CountCalls("EndWriteVertices"), 0);

    device.failVertexLock = false;
    device.ImmediateBegin(kPrimitiveTriangles, nullptr);
    PushVertices(device, 0, 3);
    device.ImmediateEnd();
    EXPECT_EQ(device.draws.size(), 1u);
}

TEST(ImmediateModeTest, ReleaseBaseResourcesDeletesItsBuffers)
{
    BufferTestDevice device;
    device.ImmediateBegin(kPrimitiveQuads, nullptr);
    PushVertices(device, 0, 4);
    device.ImmediateEnd();
    EXPECT_EQ(device.liveBuffers, 2);
    device.ReleaseBaseResources();
    EXPECT_EQ(device.liveBuffers, 0);
    // Immediate mode works again afterwards, on new buffers.
    device.ImmediateBegin(kPrimitiveTriangles, nullptr);
    PushVertices(device, 0, 3);
    device.ImmediateEnd();
    EXPECT_EQ(device.draws.size(), 2u);
}

class ImmediateThroughDynamicVBOTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Caps->useDynamicVBOForImmediate = true; }

    ScopedGraphicsCaps m_Caps;
};

TEST_F(ImmediateThroughDynamicVBOTest, GeometryGoesThroughTheChunk)
{
    BufferTestDevice device;
    device.ImmediateBegin(kPrimitiveQuads, nullptr);
    device.ImmediateColor(0.5f, 0.5f, 0.5f, 0.5f);
    PushVertices(device, 0, 8);
    device.ImmediateEnd();
    ASSERT_EQ(device.draws.size(), 1u);
    const BufferTestDevice::Draw& draw = device.draws[0];
    GenericDynamicVBO& vbo = static_cast<GenericDynamicVBO&>(device.GetDynamicVBO());
    EXPECT_EQ(draw.streams[0].buffer, vbo.GetVertexBuffer());
    EXPECT_EQ(draw.streams[0].stride, kStride);
    EXPECT_EQ(draw.ranges[0].topology, kPrimitiveTriangles);
    EXPECT_EQ(draw.Indices(), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(VertexNumber(draw, 7), 7);
    EXPECT_EQ(draw.Float(7, kColorOffset), 0.5f);
    // The device's own vertex buffer is never made.
    EXPECT_EQ(device.liveBuffers, 2);
}

TEST_F(ImmediateThroughDynamicVBOTest, FailedChunkLeavesTheBatchClosed)
{
    BufferTestDevice device;
    device.failVertexLock = true;
    device.ImmediateBegin(kPrimitiveTriangles, nullptr);
    PushVertices(device, 0, 3);
    device.ImmediateEnd();
    EXPECT_TRUE(device.draws.empty());
    EXPECT_EQ(device.CountCalls("EndWriteVertices"), 0);
}

TEST_F(ImmediateThroughDynamicVBOTest, FewerVerticesThanAPrimitiveDrawNothing)
{
    BufferTestDevice device;
    device.ImmediateBegin(kPrimitiveLines, nullptr);
    PushVertices(device, 0, 1);
    device.ImmediateEnd();
    EXPECT_TRUE(device.draws.empty());
    EXPECT_EQ(device.CountCalls("EndWriteVertices"), 1);
}

TEST(ImmediateShapeTest, CubeIsSixQuadFacesAroundTheCentre)
{
    BufferTestDevice device;
    device.ImmediateShape(1, 2, 3, 0.5f, kImmediateShapeCube);
    ASSERT_EQ(device.draws.size(), 1u);
    const BufferTestDevice::Draw& draw = device.draws[0];
    EXPECT_EQ(draw.ranges[0].vertexCount, 24u);
    EXPECT_EQ(draw.ranges[0].indexCount, 36u);
    const float center[3] = {1, 2, 3};
    for (uint32_t face = 0; face < 6; ++face)
    {
        // Every corner lies on the face's plane: one axis at ±0.5 from the centre for all four.
        int onPlane = 0;
        for (int axis = 0; axis < 3; ++axis)
        {
            bool same = true;
            for (uint32_t corner = 1; corner < 4; ++corner)
                same = same && draw.Float(4 * face + corner, 4 * axis) == draw.Float(4 * face, 4 * axis);
            onPlane += same ? 1 : 0;
        }
        EXPECT_EQ(onPlane, 1) << face;
        for (uint32_t corner = 0; corner < 4; ++corner)
        {
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_FLOAT_EQ(std::fabs(draw.Float(4 * face + corner, 4 * axis) - center[axis]), 0.5f);
            EXPECT_EQ(draw.Float(4 * face + corner, kNormalOffset + 4), 0.0f);
        }
    }
}

TEST(ImmediateShapeTest, SphereIsADodecahedronAroundTheSphereOfItsSize)
{
    BufferTestDevice device;
    const float size = 2.0f;
    device.ImmediateShape(-1, 0, 4, size, kImmediateShapeSphere);
    ASSERT_EQ(device.draws.size(), 1u);
    const BufferTestDevice::Draw& draw = device.draws[0];
    EXPECT_EQ(draw.ranges[0].topology, kPrimitiveTriangles);
    ASSERT_EQ(draw.ranges[0].vertexCount, 12u * 3 * 3);
    auto corner = [&](uint32_t v) { return Vector3f(draw.Float(v, 0) + 1, draw.Float(v, 4), draw.Float(v, 8) - 4); };
    for (uint32_t v = 0; v < draw.ranges[0].vertexCount; ++v)
        EXPECT_NEAR(Magnitude(corner(v)), 1.258408f * size, 1e-4f) << v;
    // Every face touches the sphere of radius `size` and faces outwards.
    for (uint32_t t = 0; t < draw.ranges[0].vertexCount; t += 3)
    {
        const Vector3f a = corner(t), b = corner(t + 1), c = corner(t + 2);
        const Vector3f normal = Normalize(Cross(b - a, c - a));
        EXPECT_NEAR(Dot(normal, a), size, 1e-3f) << t;
    }
    EXPECT_EQ(draw.Float(0, kNormalOffset), 0.0f);
}

TEST(ImmediateShapeTest, UnknownShapeIsReportedAndDrawsNothing)
{
    BufferTestDevice device;
    LogCapture log;
    device.ImmediateShape(0, 0, 0, 1, ImmediateShapeType(2));
    EXPECT_TRUE(log.Contains("Unknown ImmediateShape"));
    EXPECT_TRUE(device.draws.empty());
}

TEST(DefaultVertexBufferTest, GrowsToPowersOfTwoWithItsPattern)
{
    BufferTestDevice device;
    VertexStreamSource stream = device.GetDefaultVertexBuffer(kDefaultStreamZeroAndOnes, 5);
    ASSERT_NE(stream.buffer, nullptr);
    EXPECT_EQ(stream.stride, 8u);
    const MemoryVertexBuffer* memory = static_cast<const MemoryVertexBuffer*>(stream.buffer);
    ASSERT_EQ(memory->GetBufferSize(), 64u);
    for (size_t i = 0; i < 64; ++i)
        EXPECT_EQ(memory->bytes[i], (i % 8) < 4 ? 0x00 : 0xFF) << i;
    EXPECT_EQ(memory->GetUsage(), kGfxBufferUsageStatic);

    VertexStreamSource again = device.GetDefaultVertexBuffer(kDefaultStreamZeroAndOnes, 3);
    EXPECT_EQ(again.buffer, stream.buffer);
    EXPECT_EQ(memory->GetBufferSize(), 64u);
    EXPECT_EQ(device.CountCalls("UpdateVertexBuffer"), 1);

    VertexStreamSource normals = device.GetDefaultVertexBuffer(kDefaultStreamNormalTangent, 0);
    ASSERT_NE(normals.buffer, nullptr);
    EXPECT_NE(normals.buffer, stream.buffer);
    const std::vector<uint8_t>& bytes = static_cast<const MemoryVertexBuffer*>(normals.buffer)->bytes;
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0xFF, 0, 0, 0, 0, 0, 0xFF, 0}));
    EXPECT_EQ(device.GetDefaultVertexStream(1), normals.buffer);

    device.GetDefaultVertexBuffer(kDefaultStreamZeroAndOnes, 65);
    EXPECT_EQ(memory->GetBufferSize(), 1024u);

    device.ReleaseBaseResources();
    EXPECT_EQ(device.GetDefaultVertexStream(0), nullptr);
    EXPECT_EQ(device.liveBuffers, 0);
}
} // namespace
