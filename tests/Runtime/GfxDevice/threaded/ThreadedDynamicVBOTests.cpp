// The threaded client's dynamic VBO: chunks staged on the main thread arrive whole in the real
// device's dynamic VBO, and chunks with nothing to draw send nothing.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <vector>
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "tests/Runtime/GfxDevice/threaded/RecordingGfxDevice.h"
#include "tests/Runtime/GfxDevice/threaded/ThreadedTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
std::vector<std::string> ChunkCalls(const std::vector<std::string>& calls)
{
    std::vector<std::string> result;
    for (const std::string& call : calls)
        if (call.rfind("DynamicVBO::", 0) == 0)
            result.push_back(call);
    return result;
}

class ThreadedDynamicVBOTest : public ::testing::Test
{
protected:
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    DynamicVBO& vbo = client.GetDynamicVBO();
    ChannelAssigns channels;
};

struct ReleaseCase
{
    const char* name;
    uint32_t maxIndices;
    uint32_t verticesWritten;
    uint32_t indicesWritten;
    bool sent;
};

TEST_F(ThreadedDynamicVBOTest, OnlyAChunkWithSomethingToDrawIsSentAndDrawn)
{
    const ReleaseCase cases[] = {
        {"no vertices", 6, 0, 6, false},
        {"index space without indices", 6, 4, 0, false},
        {"vertices only", 0, 4, 0, true},
        {"vertices and indices", 6, 4, 6, true},
    };
    for (const ReleaseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        device.Sync();
        device.log.clear();
        void* vertices = nullptr;
        uint16_t* indices = nullptr;
        ASSERT_TRUE(vbo.GetChunk(16, 4, c.maxIndices, kPrimitiveTriangles, &vertices, &indices));
        std::memset(vertices, 7, 64);
        if (c.maxIndices != 0)
            for (uint32_t i = 0; i < c.maxIndices; ++i)
                indices[i] = uint16_t(i % 4);
        vbo.ReleaseChunk(c.verticesWritten, c.indicesWritten);
        vbo.DrawChunk(channels, nullptr);
        device.Sync();
        const std::vector<std::string> calls = ChunkCalls(device.Calls());
        if (!c.sent)
        {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        const std::vector<uint8_t> vertexBytes(64, 7);
        const uint16_t indexBytes[6] = {0, 1, 2, 3, 0, 1};
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0], std::string("DynamicVBO::GetChunk 16 ") + std::to_string(int(kPrimitiveTriangles)) +
                                (c.indicesWritten != 0 ? " indexed" : ""));
        EXPECT_EQ(calls[1], "DynamicVBO::ReleaseChunk 4 " + std::to_string(c.indicesWritten) + " " +
                                HashBytes(vertexBytes.data(), 64) + " " +
                                HashBytes(indexBytes, c.indicesWritten * 2));
        EXPECT_EQ(calls[2].rfind("DynamicVBO::DrawChunk ", 0), 0u);
    }
}

TEST_F(ThreadedDynamicVBOTest, ADrawAfterAChunkThatWasNotSentWritesNothing)
{
    void* vertices = nullptr;
    uint16_t* indices = nullptr;
    ASSERT_TRUE(vbo.GetChunk(16, 4, 0, kPrimitiveTriangles, &vertices, &indices));
    vbo.ReleaseChunk(4, 0);
    ASSERT_TRUE(vbo.GetChunk(16, 4, 0, kPrimitiveTriangles, &vertices, &indices));
    vbo.ReleaseChunk(0, 0);
    device.Sync();
    device.log.clear();
    vbo.DrawChunk(channels, nullptr);
    vbo.DrawChunk(channels, nullptr);
    device.Sync();
    EXPECT_TRUE(ChunkCalls(device.Calls()).empty());
}

TEST_F(ThreadedDynamicVBOTest, ReleasingMoreThanTheChunkHoldsIsRefused)
{
    LogCapture log;
    void* vertices = nullptr;
    uint16_t* indices = nullptr;
    ASSERT_TRUE(vbo.GetChunk(16, 4, 6, kPrimitiveTriangles, &vertices, &indices));
    vbo.ReleaseChunk(5, 6);
    ASSERT_TRUE(vbo.GetChunk(16, 4, 6, kPrimitiveTriangles, &vertices, &indices));
    vbo.ReleaseChunk(4, 7);
    vbo.DrawChunk(channels, nullptr);
    vbo.ReleaseChunk(1, 0);
    device.Sync();
    EXPECT_TRUE(ChunkCalls(device.Calls()).empty());
    EXPECT_EQ(std::count(log.messages.begin(), log.messages.end(),
                         "ReleaseChunk with more vertices or indices than the chunk has room for; nothing is drawn"),
              2);
    EXPECT_TRUE(log.Contains("ReleaseChunk without a chunk taken"));
}

TEST_F(ThreadedDynamicVBOTest, AChunkLargerThanTheRingArrivesWhole)
{
    const uint32_t vertexCount = 600 * 1024; // 9.6 MB at 16 bytes
    void* vertices = nullptr;
    uint16_t* indices = nullptr;
    ASSERT_TRUE(vbo.GetChunk(16, vertexCount, 0, kPrimitivePoints, &vertices, &indices));
    uint8_t* bytes = static_cast<uint8_t*>(vertices);
    for (size_t i = 0; i < size_t(vertexCount) * 16; ++i)
        bytes[i] = uint8_t(i * 31 + (i >> 12));
    const std::string hash = HashBytes(bytes, size_t(vertexCount) * 16);
    vbo.ReleaseChunk(vertexCount, 0);
    device.Sync();
    const std::vector<std::string> calls = ChunkCalls(device.Calls());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], "DynamicVBO::ReleaseChunk " + std::to_string(vertexCount) + " 0 " + hash + " " +
                            HashBytes(nullptr, 0));
}

TEST_F(ThreadedDynamicVBOTest, WhileTheMainThreadOwnsTheDeviceTheRealBufferIsUsed)
{
    client.AcquireThreadOwnership();
    void* vertices = nullptr;
    uint16_t* indices = nullptr;
    ASSERT_TRUE(vbo.GetChunk(16, 4, 6, kPrimitiveTriangles, &vertices, &indices));
    // The real buffer's own memory, written in place.
    std::vector<std::string> calls = ChunkCalls(device.Calls());
    ASSERT_EQ(calls.size(), 1u);
    std::memset(vertices, 3, 64);
    const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
    std::memcpy(indices, quad, sizeof(quad));
    vbo.ReleaseChunk(4, 6);
    vbo.DrawChunk(channels, nullptr);
    calls = ChunkCalls(device.Calls());
    client.ReleaseThreadOwnership();
    const std::vector<uint8_t> vertexBytes(64, 3);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1],
              "DynamicVBO::ReleaseChunk 4 6 " + HashBytes(vertexBytes.data(), 64) + " " + HashBytes(quad, 12));
}

TEST_F(ThreadedDynamicVBOTest, ADynamicBatchReachesTheDeviceStatistics)
{
    const float vertices[4 * 5] = {};
    const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
    client.BeginDynamicBatching(channels, 1u, 20, nullptr, 8, 12, kPrimitiveTriangles);
    EXPECT_EQ(client.DynamicBatchSubmeshIndices(vertices, 4, quad, 6), 1);
    EXPECT_EQ(client.DynamicBatchSubmeshIndices(vertices, 4, quad, 6), 2);
    client.EndDynamicBatching(NoScale);
    device.Sync();
    const GfxDeviceStats::BatchStats& batching = device.real().GetFrameStats().GetDynamicBatching();
    EXPECT_EQ(batching.batches, 1);
    EXPECT_EQ(batching.objects, 2);
    EXPECT_EQ(batching.primitives, 4);
    EXPECT_EQ(batching.vertices, 8);
    const std::vector<std::string> calls = ChunkCalls(device.Calls());
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].rfind("DynamicVBO::ReleaseChunk 8 12 ", 0), 0u);
}
} // namespace
