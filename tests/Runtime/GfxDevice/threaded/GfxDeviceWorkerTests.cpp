// The render-thread worker: reading the stream in step with the client, data blocks of any
// size, the refusal of what it cannot read, and buffer fills on the real device.
#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDisplayList.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/GfxStreamIO.h"
#include "Runtime/GfxDevice/threaded/ThreadedBuffers.h"
#include "tests/Runtime/Core/Jobs/ScopedJobQueue.h"
#include "tests/Runtime/GfxDevice/threaded/RecordingGfxDevice.h"
#include "tests/Runtime/GfxDevice/threaded/ThreadedTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
void WriteRawWord(CommandStreamBuffer& stream, uint32_t word)
{
    WriteStreamValue<uint32_t>(stream, word);
    stream.SubmitWrite();
}

TEST(GfxDeviceWorker, UnknownCommandStopsTheStreamWithAMessage)
{
    LogCapture log;
    {
        ThreadedRecording device;
        GfxDeviceClient& client = device.client();
        device.Sync();
        WriteRawWord(*client.GetMainStream(), 10002);
        client.SetColor(ColorRGBAf(1, 0, 0, 1));
        device.Sync();
        EXPECT_TRUE(client.GetWorker()->IsStreamStopped());
        EXPECT_FALSE(device.Logged("SetColor (1,0,0,1)")) << "nothing after the unreadable command runs";
        // Waits return and the ring keeps draining, so the client neither blocks nor hangs.
        std::vector<uint8_t> pixels(4 * 1024 * 1024);
        for (int i = 0; i < 3; ++i)
            client.UploadTexture2D(1, kTexDim2D, pixels.data(), int(pixels.size()), 1024, 1024, TextureFormat(4), 1,
                                   0, 0);
        EXPECT_FALSE(client.CaptureScreenshot(RectInt{0, 0, 1, 1}, pixels.data()));
    }
    EXPECT_TRUE(log.Contains("Gfx command not handled: 10002 (Last command: 10084)"));
}

TEST(GfxDeviceWorker, UnknownCommandInADisplayListEndsOnlyThatList)
{
    LogCapture log;
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    client.BeginRecordingDisplayList();
    client.SetColor(ColorRGBAf(1, 0, 0, 1));
    WriteStreamValue<uint32_t>(*client.GetCurrentStream(), 20000);
    client.SetColor(ColorRGBAf(0, 1, 0, 1));
    GfxDisplayList* list = nullptr;
    EXPECT_TRUE(client.EndRecordingDisplayList(list, nullptr));
    client.SetColor(ColorRGBAf(0, 0, 1, 1));
    device.Sync();
    EXPECT_TRUE(log.Contains("Gfx command not handled: 20000 (Last command: 10027)"));
    EXPECT_TRUE(device.Logged("SetColor (1,0,0,1)"));
    EXPECT_FALSE(device.Logged("SetColor (0,1,0,1)"));
    EXPECT_TRUE(device.Logged("SetColor (0,0,1,1)")) << "the main stream goes on after the list";
    EXPECT_FALSE(client.GetWorker()->IsStreamStopped());
    list->Unref();
}

TEST(GfxDeviceWorker, OutOfRangeIndexWriteIsRefusedAndTheStreamStaysInStep)
{
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    IndexBuffer* buffer = client.CreateIndexBuffer();
    const uint8_t zeros[16] = {};
    client.UpdateIndexBuffer(buffer, kGfxBufferUsageDynamic, sizeof(zeros), zeros);
    uint8_t* staging = static_cast<uint8_t*>(client.BeginWriteIndices(buffer, 8, 16));
    ASSERT_NE(staging, nullptr);
    std::memset(staging, 0x7F, 16);
    LogCapture log;
    client.EndWriteIndices(buffer, 16);
    client.SetColor(ColorRGBAf(1, 1, 0, 1));
    device.Sync();
    EXPECT_TRUE(log.Contains("Illegal offset/size in BeginWriteIndices()"));
    const std::vector<uint8_t>& bytes =
        RecordingGfxDevice::BufferBytes(static_cast<ThreadedIndexBuffer*>(buffer)->real);
    EXPECT_EQ(bytes, std::vector<uint8_t>(16, 0)) << "the buffer is unchanged";
    EXPECT_TRUE(device.Logged("SetColor (1,1,0,1)"));
    client.DeleteIndexBuffer(buffer);
}

struct BlockCase
{
    const char* name;
    uint32_t size;
};

class DataBlockSizes : public ::testing::TestWithParam<BlockCase>
{
};

// Blocks up to half the ring travel inline, larger ones in pieces; either way they arrive whole.
TEST_P(DataBlockSizes, ArriveWhole)
{
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    const uint32_t size = GetParam().size;
    std::vector<uint8_t> data(size);
    for (uint32_t i = 0; i < size; ++i)
        data[i] = uint8_t(i * 7 + (i >> 12));
    VertexBuffer* buffer = client.CreateVertexBuffer();
    client.UpdateVertexBuffer(buffer, kGfxBufferUsageStatic, 1, size, data.data());
    device.Sync();
    EXPECT_EQ(RecordingGfxDevice::BufferBytes(static_cast<ThreadedVertexBuffer*>(buffer)->real), data);
    client.DeleteVertexBuffer(buffer);
}

INSTANTIATE_TEST_SUITE_P(GfxDeviceWorker, DataBlockSizes,
                         ::testing::Values(BlockCase{"small", 5}, BlockCase{"halfRing", kGfxDataChunkSize},
                                           BlockCase{"halfRingPlusOne", kGfxDataChunkSize + 1},
                                           BlockCase{"twoRings", 2 * kGfxMainRingSize + 3}),
                         [](const ::testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

TEST(GfxDeviceWorker, TrafficOfManyRingsKeepsEveryCommandInOrder)
{
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    std::vector<uint8_t> pixels(1024 * 1024 + 12);
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i)
    {
        for (size_t b = 0; b < pixels.size(); b += 4096)
            pixels[b] = uint8_t(i);
        client.UploadTexture2D(i, kTexDim2D, pixels.data(), int(pixels.size()), 512, 512, TextureFormat(4), 1, 0, 0);
        client.SetLODFade(float(i));
        expected.push_back("UploadTexture2D " + std::to_string(i) + " 2 " + HashBytes(pixels.data(), pixels.size()) +
                           " 512x512 4 1 0 0");
        expected.push_back("SetLODFade " + std::to_string(i));
    }
    device.Sync();
    std::vector<std::string> calls = device.Calls();
    ASSERT_GE(calls.size(), expected.size());
    calls.erase(calls.begin(), calls.end() - long(expected.size()));
    EXPECT_EQ(calls, expected);
}

void FillWithPattern(void* userData)
{
    GfxBufferFillRequest* request = static_cast<GfxBufferFillRequest*>(userData);
    uint8_t* target = static_cast<uint8_t*>(*request->writePointer);
    for (size_t i = 0; i < request->size; ++i)
        target[i] = uint8_t(0xA0 + i);
}

TEST(GfxDeviceWorker, BufferFillsRunOnTheRealDeviceUnderTheClientsIDs)
{
    ScopedJobQueue queue{2};
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    VertexBuffer* buffer = client.CreateVertexBuffer();
    client.UpdateVertexBuffer(buffer, kGfxBufferUsageDynamic, 1, 32, nullptr);
    void* unused = nullptr;
    GfxBufferFillRequest request{client.AllocateBufferFillJobID(), &unused, buffer, 8, 16};
    client.ScheduleBufferFillJobs(FillWithPattern, &request, 1);
    client.WaitBufferFillJob(request.jobID);
    client.WaitBufferFillJob(request.jobID); // already waited for: nothing
    device.Sync();
    const std::vector<uint8_t>& bytes = RecordingGfxDevice::BufferBytes(static_cast<ThreadedVertexBuffer*>(buffer)->real);
    ASSERT_EQ(bytes.size(), 32u);
    for (size_t i = 0; i < 32; ++i)
        EXPECT_EQ(bytes[i], i >= 8 && i < 24 ? uint8_t(0xA0 + i - 8) : 0) << i;
    EXPECT_TRUE(device.Logged("EndWriteVertices vb1 16 " + HashBytes(bytes.data(), bytes.size())));
    client.DeleteVertexBuffer(buffer);
}

TEST(GfxDeviceWorker, QuitEndsTheRenderThreadAndFreesWhatItHeld)
{
    ThreadedRecording* device = new ThreadedRecording;
    VertexBuffer* buffer = device->client().CreateVertexBuffer();
    device->client().DeleteVertexBuffer(buffer);
    delete device;
    EXPECT_EQ(RealGraphicsDevice(), nullptr) << "the worker destroyed the real device";
}
} // namespace
