#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include <filesystem>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/GfxDevice/ShaderChannel.h"
#include "Runtime/GfxDevice/opengles/ProgramBinaryCacheGLES.h"
#include "Runtime/GfxDevice/opengles/ShellGLHooksGLES.h"
#include "tests/TestSupport/TestTempFolder.h"

const char kTexturedQuadProgram[] = "#version 300 es\n"
                                    "#ifdef VERTEX\n"
                                    "in vec4 _glesVertex;\n"
                                    "in vec4 _glesMultiTexCoord0;\n"
                                    "out vec2 uv;\n"
                                    "void main() { gl_Position = _glesVertex; uv = _glesMultiTexCoord0.xy; }\n"
                                    "#endif\n"
                                    "#ifdef FRAGMENT\n"
                                    "precision mediump float;\n"
                                    "uniform sampler2D _MainTex;\n"
                                    "in vec2 uv;\n"
                                    "out vec4 color;\n"
                                    "void main() { color = texture(_MainTex, uv); }\n"
                                    "#endif\n";

const char kVertexColorProgram[] = "#version 300 es\n"
                                   "#ifdef VERTEX\n"
                                   "in vec4 _glesVertex;\n"
                                   "in vec4 _glesColor;\n"
                                   "out vec4 tint;\n"
                                   "void main() { gl_Position = _glesVertex; tint = _glesColor; }\n"
                                   "#endif\n" GLES_TEST_TINT_FRAGMENT;

void GLESDeviceTest::SetUp()
{
    m_Selection = GetGfxDeviceSelection();
    m_Caps = GetGraphicsCaps();
    m_Active = ActiveGraphicsDeviceUnchecked();
    GetGfxDeviceSelection().renderingAPI = kShellRenderingAPIGLES3;
    cacheFolder = TestTempFolder("gles") + "/cache";
    // Binaries of an earlier run would change what the test sees.
    std::filesystem::remove_all(cacheFolder);
    SetProgramBinaryCacheFolderSetting(cacheFolder.c_str());
    ASSERT_TRUE(Recreate());
}

void GLESDeviceTest::TearDown()
{
    DestroyDevice();
    SetProgramBinaryCacheFolderSetting(nullptr);
    SetHeadlessBackBufferSizeGLES(256, 256);
    ResetShellGLHooksGLES();
    GetGfxDeviceSelection() = m_Selection;
    GetGraphicsCaps() = m_Caps;
    SetActiveGraphicsDevice(m_Active);
}

bool GLESDeviceTest::Recreate(int level)
{
    DestroyDevice();
    SetHeadlessBackBufferSizeGLES(BackBufferSize(), BackBufferSize());
    device = CreateGfxDeviceGLES(level);
    if (device == nullptr)
        return false;
    SetActiveGraphicsDevice(device);
    device->BeginFrame();
    device->SetViewport(RectInt{0, 0, BackBufferSize(), BackBufferSize()});
    return true;
}

void GLESDeviceTest::DestroyDevice()
{
    if (device == nullptr)
        return;
    SetActiveGraphicsDevice(m_Active);
    ORVEX_DELETE(device, kMemGfxDevice);
    device = nullptr;
}

std::vector<uint8_t> GLESDeviceTest::ReadPixels(int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0);
    EXPECT_TRUE(device->CaptureScreenshot(RectInt{0, 0, width, height}, pixels.data()));
    return pixels;
}

GpuProgram* GLESDeviceTest::BuildProgram(const char* text, CreateGpuProgramOutput& output)
{
    GpuProgram* program = device->CreateGlslProgram(text, output);
    EXPECT_NE(program, nullptr);
    if (program != nullptr && !program->IsSupported())
    {
        ADD_FAILURE() << "program did not build";
        delete program;
        return nullptr;
    }
    return program;
}

void GLESDeviceTest::UseProgram(GpuProgram* program, const GpuProgramParameters* params, const uint8_t* values)
{
    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* allParams[kShaderTypeCount] = {};
    const uint8_t* allValues[kShaderTypeCount] = {};
    programs[kShaderVertex] = program;
    allParams[kShaderVertex] = params;
    allValues[kShaderVertex] = values;
    device->SetShadersThreadable(programs, allParams, allValues);
}

void GLESDeviceTest::DrawQuad(const ChannelAssigns& channels, float depth, const uint8_t* colors)
{
    // x y z u v, then RGBA8 per vertex when colours are given.
    struct Vertex
    {
        float x, y, z, u, v;
        uint8_t rgba[4];
    };
    Vertex vertices[4] = {{-1, -1, depth, 0, 0, {}}, {1, -1, depth, 1, 0, {}}, {1, 1, depth, 1, 1, {}},
                          {-1, 1, depth, 0, 1, {}}};
    for (int i = 0; i < 4 && colors != nullptr; ++i)
        for (int c = 0; c < 4; ++c)
            vertices[i].rgba[c] = colors[i * 4 + c];
    // Clockwise: the engine's front faces.
    const uint16_t indices[6] = {0, 2, 1, 0, 3, 2};
    VertexBuffer* vb = device->CreateVertexBuffer();
    IndexBuffer* ib = device->CreateIndexBuffer();
    device->UpdateVertexBuffer(vb, kGfxBufferUsageStatic, 1, sizeof(vertices), vertices);
    device->UpdateIndexBuffer(ib, kGfxBufferUsageStatic, sizeof(indices), indices);
    VertexChannelsLayout layout;
    layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    layout.channels[kShaderChannelTexCoord0] = ChannelInfo{0, 12, kChannelFormatFloat, 2};
    layout.channels[kShaderChannelColor] = ChannelInfo{0, 20, kChannelFormatUNorm8, 4};
    VertexStreamSource stream;
    stream.buffer = vb;
    stream.stride = sizeof(Vertex);
    DrawBuffersRange range;
    range.indexCount = 6;
    range.vertexCount = 4;
    device->DrawBuffers(ib, &stream, 1, &range, 1, device->GetVertexDeclaration(layout), channels);
    device->DeleteVertexBuffer(vb);
    device->DeleteIndexBuffer(ib);
}
