// The threaded device replays what the main thread asked for: the same calls, in the same
// order, with the same arguments, as the device receives when the calls are made on it
// directly.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GfxDisplayList.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/RenderingPluginList.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "tests/Runtime/GfxDevice/BatchTestMesh.h"
#include "tests/Runtime/GfxDevice/threaded/RecordingGfxDevice.h"
#include "tests/Runtime/GfxDevice/threaded/ThreadedTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
// Programs set the way the graphics helpers set them: prepared values on a threadable
// device, the main-thread form on the client.
void SetShaders(GfxDevice& device, TestSubProgram& vertex, TestSubProgram& fragment, const MapPropertyLookup& sheet)
{
    Veltrace::SubProgram* programs[kShaderTypeCount] = {};
    programs[kShaderVertex] = AsSubProgram(vertex);
    programs[kShaderFragment] = AsSubProgram(fragment);
    if (GfxThreadableDevice* threadable = dynamic_cast<GfxThreadableDevice*>(&device))
    {
        GpuProgram* gpu[kShaderTypeCount] = {};
        const GpuProgramParameters* params[kShaderTypeCount] = {};
        std::vector<uint8_t> buffers[kShaderTypeCount];
        const uint8_t* values[kShaderTypeCount] = {};
        for (TestSubProgram* sub : {&vertex, &fragment})
        {
            const int stage = sub == &vertex ? kShaderVertex : kShaderFragment;
            gpu[stage] = sub->program;
            params[stage] = sub->params;
            sub->params->MakeReady();
            buffers[stage].resize(size_t(sub->params->GetValuesSize()));
            sub->params->PrepareValues(sheet, buffers[stage].data(), nullptr);
            values[stage] = buffers[stage].data();
        }
        threadable->SetShadersThreadable(gpu, params, values);
        return;
    }
    device.SetShadersMainThread(programs, AsSheet(sheet));
}

struct Scene
{
    MapPropertyLookup sheet;
    GpuProgramParameters vertexParams;
    GpuProgramParameters fragmentParams;
    TestGpuProgram vertexProgram{kShaderVertex};
    TestGpuProgram fragmentProgram{kShaderFragment};
    TestSubProgram vertex{&vertexProgram, &vertexParams};
    TestSubProgram fragment{&fragmentProgram, &fragmentParams};
    ColorRGBAf tint = ColorRGBAf(0.25f, 0.25f, 0.25f, 1);

    Scene()
    {
        vertexParams.AddMatrixParam(0, 0, 7, 4, 4, -1, nullptr);
        vertexParams.AddVectorParam(1, 0, 4, 8, -1, nullptr);
        fragmentParams.AddVectorParam(0, 0, 1, 9, -1, nullptr);
        fragmentParams.AddTextureParam(0, 0, 10, kTexDim2D, nullptr);
        sheet.globalMatrices[7] = Translation(1, 2, 3);
        sheet.globalVectors[8] = Vector4f(0.5f, 0.25f, 0.125f, 1.0f);
        sheet.globalFloats[9] = 0.75f;
        sheet.globalTextures[10] = GfxTextureBinding{42, 0.5f, kTexDim2D, {}};
    }
};

// One frame of rendering as an engine frame makes it. drawList runs the part a display list
// holds on the threaded device.
void RenderFrame(GfxDevice& device, Scene& scene, const std::function<void(const std::function<void()>&)>& drawList)
{
    device.BeginFrame();
    device.InvalidateState();
    device.SetViewport(RectInt{0, 0, 320, 240});
    device.SetScissorRect(RectInt{8, 8, 100, 50});
    device.Clear(kGfxClearAll, ColorRGBAf(0.1f, 0.2f, 0.3f, 1.0f), 1.0f, 0);

    GfxBlendState blend;
    blend.srcBlend = 5;
    DeviceBlendState* blendState = device.CreateBlendState(blend);
    DeviceDepthState* depthState = device.CreateDepthState(GfxDepthState());
    DeviceRasterState* rasterState = device.CreateRasterState(GfxRasterState());
    DeviceStencilState* stencilState = device.CreateStencilState(GfxStencilState());
    device.SetBlendState(blendState, 0.5f);
    device.SetDepthState(depthState);
    device.SetRasterState(rasterState);
    device.SetStencilState(stencilState, 3);
    device.SetStencilReference(5);
    device.SetWireframe(true);
    device.SetSRGBWrite(true);
    device.SetForceCullMode(kCullFront);
    device.SetUserBackfaceMode(true);
    device.SetInvertProjectionMatrix(true);
    device.SetGlobalDepthBias(1.5f, 2.0f);

    device.SetViewMatrix(Translation(0, 0, -10));
    device.SetProjectionMatrix(Translation(0.5f, 0, 0));
    device.SetWorldMatrix(Translation(4, 5, 6));
    device.SetLODFade(0.4f);
    device.SetLightmapScaleOffset(Vector4f(1, 2, 3, 4));
    device.SetAmbient(Vector4f(0.2f, 0.2f, 0.2f, 1));
    GfxVertexLight light;
    light.color = ColorRGBAf(1, 0.5f, 0.25f, 1);
    light.range = 10;
    device.SetLight(0, light);
    device.DisableLights(1);
    GfxFogParams fog;
    fog.mode = kFogLinear;
    fog.start = 2;
    fog.end = 20;
    device.EnableFog(fog);

    RenderSurfaceDesc desc;
    desc.width = 128;
    desc.height = 128;
    RenderSurfaceBase* color = device.CreateRenderColorSurface(7, desc, kTexDim2D, RenderTextureFormat(0), 0);
    RenderSurfaceBase* depth = device.CreateRenderDepthSurface(8, desc, kTexDim2D, 24, 0);
    GfxRenderTargetSetup targets;
    targets.color[0] = color;
    targets.depth = depth;
    targets.colorCount = 1;
    device.SetRenderTargets(targets);
    device.Clear(kGfxClearColor, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);

    std::vector<uint8_t> pixels(64);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 3);
    device.UploadTexture2D(11, kTexDim2D, pixels.data(), int(pixels.size()), 4, 4, TextureFormat(4), 1, 0, 0);
    device.UploadTextureSubData2D(11, pixels.data(), 16, 0, 1, 1, 2, 2, TextureFormat(4), 0);
    device.SetTextureParams(11, kTexDim2D, 1, 0, 4, true, 0);
    device.SetTexture(kShaderFragment, 0, 0, 11, kTexDim2D, 0.0f);
    device.SetTextureName(11, "pixels");

    VertexBuffer* vertices = device.CreateVertexBuffer();
    std::vector<float> data(48);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = float(i);
    device.UpdateVertexBuffer(vertices, kGfxBufferUsageDynamic, 1, data.size() * 4, data.data());
    float* write = static_cast<float*>(device.BeginWriteVertices(vertices, 16, 32));
    for (int i = 0; i < 8; ++i)
        write[i] = 100.0f + float(i);
    device.EndWriteVertices(vertices, 32);
    device.SetVertexBufferName(vertices, "quad");
    IndexBuffer* indices = device.CreateIndexBuffer();
    const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
    device.UpdateIndexBuffer(indices, kGfxBufferUsageStatic, sizeof(quad), quad);

    VertexChannelsLayout layout;
    layout.channels[0].dimension = 3;
    layout.channels[3].dimension = 2;
    layout.channels[3].offset = 12;
    VertexDeclaration* declaration = device.GetVertexDeclaration(layout);
    ChannelAssigns channels;
    channels.Bind(0, 0);
    channels.Bind(3, 1);
    VertexStreamSource stream{vertices, 20};
    DrawBuffersRange range;
    range.indexCount = 6;
    range.vertexCount = 4;

    SetShaders(device, scene.vertex, scene.fragment, scene.sheet);
    device.DrawBuffers(indices, &stream, 1, &range, 1, declaration, channels);
    device.DrawCustomIndexed(quad, 6, &stream, 1, kPrimitiveTriangles, 0, 4, declaration, channels);

    // What a display list holds: a colour read from a global property, a material and a draw.
    drawList([&] {
        GfxPatchInfo colorSource;
        colorSource.nameID = 20;
        colorSource.source = ShaderPropertyLookup::kSourceGlobal;
        colorSource.value = &scene.tint;
        if (GfxDeviceClient* client = dynamic_cast<GfxDeviceClient*>(&device))
            client->RecordSetColor(scene.tint, &colorSource);
        else
            device.SetColor(scene.tint);
        device.SetMaterial(ColorRGBAf(1, 1, 1, 1), ColorRGBAf(0.5f, 0.5f, 0.5f, 1), ColorRGBAf(0, 0, 0, 1),
                           ColorRGBAf(0, 0, 0, 0), 8);
        device.DrawBuffers(indices, &stream, 1, &range, 1, declaration, channels);
    });

    GPUSkinPoseBuffer* pose = device.CreateGPUSkinPoseBuffer();
    Matrix4x4f bones[2] = {Translation(1, 0, 0), Translation(0, 1, 0)};
    device.UpdateSkinPoseBuffer(pose, bones, 2);
    device.SkinOnGPU(stream, vertices, pose, vertices, 4, 2, 3, true);
    device.DeleteGPUSkinPoseBuffer(pose);

    const uint8_t code[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    ComputeProgramHandle compute = device.CreateComputeProgram(code, sizeof(code));
    device.SetComputeBufferData(5, pixels.data(), pixels.size());
    device.DispatchComputeProgram(compute, 2, 3, 4);
    device.DestroyComputeProgram(compute);
    device.DrawNullGeometry(kPrimitivePoints, 9, 2);
    device.AddDrawCallStats(2, 4, 1);
    device.IncrementPassCount();

    // Dynamic geometry: a chunk filled in place and drawn twice, immediate mode and a shape, a
    // dynamic batch of two quads, and a program from its text.
    float chunkBytes[20];
    for (int i = 0; i < 20; ++i)
        chunkBytes[i] = float(i) * 0.25f;
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* chunkVertices = nullptr;
    uint16_t* chunkIndices = nullptr;
    ASSERT_TRUE(vbo.GetChunk(20, 4, 6, kPrimitiveTriangles, &chunkVertices, &chunkIndices));
    std::memcpy(chunkVertices, chunkBytes, sizeof(chunkBytes));
    std::memcpy(chunkIndices, quad, sizeof(quad));
    vbo.ReleaseChunk(4, 6);
    vbo.DrawChunk(channels, declaration);
    vbo.DrawChunk(channels, declaration);
    ASSERT_TRUE(vbo.GetChunk(20, 3, 0, kPrimitiveTriangleStrip, &chunkVertices, nullptr));
    std::memcpy(chunkVertices, chunkBytes, 60);
    vbo.ReleaseChunk(3, 0);
    vbo.DrawChunk(channels, declaration);

    device.ImmediateBegin(kPrimitiveTriangles, nullptr);
    device.ImmediateColor(1, 0, 0, 1);
    device.ImmediateNormal(0, 0, 1);
    device.ImmediateTexCoordAll(0.5f, 0.5f, 0);
    device.ImmediateTexCoord(1, 1, 0, 0);
    device.ImmediateVertex(0, 0, 0);
    device.ImmediateVertex(1, 0, 0);
    device.ImmediateVertex(0, 1, 0);
    device.ImmediateEnd();
    device.ImmediateBegin(kPrimitiveQuads, &channels);
    for (int i = 0; i < 4; ++i)
        device.ImmediateVertex(float(i & 1), float(i >> 1), 2);
    device.ImmediateEnd();
    device.ImmediateShape(1, 2, 3, 0.5f, kImmediateShapeCube);

    device.BeginDynamicBatching(channels, (1u << 0) | (1u << 3), 20, declaration, 8, 12, kPrimitiveTriangles);
    device.DynamicBatchSubmeshIndices(chunkBytes, 4, quad, 6);
    device.DynamicBatchSubmeshIndices(chunkBytes, 4, quad, 6);
    device.EndDynamicBatching(NoScale);

    CreateGpuProgramOutput programOutput;
    GpuProgram* program = device.CreateGpuProgram("#version 300 es\nvoid main() {}\n", programOutput);
    if (program != nullptr)
        device.DestroyGpuProgram(program);

    device.DisableScissor();
    device.DisableFog();
    GfxRenderTargetSetup back;
    back.color[0] = device.GetBackBufferColorSurface();
    back.depth = device.GetBackBufferDepthSurface();
    back.colorCount = 1;
    device.SetRenderTargets(back);
    device.DiscardContents(color);
    device.DestroyRenderSurface(color);
    device.DestroyRenderSurface(depth);
    device.DeleteTexture(11);
    device.DeleteVertexBuffer(vertices);
    device.DeleteIndexBuffer(indices);

    // The reserved texture operations; the query's answer comes back from the device.
    const uint32_t query[5] = {1, 2, 3, 4, 5};
    const GfxTextureQueryResult answer = device.QueryTexture(11, query);
    EXPECT_EQ(answer.values[0], 11);
    EXPECT_EQ(answer.values[1], 5);
    const uint32_t uploadArguments[3] = {6, 7, 8};
    device.UploadTextureData(11, uploadArguments, pixels.data(), 24, 0);
    device.UploadTextureData(12, uploadArguments, nullptr, 0, 0);
    device.SendPluginEvent(9);
    device.DeviceEventHook(3);
    device.ForwardToDeviceModuleA(1);
    device.ForwardToDeviceModuleB(2);
    device.ForwardToDeviceModuleC(3);
    device.EndFrame();
    device.PresentFrame();
    GfxPresentTarget target;
    target.display = 1;
    target.sourceRect = RectInt{0, 0, 320, 240};
    target.destinationRect = RectInt{10, 20, 640, 480};
    device.PresentFrameForTarget(&target);
}

// A plugin's events land in the log of the device that sends them.
std::vector<std::string>* gPluginLog = nullptr;

void LogPluginEvent(int eventID)
{
    gPluginLog->push_back("plugin " + std::to_string(eventID));
}

class ScopedLoggingPlugin
{
public:
    explicit ScopedLoggingPlugin(std::vector<std::string>* log)
    {
        gPluginLog = log;
        GetRenderingPluginList().Add(RenderingPluginRecord{"logging", LogPluginEvent});
        GetRenderingPluginList().Add(RenderingPluginRecord{"silent", nullptr});
    }
    ~ScopedLoggingPlugin()
    {
        GetRenderingPluginList().Remove("logging");
        GetRenderingPluginList().Remove("silent");
        gPluginLog = nullptr;
    }
};

TEST(ThreadedRoundTrip, RenderThreadPerformsTheCallsOfTheDirectPath)
{
    ScopedTestShaderAccess shaders;
    LogCapture log;
    std::vector<std::string> direct;
    std::vector<std::string> expected;
    {
        Scene scene;
        ScopedLoggingPlugin plugin(&direct);
        RecordingGfxDevice* device = ORVEX_NEW(RecordingGfxDevice, kMemGfxDevice)(&direct);
        RenderFrame(*device, scene, [&](const std::function<void()>& part) {
            part();
            scene.tint = ColorRGBAf(0.5f, 0.5f, 0.5f, 1);
            part();
        });
        // The device's own teardown is not part of the frame.
        expected = direct;
        for (const char* kind : {"plugin 9", "QueryTexture 11", "UploadTextureData 12 6 7 8 null 0",
                                 "PresentFrameForTarget 1", "DynamicVBO::GetChunk", "DynamicVBO::ReleaseChunk 4 6", "DynamicVBO::ReleaseChunk 3 0",
                                 "DynamicVBO::ReleaseChunk 8 12", "DynamicVBO::DrawChunk", "ImmediateTexCoord 1",
                                 "ImmediateEnd", "CreateGpuProgram"})
            EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                                    [&](const std::string& call) { return call.rfind(kind, 0) == 0; }))
                << kind;
        ORVEX_DELETE(device, kMemGfxDevice);
    }

    ThreadedRecording threaded;
    ScopedLoggingPlugin plugin(&threaded.log);
    const size_t before = threaded.log.size();
    Scene scene;
    RenderFrame(threaded.client(), scene, [&](const std::function<void()>& part) {
        GfxDeviceClient& client = threaded.client();
        client.BeginRecordingDisplayList();
        part();
        GfxDisplayList* list = nullptr;
        EXPECT_TRUE(client.EndRecordingDisplayList(list, &scene.sheet));
        ASSERT_NE(list, nullptr);
        scene.tint = ColorRGBAf(0.5f, 0.5f, 0.5f, 1);
        list->Call(&scene.sheet);
        list->Unref();
    });
    threaded.Sync();
    std::vector<std::string> replayed(threaded.log.begin() + long(before), threaded.log.end());
    replayed = RecordingGfxDevice::WithoutThreadCalls(replayed);
    ASSERT_FALSE(replayed.empty());
    EXPECT_EQ(replayed.back(), "FinishRendering");
    replayed.pop_back();
    EXPECT_EQ(replayed.size(), expected.size());
    for (size_t i = 0; i < replayed.size() && i < expected.size(); ++i)
        ASSERT_EQ(replayed[i], expected[i]) << "call " << i;
}
} // namespace
