#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalRecorder.h"
#include "Platform/Metal/MetalResources.h"
#include "Platform/Metal/MetalShaderSource.h"

namespace
{
const char* const kSource = "#include <metal_stdlib>\n"
                            "using namespace metal;\n"
                            "struct V { float4 p [[position]]; };\n"
                            "vertex V vmain(const device float4* v [[buffer(0)]], uint id [[vertex_id]]) {\n"
                            "  V o; o.p = v[id]; return o; }\n"
                            "fragment half4 fmain(V i [[stage_in]]) { return half4(1.0); }\n";

class MetalRecordingDevice : public ::testing::Test
{
public:
    MetalRecordingDevice() : device("Test GPU"), queue(device.newCommandQueue())
    {
        MTLTextureDescriptor t;
        t.pixelFormat = MTLPixelFormatBGRA8Unorm;
        t.width = 64;
        t.height = 32;
        target = device.newTextureWithDescriptor(t);
        MTLError error;
        library = device.newLibraryWithSource(kSource, nullptr, &error);
    }

    std::shared_ptr<MTLRenderPipelineState> Pipeline(MTLPixelFormat color, bool withVertexLayout)
    {
        MTLRenderPipelineDescriptor d;
        d.vertexFunction = library->newFunctionWithName("vmain");
        d.fragmentFunction = library->newFunctionWithName("fmain");
        d.colorAttachments[0].pixelFormat = color;
        if (withVertexLayout)
        {
            d.vertexDescriptor = std::make_shared<MTLVertexDescriptor>();
            d.vertexDescriptor->attributes[0] = {MTLVertexFormatFloat4, 0, 1};
            d.vertexDescriptor->layouts[1].stride = 16;
        }
        MTLError error;
        return device.newRenderPipelineStateWithDescriptor(d, &error);
    }

    MTLRenderPassDescriptor Pass()
    {
        MTLRenderPassDescriptor pass;
        pass.colorAttachments[0].texture = target;
        pass.colorAttachments[0].loadAction = MTLLoadActionClear;
        pass.colorAttachments[0].storeAction = MTLStoreActionStore;
        return pass;
    }

    bool LastErrorContains(const std::string& text) const
    {
        const std::vector<std::string> errors = device.recorder().Errors();
        return !errors.empty() && errors.back().find(text) != std::string::npos;
    }

    MTLDevice device;
    std::shared_ptr<MTLCommandQueue> queue;
    std::shared_ptr<MTLTexture> target;
    std::shared_ptr<MTLLibrary> library;
};

TEST_F(MetalRecordingDevice, AValidPassIsRecordedInOrderWithoutErrors)
{
    auto cb = queue->commandBuffer();
    auto encoder = cb->renderCommandEncoderWithDescriptor(Pass());
    ASSERT_NE(encoder, nullptr);
    encoder->setRenderPipelineState(Pipeline(MTLPixelFormatBGRA8Unorm, false));
    encoder->drawPrimitives(MTLPrimitiveTypeTriangle, 0, 3);
    encoder->endEncoding();
    cb->commit();
    EXPECT_EQ(device.recorder().ErrorCount(), 0u);
    std::vector<std::string> calls;
    for (const MTLRecordEntry& e : device.recorder().Entries())
        if (e.call == "renderCommandEncoderWithDescriptor:" || e.call == "setRenderPipelineState:" ||
            e.call.rfind("draw", 0) == 0 || e.call == "endEncoding" || e.call == "commit")
            calls.push_back(e.call);
    const std::vector<std::string> expected = {"renderCommandEncoderWithDescriptor:", "setRenderPipelineState:",
                                               "drawPrimitives:vertexStart:vertexCount:", "endEncoding", "commit"};
    EXPECT_EQ(calls, expected);
}

TEST_F(MetalRecordingDevice, RefusesWhatMetalRefuses)
{
    struct Case
    {
        const char* name;
        std::function<void(MetalRecordingDevice&)> act;
        const char* error;
    };
    const Case cases[] = {
        {"draw without pipeline",
         [](MetalRecordingDevice& t) {
             auto cb = t.queue->commandBuffer();
             auto e = cb->renderCommandEncoderWithDescriptor(t.Pass());
             e->drawPrimitives(MTLPrimitiveTypeTriangle, 0, 3);
             e->endEncoding();
         },
         "draw without a render pipeline state"},
        {"encoder after end",
         [](MetalRecordingDevice& t) {
             auto cb = t.queue->commandBuffer();
             auto e = cb->renderCommandEncoderWithDescriptor(t.Pass());
             e->endEncoding();
             e->setCullMode(MTLCullModeBack);
         },
         "encoder used after endEncoding"},
        {"buffer offset past the end",
         [](MetalRecordingDevice& t) {
             auto cb = t.queue->commandBuffer();
             auto e = cb->renderCommandEncoderWithDescriptor(t.Pass());
             e->setVertexBuffer(t.device.newBufferWithLength(64, 0), 64, 0);
             e->endEncoding();
         },
         "past the end of a buffer"},
        {"pipeline format differs from the pass",
         [](MetalRecordingDevice& t) {
             auto cb = t.queue->commandBuffer();
             auto e = cb->renderCommandEncoderWithDescriptor(t.Pass());
             e->setRenderPipelineState(t.Pipeline(MTLPixelFormatRGBA8Unorm, false));
             e->endEncoding();
         },
         "colour attachment 0 format RGBA8Unorm but the pass has BGRA8Unorm"},
        {"vertex reads past its buffer",
         [](MetalRecordingDevice& t) {
             auto cb = t.queue->commandBuffer();
             auto e = cb->renderCommandEncoderWithDescriptor(t.Pass());
             e->setRenderPipelineState(t.Pipeline(MTLPixelFormatBGRA8Unorm, true));
             e->setVertexBuffer(t.device.newBufferWithLength(32, 0), 0, 1);
             e->drawPrimitives(MTLPrimitiveTypeTriangle, 0, 3);
             e->endEncoding();
         },
         "reads past the end of its vertex buffer"},
        {"second encoder while one is open",
         [](MetalRecordingDevice& t) {
             auto cb = t.queue->commandBuffer();
             auto e = cb->renderCommandEncoderWithDescriptor(t.Pass());
             EXPECT_EQ(cb->blitCommandEncoder(), nullptr);
             e->endEncoding();
         },
         "another encoder of this command buffer has not ended"},
        {"scissor outside the pass",
         [](MetalRecordingDevice& t) {
             auto cb = t.queue->commandBuffer();
             auto e = cb->renderCommandEncoderWithDescriptor(t.Pass());
             e->setScissorRect({0, 0, 65, 32});
             e->endEncoding();
         },
         "scissor rectangle outside the render pass (64x32)"},
        {"region outside the texture",
         [](MetalRecordingDevice& t) {
             std::vector<uint8_t> bytes(64 * 4);
             t.target->replaceRegion(MTLRegionMake3D(32, 0, 0, 33, 1, 1), 0, bytes.data(), 64 * 4);
         },
         "region outside the level"},
        {"commit with an open encoder",
         [](MetalRecordingDevice& t) {
             auto cb = t.queue->commandBuffer();
             auto e = cb->renderCommandEncoderWithDescriptor(t.Pass());
             cb->commit();
             e->endEncoding();
         },
         "another encoder of this command buffer has not ended"},
    };
    for (const Case& c : cases)
    {
        device.recorder().Clear();
        c.act(*this);
        EXPECT_TRUE(LastErrorContains(c.error)) << c.name;
    }
}

TEST_F(MetalRecordingDevice, ACommandBufferKeepsWhatItUsesUntilItCompletes)
{
    auto cb = queue->commandBuffer();
    std::weak_ptr<MTLBuffer> watched;
    std::vector<int> order;
    {
        auto buffer = device.newBufferWithLength(256, 0);
        watched = buffer;
        auto e = cb->renderCommandEncoderWithDescriptor(Pass());
        e->setFragmentBuffer(buffer, 128, 0);
        e->endEncoding();
    }
    cb->addCompletedHandler([&](MTLCommandBuffer&) { order.push_back(1); });
    cb->addCompletedHandler([&](MTLCommandBuffer&) { order.push_back(2); });
    cb->commit();
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(cb->status(), MTLCommandBuffer::kStatusCommitted);
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(queue->completeNext());
    EXPECT_EQ(cb->status(), MTLCommandBuffer::kStatusCompleted);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(queue->completeNext());
}

TEST_F(MetalRecordingDevice, WaitingCompletesEarlierBuffersFirst)
{
    std::vector<int> order;
    auto a = queue->commandBuffer();
    auto b = queue->commandBuffer();
    a->addCompletedHandler([&](MTLCommandBuffer&) { order.push_back(1); });
    b->addCompletedHandler([&](MTLCommandBuffer&) { order.push_back(2); });
    a->commit();
    b->commit();
    b->waitUntilCompleted();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue->committedCount(), 0u);
}

TEST_F(MetalRecordingDevice, AQueueAndItsCommittedBuffersAreFreedTogether)
{
    // Committed work is finished when the last holder lets the queue go, and nothing of the
    // queue or its buffers outlives them.
    std::weak_ptr<MTLCommandQueue> watchedQueue = queue;
    std::weak_ptr<MTLCommandBuffer> watchedBuffer;
    std::weak_ptr<MTLTexture> watchedTarget = target;
    int completed = 0;
    {
        auto cb = queue->commandBuffer();
        watchedBuffer = cb;
        auto encoder = cb->renderCommandEncoderWithDescriptor(Pass());
        encoder->endEncoding();
        cb->addCompletedHandler([&](MTLCommandBuffer&) { ++completed; });
        cb->commit();
        auto pending = queue->commandBuffer();
        pending->commit();
        pending->waitUntilCompleted();
        EXPECT_EQ(completed, 1) << "waiting for a later buffer finishes the earlier one";
        auto last = queue->commandBuffer();
        last->addCompletedHandler([&](MTLCommandBuffer&) { completed += 10; });
        last->commit();
    }
    queue.reset();
    target.reset();
    EXPECT_TRUE(watchedQueue.expired());
    EXPECT_TRUE(watchedBuffer.expired());
    EXPECT_TRUE(watchedTarget.expired());
    EXPECT_EQ(completed, 11);
}

TEST_F(MetalRecordingDevice, ABufferKeepsItsQueueUntilCommitted)
{
    std::weak_ptr<MTLCommandQueue> watchedQueue = queue;
    auto cb = queue->commandBuffer();
    queue.reset();
    EXPECT_FALSE(watchedQueue.expired()) << "an uncommitted buffer can still be committed";
    bool completed = false;
    cb->addCompletedHandler([&](MTLCommandBuffer&) { completed = true; });
    cb->commit();
    EXPECT_TRUE(watchedQueue.expired());
    EXPECT_TRUE(completed);
    EXPECT_EQ(cb->status(), MTLCommandBuffer::kStatusCompleted);
    cb->waitUntilCompleted();
    EXPECT_EQ(device.recorder().ErrorCount(), 0u);
}

TEST_F(MetalRecordingDevice, TextureRegionsRoundTripPerLevel)
{
    MTLTextureDescriptor d;
    d.pixelFormat = MTLPixelFormatRGBA8Unorm;
    d.width = 8;
    d.height = 4;
    d.mipmapLevelCount = 4;
    auto texture = device.newTextureWithDescriptor(d);
    ASSERT_NE(texture, nullptr);
    const uint32_t pixels[2] = {0x11223344u, 0x55667788u};
    texture->replaceRegion(MTLRegionMake3D(0, 0, 0, 2, 1, 1), 2, pixels, 8);
    uint32_t back[2] = {};
    texture->getBytes(back, 8, MTLRegionMake3D(0, 0, 0, 2, 1, 1), 2);
    EXPECT_EQ(back[0], pixels[0]);
    EXPECT_EQ(back[1], pixels[1]);
    EXPECT_EQ(device.recorder().ErrorCount(), 0u);
    texture->replaceRegion(MTLRegionMake3D(0, 0, 0, 1, 1, 1), 4, pixels, 4);
    EXPECT_TRUE(LastErrorContains("mipmap level 4 of a texture with 4 levels"));

    d.mipmapLevelCount = 5;
    EXPECT_EQ(device.newTextureWithDescriptor(d), nullptr);
    d.mipmapLevelCount = 1;
    d.pixelFormat = MTLPixelFormatInvalid;
    EXPECT_EQ(device.newTextureWithDescriptor(d), nullptr);
}

TEST_F(MetalRecordingDevice, PipelinesAreRefusedWithAReason)
{
    MTLRenderPipelineDescriptor d;
    MTLError error;
    EXPECT_EQ(device.newRenderPipelineStateWithDescriptor(d, &error), nullptr);
    EXPECT_STREQ(error.failureReason, "No vertex function was set.");
    d.vertexFunction = library->newFunctionWithName("fmain");
    EXPECT_EQ(device.newRenderPipelineStateWithDescriptor(d, &error), nullptr);
    EXPECT_STREQ(error.failureReason, "Function 'fmain' is not a vertex function.");
    d.vertexFunction = library->newFunctionWithName("vmain");
    d.vertexDescriptor = std::make_shared<MTLVertexDescriptor>();
    d.vertexDescriptor->attributes[3] = {MTLVertexFormatFloat3, 0, 2};
    EXPECT_EQ(device.newRenderPipelineStateWithDescriptor(d, &error), nullptr);
    EXPECT_STREQ(error.failureReason, "Attribute 3 reads buffer 2, which has no layout stride.");
    d.vertexDescriptor->layouts[2].stride = 12;
    EXPECT_NE(device.newRenderPipelineStateWithDescriptor(d, &error), nullptr);
}

TEST(MetalShaderSource, FindsEntryPointsAndReportsBrokenSource)
{
    const MTLSourceCheck good = CheckMetalSource(kSource);
    ASSERT_TRUE(good.ok) << good.error;
    ASSERT_EQ(good.functions.size(), 2u);
    EXPECT_EQ(good.functions[0].name, "vmain");
    EXPECT_EQ(good.functions[0].type, MTLFunctionTypeVertex);
    EXPECT_EQ(good.functions[1].name, "fmain");
    EXPECT_EQ(good.functions[1].type, MTLFunctionTypeFragment);

    struct Case
    {
        const char* source;
        const char* error;
    };
    const Case bad[] = {
        {"vertex float4 f(uint i [[vertex_id]) { return 0; }", "line 1: unexpected ')'"},
        {"fragment half4 f() {\n return half4(1);\n", "line 1: '{' is never closed"},
        {"/* open\nvertex float4 f() {}", "line 1: unterminated comment"},
        {"vertex float4 f() {}\nvertex float4 f() {}", "line 2: redefinition of 'f'"},
    };
    for (const Case& c : bad)
    {
        const MTLSourceCheck r = CheckMetalSource(c.source);
        EXPECT_FALSE(r.ok) << c.source;
        EXPECT_EQ(r.error, c.error) << c.source;
    }
    // Names in comments and member accesses are not entry points.
    const MTLSourceCheck quiet = CheckMetalSource("// vertex float4 a()\nstruct S { int vertex; };\n"
                                                  "float g(S s) { return s.vertex; }\n");
    EXPECT_TRUE(quiet.ok);
    EXPECT_TRUE(quiet.functions.empty());
    // A number is not a function name.
    const MTLSourceCheck number = CheckMetalSource("vertex float4 2(uint i) { return 0; }\n");
    EXPECT_TRUE(number.functions.empty());
}

TEST_F(MetalRecordingDevice, APipelineNeedsAFormatForEveryAttributeItsVertexFunctionReads)
{
    const char* source = "struct In { float3 p [[attribute(0)]]; float2 uv [[attribute(4)]]; };\n"
                         "struct Unused { float4 x [[attribute(7)]]; };\n"
                         "struct Out { float4 p [[position]]; };\n"
                         "vertex Out vs(In i [[stage_in]], constant float4x4& m [[buffer(0)]]) { Out o; return o; }\n"
                         "fragment half4 fs(Out i [[stage_in]]) { return half4(1.0); }\n";
    const MTLSourceCheck check = CheckMetalSource(source);
    ASSERT_TRUE(check.ok) << check.error;
    ASSERT_EQ(check.functions.size(), 2u);
    EXPECT_EQ(check.functions[0].stageInAttributes, (std::vector<int>{0, 4}));
    EXPECT_TRUE(check.functions[1].stageInAttributes.empty());

    MTLError error;
    std::shared_ptr<MTLLibrary> lib = device.newLibraryWithSource(source, nullptr, &error);
    ASSERT_TRUE(lib);
    MTLRenderPipelineDescriptor d;
    d.vertexFunction = lib->newFunctionWithName("vs");
    d.fragmentFunction = lib->newFunctionWithName("fs");
    d.colorAttachments[0].pixelFormat = MTLPixelFormatBGRA8Unorm;
    EXPECT_EQ(device.newRenderPipelineStateWithDescriptor(d, &error), nullptr);
    EXPECT_STREQ(error.failureReason, "Vertex function 'vs' has input attributes but no vertex descriptor was set.");
    d.vertexDescriptor = std::make_shared<MTLVertexDescriptor>();
    d.vertexDescriptor->attributes[0] = {MTLVertexFormatFloat3, 0, 1};
    d.vertexDescriptor->layouts[1].stride = 20;
    EXPECT_EQ(device.newRenderPipelineStateWithDescriptor(d, &error), nullptr);
    EXPECT_STREQ(error.failureReason, "Vertex attribute 4 of function 'vs' has no format in the vertex descriptor.");
    d.vertexDescriptor->attributes[4] = {MTLVertexFormatHalf2, 12, 1};
    EXPECT_NE(device.newRenderPipelineStateWithDescriptor(d, &error), nullptr);
}

TEST(MetalClassLookup, KnowsTheDescriptorClassesByName)
{
    EXPECT_NE(MTLClassNamed("MTLRenderPipelineDescriptor"), nullptr);
    EXPECT_NE(MTLClassNamed("MTLTextureDescriptor"), nullptr);
    EXPECT_EQ(MTLClassNamed("MTLNoSuchDescriptor"), nullptr);
    EXPECT_EQ(MTLClassNamed(nullptr), nullptr);
}
} // namespace
