// Vertex and index buffers of the ES device, seen through what they draw.
#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/ShaderChannel.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"

namespace
{
struct Vertex
{
    float x, y, z;
    uint8_t rgba[4];
};

// The left or right half of the target as a clockwise quad.
void HalfQuad(Vertex* out, bool right, uint8_t r, uint8_t g, uint8_t b)
{
    const float x0 = right ? 0.0f : -1.0f, x1 = right ? 1.0f : 0.0f;
    const float corners[4][2] = {{x0, -1}, {x1, -1}, {x1, 1}, {x0, 1}};
    for (int i = 0; i < 4; ++i)
        out[i] = Vertex{corners[i][0], corners[i][1], 0.0f, {r, g, b, 255}};
}

struct BufferCase
{
    bool mapBufferRange;
    bool baseVertex;
};

class DrawBufferGLESTest : public GLESDeviceTest, public ::testing::WithParamInterface<BufferCase>
{
protected:
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        m_Saved = GetGraphicsCapsGLES();
        GetGraphicsCapsGLES().hasMapBufferRange = m_Saved.hasMapBufferRange && GetParam().mapBufferRange;
        GetGraphicsCapsGLES().hasBaseVertex = m_Saved.hasBaseVertex && GetParam().baseVertex;
        program = BuildProgram(kVertexColorProgram, output);
        ASSERT_NE(program, nullptr);
        UseProgram(program, output.GetParams());
        layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
        layout.channels[kShaderChannelColor] = ChannelInfo{0, 12, kChannelFormatUNorm8, 4};
        vb = device->CreateVertexBuffer();
        ib = device->CreateIndexBuffer();
        device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    }
    void TearDown() override
    {
        if (device != nullptr)
        {
            device->DeleteVertexBuffer(vb);
            device->DeleteIndexBuffer(ib);
        }
        delete program;
        GetGraphicsCapsGLES() = m_Saved;
        GLESDeviceTest::TearDown();
    }
    void Draw(const DrawBuffersRange* ranges, int count)
    {
        VertexStreamSource stream;
        stream.buffer = vb;
        stream.stride = sizeof(Vertex);
        device->DrawBuffers(ib, &stream, 1, ranges, count, device->GetVertexDeclaration(layout),
                            *output.GetChannelAssigns());
    }
    // Red of a left-half and a right-half pixel.
    void ExpectHalves(int left, int right)
    {
        const std::vector<uint8_t> pixels = ReadPixels(4, 4);
        EXPECT_EQ(pixels[4 * (4 + 0)], left);
        EXPECT_EQ(pixels[4 * (4 + 3)], right);
    }

    CreateGpuProgramOutput output;
    GpuProgram* program = nullptr;
    VertexChannelsLayout layout;
    VertexBuffer* vb = nullptr;
    IndexBuffer* ib = nullptr;

private:
    GraphicsCapsGLES m_Saved;
};

const uint16_t kQuadIndices[6] = {0, 2, 1, 0, 3, 2};
} // namespace

TEST_P(DrawBufferGLESTest, EachDrawItemDrawsFromItsBaseVertex)
{
    // Two quads after each other; both items use indices 0-3 from their own base vertex.
    Vertex vertices[8];
    HalfQuad(vertices, false, 200, 0, 0);
    HalfQuad(vertices + 4, true, 100, 0, 0);
    device->UpdateVertexBuffer(vb, kGfxBufferUsageStatic, 1, sizeof(vertices), vertices);
    device->UpdateIndexBuffer(ib, kGfxBufferUsageStatic, sizeof(kQuadIndices), kQuadIndices);
    DrawBuffersRange ranges[2];
    for (int i = 0; i < 2; ++i)
    {
        ranges[i].indexCount = 6;
        ranges[i].vertexCount = 4;
        ranges[i].baseVertex = uint32_t(4 * i);
    }
    Draw(ranges, 2);
    ExpectHalves(200, 100);
}

// The left and right quads of two tones, drawn as one item.
class PartialWriteGLESTest : public DrawBufferGLESTest
{
protected:
    void UploadQuads(uint8_t left, uint8_t right)
    {
        Vertex vertices[8];
        HalfQuad(vertices, false, left, 0, 0);
        HalfQuad(vertices + 4, true, right, 0, 0);
        const uint16_t indices[12] = {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6};
        device->UpdateVertexBuffer(vb, kGfxBufferUsageDynamic, 1, sizeof(vertices), vertices);
        device->UpdateIndexBuffer(ib, kGfxBufferUsageStatic, sizeof(indices), indices);
    }
    // Rewrites the right quad only, reporting `reported` bytes written.
    bool RewriteRight(uint8_t red, size_t reported)
    {
        Vertex right[4];
        HalfQuad(right, true, red, 0, 0);
        void* out = device->BeginWriteVertices(vb, sizeof(Vertex) * 4, sizeof(right));
        if (out == nullptr)
            return false;
        std::memcpy(out, right, sizeof(right));
        device->EndWriteVertices(vb, reported);
        return true;
    }
    void DrawQuads()
    {
        DrawBuffersRange range;
        range.indexCount = 12;
        range.vertexCount = 8;
        Draw(&range, 1);
    }
};

TEST_P(PartialWriteGLESTest, KeepsTheRestAndAnOverlongEndIsCut)
{
    UploadQuads(50, 60);
    ASSERT_TRUE(RewriteRight(240, sizeof(Vertex) * 4 * 8));
    EXPECT_EQ(vb->GetBufferSize(), sizeof(Vertex) * 8);
    DrawQuads();
    ExpectHalves(50, 240);
}

TEST_P(PartialWriteGLESTest, IntoABufferStillInUseKeepsTheRest)
{
    UploadQuads(70, 80);
    // This frame's draw leaves the buffer in use, so the write below goes to another buffer.
    DrawQuads();
    ASSERT_TRUE(RewriteRight(230, sizeof(Vertex) * 4));
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    DrawQuads();
    ExpectHalves(70, 230);
}

const BufferCase kBufferPaths[] = {{true, true}, {false, true}, {true, false}, {false, false}};
INSTANTIATE_TEST_SUITE_P(Paths, DrawBufferGLESTest, ::testing::ValuesIn(kBufferPaths));
INSTANTIATE_TEST_SUITE_P(Paths, PartialWriteGLESTest, ::testing::ValuesIn(kBufferPaths));

struct ExtensionCase
{
    const char* list;
    const char* name;
    bool has;
};

class ExtensionNameTest : public ::testing::TestWithParam<ExtensionCase>
{
};

TEST_P(ExtensionNameTest, MatchesWholeNamesOnly)
{
    EXPECT_EQ(ExtensionListHas(GetParam().list, GetParam().name), GetParam().has);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ExtensionNameTest,
    ::testing::Values(ExtensionCase{"GL_OES_texture_float GL_OES_texture_half_float", "GL_OES_texture_float", true},
                      ExtensionCase{"GL_OES_texture_float_linear", "GL_OES_texture_float", false},
                      ExtensionCase{"GL_EXT_texture_rg GL_OES_texture_half_float", "GL_OES_texture_half_float", true},
                      ExtensionCase{"GL_XGL_OES_depth24", "GL_OES_depth24", false},
                      ExtensionCase{"GL_OES_depth24", "GL_OES_depth", false},
                      ExtensionCase{"", "GL_OES_depth24", false}, ExtensionCase{nullptr, "GL_OES_depth24", false},
                      ExtensionCase{"GL_KHR_debug", "", false}));
