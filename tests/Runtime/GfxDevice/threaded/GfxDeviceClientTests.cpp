// The threaded client's own state, its stream and its synchronisation with the worker.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDisplayList.h"
#include "Runtime/GfxDevice/GraphicsDeviceHookLists.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/GfxStreamIO.h"
#include "tests/Runtime/GfxDevice/threaded/RecordingGfxDevice.h"
#include "tests/Runtime/GfxDevice/threaded/ThreadedTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
Matrix4x4f Scale(float s)
{
    Matrix4x4f m;
    m.SetIdentity();
    m[0] = m[5] = m[10] = s;
    return m;
}

size_t CountStartingWith(const std::vector<std::string>& calls, const std::string& prefix)
{
    return size_t(std::count_if(calls.begin(), calls.end(),
                                [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
}

TEST(GfxDeviceClient, KeepsWhatCallersReadBack)
{
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    EXPECT_FALSE(client.IsScissorEnabled()) << "before the first scissor call";
    client.SetScissorRect(RectInt{1, 2, 3, 4});
    EXPECT_TRUE(client.IsScissorEnabled());
    EXPECT_EQ(client.GetScissorRect(), (RectInt{1, 2, 3, 4}));
    client.DisableScissor();
    EXPECT_FALSE(client.IsScissorEnabled());

    client.SetWorldMatrix(Scale(3));
    client.SetViewMatrix(Scale(2));
    // Setting the view resets the world matrix.
    EXPECT_EQ(std::memcmp(client.GetWorldViewMatrix().GetPtr(), Scale(2).GetPtr(), 64), 0);
    client.SetWorldMatrix(Scale(3));
    EXPECT_EQ(client.GetWorldViewMatrix()[0], 6.0f);

    client.SetViewport(RectInt{0, 0, 64, 32});
    EXPECT_EQ(client.GetViewport(), (RectInt{0, 0, 64, 32}));
    client.SetWireframe(true);
    EXPECT_TRUE(client.GetWireframe());
    GfxFogParams fog;
    fog.mode = kFogExp;
    fog.density = 0.5f;
    client.EnableFog(fog);
    EXPECT_EQ(client.GetFogParams().mode, kFogExp);
    client.DisableFog();
    EXPECT_EQ(client.GetFogParams().mode, kFogDisabled);
}

TEST(GfxDeviceClient, EqualStateDescriptionsShareOneRecordAndOneCreation)
{
    ThreadedRecording device;
    GfxBlendState blend;
    blend.dstBlend = 3;
    DeviceBlendState* first = device.client().CreateBlendState(blend);
    DeviceBlendState* second = device.client().CreateBlendState(blend);
    blend.dstBlend = 4;
    DeviceBlendState* other = device.client().CreateBlendState(blend);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    device.Sync();
    EXPECT_EQ(CountStartingWith(device.Calls(), "CreateBlendState"), 2u);
}

TEST(GfxDeviceClient, LightsAboveSevenAreIgnored)
{
    ThreadedRecording device;
    GfxVertexLight light;
    device.client().SetLight(8, light);
    device.client().SetLight(7, light);
    device.Sync();
    EXPECT_EQ(CountStartingWith(device.Calls(), "SetLight 8"), 0u);
    EXPECT_EQ(CountStartingWith(device.Calls(), "SetLight 7"), 1u);
}

TEST(GfxDeviceClient, OnlyTheFirstPresentOfAFrameAsksForCompletion)
{
    // A client without a worker leaves its stream for the test to read.
    ThreadedRecording device(kGfxCreateThreaded | kGfxCreateClientOnly);
    GfxDeviceClient& client = device.client();
    client.PresentFrame();
    client.PresentFrame();
    CommandStreamBuffer& stream = *client.GetMainStream();
    const uint32_t expected[] = {kGfxCmd_PresentFrame, 1, 1, kGfxCmd_PresentFrame, 0, 2};
    for (uint32_t word : expected)
        EXPECT_EQ(ReadStreamValue<uint32_t>(stream), word);
    EXPECT_EQ(client.GetPresentsIssued(), 2u);
}

TEST(GfxDeviceClient, APresentWithATargetCarriesItsDescription)
{
    ThreadedRecording device(kGfxCreateThreaded | kGfxCreateClientOnly);
    GfxDeviceClient& client = device.client();
    GfxPresentTarget target;
    target.display = 2;
    target.sourceRect = RectInt{1, 2, 3, 4};
    target.destinationRect = RectInt{5, 6, 7, 8};
    client.PresentFrameForTarget(&target);
    client.PresentFrameForTarget(nullptr);
    CommandStreamBuffer& stream = *client.GetMainStream();
    const uint32_t header[] = {kGfxCmd_PresentFrame, kGfxPresentSignal | kGfxPresentHasTarget, 1};
    for (uint32_t word : header)
        EXPECT_EQ(ReadStreamValue<uint32_t>(stream), word);
    const GfxPresentTarget sent = ReadStreamValue<GfxPresentTarget>(stream);
    EXPECT_EQ(sent.display, 2);
    EXPECT_EQ(sent.sourceRect, (RectInt{1, 2, 3, 4}));
    EXPECT_EQ(sent.destinationRect, (RectInt{5, 6, 7, 8}));
    const uint32_t second[] = {kGfxCmd_PresentFrame, 0, 2};
    for (uint32_t word : second)
        EXPECT_EQ(ReadStreamValue<uint32_t>(stream), word);
}

TEST(GfxDeviceClient, PluginEventsAndForwardsReachTheDeviceInOrder)
{
    // Streamed, and called at once while the main thread owns the device.
    for (bool owned : {false, true})
    {
        SCOPED_TRACE(owned);
        ThreadedRecording device;
        GfxDeviceClient& client = device.client();
        if (owned)
            client.AcquireThreadOwnership();
        client.SendPluginEvent(4);
        client.DeviceEventHook(5);
        client.ForwardToDeviceModuleA(6);
        client.ForwardToDeviceModuleB(7);
        client.ForwardToDeviceModuleC(8);
        if (owned)
            client.ReleaseThreadOwnership();
        device.Sync();
        const std::vector<std::string> calls = device.Calls();
        const std::vector<std::string> expected = {"SendPluginEvent 4", "DeviceEventHook 5",
                                                   "ForwardToDeviceModuleA 6", "ForwardToDeviceModuleB 7",
                                                   "ForwardToDeviceModuleC 8"};
        ASSERT_GE(calls.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(calls.end() - long(expected.size()), calls.end()), expected);
    }
}

int gRenderTexturesReleased = 0;
void CountRenderTextureRelease()
{
    ++gRenderTexturesReleased;
}

TEST(GfxDeviceClient, ALostDeviceDropsRenderTexturesAndReopensTheFrame)
{
    GetGraphicsDeviceHookLists().releaseRenderTextures.Register(CountRenderTextureRelease);
    gRenderTexturesReleased = 0;
    {
        ThreadedRecording device;
        GfxDeviceClient& client = device.client();
        client.BeginFrame();
        EXPECT_TRUE(client.HandleInvalidState());
        EXPECT_EQ(gRenderTexturesReleased, 0) << "a valid device keeps them";

        device.real().validState = false;
        EXPECT_TRUE(client.HandleInvalidState());
        EXPECT_EQ(gRenderTexturesReleased, 1);
        EXPECT_TRUE(client.IsInsideFrame());
        device.Sync();
        const std::vector<std::string> calls = device.Calls();
        const auto handled = std::find(calls.begin(), calls.end(), "HandleInvalidState");
        ASSERT_NE(handled, calls.end());
        ASSERT_GE(handled - calls.begin(), 1);
        EXPECT_EQ(*(handled - 1), "EndFrame");
        ASSERT_NE(handled + 1, calls.end());
        EXPECT_EQ(*(handled + 1), "BeginFrame");

        device.real().validState = false;
        device.real().recovers = false;
        EXPECT_FALSE(client.HandleInvalidState());
        EXPECT_EQ(gRenderTexturesReleased, 2);
        EXPECT_FALSE(client.IsInsideFrame()) << "a device that stays lost gets no new frame";
    }
    GetGraphicsDeviceHookLists().releaseRenderTextures.Unregister(CountRenderTextureRelease);
}

TEST(GfxDeviceClient, TextureQueryAndOptionalUploadKeepAListFromBeingReplayed)
{
    for (int operation = 0; operation < 2; ++operation)
    {
        SCOPED_TRACE(operation);
        ThreadedRecording device;
        GfxDeviceClient& client = device.client();
        client.BeginRecordingDisplayList();
        const uint32_t arguments[5] = {9, 8, 7, 6, 5};
        if (operation == 0)
            EXPECT_EQ(client.QueryTexture(3, arguments).values[1], 5) << "answered while recording";
        else
            client.UploadTextureData(3, arguments, nullptr, 0, 0);
        GfxDisplayList* list = nullptr;
        EXPECT_FALSE(client.EndRecordingDisplayList(list, nullptr));
        EXPECT_EQ(list, nullptr);
    }
}

TEST(GfxDeviceClient, TheCachedDeviceValueIsRefreshedAtEachFrame)
{
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    EXPECT_EQ(client.QueryDeviceValue(), 0);
    device.real().deviceValue = 12;
    EXPECT_EQ(client.QueryDeviceValue(), 0) << "no round trip between frames";
    client.BeginFrame();
    EXPECT_EQ(client.QueryDeviceValue(), 12);
    client.EndFrame();
}

TEST(GfxDeviceClient, FramesWaitForThePreviousPresentOnce)
{
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    for (int frame = 0; frame < 3; ++frame)
    {
        client.BeginFrame();
        client.Clear(kGfxClearColor, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        client.EndFrame();
        client.PresentFrame();
        client.PresentFrame();
    }
    client.BeginFrame();
    device.Sync();
    EXPECT_EQ(client.GetWorker()->GetLastPresented(), 6);
    EXPECT_EQ(CountStartingWith(device.Calls(), "PresentFrame"), 6u);
    EXPECT_EQ(CountStartingWith(device.Calls(), "BeginFrame"), 4u);
}

TEST(GfxDeviceClient, CpuFences)
{
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    EXPECT_EQ(client.GetNextCPUFence(), 1u);
    const uint32_t fence = client.InsertCPUFence();
    EXPECT_EQ(fence, 1u);
    client.WaitOnCPUFence(fence);
    EXPECT_GE(client.GetWorker()->GetFencesPassed(), 1u);

    LogCapture log;
    client.WaitOnCPUFence(client.GetNextCPUFence());
    EXPECT_TRUE(log.Contains("CPU fence is invalid or very old!"));
}

TEST(GfxDeviceClient, MismatchedColorAndDepthSizesAreReportedAndBound)
{
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    RenderSurfaceDesc small;
    small.width = small.height = 256;
    RenderSurfaceDesc large;
    large.width = large.height = 512;
    GfxRenderTargetSetup setup;
    setup.color[0] = client.CreateRenderColorSurface(1, small, kTexDim2D, RenderTextureFormat(0), 0);
    setup.depth = client.CreateRenderDepthSurface(2, large, kTexDim2D, 24, 0);
    setup.colorCount = 1;
    LogCapture log;
    client.SetRenderTargets(setup);
    EXPECT_TRUE(log.Contains("Dimensions of color surface does not match dimensions of depth surface"));
    EXPECT_EQ(client.GetActiveRenderColorSurface(0), setup.color[0]);
    device.Sync();
    EXPECT_EQ(CountStartingWith(device.Calls(), "SetRenderTargets surface1 depth surface2"), 1u);
    client.DestroyRenderSurface(setup.color[0]);
    client.DestroyRenderSurface(setup.depth);
    EXPECT_EQ(client.GetActiveRenderColorSurface(0), nullptr) << "a destroyed record stays bound";
}

TEST(GfxDeviceClient, SurfaceContentsFollowClearsDrawsAndUnbinding)
{
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    client.SetTrackSurfaceContents(true);
    RenderSurfaceDesc desc;
    desc.width = desc.height = 16;
    GfxRenderTargetSetup setup;
    setup.color[0] = client.CreateRenderColorSurface(1, desc, kTexDim2D, RenderTextureFormat(0), 0);
    setup.colorCount = 1;
    client.SetRenderTargets(setup);
    client.Clear(kGfxClearColor, ColorRGBAf(), 1.0f, 0);
    EXPECT_EQ(GfxDeviceClient::GetSurfaceContents(setup.color[0]), kSurfaceContentsCleared);
    client.BeforeDrawCall();
    EXPECT_EQ(GfxDeviceClient::GetSurfaceContents(setup.color[0]), kSurfaceContentsDrawn);
    GfxRenderTargetSetup back;
    back.color[0] = client.GetBackBufferColorSurface();
    back.colorCount = 1;
    client.SetRenderTargets(back);
    EXPECT_EQ(GfxDeviceClient::GetSurfaceContents(setup.color[0]), kSurfaceContentsDrawnThenUnbound);
    client.DiscardContents(setup.color[0]);
    EXPECT_EQ(GfxDeviceClient::GetSurfaceContents(setup.color[0]), kSurfaceContentsNone);
    client.DestroyRenderSurface(setup.color[0]);
}

TEST(GfxDeviceClient, OwningTheDeviceCallsItOnTheMainThread)
{
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    client.SetColor(ColorRGBAf(1, 0, 0, 1));
    client.AcquireThreadOwnership();
    client.AcquireThreadOwnership();
    EXPECT_FALSE(client.IsStreaming());
    // Everything written before was performed before the device changed hands.
    EXPECT_TRUE(device.Logged("SetColor (1,0,0,1)"));
    client.SetColor(ColorRGBAf(0, 1, 0, 1));
    EXPECT_TRUE(device.Logged("SetColor (0,1,0,1)")) << "called at once, without the stream";
    client.ReleaseThreadOwnership();
    EXPECT_FALSE(client.IsStreaming()) << "still owned once";
    client.ReleaseThreadOwnership();
    EXPECT_TRUE(client.IsStreaming());
    client.SetColor(ColorRGBAf(0, 0, 1, 1));
    device.Sync();
    const std::vector<std::string> calls = device.Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[calls.size() - 3], "SetColor (1,0,0,1)");
    EXPECT_EQ(calls[calls.size() - 2], "SetColor (0,1,0,1)");
    EXPECT_EQ(calls[calls.size() - 1], "SetColor (0,0,1,1)");
}

TEST(GfxDeviceClient, SynchronousRequestsReturnTheWorkersAnswer)
{
    ThreadedRecording device;
    std::vector<uint8_t> pixels(2 * 2 * 4, 0xEE);
    EXPECT_TRUE(device.client().CaptureScreenshot(RectInt{0, 0, 2, 2}, pixels.data()));
    for (size_t i = 0; i < pixels.size(); ++i)
        EXPECT_EQ(pixels[i], uint8_t(i));
}

TEST(GfxDeviceClient, RequestsWhileAListRecordsAreAnsweredAtOnce)
{
    // The recording is not run before it ends: a request written into it would wait forever.
    for (uint32_t flags : {uint32_t(kGfxCreateThreaded), uint32_t(0)})
    {
        SCOPED_TRACE(flags);
        ThreadedRecording device(flags);
        GfxDeviceClient& client = device.client();
        client.BeginRecordingDisplayList();
        client.SetLODFade(3);
        std::vector<uint8_t> pixels(4, 0xEE);
        EXPECT_TRUE(client.CaptureScreenshot(RectInt{0, 0, 1, 1}, pixels.data()));
        EXPECT_EQ(pixels[3], 3);
        client.FinishRendering();
        GfxDisplayList* list = nullptr;
        ASSERT_TRUE(client.EndRecordingDisplayList(list, nullptr));
        list->Unref();
        device.Sync();
        const std::vector<std::string> calls = device.Calls();
        const auto shot = std::find(calls.begin(), calls.end(), "CaptureScreenshot [0,0,1,1]");
        const auto fade = std::find(calls.begin(), calls.end(), "SetLODFade 3");
        ASSERT_NE(shot, calls.end());
        ASSERT_NE(fade, calls.end());
        EXPECT_LT(shot, fade);
    }
}

TEST(GfxDeviceClient, CommandsThatNeitherSubmitNorReleaseFlowThroughSeveralRings)
{
    // Matrices neither submit nor release: the writer and the reader must still publish their
    // progress, or both wait once the ring has filled.
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    const int count = int(kGfxMainRingSize / 68) * 3;
    for (int i = 0; i < count; ++i)
    {
        Matrix4x4f world = Scale(1);
        world[12] = float(i);
        client.SetWorldMatrix(world);
    }
    device.Sync();
    EXPECT_EQ(CountStartingWith(device.Calls(), "SetWorldMatrix "), size_t(count));
    EXPECT_EQ(device.real().GetWorldMatrix()[12], float(count - 1));
}

TEST(GfxDeviceClient, StatisticsOfTheRenderThreadComeBackBySnapshot)
{
    ThreadedRecording device;
    GfxDeviceClient& client = device.client();
    DrawBuffersRange range;
    range.vertexCount = 3;
    ChannelAssigns channels;
    for (int i = 0; i < 3; ++i)
        client.DrawBuffers(nullptr, nullptr, 0, &range, 1, nullptr, channels);
    client.SynchronizeStats();
    device.Sync();
    client.SynchronizeStats();
    EXPECT_EQ(client.GetFrameStats().GetDrawStats().calls, 3);
}

TEST(GfxDeviceClient, WithoutARenderThreadCallsGoStraightToTheDevice)
{
    ThreadedRecording device(0);
    GfxDeviceClient& client = device.client();
    EXPECT_FALSE(client.IsThreaded());
    EXPECT_FALSE(client.IsStreaming());
    EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingClientOnCallingThread);
    client.SetColor(ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(device.Logged("SetColor (1,1,1,1)"));
    EXPECT_EQ(client.InsertCPUFence(), 0u);
}

TEST(GfxDeviceClient, NoRenderThreadFlagKeepsTheClientOnTheCallingThread)
{
    ThreadedRecording device(kGfxCreateThreaded | kGfxCreateNoRenderThread);
    EXPECT_FALSE(device.client().IsThreaded()) << "nobody would read a ring";
    device.client().SetColor(ColorRGBAf(0, 0, 0, 1));
    EXPECT_TRUE(device.Logged("SetColor (0,0,0,1)"));
}

GfxDevice* NoDevice(GfxDeviceRenderer, bool)
{
    return nullptr;
}

TEST(GfxDeviceClient, CreationFailsWhenTheRealDeviceCannotBeMade)
{
    const GfxThreadingMode mode = GetGfxThreadingMode();
    EXPECT_EQ(CreateThreadedClientGfxDeviceWith(kGfxRendererNull, kGfxCreateThreaded, NoDevice), nullptr);
    EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingDirect);
    SetGfxThreadingMode(mode);
}
} // namespace

TEST(GfxDeviceClient, APassWithoutCombinerStagesGetsARecord)
{
    // Passes with programs have no stages; without a record the shader counts as unsupported.
    ScopedTestShaderAccess access;
    ThreadedRecording device(kGfxCreateThreaded);
    GfxDeviceClient& client = device.client();
    TextureCombinersHandle none = client.CreateTextureCombiners(0, nullptr, nullptr);
    EXPECT_NE(none.object, nullptr);
    client.DeleteTextureCombiners(none);
    EXPECT_EQ(none.object, nullptr);
    EXPECT_EQ(client.CreateTextureCombiners(-1, nullptr, nullptr).object, nullptr);
    EXPECT_EQ(client.CreateTextureCombiners(1, nullptr, nullptr).object, nullptr);
    client.FinishRendering();
}
