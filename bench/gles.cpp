// Draws per second on the OpenGL ES device (llvmpipe through headless EGL): a stream of quad
// batches written into a dynamic vertex buffer and drawn, frames of 100 draws, through the
// device and through a hand-written GLES loop doing the same buffer writes and draws into a
// target of the same size. Each side first checks that its draw lands on the target, so a loop
// that rasterises nothing cannot pass for a fast one.
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/ShaderChannel.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/GfxDevice/opengles/GLHeadersGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/ShellGLHooksGLES.h"

namespace
{
const char kProgram[] = "#version 300 es\n"
                        "#ifdef VERTEX\n"
                        "in vec4 _glesVertex;\n"
                        "in vec4 _glesColor;\n"
                        "out vec4 tint;\n"
                        "void main() { gl_Position = _glesVertex; tint = _glesColor; }\n"
                        "#endif\n"
                        "#ifdef FRAGMENT\n"
                        "precision mediump float;\n"
                        "in vec4 tint;\n"
                        "out vec4 color;\n"
                        "void main() { color = tint; }\n"
                        "#endif\n";

struct Vertex
{
    float x, y, z;
    uint8_t rgba[4];
};

constexpr int kQuadsPerDraw = 64;
// Draws between frame ends: the device recycles its renamed buffers per frame.
constexpr int kDrawsPerFrame = 100;
constexpr int kSize = 256;

// Small quads over the target, moved a little every draw so each batch is new data.
void FillQuads(std::vector<Vertex>& vertices, int frame)
{
    vertices.resize(kQuadsPerDraw * 4);
    const float shift = float(frame % 16) / 256.0f;
    for (int q = 0; q < kQuadsPerDraw; ++q)
    {
        const float x = -1.0f + 2.0f * float(q % 8) / 8.0f + shift, y = -1.0f + 2.0f * float(q / 8) / 8.0f;
        const float s = 0.2f;
        const float corners[4][2] = {{x, y}, {x, y + s}, {x + s, y + s}, {x + s, y}};
        for (int c = 0; c < 4; ++c)
            vertices[size_t(q * 4 + c)] = Vertex{corners[c][0], corners[c][1], 0.0f, {uint8_t(q * 4), 128, 64, 255}};
    }
}

std::vector<uint16_t> QuadIndices()
{
    std::vector<uint16_t> indices;
    for (int q = 0; q < kQuadsPerDraw; ++q)
        for (int i : {0, 1, 2, 0, 2, 3})
            indices.push_back(uint16_t(q * 4 + i));
    return indices;
}

// Quad 0 covers the target's lower-left corner in every frame; its colour is (0, 128, 64).
bool QuadZeroIsDrawn(const GLFunctionsGLES& gl)
{
    gl.Finish();
    uint8_t pixel[4] = {};
    gl.ReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return pixel[0] <= 1 && pixel[1] >= 127 && pixel[1] <= 129 && pixel[2] >= 63 && pixel[2] <= 65;
}

GfxDeviceGLES* CreateBenchDevice()
{
    SetHeadlessBackBufferSizeGLES(kSize, kSize);
    GfxDeviceGLES* device = CreateGfxDeviceGLES(5);
    if (device != nullptr)
    {
        SetActiveGraphicsDevice(device);
        device->BeginFrame();
        device->SetViewport(RectInt{0, 0, kSize, kSize});
    }
    return device;
}

void DestroyBenchDevice(GfxDeviceGLES* device)
{
    SetActiveGraphicsDevice(nullptr);
    ORVEX_DELETE(device, kMemGfxDevice);
}

void BM_DeviceQuadStream(benchmark::State& state)
{
    GfxDeviceGLES* device = CreateBenchDevice();
    if (device == nullptr)
    {
        state.SkipWithError("no OpenGL ES device");
        return;
    }
    // Arg 0 writes through mapped ranges where the driver has them; arg 1 through the CPU copy.
    const bool savedMapping = GetGraphicsCapsGLES().hasMapBufferRange;
    if (state.range(0) == 1)
        GetGraphicsCapsGLES().hasMapBufferRange = false;
    {
        CreateGpuProgramOutput output;
        GpuProgram* program = device->CreateGlslProgram(kProgram, output);
        GpuProgram* programs[kShaderTypeCount] = {program};
        const GpuProgramParameters* params[kShaderTypeCount] = {output.GetParams()};
        const uint8_t* values[kShaderTypeCount] = {};
        device->SetShadersThreadable(programs, params, values);
        VertexChannelsLayout layout;
        layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
        layout.channels[kShaderChannelColor] = ChannelInfo{0, 12, kChannelFormatUNorm8, 4};
        VertexDeclaration* declaration = device->GetVertexDeclaration(layout);
        const std::vector<uint16_t> indices = QuadIndices();
        IndexBuffer* ib = device->CreateIndexBuffer();
        device->UpdateIndexBuffer(ib, kGfxBufferUsageStatic, indices.size() * 2, indices.data());
        VertexBuffer* vb = device->CreateVertexBuffer();
        std::vector<Vertex> vertices;
        FillQuads(vertices, 0);
        const size_t bytes = vertices.size() * sizeof(Vertex);
        device->UpdateVertexBuffer(vb, kGfxBufferUsageDynamic, 1, bytes, nullptr);
        VertexStreamSource stream;
        stream.buffer = vb;
        stream.stride = sizeof(Vertex);
        DrawBuffersRange range;
        range.indexCount = uint32_t(indices.size());
        range.vertexCount = uint32_t(vertices.size());
        // One draw first: the timed loop only counts if the device puts the quads on the target.
        void* first = device->BeginWriteVertices(vb, 0, bytes);
        std::memcpy(first, vertices.data(), bytes);
        device->EndWriteVertices(vb, bytes);
        device->DrawBuffers(ib, &stream, 1, &range, 1, declaration, *output.GetChannelAssigns());
        // A skipped benchmark runs no iterations; the clean-up below still runs.
        if (!QuadZeroIsDrawn(device->GetApi().gl))
            state.SkipWithError("the device draws nothing");
        int frame = 0;
        for (auto _ : state)
        {
            FillQuads(vertices, ++frame);
            void* out = device->BeginWriteVertices(vb, 0, bytes);
            std::memcpy(out, vertices.data(), bytes);
            device->EndWriteVertices(vb, bytes);
            device->DrawBuffers(ib, &stream, 1, &range, 1, declaration, *output.GetChannelAssigns());
            if (frame % kDrawsPerFrame == 0)
            {
                device->EndFrame();
                device->PresentFrame();
                device->BeginFrame();
                // The present forgets the bound program, as a frame's first pass sets it again.
                device->SetShadersThreadable(programs, params, values);
            }
        }
        device->FinishRendering();
        state.SetItemsProcessed(state.iterations());
        device->DeleteVertexBuffer(vb);
        device->DeleteIndexBuffer(ib);
        delete program;
    }
    GetGraphicsCapsGLES().hasMapBufferRange = savedMapping;
    DestroyBenchDevice(device);
}
BENCHMARK(BM_DeviceQuadStream)->Name("QuadStream/device")->ArgName("cpuCopy")->Arg(0)->Arg(1)->UseRealTime();

void BM_HandWrittenQuadStream(benchmark::State& state)
{
    // The device only opens the context and loads the entry points; every call below is plain GL.
    GfxDeviceGLES* device = CreateBenchDevice();
    if (device == nullptr)
    {
        state.SkipWithError("no OpenGL ES device");
        return;
    }
    {
        const GLFunctionsGLES& gl = device->GetApi().gl;
        const char* vertexText = "#version 300 es\nin vec4 position;\nin vec4 color;\nout vec4 tint;\n"
                                 "void main() { gl_Position = position; tint = color; }\n";
        const char* fragmentText = "#version 300 es\nprecision mediump float;\nin vec4 tint;\nout vec4 outColor;\n"
                                   "void main() { outColor = tint; }\n";
        const GLuint vs = gl.CreateShader(GL_VERTEX_SHADER), fs = gl.CreateShader(GL_FRAGMENT_SHADER);
        gl.ShaderSource(vs, 1, &vertexText, nullptr);
        gl.CompileShader(vs);
        gl.ShaderSource(fs, 1, &fragmentText, nullptr);
        gl.CompileShader(fs);
        const GLuint program = gl.CreateProgram();
        gl.AttachShader(program, vs);
        gl.AttachShader(program, fs);
        gl.BindAttribLocation(program, 0, "position");
        gl.BindAttribLocation(program, 1, "color");
        gl.LinkProgram(program);
        gl.UseProgram(program);
        const std::vector<uint16_t> indices = QuadIndices();
        std::vector<Vertex> vertices;
        FillQuads(vertices, 0);
        const GLsizeiptr bytes = GLsizeiptr(vertices.size() * sizeof(Vertex));
        GLuint vertexArray = 0, buffers[2];
        gl.GenVertexArrays(1, &vertexArray);
        gl.BindVertexArray(vertexArray);
        gl.GenBuffers(2, buffers);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[0]);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
        gl.BindBuffer(GL_ARRAY_BUFFER, buffers[1]);
        gl.BufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
        gl.EnableVertexAttribArray(0);
        gl.EnableVertexAttribArray(1);
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(12));
        // The surfaceless context has no window framebuffer: draw into a target like the device's
        // headless back buffer (colour and depth-stencil renderbuffers), or nothing is rasterised.
        GLuint target = 0, renderbuffers[2];
        gl.GenRenderbuffers(2, renderbuffers);
        gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize, kSize);
        gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kSize, kSize);
        gl.GenFramebuffers(1, &target);
        gl.BindFramebuffer(GL_FRAMEBUFFER, target);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
        gl.Viewport(0, 0, kSize, kSize);
        gl.Disable(GL_CULL_FACE);
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
        gl.DrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        if (!QuadZeroIsDrawn(gl))
            state.SkipWithError("the hand-written loop draws nothing");
        int frame = 0;
        for (auto _ : state)
        {
            FillQuads(vertices, ++frame);
            gl.BufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
            gl.BufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
            gl.DrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
            if (frame % kDrawsPerFrame == 0)
                gl.Flush();
        }
        gl.Finish();
        state.SetItemsProcessed(state.iterations());
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.DeleteFramebuffers(1, &target);
        gl.DeleteRenderbuffers(2, renderbuffers);
        gl.DisableVertexAttribArray(0);
        gl.DisableVertexAttribArray(1);
        gl.BindVertexArray(0);
        gl.DeleteVertexArrays(1, &vertexArray);
        gl.DeleteBuffers(2, buffers);
        gl.DeleteProgram(program);
        gl.DeleteShader(vs);
        gl.DeleteShader(fs);
        device->InvalidateState();
    }
    DestroyBenchDevice(device);
}
BENCHMARK(BM_HandWrittenQuadStream)->Name("QuadStream/hand-written GLES")->UseRealTime();
} // namespace
