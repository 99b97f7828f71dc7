// Buffers, skin pose buffers and vertex declarations of the threaded client.
#include <gtest/gtest.h>
#include <algorithm>
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/ThreadedBuffers.h"
#include "tests/Runtime/GfxDevice/threaded/RecordingGfxDevice.h"
#include "tests/Runtime/GfxDevice/threaded/ThreadedTestSupport.h"

namespace
{
size_t IndexOf(const std::vector<std::string>& calls, const std::string& prefix)
{
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].rfind(prefix, 0) == 0)
            return i;
    return calls.size();
}

TEST(ThreadedBuffers, WholeBufferStagingAndEmptyEndWrite)
{
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    VertexBuffer* buffer = client.CreateVertexBuffer();
    client.UpdateVertexBuffer(buffer, kGfxBufferUsageDynamic, 1, 64, nullptr);
    ThreadedVertexBuffer* proxy = static_cast<ThreadedVertexBuffer*>(buffer);
    EXPECT_EQ(proxy->GetBufferSize(), 64u);
    ASSERT_NE(client.BeginWriteVertices(buffer, 0, 0), nullptr);
    EXPECT_EQ(proxy->stagingSize, 64u) << "offset and size 0 stage the whole buffer";
    client.EndWriteVertices(buffer, 0);
    EXPECT_EQ(proxy->staging, nullptr);
    device.Sync();
    const std::vector<std::string> calls = device.Calls();
    EXPECT_NE(IndexOf(calls, "UpdateVertexBuffer vb1 1 1 64 nodata"), calls.size());
    EXPECT_EQ(IndexOf(calls, "EndWriteVertices"), calls.size()) << "an empty end-write writes nothing";
    client.DeleteVertexBuffer(buffer);
}

TEST(ThreadedBuffers, OneDeclarationPerLayout)
{
    ThreadedRecording device;
    VertexChannelsLayout layout;
    layout.channels[0].dimension = 3;
    VertexDeclaration* first = device.client().GetVertexDeclaration(layout);
    EXPECT_EQ(device.client().GetVertexDeclaration(layout), first);
    layout.channels[1].dimension = 3;
    EXPECT_NE(device.client().GetVertexDeclaration(layout), first);
    device.Sync();
    const std::vector<std::string> calls = device.Calls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.rfind("GetVertexDeclaration", 0) == 0; }),
              2);
}

TEST(ThreadedBuffers, DeletingAfterDrawingInTheSameFrameIsSafe)
{
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    VertexBuffer* vertices = client.CreateVertexBuffer();
    IndexBuffer* indices = client.CreateIndexBuffer();
    const uint16_t triangle[3] = {0, 1, 2};
    client.UpdateIndexBuffer(indices, kGfxBufferUsageStatic, sizeof(triangle), triangle);
    VertexStreamSource stream{vertices, 12};
    DrawBuffersRange range;
    range.indexCount = 3;
    ChannelAssigns channels;
    client.DrawBuffers(indices, &stream, 1, &range, 1, nullptr, channels);
    client.DeleteVertexBuffer(vertices);
    client.DeleteIndexBuffer(indices);
    device.Sync();
    const std::vector<std::string> calls = device.Calls();
    const size_t draw = IndexOf(calls, "DrawBuffers ib1 [vb1/12 ]");
    ASSERT_LT(draw, calls.size());
    EXPECT_LT(draw, IndexOf(calls, "DeleteVertexBuffer vb1"));
    EXPECT_LT(draw, IndexOf(calls, "DeleteIndexBuffer ib1"));
    EXPECT_LT(IndexOf(calls, "DeleteIndexBuffer ib1"), calls.size());
}

TEST(ThreadedBuffers, SkinPoseBufferKeepsItsBoneCount)
{
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    GPUSkinPoseBuffer* pose = client.CreateGPUSkinPoseBuffer();
    Matrix4x4f bones[3];
    for (Matrix4x4f& bone : bones)
        bone.SetIdentity();
    client.UpdateSkinPoseBuffer(pose, bones, 3);
    EXPECT_EQ(pose->GetBoneCount(), 3);
    client.DeleteGPUSkinPoseBuffer(pose);
    device.Sync();
    const std::vector<std::string> calls = device.Calls();
    EXPECT_LT(IndexOf(calls, "UpdateSkinPoseBuffer pose1 3 " + HashBytes(bones, sizeof(bones))), calls.size());
    EXPECT_LT(IndexOf(calls, "DeleteGPUSkinPoseBuffer pose1"), calls.size());
}

TEST(ThreadedBuffers, BuffersStayInTheDevicesListUntilDeleted)
{
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    VertexBuffer* buffer = client.CreateVertexBuffer();
    EXPECT_TRUE(buffer->IsInList());
    int live = 0;
    client.ForEachVertexBuffer([](VertexBuffer*, void* count) { ++*static_cast<int*>(count); }, &live);
    EXPECT_EQ(live, 1);
    client.DeleteVertexBuffer(buffer);
    live = 0;
    client.ForEachVertexBuffer([](VertexBuffer*, void* count) { ++*static_cast<int*>(count); }, &live);
    EXPECT_EQ(live, 0);
}
} // namespace
