// The generic dynamic VBO on the real OpenGL ES device (llvmpipe): quad chunks drawn as
// triangles, and chunks that follow one another through a ring and wrap to its start.
#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GenericDynamicVBO.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"

namespace
{
struct ColorVertex
{
    float x, y, z;
    uint8_t rgba[4];
};

class GenericDynamicVBOGLESTest : public GLESDeviceTest
{
protected:
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        m_Program = BuildProgram(kVertexColorProgram, m_Output);
        ASSERT_NE(m_Program, nullptr);
        VertexChannelsLayout layout;
        layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
        layout.channels[kShaderChannelColor] = ChannelInfo{0, 12, kChannelFormatUNorm8, 4};
        m_Declaration = device->GetVertexDeclaration(layout);
    }
    void TearDown() override
    {
        delete m_Program;
        GLESDeviceTest::TearDown();
    }

    // A quad's corners from (x0, -1) to (x1, 1), clockwise (the engine's front faces).
    static void WriteQuad(ColorVertex* out, float x0, float x1, const uint8_t* rgba)
    {
        const float corners[4][2] = {{x0, -1}, {x0, 1}, {x1, 1}, {x1, -1}};
        for (int i = 0; i < 4; ++i)
        {
            out[i] = ColorVertex{corners[i][0], corners[i][1], 0.0f, {}};
            std::memcpy(out[i].rgba, rgba, 4);
        }
    }

    void Draw(DynamicVBO& vbo)
    {
        UseProgram(m_Program, m_Output.GetParams());
        vbo.DrawChunk(*m_Output.GetChannelAssigns(), m_Declaration);
    }

    // The pixel of column x in the bottom row of the 4x4 target.
    std::vector<uint8_t> Pixel(const std::vector<uint8_t>& pixels, int x)
    {
        return std::vector<uint8_t>(pixels.begin() + 4 * x, pixels.begin() + 4 * x + 4);
    }

    GpuProgram* m_Program = nullptr;
    CreateGpuProgramOutput m_Output;
    VertexDeclaration* m_Declaration = nullptr;
};

const uint8_t kRed[4] = {255, 0, 0, 255};
const uint8_t kBlue[4] = {0, 0, 255, 255};
const uint8_t kGreen[4] = {0, 255, 0, 255};
const std::vector<uint8_t> kRedPixel(kRed, kRed + 4);
const std::vector<uint8_t> kBluePixel(kBlue, kBlue + 4);
const std::vector<uint8_t> kGreenPixel(kGreen, kGreen + 4);
const std::vector<uint8_t> kBlackPixel = {0, 0, 0, 255};
} // namespace

TEST_F(GenericDynamicVBOGLESTest, TheDevicesQuadChunkOfEightVerticesDrawsBothQuads)
{
    DynamicVBO& vbo = device->GetDynamicVBO();
    void* vertices = nullptr;
    ASSERT_TRUE(vbo.GetChunk(sizeof(ColorVertex), 8, 0, kPrimitiveQuads, &vertices, nullptr));
    ColorVertex* quads = static_cast<ColorVertex*>(vertices);
    WriteQuad(quads, -1.0f, 0.0f, kRed);
    WriteQuad(quads + 4, 0.0f, 1.0f, kBlue);
    vbo.ReleaseChunk(8, 0);
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    const int callsBefore = device->GetFrameStats().GetDrawStats().calls;
    Draw(vbo);
    const std::vector<uint8_t> pixels = ReadPixels(4, 4);
    EXPECT_EQ(Pixel(pixels, 0), kRedPixel);
    EXPECT_EQ(Pixel(pixels, 1), kRedPixel);
    EXPECT_EQ(Pixel(pixels, 2), kBluePixel);
    EXPECT_EQ(Pixel(pixels, 3), kBluePixel);
    EXPECT_EQ(device->GetFrameStats().GetDrawStats().calls, callsBefore + 1);
}

TEST_F(GenericDynamicVBOGLESTest, RingChunksDrawTheirOwnVerticesAndWrapToTheStart)
{
    // Room for two quads of vertices and of indices: the third chunk starts the ring over.
    GenericDynamicVBO vbo(*device, kGfxBufferUsageStream, 2 * 4 * sizeof(ColorVertex) + 8, 2 * 6 * 2 + 4);
    const uint8_t* colours[3] = {kRed, kBlue, kGreen};
    const std::vector<uint8_t>* expected[3] = {&kRedPixel, &kBluePixel, &kGreenPixel};
    const float left[3] = {-1.0f, -0.5f, 0.0f};
    for (int chunk = 0; chunk < 3; ++chunk)
    {
        void* vertices = nullptr;
        uint16_t* indices = nullptr;
        ASSERT_TRUE(vbo.GetChunk(sizeof(ColorVertex), 4, 6, kPrimitiveTriangles, &vertices, &indices)) << chunk;
        WriteQuad(static_cast<ColorVertex*>(vertices), left[chunk], left[chunk] + 0.5f, colours[chunk]);
        const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
        std::memcpy(indices, quad, sizeof(quad));
        vbo.ReleaseChunk(4, 6);
        device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        Draw(vbo);
        const std::vector<uint8_t> pixels = ReadPixels(4, 4);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Pixel(pixels, x), x == chunk ? *expected[chunk] : kBlackPixel) << "chunk " << chunk << " x " << x;
    }
}
