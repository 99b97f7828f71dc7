// Compute programs, compute buffers, random-write targets and memory barriers of the ES device on
// llvmpipe, made at the ES 3.1 level.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/ComputeGLES.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/EnumTableGLES.h"
#include "Runtime/GfxDevice/opengles/GLHeadersGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
// out[i] = i * scale + offset.x, over 64 elements.
const char kFillProgram[] = "#version 310 es\n"
                            "layout(local_size_x = 64) in;\n"
                            "uniform float scale;\n"
                            "uniform vec4 offset;\n"
                            "layout(std430, binding = 1) buffer Result { float values[]; };\n"
                            "void main()\n{\n"
                            "    uint i = gl_GlobalInvocationID.x;\n"
                            "    values[i] = float(i) * scale + offset.x;\n"
                            "}\n";

// Writes one colour into every texel of an 8x8 image.
const char kImageProgram[] = "#version 310 es\n"
                             "layout(local_size_x = 8, local_size_y = 8) in;\n"
                             "layout(rgba8, binding = 0) writeonly uniform highp image2D target;\n"
                             "void main()\n{\n"
                             "    imageStore(target, ivec2(gl_GlobalInvocationID.xy), vec4(1.0, 0.5, 0.0, 1.0));\n"
                             "}\n";

std::vector<uint32_t> gBarriers;
PFNGLMEMORYBARRIERPROC gRealBarrier = nullptr;
void GL_APIENTRY RecordBarrier(GLbitfield bits)
{
    gBarriers.push_back(bits);
    gRealBarrier(bits);
}

class ComputeGLESTest : public GLESDeviceTest
{
protected:
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        // The shell's ES 3 choice makes a 3.0-level device; compute wants the 3.1 level.
        ASSERT_TRUE(Recreate(3));
        if (!GetGraphicsCapsGLES().hasCompute)
            GTEST_SKIP() << "no compute on this context";
        ApiLayerGLES& api = *GetCurrentApiLayerGLES();
        gRealBarrier = api.gl.MemoryBarrier;
        api.gl.MemoryBarrier = RecordBarrier;
        gBarriers.clear();
    }
    void TearDown() override
    {
        if (gRealBarrier != nullptr)
            GetCurrentApiLayerGLES()->gl.MemoryBarrier = gRealBarrier;
        gRealBarrier = nullptr;
        for (ComputeBufferID id : m_Buffers)
            device->DestroyComputeBuffer(id);
        for (ComputeProgramHandle& p : m_Programs)
            device->DestroyComputeProgram(p);
        GLESDeviceTest::TearDown();
    }
    ComputeBufferID Buffer(size_t count, size_t stride, uint32_t flags = 0)
    {
        const ComputeBufferID id = ComputeBufferID(700 + m_Buffers.size());
        device->CreateComputeBuffer(id, count, stride, flags);
        m_Buffers.push_back(id);
        return id;
    }
    ComputeProgramHandle Program(const char* text)
    {
        ComputeProgramHandle p = device->CreateComputeProgram(reinterpret_cast<const uint8_t*>(text), std::strlen(text));
        m_Programs.push_back(p);
        return p;
    }
    ComputeProgramGLES& Record(ComputeProgramHandle p) { return *static_cast<ComputeProgramGLES*>(p.object); }
    int ValueIndex(ComputeProgramHandle p, const char* name)
    {
        const std::vector<ComputeValueParamGLES>& values = Record(p).values;
        for (size_t i = 0; i < values.size(); ++i)
            if (values[i].nameID == PropertyNameToIndex(name))
                return int(i);
        return -1;
    }
    std::vector<float> Read(ComputeBufferID id, size_t count)
    {
        std::vector<float> out(count, -1.0f);
        device->GetComputeBufferData(id, out.data(), count * sizeof(float));
        return out;
    }
    // Fill program resolved, with its uniforms set and its buffer bound as a random write.
    ComputeProgramHandle FillProgram(ComputeBufferID target, float scale)
    {
        ComputeProgramHandle p = Program(kFillProgram);
        EXPECT_NE(p.object, nullptr);
        device->ResolveComputeProgramResources(p);
        const float offset[4] = {0.5f, 0, 0, 0};
        device->SetComputeUniforms(p, ValueIndex(p, "scale"), 4, &scale);
        device->SetComputeUniforms(p, ValueIndex(p, "offset"), 16, offset);
        const int bindPoint = 1;
        device->BindComputeResources(0, nullptr, nullptr, 0, nullptr, nullptr, 1, &target, &bindPoint);
        return p;
    }
    uint32_t Bit(BarrierKindGLES kind) { return GetCurrentApiLayerGLES()->GetEnums().barrier[kind]; }

private:
    std::vector<ComputeBufferID> m_Buffers;
    std::vector<ComputeProgramHandle> m_Programs;
};
} // namespace

TEST_F(ComputeGLESTest, ADispatchFillsAStorageBufferThatReadsBack)
{
    const ComputeBufferID id = Buffer(64, 4);
    EXPECT_EQ(Read(id, 64), std::vector<float>(64, 0.0f)); // created zeroed
    ComputeProgramHandle p = FillProgram(id, 2.0f);
    const ComputeProgramGLES& record = Record(p);
    ASSERT_GE(record.program, 0);
    ASSERT_EQ(record.resources.readBuffers.size(), 1u);
    EXPECT_EQ(record.resources.readBuffers[0].nameID, PropertyNameToIndex("Result"));
    EXPECT_EQ(record.resources.readBuffers[0].bindPoint, 1);
    device->DispatchComputeProgram(p, 1, 1, 1);
    const std::vector<float> values = Read(id, 64);
    for (int i = 0; i < 64; ++i)
        ASSERT_FLOAT_EQ(values[size_t(i)], float(i) * 2.0f + 0.5f) << i;
    // The read-back after a shader write issued the buffer-update barrier.
    ASSERT_FALSE(gBarriers.empty());
    EXPECT_EQ(gBarriers.back(), Bit(kBarrierBufferUpdate));
}

TEST_F(ComputeGLESTest, UniformSizesAreCheckedAgainstTheParameter)
{
    const ComputeBufferID id = Buffer(64, 4);
    ComputeProgramHandle p = FillProgram(id, 1.0f);
    const float five[5] = {3.0f, 0, 0, 0, 99.0f};
    {
        LogCapture log;
        device->SetComputeUniforms(p, ValueIndex(p, "offset"), sizeof(five), five);
        EXPECT_TRUE(log.Contains("ComputeShader: Trying to set uniform with 5 elements whereas only 4 were expected. "
                                 "The excess data is being discarded."))
            << log.console;
    }
    {
        LogCapture log;
        const float three[3] = {7.0f, 0, 0};
        device->SetComputeUniforms(p, ValueIndex(p, "offset"), sizeof(three), three);
        EXPECT_TRUE(log.Contains("ComputeShader: Trying to set uniform with 3 elements whereas 4 were expected. Could "
                                 "not set uniform."))
            << log.console;
    }
    device->DispatchComputeProgram(p, 1, 1, 1);
    // The vec4 took the first four of five floats; the short write changed nothing.
    EXPECT_FLOAT_EQ(Read(id, 2)[1], 1.0f + 3.0f);
}

TEST_F(ComputeGLESTest, TwoDispatchesWritingOneBufferThenADrawReadingItIssueOneStorageBarrier)
{
    const ComputeBufferID id = Buffer(64, 4);
    ComputeProgramHandle p = FillProgram(id, 1.0f);
    device->DispatchComputeProgram(p, 1, 1, 1);
    device->DispatchComputeProgram(p, 1, 1, 1);
    EXPECT_TRUE(gBarriers.empty()) << "a barrier between dispatches that bind nothing new";

    // A draw that reads the buffer: one storage barrier before its GL call, then none again.
    device->GetCompute().BindStorageBuffer(id, 1, -1, false, true, false);
    device->DrawNullGeometry(kPrimitivePoints, 1, 1);
    ASSERT_EQ(gBarriers.size(), 1u);
    EXPECT_TRUE(gBarriers[0] & Bit(kBarrierShaderStorage));
    device->GetCompute().BindStorageBuffer(id, 1, -1, false, true, false);
    device->DrawNullGeometry(kPrimitivePoints, 1, 1);
    EXPECT_EQ(gBarriers.size(), 1u) << "a second barrier for a write already covered";
    EXPECT_EQ(device->GetCompute().GetAllowedBarriers(), uint32_t(ComputeGLES::kDefaultAllowedBarriers));
}

TEST_F(ComputeGLESTest, ACPUUploadToABufferInUseReplacesItsGLBuffer)
{
    const ComputeBufferID id = Buffer(16, 4);
    const uint32_t before = device->GetCompute().FindBuffer(id)->data->GetBuffer();
    device->GetCompute().BindStorageBuffer(id, 0, -1, false, true, false); // used this frame
    const std::vector<float> values(16, 4.25f);
    device->SetComputeBufferData(id, values.data(), values.size() * sizeof(float));
    EXPECT_NE(device->GetCompute().FindBuffer(id)->data->GetBuffer(), before);
    EXPECT_EQ(Read(id, 16), values);
}

TEST_F(ComputeGLESTest, RandomWriteTargetsKeepTheirBoundsAndClearUpToTheHighest)
{
    ComputeGLES& compute = device->GetCompute();
    device->SetRandomWriteTargetBuffer(5, 42);
    device->SetRandomWriteTargetTexture(2, TestTextureID(5));
    {
        LogCapture log;
        device->SetRandomWriteTargetBuffer(8, 43);
        EXPECT_TRUE(log.Contains("Random write target index out of bounds")) << log.console;
    }
    EXPECT_EQ(compute.GetHighestRandomWriteIndex(), 5);
    EXPECT_EQ(compute.GetRandomWriteBuffer(5), 42u);
    // A slot holds one kind: the texture replaces the buffer.
    device->SetRandomWriteTargetTexture(5, TestTextureID(6));
    EXPECT_EQ(compute.GetRandomWriteBuffer(5), 0u);
    EXPECT_EQ(compute.GetRandomWriteTexture(5), TestTextureID(6));
    device->ClearRandomWriteTargets();
    EXPECT_EQ(compute.GetHighestRandomWriteIndex(), -1);
    EXPECT_EQ(compute.GetRandomWriteTexture(2), TextureID(0));
    EXPECT_EQ(compute.GetRandomWriteTexture(5), TextureID(0));
}

TEST_F(ComputeGLESTest, ADispatchWritesARenderTextureAsImageAndATextureWithoutARenderFormatIsRefused)
{
    RenderSurfaceDesc desc;
    desc.width = 8;
    desc.height = 8;
    RenderSurfaceBase* color = device->CreateRenderColorSurface(TestTextureID(7), desc, kTexDim2D, kRTFormatARGB32, 0);
    ASSERT_NE(color, nullptr);
    ComputeProgramHandle p = Program(kImageProgram);
    device->ResolveComputeProgramResources(p);
    ASSERT_EQ(Record(p).resources.randomWrites.size(), 1u);
    EXPECT_EQ(Record(p).resources.randomWrites[0].nameID, PropertyNameToIndex("target"));
    const ComputeBufferID asTexture = ComputeBufferID(TestTextureID(7));
    const int image = int(0x80000000u | 0u);
    device->BindComputeResources(0, nullptr, nullptr, 0, nullptr, nullptr, 1, &asTexture, &image);
    device->DispatchComputeProgram(p, 1, 1, 1);

    // Reading the texture as a render target: the framebuffer barrier is not needed, the
    // image-access one comes with the next image use; read the pixels through the target.
    GfxRenderTargetSetup setup;
    setup.color[0] = color;
    setup.colorCount = 1;
    device->SetRenderTargets(setup);
    GetCurrentApiLayerGLES()->gl.MemoryBarrier(GL_FRAMEBUFFER_BARRIER_BIT);
    std::vector<uint8_t> rgba(8 * 8 * 4, 0);
    ImageReference readback(8, 8, 8 * 4, kTexFormatRGBA32, rgba.data());
    ASSERT_TRUE(device->ReadbackImage(readback, RectInt{0, 0, 8, 8}, 0, 0));
    for (int i = 0; i < 64; ++i)
    {
        EXPECT_NEAR(rgba[size_t(i) * 4 + 0], 255, 1) << i;
        EXPECT_NEAR(rgba[size_t(i) * 4 + 1], 128, 1) << i;
        EXPECT_NEAR(rgba[size_t(i) * 4 + 2], 0, 1) << i;
    }
    GfxRenderTargetSetup back;
    back.color[0] = device->GetBackBufferColorSurface();
    back.depth = device->GetBackBufferDepthSurface();
    back.colorCount = 1;
    device->SetRenderTargets(back);
    device->DestroyRenderSurface(color);

    LogCapture log;
    device->GetCompute().BindImageUnit(TestTextureID(99), 0);
    EXPECT_TRUE(log.Contains("Bad render texture format for random writes: Not supported as GL image unit format."))
        << log.console;
}

TEST_F(ComputeGLESTest, AKernelReflectsItsImageAndTheCounterOfItsStorageBlock)
{
    // Each invocation takes a slot from the counter and writes its index there.
    const char text[] = "#version 310 es\n"
                        "layout(local_size_x = 4, local_size_y = 4) in;\n"
                        "layout(rgba8, binding = 3) writeonly uniform highp image2D target;\n"
                        "layout(binding = 2, offset = 0) uniform atomic_uint slots_counter;\n"
                        "layout(std430, binding = 1) buffer slots { uint values[]; };\n"
                        "void main()\n{\n"
                        "    uint i = atomicCounterIncrement(slots_counter);\n"
                        "    values[i] = i + 1u;\n"
                        "    imageStore(target, ivec2(gl_GlobalInvocationID.xy), vec4(1.0));\n"
                        "}\n";
    ComputeProgramHandle p = Program(text);
    device->ResolveComputeProgramResources(p);
    const ComputeKernelResourcesGLES& kernel = Record(p).resources;
    ASSERT_EQ(kernel.randomWrites.size(), 1u);
    EXPECT_EQ(kernel.randomWrites[0].nameID, PropertyNameToIndex("target"));
    EXPECT_EQ(kernel.randomWrites[0].bindPoint, 3);
    ASSERT_EQ(kernel.readBuffers.size(), 1u);
    EXPECT_EQ(kernel.readBuffers[0].nameID, PropertyNameToIndex("slots"));
    EXPECT_EQ(kernel.readBuffers[0].bindPoint, 1);
    EXPECT_EQ(kernel.readBuffers[0].counterBindPoint, 2);

    // Bound where the kernel says, the counter counts the 16 invocations.
    RenderSurfaceDesc desc;
    desc.width = 4;
    desc.height = 4;
    RenderSurfaceBase* color = device->CreateRenderColorSurface(TestTextureID(8), desc, kTexDim2D, kRTFormatARGB32, 0);
    ASSERT_NE(color, nullptr);
    const ComputeBufferID slots = Buffer(16, 4, ComputeGLES::kCounterFlags);
    const ComputeBufferID count = Buffer(1, 4);
    const ComputeBufferBindGLES image{0, TestTextureID(8), int(0x80000000u | 3u), -1};
    const ComputeBufferBindGLES buffer{slots, 0, kernel.readBuffers[0].bindPoint, kernel.readBuffers[0].counterBindPoint};
    device->GetCompute().BindComputeResources(nullptr, 0, &buffer, 1, &image, 1);
    device->DispatchComputeProgram(p, 1, 1, 1);
    device->CopyComputeBufferCount(slots, count, 0);
    std::vector<uint32_t> counted(1, 0);
    device->GetComputeBufferData(count, counted.data(), 4);
    EXPECT_EQ(counted[0], 16u);
    std::vector<uint32_t> values(16, 0);
    device->GetComputeBufferData(slots, values.data(), values.size() * 4);
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(values[i], i + 1) << i;
    device->DestroyRenderSurface(color);
}

TEST_F(ComputeGLESTest, ADrawProgramBindsItsStorageBufferFromThePackedValues)
{
    const char text[] = "#version 310 es\n"
                        GLES_TEST_POSITION_VERTEX
                        "#ifdef FRAGMENT\n"
                        "precision mediump float;\n"
                        "layout(std430, binding = 2) readonly buffer Tint { vec4 tint; };\n"
                        "out vec4 color;\n"
                        "void main() { color = tint; }\n"
                        "#endif\n";
    const ComputeBufferID tint = Buffer(4, 4);
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    device->SetComputeBufferData(tint, green, sizeof(green));
    CreateGpuProgramOutput output;
    GpuProgram* program = BuildProgram(text, output);
    ASSERT_NE(program, nullptr);
    const GpuProgramParameters& params = *output.GetParams();
    ASSERT_EQ(params.GetBufferParams().size(), 3u); // bindings 0 and 1 are empty slots
    EXPECT_EQ(params.GetBufferParams()[2].nameID, PropertyNameToIndex("Tint"));
    std::vector<uint8_t> values(size_t(params.GetValuesSize()), 0);
    ASSERT_EQ(values.size(), 12u);
    std::memcpy(&values[8], &tint, 4);
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    UseProgram(program, &params, values.data());
    DrawQuad(*output.GetChannelAssigns());
    const std::vector<uint8_t> pixels = ReadPixels(4, 4);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(pixels[size_t(i) * 4 + 0], 0) << i;
        EXPECT_EQ(pixels[size_t(i) * 4 + 1], 255) << i;
    }
    delete program;
}

TEST_F(ComputeGLESTest, ARandomWriteBufferOfADrawCountsAtTheProgramsCounterBindingFromZero)
{
    const char text[] = "#version 310 es\n"
                        GLES_TEST_POSITION_VERTEX
                        "#ifdef FRAGMENT\n"
                        "precision mediump float;\n"
                        "layout(binding = 0, offset = 0) uniform atomic_uint hits_counter;\n"
                        "layout(std430, binding = 1) buffer hits { uint values[]; };\n"
                        "out vec4 color;\n"
                        "void main() { values[atomicCounterIncrement(hits_counter) % 16u] = 1u; color = vec4(1.0); }\n"
                        "#endif\n";
    CreateGpuProgramOutput output;
    GpuProgram* program = BuildProgram(text, output);
    ASSERT_NE(program, nullptr);
    const GpuProgramParameters& params = *output.GetParams();
    ASSERT_EQ(params.GetBufferParams().size(), 2u);
    EXPECT_EQ(params.GetBufferParams()[1].value, 0) << "the counter binding of the storage block";
    const ComputeBufferID hits = Buffer(16, 4, ComputeGLES::kCounterFlags);
    const ComputeBufferID count = Buffer(1, 4);
    device->SetRandomWriteTargetBuffer(1, hits);
    for (int draw = 0; draw < 2; ++draw)
    {
        UseProgram(program, &params);
        DrawQuad(*output.GetChannelAssigns());
        device->CopyComputeBufferCount(hits, count, 0);
        std::vector<uint32_t> counted(1, 0);
        device->GetComputeBufferData(count, counted.data(), 4);
        EXPECT_EQ(counted[0], 16u) << "draw " << draw << ": one hit per pixel, counted from zero";
    }
    device->ClearRandomWriteTargets();
    delete program;
}
