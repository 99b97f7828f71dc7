#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GenericDynamicVBO.h"
#include "tests/Runtime/GfxDevice/GfxTestSupport.h"

namespace
{
class GenericDynamicVBOTest : public ::testing::Test
{
protected:
    // Takes a chunk, fills each vertex with its number, releases and draws it.
    bool Chunk(GenericDynamicVBO& vbo, uint32_t stride, uint32_t vertices, uint32_t indices,
               GfxPrimitiveType topology, const std::vector<uint16_t>& indexData = {})
    {
        void* vertexPointer = nullptr;
        uint16_t* indexPointer = nullptr;
        if (!vbo.GetChunk(stride, vertices, indices, topology, &vertexPointer, indices != 0 ? &indexPointer : nullptr))
            return false;
        for (uint32_t v = 0; v < vertices; ++v)
            std::memset(static_cast<uint8_t*>(vertexPointer) + v * stride, int(v + 1), stride);
        if (!indexData.empty())
            std::memcpy(indexPointer, indexData.data(), indexData.size() * 2);
        vbo.ReleaseChunk(vertices, uint32_t(indexData.size()));
        vbo.DrawChunk(m_Channels, nullptr);
        return true;
    }

    size_t VertexBufferSize(const GenericDynamicVBO& vbo) const { return vbo.GetVertexBuffer()->GetBufferSize(); }

    BufferTestDevice m_Device;
    ChannelAssigns m_Channels;
};

TEST_F(GenericDynamicVBOTest, DynamicUsageSizesTheBufferToEachChunk)
{
    GenericDynamicVBO vbo(m_Device, kGfxBufferUsageDynamic, 0, 0);
    EXPECT_EQ(m_Device.CountCalls("UpdateVertexBuffer"), 0);
    ASSERT_TRUE(Chunk(vbo, 10, 10, 0, kPrimitiveTriangles));
    EXPECT_EQ(VertexBufferSize(vbo), 100u);
    ASSERT_TRUE(Chunk(vbo, 10, 6, 0, kPrimitiveTriangles));
    EXPECT_EQ(VertexBufferSize(vbo), 60u);
    EXPECT_EQ(m_Device.CountCalls("UpdateVertexBuffer"), 2);
    // Every chunk is written from the start.
    ASSERT_EQ(m_Device.draws.size(), 2u);
    EXPECT_EQ(m_Device.draws[1].ranges[0].firstVertex, 0u);
    EXPECT_EQ(m_Device.draws[1].ranges[0].vertexCount, 6u);
    EXPECT_EQ(m_Device.draws[1].indexBuffer, nullptr);
}

TEST_F(GenericDynamicVBOTest, StreamUsageRingsThroughItsBuffer)
{
    GenericDynamicVBO vbo(m_Device, kGfxBufferUsageStream, 4194304, 65536);
    EXPECT_EQ(VertexBufferSize(vbo), 4194304u);
    const int resizes = m_Device.CountCalls("UpdateVertexBuffer");
    ASSERT_TRUE(Chunk(vbo, 20, 5, 0, kPrimitiveTriangles));
    // The next chunk starts at the next multiple of its own stride: 100 -> 108.
    ASSERT_TRUE(Chunk(vbo, 12, 2, 0, kPrimitiveTriangles));
    ASSERT_EQ(m_Device.draws.size(), 2u);
    EXPECT_EQ(m_Device.draws[0].ranges[0].firstVertex, 0u);
    EXPECT_EQ(m_Device.draws[1].ranges[0].firstVertex, 108u / 12);
    const uint8_t* second = m_Device.draws[1].vertexBytes.data() + 108;
    EXPECT_EQ(second[0], 1);
    EXPECT_EQ(second[12], 2);
    EXPECT_EQ(m_Device.CountCalls("UpdateVertexBuffer"), resizes);

    // A chunk that would pass the end starts the ring over on fresh storage.
    ASSERT_TRUE(Chunk(vbo, 1024, 4096, 0, kPrimitiveTriangles));
    EXPECT_EQ(m_Device.draws[2].ranges[0].firstVertex, 0u);
    EXPECT_EQ(m_Device.CountCalls("UpdateVertexBuffer"), resizes + 1);
    EXPECT_EQ(VertexBufferSize(vbo), 4194304u);
}

TEST_F(GenericDynamicVBOTest, StreamUsageRingsThroughItsIndicesToo)
{
    GenericDynamicVBO vbo(m_Device, kGfxBufferUsageStream, 4194304, 65536);
    const std::vector<uint16_t> indices(10000, 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Chunk(vbo, 12, 3, 10000, kPrimitiveTriangles, indices));
    EXPECT_EQ(m_Device.draws[2].ranges[0].firstIndexByte, 40000u);
    const int resizes = m_Device.CountCalls("UpdateIndexBuffer");
    // 60000 + 20000 bytes would pass the end of the 65536: fresh storage, from the start.
    ASSERT_TRUE(Chunk(vbo, 12, 3, 10000, kPrimitiveTriangles, indices));
    EXPECT_EQ(m_Device.draws[3].ranges[0].firstIndexByte, 0u);
    EXPECT_EQ(m_Device.CountCalls("UpdateIndexBuffer"), resizes + 1);
    EXPECT_EQ(vbo.GetIndexBuffer()->GetBufferSize(), 65536u);
}

TEST_F(GenericDynamicVBOTest, StreamUsageGrowsToPowersOfTwo)
{
    GenericDynamicVBO vbo(m_Device, kGfxBufferUsageStream, 0, 0);
    ASSERT_TRUE(Chunk(vbo, 12, 100, 0, kPrimitiveTriangles));
    EXPECT_EQ(VertexBufferSize(vbo), 2048u);
}

TEST_F(GenericDynamicVBOTest, QuadsWithoutIndicesAreDrawnAsTriangles)
{
    GenericDynamicVBO vbo(m_Device, kGfxBufferUsageDynamic, 0, 0);
    ASSERT_TRUE(Chunk(vbo, 4, 8, 0, kPrimitiveQuads));
    ASSERT_EQ(m_Device.draws.size(), 1u);
    const BufferTestDevice::Draw& draw = m_Device.draws[0];
    ASSERT_NE(draw.indexBuffer, nullptr);
    EXPECT_EQ(draw.ranges[0].topology, kPrimitiveTriangles);
    EXPECT_EQ(draw.Indices(), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(draw.ranges[0].vertexCount, 8u);
}

TEST_F(GenericDynamicVBOTest, QuadIndicesAreKeptOnTheCPUUntilRelease)
{
    GenericDynamicVBO vbo(m_Device, kGfxBufferUsageDynamic, 0, 0);
    ASSERT_TRUE(Chunk(vbo, 4, 6, 8, kPrimitiveQuads, {5, 4, 3, 2, 0, 1, 2, 3}));
    EXPECT_EQ(m_Device.CountCalls("BeginWriteIndices"), 1);
    ASSERT_EQ(m_Device.draws.size(), 1u);
    EXPECT_EQ(m_Device.draws[0].Indices(), (std::vector<uint16_t>{5, 4, 3, 5, 3, 2, 0, 1, 2, 0, 2, 3}));
}

TEST_F(GenericDynamicVBOTest, IndexedChunksDrawFromTheirStart)
{
    GenericDynamicVBO vbo(m_Device, kGfxBufferUsageStream, 1024, 1024);
    ASSERT_TRUE(Chunk(vbo, 16, 4, 6, kPrimitiveTriangles, {0, 1, 2, 2, 1, 3}));
    ASSERT_TRUE(Chunk(vbo, 16, 3, 3, kPrimitiveTriangles, {2, 1, 0}));
    ASSERT_EQ(m_Device.draws.size(), 2u);
    const DrawBuffersRange& range = m_Device.draws[1].ranges[0];
    EXPECT_EQ(range.firstIndexByte, 12u);
    EXPECT_EQ(range.indexCount, 3u);
    EXPECT_EQ(range.baseVertex, 4u);
    EXPECT_EQ(range.firstVertex, 0u);
    EXPECT_EQ(range.vertexCount, 3u);
    EXPECT_EQ(m_Device.draws[1].Indices(), (std::vector<uint16_t>{2, 1, 0}));
}

TEST_F(GenericDynamicVBOTest, EmptyChunksOpenAndDrawNothing)
{
    GenericDynamicVBO vbo(m_Device, kGfxBufferUsageDynamic, 0, 0);
    void* vertices = &vbo;
    uint16_t* indices = nullptr;
    EXPECT_FALSE(vbo.GetChunk(16, 0, 0, kPrimitiveTriangles, &vertices, &indices));
    EXPECT_EQ(vertices, nullptr);
    vbo.ReleaseChunk(3, 0);
    vbo.DrawChunk(m_Channels, nullptr);
    EXPECT_EQ(m_Device.CountCalls("EndWriteVertices"), 0);

    ASSERT_TRUE(vbo.GetChunk(16, 4, 6, kPrimitiveTriangles, &vertices, &indices));
    vbo.ReleaseChunk(0, 0);
    vbo.DrawChunk(m_Channels, nullptr);
    // Indices asked for but none written: nothing to draw either.
    ASSERT_TRUE(vbo.GetChunk(16, 4, 6, kPrimitiveTriangles, &vertices, &indices));
    vbo.ReleaseChunk(4, 0);
    vbo.DrawChunk(m_Channels, nullptr);
    EXPECT_TRUE(m_Device.draws.empty());
}

TEST_F(GenericDynamicVBOTest, ReleasedChunkDrawsUntilTheNextIsTaken)
{
    GenericDynamicVBO vbo(m_Device, kGfxBufferUsageDynamic, 0, 0);
    ASSERT_TRUE(Chunk(vbo, 8, 3, 0, kPrimitiveTriangles));
    vbo.DrawChunk(m_Channels, nullptr);
    EXPECT_EQ(m_Device.draws.size(), 2u);
    void* vertices = nullptr;
    ASSERT_TRUE(vbo.GetChunk(8, 3, 0, kPrimitiveTriangles, &vertices, nullptr));
    vbo.DrawChunk(m_Channels, nullptr);
    EXPECT_EQ(m_Device.draws.size(), 2u);
    // A second chunk is refused while one is open.
    EXPECT_FALSE(vbo.GetChunk(8, 3, 0, kPrimitiveTriangles, &vertices, nullptr));
    vbo.ReleaseChunk(3, 0);
    vbo.DrawChunk(m_Channels, nullptr);
    EXPECT_EQ(m_Device.draws.size(), 3u);
}

TEST_F(GenericDynamicVBOTest, FailedIndexLockEndsTheVertexWrite)
{
    GenericDynamicVBO vbo(m_Device, kGfxBufferUsageDynamic, 0, 0);
    m_Device.failIndexLock = true;
    void* vertices = nullptr;
    uint16_t* indices = nullptr;
    EXPECT_FALSE(vbo.GetChunk(8, 3, 3, kPrimitiveTriangles, &vertices, &indices));
    EXPECT_EQ(vertices, nullptr);
    ASSERT_EQ(m_Device.CountCalls("EndWriteVertices"), 1);
    EXPECT_EQ(m_Device.calls.back().name, "EndWriteVertices");
    EXPECT_EQ(m_Device.calls.back().a, 0u);
    vbo.ReleaseChunk(3, 3);
    EXPECT_EQ(m_Device.CountCalls("EndWriteVertices"), 1);
}

TEST_F(GenericDynamicVBOTest, ReleaseNeverCommitsMoreThanTheChunkHeld)
{
    GenericDynamicVBO vbo(m_Device, kGfxBufferUsageDynamic, 0, 0);
    void* vertices = nullptr;
    ASSERT_TRUE(vbo.GetChunk(8, 3, 0, kPrimitiveTriangles, &vertices, nullptr));
    vbo.ReleaseChunk(300, 0);
    EXPECT_EQ(m_Device.calls.back().a, 24u);
    vbo.DrawChunk(m_Channels, nullptr);
    ASSERT_EQ(m_Device.draws.size(), 1u);
    EXPECT_EQ(m_Device.draws[0].ranges[0].vertexCount, 3u);
}

TEST_F(GenericDynamicVBOTest, StreamUsageWrapsIndicesToTheStart)
{
    GenericDynamicVBO vbo(m_Device, kGfxBufferUsageStream, 4096, 16);
    ASSERT_TRUE(Chunk(vbo, 12, 3, 3, kPrimitiveTriangles, {0, 1, 2}));
    // 6 + 6 bytes still fit below 16; the third chunk would reach the end.
    ASSERT_TRUE(Chunk(vbo, 12, 3, 3, kPrimitiveTriangles, {2, 1, 0}));
    ASSERT_TRUE(Chunk(vbo, 12, 3, 3, kPrimitiveTriangles, {1, 2, 0}));
    ASSERT_EQ(m_Device.draws.size(), 3u);
    EXPECT_EQ(m_Device.draws[1].ranges[0].firstIndexByte, 6u);
    EXPECT_EQ(m_Device.draws[1].ranges[0].baseVertex, 3u);
    EXPECT_EQ(m_Device.draws[2].ranges[0].firstIndexByte, 0u);
    EXPECT_EQ(m_Device.draws[2].ranges[0].baseVertex, 6u);
    EXPECT_EQ(m_Device.draws[2].Indices(), (std::vector<uint16_t>{1, 2, 0}));
}

TEST_F(GenericDynamicVBOTest, QuadChunksWithoutAWholeQuadOrIndexRoomDrawNothing)
{
    GenericDynamicVBO vbo(m_Device, kGfxBufferUsageDynamic, 0, 0);
    ASSERT_TRUE(Chunk(vbo, 4, 3, 0, kPrimitiveQuads));
    EXPECT_EQ(m_Device.CountCalls("BeginWriteIndices"), 0);
    void* vertices = nullptr;
    ASSERT_TRUE(vbo.GetChunk(4, 8, 0, kPrimitiveQuads, &vertices, nullptr));
    m_Device.failIndexLock = true;
    vbo.ReleaseChunk(8, 0);
    vbo.DrawChunk(m_Channels, nullptr);
    EXPECT_TRUE(m_Device.draws.empty());
}

TEST_F(GenericDynamicVBOTest, DeletesItsBuffersWithTheDevice)
{
    {
        GenericDynamicVBO vbo(m_Device, kGfxBufferUsageStream, 64, 64);
        EXPECT_EQ(m_Device.liveBuffers, 2);
    }
    EXPECT_EQ(m_Device.liveBuffers, 0);
    // The device's own VBO goes with ReleaseBaseResources, while the back end still exists.
    m_Device.GetDynamicVBO();
    EXPECT_EQ(m_Device.liveBuffers, 2);
    m_Device.ReleaseBaseResources();
    EXPECT_EQ(m_Device.liveBuffers, 0);
}
} // namespace
