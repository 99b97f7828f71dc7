#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "tests/Runtime/Core/Jobs/ScopedJobQueue.h"
#include "tests/Runtime/GfxDevice/GfxTestSupport.h"

namespace
{
int CountCalls(const BufferTestDevice& device, const std::string& name)
{
    int count = 0;
    for (const BufferTestDevice::Call& call : device.calls)
        count += call.name == name ? 1 : 0;
    return count;
}

std::vector<uint16_t> Indices(size_t count)
{
    std::vector<uint16_t> indices(count);
    for (size_t i = 0; i < count; ++i)
        indices[i] = uint16_t(i * 7 + 1);
    return indices;
}

TEST(CustomIndexedDrawTest, SizesTheBufferToPowersOfTwoAndDraws)
{
    BufferTestDevice device;
    ChannelAssigns channels;
    std::vector<uint16_t> small = Indices(3);
    device.DrawCustomIndexed(small.data(), 3, nullptr, 0, kPrimitiveTriangles, 2, 9, nullptr, channels);
    ASSERT_NE(device.GetCustomIndexBuffer(), nullptr);
    EXPECT_EQ(device.GetCustomIndexBuffer()->GetBufferSize(), 8u);
    EXPECT_EQ(device.drawnIndices, small);
    ASSERT_EQ(device.drawnRanges.size(), 1u);
    EXPECT_EQ(device.drawnRanges[0].topology, kPrimitiveTriangles);
    EXPECT_EQ(device.drawnRanges[0].indexCount, 3u);
    EXPECT_EQ(device.drawnRanges[0].firstVertex, 2u);
    EXPECT_EQ(device.drawnRanges[0].vertexCount, 9u);
    EXPECT_EQ(device.drawnRanges[0].firstIndexByte, 0u);
    EXPECT_EQ(device.drawnRanges[0].baseVertex, 0u);

    std::vector<uint16_t> large = Indices(300);
    device.DrawCustomIndexed(large.data(), 300, nullptr, 0, kPrimitiveLines, 0, 300, nullptr, channels);
    EXPECT_EQ(device.GetCustomIndexBuffer()->GetBufferSize(), 1024u);
    EXPECT_EQ(device.drawnIndices, large);
    EXPECT_EQ(CountCalls(device, "CreateIndexBuffer"), 1);
    EXPECT_EQ(CountCalls(device, "UpdateIndexBuffer"), 2);

    // A smaller draw reuses the buffer as it is.
    device.DrawCustomIndexed(small.data(), 3, nullptr, 0, kPrimitiveTriangles, 0, 3, nullptr, channels);
    EXPECT_EQ(CountCalls(device, "UpdateIndexBuffer"), 2);
    EXPECT_EQ(device.GetFrameStats().GetDrawStats().calls, 3);
}

TEST(CustomIndexedDrawTest, FailedResizeOrLockDropsTheDraw)
{
    ChannelAssigns channels;
    std::vector<uint16_t> indices = Indices(6);
    {
        BufferTestDevice device;
        device.failIndexResize = true;
        LogCapture log;
        device.DrawCustomIndexed(indices.data(), 6, nullptr, 0, kPrimitiveTriangles, 0, 6, nullptr, channels);
        EXPECT_TRUE(log.Contains("Could not create custom index buffer of size 16"));
        EXPECT_EQ(CountCalls(device, "BeginWriteIndices"), 0);
        EXPECT_EQ(CountCalls(device, "DrawBuffers"), 0);
    }
    {
        BufferTestDevice device;
        device.failIndexLock = true;
        LogCapture log;
        device.DrawCustomIndexed(indices.data(), 6, nullptr, 0, kPrimitiveTriangles, 0, 6, nullptr, channels);
        EXPECT_TRUE(log.Contains("Failed to lock custom index buffer"));
        EXPECT_EQ(CountCalls(device, "EndWriteIndices"), 0);
        EXPECT_EQ(CountCalls(device, "DrawBuffers"), 0);
        EXPECT_EQ(device.GetFrameStats().GetDrawStats().calls, 0);
    }
}

TEST(GfxDeviceBuffersTest, ReleaseBaseResourcesDeletesTheCustomIndexBuffer)
{
    BufferTestDevice device;
    ChannelAssigns channels;
    std::vector<uint16_t> indices = Indices(3);
    device.DrawCustomIndexed(indices.data(), 3, nullptr, 0, kPrimitiveTriangles, 0, 3, nullptr, channels);
    EXPECT_EQ(device.liveBuffers, 1);
    device.ReleaseBaseResources();
    EXPECT_EQ(device.liveBuffers, 0);
    EXPECT_EQ(device.GetCustomIndexBuffer(), nullptr);
    device.ReleaseBaseResources();
    EXPECT_EQ(CountCalls(device, "DeleteIndexBuffer"), 1);
}

void CollectBuffer(VertexBuffer* buffer, void* userData)
{
    static_cast<std::vector<VertexBuffer*>*>(userData)->push_back(buffer);
}

TEST(GfxDeviceBuffersTest, LiveBufferListsFollowCreationAndDeletion)
{
    BufferTestDevice device;
    VertexBuffer* a = device.CreateVertexBuffer();
    VertexBuffer* b = device.CreateVertexBuffer();
    VertexBuffer* c = device.CreateVertexBuffer();
    std::vector<VertexBuffer*> live;
    device.ForEachVertexBuffer(&CollectBuffer, &live);
    EXPECT_EQ(live, (std::vector<VertexBuffer*>{c, b, a}));

    // Linking again moves the buffer to the front instead of linking it twice.
    device.LinkVertexBuffer(a);
    live.clear();
    device.ForEachVertexBuffer(&CollectBuffer, &live);
    EXPECT_EQ(live, (std::vector<VertexBuffer*>{a, c, b}));

    device.DeleteVertexBuffer(c);
    live.clear();
    device.ForEachVertexBuffer(&CollectBuffer, &live);
    EXPECT_EQ(live, (std::vector<VertexBuffer*>{a, b}));
    device.DeleteVertexBuffer(a);
    device.DeleteVertexBuffer(b);
    live.clear();
    device.ForEachVertexBuffer(&CollectBuffer, &live);
    EXPECT_TRUE(live.empty());
}

struct FillJobLog
{
    std::atomic<int> runs{0};
};
FillJobLog* gFillLog = nullptr;

void FillWithPattern(void* userData)
{
    GfxBufferFillRequest* request = static_cast<GfxBufferFillRequest*>(userData);
    ++gFillLog->runs;
    std::memset(*request->writePointer, 0xAB, request->size);
}

class BufferFillTest : public ::testing::Test
{
protected:
    void SetUp() override { gFillLog = &m_Log; }
    void TearDown() override { gFillLog = nullptr; }

    ScopedJobQueue m_Queue{2};
    FillJobLog m_Log;
};

TEST_F(BufferFillTest, JobsFillLockedBuffersAndWaitsUnlockOnce)
{
    BufferTestDevice device;
    MemoryVertexBuffer* buffer = static_cast<MemoryVertexBuffer*>(device.CreateVertexBuffer());
    device.UpdateVertexBuffer(buffer, kGfxBufferUsageDynamic, 1, 64, nullptr);

    void* pointers[2] = {};
    GfxBufferFillRequest requests[2] = {
        {device.AllocateBufferFillJobID(), &pointers[0], buffer, 0, 16},
        {device.AllocateBufferFillJobID(), &pointers[1], buffer, 32, 8},
    };
    device.ScheduleBufferFillJobs(&FillWithPattern, requests, 2);
    EXPECT_EQ(pointers[0], buffer->bytes.data());
    EXPECT_EQ(pointers[1], buffer->bytes.data() + 32);

    device.WaitBufferFillJob(requests[0].jobID);
    device.WaitBufferFillJob(requests[0].jobID);
    EXPECT_EQ(CountCalls(device, "EndWriteVertices"), 1);
    device.WaitAllBufferFillJobs();
    EXPECT_EQ(m_Log.runs.load(), 2);
    EXPECT_EQ(CountCalls(device, "EndWriteVertices"), 2);
    for (size_t i = 0; i < 64; ++i)
    {
        const bool filled = i < 16 || (i >= 32 && i < 40);
        EXPECT_EQ(buffer->bytes[i], filled ? 0xAB : 0) << i;
    }
    // A waited-for ID stays waited for.
    device.WaitBufferFillJob(requests[1].jobID);
    EXPECT_EQ(CountCalls(device, "EndWriteVertices"), 2);
    device.DeleteVertexBuffer(buffer);
}

TEST_F(BufferFillTest, NoJobRunsAfterAFailedLock)
{
    BufferTestDevice device;
    MemoryVertexBuffer* buffer = static_cast<MemoryVertexBuffer*>(device.CreateVertexBuffer());
    device.UpdateVertexBuffer(buffer, kGfxBufferUsageDynamic, 1, 64, nullptr);
    device.failVertexLock = true;

    void* pointer = &device;
    GfxBufferFillRequest request = {device.AllocateBufferFillJobID(), &pointer, buffer, 0, 16};
    device.ScheduleBufferFillJobs(&FillWithPattern, &request, 1);
    EXPECT_EQ(pointer, nullptr);
    device.WaitBufferFillJob(request.jobID);
    EXPECT_EQ(m_Log.runs.load(), 0);
    EXPECT_EQ(CountCalls(device, "EndWriteVertices"), 0);
    device.DeleteVertexBuffer(buffer);
}
} // namespace
