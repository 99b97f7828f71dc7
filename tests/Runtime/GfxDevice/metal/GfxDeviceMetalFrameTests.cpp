#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalResources.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "tests/Runtime/GfxDevice/metal/MetalTestSupport.h"

namespace
{
Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, z));
    return m;
}

class MetalFrame : public MetalDeviceTest
{
protected:
    // One frame: shell start, clear, programs, a quad, present, shell end.
    std::shared_ptr<MTLCommandBuffer> RunFrame(float colorValue)
    {
        BeginShellFrame();
        device->BeginFrame();
        device->Clear(kGfxClearAll, ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f), 1.0f, 0);
        device->SetBlendState(blend, 0.0f);
        device->SetDepthState(depthState);
        device->SetRasterState(raster);
        device->SetProjectionMatrix(Matrix4x4f::identity);
        device->SetWorldMatrix(Translation(1, 2, 3));
        SetShaders(colorValue, 0.0f, 0.0f, 1.0f);
        DrawQuad();
        device->EndFrame();
        device->PresentFrame();
        return EndShellFrameAndPresent();
    }
};

TEST_F(MetalFrame, RecordsPassStatesConstantsDrawAndPresentInOrder)
{
    MakePrograms();
    MakeQuad();
    shell.device->recorder().Clear();
    std::shared_ptr<MTLCommandBuffer> frame = RunFrame(0.5f);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    const std::vector<std::string> names = {"renderCommandEncoderWithDescriptor:",
                                            "newRenderPipelineStateWithDescriptor:error:",
                                            "setRenderPipelineState:",
                                            "newDepthStencilStateWithDescriptor:",
                                            "setDepthStencilState:",
                                            "setVertexBuffer:offset:atIndex:",
                                            "setFragmentBuffer:offset:atIndex:",
                                            "drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:",
                                            "endEncoding",
                                            "presentDrawable:",
                                            "commit"};
    const std::vector<MTLRecordEntry> calls = Calls(names);
    std::vector<std::string> order;
    for (const MTLRecordEntry& e : calls)
        if (order.empty() || order.back() != e.call)
            order.push_back(e.call);
    const std::vector<std::string> expected = {"renderCommandEncoderWithDescriptor:",
                                               "newRenderPipelineStateWithDescriptor:error:",
                                               "setVertexBuffer:offset:atIndex:",
                                               "setFragmentBuffer:offset:atIndex:",
                                               "setRenderPipelineState:",
                                               "newDepthStencilStateWithDescriptor:",
                                               "setDepthStencilState:",
                                               "setVertexBuffer:offset:atIndex:",
                                               "drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:",
                                               "endEncoding",
                                               "presentDrawable:",
                                               "commit"};
    EXPECT_EQ(order, expected);

    // The pass clears what the shell frame did not need and stores the drawable.
    const MTLRecordEntry& pass = calls.front();
    EXPECT_EQ(DetailText(pass, "color0.load"), "Clear");
    EXPECT_EQ(DetailText(pass, "color0.store"), "Store");
    EXPECT_EQ(DetailText(pass, "depth.load"), "Clear");
    EXPECT_EQ(DetailText(pass, "stencil.load"), "Clear");
    EXPECT_EQ(DetailValue(pass, "color0.texture"), (long long)shell.color.texture->objectNumber());

    // Constants: bound at the ring's block offsets, holding the MVP and the colour.
    std::vector<MTLRecordEntry> constantBinds;
    for (const MTLRecordEntry& e : calls)
        if ((e.call == "setVertexBuffer:offset:atIndex:" || e.call == "setFragmentBuffer:offset:atIndex:") &&
            DetailValue(e, "index") == 0)
            constantBinds.push_back(e);
    ASSERT_EQ(constantBinds.size(), 2u);
    const std::shared_ptr<MTLBuffer>& ring = device->GetConstantRing().GetCurrentBuffer();
    ASSERT_TRUE(ring);
    EXPECT_EQ(DetailValue(constantBinds[0], "buffer"), (long long)ring->objectNumber());
    const long long vertexOffset = DetailValue(constantBinds[0], "offset");
    const long long fragmentOffset = DetailValue(constantBinds[1], "offset");
    EXPECT_EQ(vertexOffset % 64, 0);
    EXPECT_EQ(fragmentOffset - vertexOffset, 128);
    const uint8_t* bytes = static_cast<const uint8_t*>(ring->contents());
    float mvp[16];
    std::memcpy(mvp, bytes + vertexOffset, 64);
    EXPECT_FLOAT_EQ(mvp[12], 1.0f); // identity view and projection: the world translation
    EXPECT_FLOAT_EQ(mvp[13], 2.0f);
    EXPECT_FLOAT_EQ(mvp[14], 0.5f * 3.0f + 0.5f); // depth from -1..1 to 0..1
    float color[4];
    std::memcpy(color, bytes + vertexOffset + 64, 16);
    EXPECT_FLOAT_EQ(color[0], 0.5f);
    EXPECT_FLOAT_EQ(color[3], 1.0f);
    std::memcpy(color, bytes + fragmentOffset + 64, 16);
    EXPECT_FLOAT_EQ(color[0], 0.5f);

    // The shell received the frame's statistics.
    ASSERT_EQ(shell.presents.size(), 1u);
    EXPECT_EQ(shell.presents[0].drawCalls, 1);
    EXPECT_EQ(shell.presents[0].triangles, 2);
    EXPECT_EQ(shell.presents[0].vertices, 4);
    EXPECT_EQ(shell.presents[0].batches, 1);
    EXPECT_EQ(shell.frameStarts, 1);
}

TEST_F(MetalFrame, ThePresentHandsTheShellTheFrameLoopsTiming)
{
    MetalEngineHooks& hooks = GetMetalEngineHooks();
    const MetalEngineHooks saved = hooks;
    hooks.copyFrameTiming = [](void* out, size_t bytes)
    {
        for (size_t i = 0; i < bytes; ++i)
            static_cast<unsigned char*>(out)[i] = static_cast<unsigned char>(i + 1);
    };
    MakePrograms();
    MakeQuad();
    RunFrame(0.1f);
    hooks.copyFrameTiming = nullptr;
    RunFrame(0.2f);
    hooks = saved;
    ASSERT_EQ(shell.presents.size(), 2u);
    for (size_t i = 0; i < kMetalFrameTimingBytes; ++i)
    {
        EXPECT_EQ(shell.presents[0].frameTiming[i], i + 1) << i;
        EXPECT_EQ(shell.presents[1].frameTiming[i], 0) << "no source: zero timing, byte " << i;
    }
}

TEST_F(MetalFrame, CreatesEachPipelineAndDepthStateOncePerDistinctKey)
{
    MakePrograms();
    MakeQuad();
    RunFrame(0.1f);
    RunFrame(0.2f);
    EXPECT_EQ(CountCalls("newRenderPipelineStateWithDescriptor:error:"), 1);
    EXPECT_EQ(CountCalls("newDepthStencilStateWithDescriptor:"), 1);
    EXPECT_EQ(device->GetStateCaches().GetPipelineCount(), 1u);

    GfxBlendState additive;
    additive.srcBlend = 1;
    additive.dstBlend = 1;
    GfxDepthState noWrite;
    noWrite.depthWrite = 0;
    BeginShellFrame();
    device->BeginFrame();
    device->SetBlendState(device->CreateBlendState(additive), 0.0f);
    device->SetDepthState(device->CreateDepthState(noWrite));
    device->SetRasterState(raster);
    SetShaders(1, 1, 1, 1);
    DrawQuad();
    DrawQuad();
    device->PresentFrame();
    EndShellFrameAndCommit();
    // A new blend and a new depth-write byte: one more pipeline; one more depth-stencil state.
    EXPECT_EQ(CountCalls("newRenderPipelineStateWithDescriptor:error:"), 2);
    const std::vector<MTLRecordEntry> depthStates = Calls({"newDepthStencilStateWithDescriptor:"});
    ASSERT_EQ(depthStates.size(), 2u);
    EXPECT_EQ(DetailText(depthStates[0], "label"), "DepthState_#0");
    EXPECT_EQ(DetailText(depthStates[1], "label"), "DepthState_#1");
    EXPECT_EQ(DetailValue(Calls({"newRenderPipelineStateWithDescriptor:error:"})[1], "blend0"), 1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MetalFrame, TheRingWrapsWithoutOverwritingConstantsOfAFrameInFlight)
{
    MakePrograms();
    MakeQuad();
    // Frame 1 stays on the GPU: nothing completes.
    RunFrame(0.125f);
    const std::shared_ptr<MTLBuffer> first = device->GetConstantRing().GetCurrentBuffer();
    const long long offset = DetailValue(Calls({"setFragmentBuffer:offset:atIndex:"}).back(), "offset");
    std::vector<uint8_t> firstBytes(static_cast<const uint8_t*>(first->contents()),
                                    static_cast<const uint8_t*>(first->contents()) + first->length());
    // Four more frames bring the ring back to frame 1's slot.
    for (int i = 0; i < 4; ++i)
        RunFrame(0.75f);
    EXPECT_NE(device->GetConstantRing().GetCurrentBuffer(), first);
    EXPECT_EQ(std::memcmp(first->contents(), firstBytes.data(), firstBytes.size()), 0);
    float color[4];
    std::memcpy(color, static_cast<const uint8_t*>(first->contents()) + offset + 64, 16);
    EXPECT_FLOAT_EQ(color[0], 0.125f);

    // Once the GPU has finished everything, a slot is reused rather than replaced.
    shell.queue->completeAll();
    EXPECT_EQ(device->GetLastCompletedFrame(), device->GetFrameCounter());
    const std::shared_ptr<MTLBuffer> before = device->GetConstantRing().GetBuffer(0);
    for (int i = 0; i < 4; ++i)
    {
        RunFrame(0.5f);
        shell.queue->completeAll();
    }
    EXPECT_EQ(device->GetConstantRing().GetBuffer(0), before);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MetalFrame, AConstantLayoutLargerThanTheBufferIsRefusedAndItsDrawsSkipped)
{
    MakePrograms(ConstantBufferRing::kBufferSize / 2 + 64);
    MakeQuad();
    BeginShellFrameWithDefaultStates();
    SetShaders(1, 0, 0, 1);
    DrawQuad();
    EXPECT_TRUE(log.Contains("Metal: shader constants of 524416 bytes do not fit a constant buffer of 524288 bytes; "
                             "the draws that use them are skipped"));
    EXPECT_EQ(device->GetSkippedDrawCount(), 1);
    EXPECT_EQ(CountCalls("drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:"), 0);
    EXPECT_TRUE(Errors().empty());
    device->PresentFrame();
    EndShellFrameAndCommit();
}

TEST_F(MetalFrame, ADrawWithoutAPipelineStateIsSkippedAndReported)
{
    MakePrograms();
    MakeQuad();
    // A one-component half channel has no Metal vertex format: the pipeline cannot be made.
    VertexChannelsLayout layout{};
    layout.channels[0].dimension = 3;
    layout.channels[2].format = 1;
    layout.channels[2].dimension = 1;
    layout.channels[2].offset = 12;
    declaration = device->GetVertexDeclaration(layout);
    BeginShellFrameWithDefaultStates();
    SetShaders(1, 0, 0, 1);
    DrawQuad();
    DrawQuad();
    EXPECT_EQ(device->GetSkippedDrawCount(), 2);
    EXPECT_EQ(CountCalls("drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:"), 0);
    EXPECT_TRUE(log.Contains("Metal: draws with this state are skipped: their pipeline state could not be created"));
    int creationErrors = 0;
    for (const std::string& m : log.messages)
        creationErrors += m.rfind("Metal: Error creating pipeline state:", 0) == 0;
    EXPECT_EQ(creationErrors, 1);
    // Nothing reached the layer that Metal would refuse.
    EXPECT_TRUE(Errors().empty());
    device->PresentFrame();
    EndShellFrameAndCommit();
}

TEST_F(MetalFrame, RenderTargetsPassesAndStreams)
{
    MakePrograms();
    MakeQuad();
    BeginShellFrameWithDefaultStates();
    SetShaders(1, 0, 0, 1);
    DrawQuad(2, 0); // two ranges with one base vertex bind the stream once
    int streamBinds = 0;
    for (const MTLRecordEntry& e : Calls({"setVertexBuffer:offset:atIndex:"}))
        streamBinds += DetailValue(e, "index") == 1;
    EXPECT_EQ(streamBinds, 1);
    EXPECT_EQ(CountCalls("drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:"), 2);

    // The same targets again keep the pass open.
    GfxRenderTargetSetup same = device->GetActiveRenderSurfaceSetup();
    device->SetRenderTargets(same);
    EXPECT_EQ(device->GetPassState(), GfxDeviceMetal::kPassOpen);
    DrawQuad();
    EXPECT_EQ(CountCalls("renderCommandEncoderWithDescriptor:"), 1);

    // A cube render target: face 7 renders to slice 5, face -1 to slice 0; mip 1 halves the viewport,
    // and DisableScissor gives the level-0 size.
    TextureID cubeID = device->CreateTextureID();
    RenderSurfaceDesc desc;
    desc.width = desc.height = 16;
    RenderSurfaceBase* cube = device->CreateRenderColorSurface(cubeID, desc, kTexDimCUBE, RenderTextureFormat(7), 2);
    for (int face : {7, -1})
    {
        GfxRenderTargetSetup setup;
        setup.color[0] = cube;
        setup.colorCount = 1;
        setup.cubemapFace = face;
        setup.mipLevel = 1;
        device->SetRenderTargets(setup);
        EXPECT_EQ(device->GetViewport().width, 8);
        device->DisableScissor();
        EXPECT_EQ(device->GetScissorRect().width, 16);
        device->Clear(kGfxClearColor, ColorRGBAf(), 1, 0);
        EXPECT_EQ(DetailValue(Calls({"renderCommandEncoderWithDescriptor:"}).back(), "color0.slice"), face == 7 ? 5 : 0);
        EXPECT_EQ(DetailValue(Calls({"renderCommandEncoderWithDescriptor:"}).back(), "color0.level"), 1);
    }
    // A clear inside an open pass draws a quad instead of a new pass.
    const int passes = CountCalls("renderCommandEncoderWithDescriptor:");
    device->Clear(kGfxClearColor, ColorRGBAf(1, 0, 0, 1), 1, 0);
    EXPECT_EQ(CountCalls("renderCommandEncoderWithDescriptor:"), passes);
    EXPECT_EQ(DetailValue(Calls({"drawPrimitives:vertexStart:vertexCount:"}).back(), "count"), 4);
    device->DestroyRenderSurface(cube);
    EXPECT_EQ(TextureIdMap::Find(cubeID), nullptr);
    device->PresentFrame();
    EndShellFrameAndCommit();
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(MetalFrame, AMultisampledSurfaceResolvesWhateverItsStoreFlag)
{
    RenderSurfaceDesc desc;
    desc.width = 32;
    desc.height = 32;
    desc.samples = 4;
    RenderSurfaceBase* color = device->CreateRenderColorSurface(0, desc, kTexDim2D, RenderTextureFormat(0), 0);
    color->storeAction = 1;
    GfxRenderTargetSetup setup;
    setup.color[0] = color;
    setup.colorCount = 1;
    BeginShellFrame();
    device->SetRenderTargets(setup);
    device->Clear(kGfxClearColor, ColorRGBAf(), 1, 0);
    EXPECT_EQ(DetailText(Calls({"renderCommandEncoderWithDescriptor:"}).back(), "color0.store"), "MultisampleResolve");
    device->PresentFrame();
    EndShellFrameAndCommit();
    device->DestroyRenderSurface(color);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(MetalFrame, APassResumedAfterAReadbackKeepsItsContents)
{
    MakePrograms();
    MakeQuad();
    BeginShellFrameWithDefaultStates();
    device->Clear(kGfxClearAll, ColorRGBAf(), 1, 0);
    std::vector<uint8_t> pixels(8 * 4 * 4);
    EXPECT_TRUE(device->CaptureScreenshot(RectInt{0, 0, 8, 4}, pixels.data()));
    SetShaders(1, 1, 1, 1);
    DrawQuad();
    const std::vector<MTLRecordEntry> passes = Calls({"renderCommandEncoderWithDescriptor:"});
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(DetailText(passes[1], "color0.load"), "Load");
    EXPECT_EQ(DetailText(passes[1], "depth.load"), "Load");
    device->PresentFrame();
    EndShellFrameAndCommit();
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(MetalFrame, DynamicGeometryIsWrittenInPlaceAndDrawnFromTheStreamRing)
{
    MakePrograms();
    MakeQuad();
    BeginShellFrameWithDefaultStates();
    SetShaders(1, 1, 1, 1);
    DynamicVBO& vbo = device->GetDynamicVBO();
    for (int chunk = 0; chunk < 2; ++chunk)
    {
        void* vertexBytes = nullptr;
        uint16_t* indexBytes = nullptr;
        ASSERT_TRUE(vbo.GetChunk(16, 4, 6, kPrimitiveTriangles, &vertexBytes, &indexBytes));
        float* v = static_cast<float*>(vertexBytes);
        for (int i = 0; i < 16; ++i)
            v[i] = float(chunk * 100 + i);
        const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
        std::memcpy(indexBytes, quad, sizeof(quad));
        vbo.ReleaseChunk(4, 6);
        vbo.DrawChunk(*channels, declaration);
    }
    const std::vector<MTLRecordEntry> draws =
        Calls({"drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:"});
    ASSERT_EQ(draws.size(), 2u);
    // The second chunk follows the first in the same buffers: 12 bytes of indices further on.
    EXPECT_EQ(DetailValue(draws[1], "indexBuffer"), DetailValue(draws[0], "indexBuffer"));
    EXPECT_EQ(DetailValue(draws[1], "offset") - DetailValue(draws[0], "offset"), 12);
    device->PresentFrame();
    EndShellFrameAndCommit();
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(MetalFrame, CreationFillsTheCapsAndIsRefusedWithoutADevice)
{
    EXPECT_EQ(GetGraphicsCaps().maxRenderTextureSize, 4096);
    EXPECT_EQ(GetGraphicsCaps().maxAnisoLevel, 16);
    EXPECT_EQ(GetGraphicsCaps().vendorString, "Apple");
    EXPECT_EQ(GetGraphicsCaps().deviceName, "Recording GPU");
    EXPECT_EQ(GetGraphicsCaps().videoMemoryMB, 1024); // 3000 MB: 4096 / 4
    EXPECT_EQ(device->GetRenderer(), kGfxRendererMetal);
    EXPECT_FALSE(device->UsesOpenGLClipConventions());
    EXPECT_TRUE(log.Contains("Init: screen size 64x32\n") || log.console.find("Init: screen size 64x32") != std::string::npos);

    class NoDeviceShell : public TestMetalShell
    {
    public:
        std::shared_ptr<MTLDevice> GetMTLDevice() override { return nullptr; }
    } none;
    EXPECT_EQ(GfxDeviceMetal::Create(none), nullptr);
}

namespace
{
float gWindowRect[4] = {-1, -1, -1, -1};
}

// Creation sets the camera manager's window to the main display, with or without a device.
TEST_F(MetalFrame, CreationSetsTheWindowRectangleToTheMainDisplay)
{
    MetalEngineHooks& hooks = GetMetalEngineHooks();
    const MetalEngineHooks saved = hooks;
    hooks.setWindowRect = [](float x, float y, float width, float height)
    {
        const float rect[4] = {x, y, width, height};
        std::copy(rect, rect + 4, gWindowRect);
    };
    class NoDeviceShell : public TestMetalShell
    {
    public:
        std::shared_ptr<MTLDevice> GetMTLDevice() override { return nullptr; }
    } none;
    EXPECT_EQ(GfxDeviceMetal::Create(none), nullptr);
    hooks = saved;
    EXPECT_EQ(std::vector<float>(gWindowRect, gWindowRect + 4), (std::vector<float>{0, 0, 64, 32}));
}
} // namespace
