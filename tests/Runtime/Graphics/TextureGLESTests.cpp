// Textures uploaded through the OpenGL ES device on Mesa and sampled back.
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceSelection.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderChannel.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/ProgramBinaryCacheGLES.h"
#include "Runtime/GfxDevice/opengles/ShellGLHooksGLES.h"
#include "Runtime/Graphics/Image/CompressedTextureDecoding.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture2D.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
constexpr int kSize = 256;

const char kSampleProgram[] = "#version 300 es\n"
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

class TextureOnGLES : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetUpTextureClasses(); }
    void SetUp() override
    {
        m_Selection = GetGfxDeviceSelection();
        m_Caps = GetGraphicsCaps();
        m_Previous = ActiveGraphicsDeviceUnchecked();
        GetGfxDeviceSelection().renderingAPI = kShellRenderingAPIGLES3;
        SetProgramBinaryCacheFolderSetting(nullptr);
        SetHeadlessBackBufferSizeGLES(kSize, kSize);
        device = CreateGfxDeviceGLES(5);
        ASSERT_NE(device, nullptr);
        SetActiveGraphicsDevice(device);
        device->BeginFrame();
        device->SetViewport(RectInt{0, 0, kSize, kSize});
    }
    void TearDown() override
    {
        if (texture != nullptr)
            DestroySingleObject(texture);
        texture = nullptr;
        SetActiveGraphicsDevice(m_Previous);
        if (device != nullptr)
            ORVEX_DELETE(device, kMemGfxDevice);
        device = nullptr;
        SetHeadlessBackBufferSizeGLES(256, 256);
        ResetShellGLHooksGLES();
        GetGfxDeviceSelection() = m_Selection;
        GetGraphicsCaps() = m_Caps;
    }

    // A point-sampled 256 x 256 texture of the format, its blocks from a fixed pseudo-random run.
    void MakeTexture(TextureFormat format)
    {
        texture = static_cast<Texture2D*>(
            Object::Produce(ClassID(Texture2D), 0, kMemBaseObject, ObjectCreationMode::Default));
        ASSERT_TRUE(texture->InitTexture(kSize, kSize, format, 0));
        uint8_t* bytes = const_cast<uint8_t*>(texture->GetPixelData()->GetData());
        uint32_t state = 12345;
        for (uint32_t i = 0; i < texture->GetPixelData()->GetImageSize(); ++i)
        {
            state = state * 1103515245u + 12345u;
            bytes[i] = uint8_t(state >> 16);
        }
        texture->GetSettings().m_FilterMode = kTexFilterPoint;
        texture->GetSettings().m_WrapMode = kTexWrapClamp;
    }

    std::vector<uint8_t> DecodeOnCPU(TextureFormat format) const
    {
        std::vector<uint8_t> pixels(size_t(kSize) * kSize * 4);
        EXPECT_TRUE(DecompressPVRTCOrETC2(format, kSize, kSize, texture->GetPixelData()->GetData(),
                                          texture->GetPixelData()->GetImageSize(), kSize, kSize, pixels.data(),
                                          pixels.size()));
        return pixels;
    }

    std::vector<uint8_t> DrawAndRead()
    {
        CreateGpuProgramOutput output;
        GpuProgram* program = device->CreateGlslProgram(kSampleProgram, output);
        EXPECT_TRUE(program != nullptr && program->IsSupported());
        if (program == nullptr)
            return {};
        GpuProgram* programs[kShaderTypeCount] = {};
        const GpuProgramParameters* params[kShaderTypeCount] = {};
        const uint8_t* values[kShaderTypeCount] = {};
        programs[kShaderVertex] = program;
        params[kShaderVertex] = output.GetParams();
        device->SetShadersThreadable(programs, params, values);
        device->SetTexture(kShaderFragment, 0, 0, texture->GetTextureID(), kTexDim2D, 0.0f);

        struct Vertex
        {
            float x, y, z, u, v;
        };
        const Vertex vertices[4] = {{-1, -1, 0, 0, 0}, {1, -1, 0, 1, 0}, {1, 1, 0, 1, 1}, {-1, 1, 0, 0, 1}};
        const uint16_t indices[6] = {0, 2, 1, 0, 3, 2};
        VertexBuffer* vb = device->CreateVertexBuffer();
        IndexBuffer* ib = device->CreateIndexBuffer();
        device->UpdateVertexBuffer(vb, kGfxBufferUsageStatic, 1, sizeof(vertices), vertices);
        device->UpdateIndexBuffer(ib, kGfxBufferUsageStatic, sizeof(indices), indices);
        VertexChannelsLayout layout;
        layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
        layout.channels[kShaderChannelTexCoord0] = ChannelInfo{0, 12, kChannelFormatFloat, 2};
        VertexStreamSource stream;
        stream.buffer = vb;
        stream.stride = sizeof(Vertex);
        DrawBuffersRange range;
        range.indexCount = 6;
        range.vertexCount = 4;
        device->DrawBuffers(ib, &stream, 1, &range, 1, device->GetVertexDeclaration(layout),
                            *output.GetChannelAssigns());
        device->DeleteVertexBuffer(vb);
        device->DeleteIndexBuffer(ib);
        std::vector<uint8_t> pixels(size_t(kSize) * kSize * 4);
        EXPECT_TRUE(device->CaptureScreenshot(RectInt{0, 0, kSize, kSize}, pixels.data()));
        delete program;
        return pixels;
    }

    static int CountDifferences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance)
    {
        int differing = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (std::abs(int(a[i]) - int(b[i])) > tolerance)
                ++differing;
        return differing + int(a.size() != b.size());
    }

    GfxDeviceGLES* device = nullptr;
    Texture2D* texture = nullptr;

private:
    GfxDeviceSelection m_Selection;
    GraphicsCaps m_Caps;
    GfxDevice* m_Previous = nullptr;
};

TEST_F(TextureOnGLES, APVRTCTextureIsDecodedOnTheProcessorAndSamplesAsTheDecoderSays)
{
    ASSERT_FALSE(GetGraphicsCapsGLES().formatSupported[kTexFormatPVRTC_RGB4]);
    MakeTexture(kTexFormatPVRTC_RGB4);
    LogCapture log;
    texture->UploadTexture(false);
    EXPECT_NE(log.console.find("WARNING: PVRTC texture format is not supported, decompressing texture\n"),
              std::string::npos);
    const std::vector<uint8_t> expected = DecodeOnCPU(kTexFormatPVRTC_RGB4);
    const std::vector<uint8_t> drawn = DrawAndRead();
    EXPECT_EQ(CountDifferences(drawn, expected, 0), 0);
}

TEST_F(TextureOnGLES, AnETC2TextureUploadsNativelyAndSamplesAsTheDecoderSays)
{
    ASSERT_TRUE(GetGraphicsCapsGLES().formatSupported[kTexFormatETC2_RGBA8]);
    MakeTexture(kTexFormatETC2_RGBA8);
    LogCapture log;
    texture->UploadTexture(false);
    EXPECT_EQ(log.console.find("not supported"), std::string::npos);
    const std::vector<uint8_t> expected = DecodeOnCPU(kTexFormatETC2_RGBA8);
    const std::vector<uint8_t> drawn = DrawAndRead();
    EXPECT_EQ(CountDifferences(drawn, expected, 0), 0);
}
} // namespace
