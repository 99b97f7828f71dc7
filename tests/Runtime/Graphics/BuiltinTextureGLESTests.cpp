// Built-in textures uploaded through the OpenGL ES device on Mesa and sampled back.
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
constexpr int kSize = 256;

class BuiltinTextureOnGLES : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite() { SetUpTextureClasses(); }
    int BackBufferSize() const override { return kSize; }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        LogCapture log;
        InitializeBuiltinTextures();
        EXPECT_TRUE(log.messages.empty()) << log.console;
    }
    void TearDown() override
    {
        if (device != nullptr)
            CleanupBuiltinTextures();
        GLESDeviceTest::TearDown();
    }

    // The texture drawn over the whole 256 x 256 target.
    std::vector<uint8_t> DrawAndRead(TextureID texture)
    {
        device->Clear(kGfxClearAll, ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f), 1.0f, 0);
        CreateGpuProgramOutput output;
        GpuProgram* program = BuildProgram(kTexturedQuadProgram, output);
        if (program == nullptr)
            return {};
        UseProgram(program, output.GetParams());
        device->SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 0.0f);
        DrawQuad(*output.GetChannelAssigns());
        std::vector<uint8_t> pixels = ReadPixels(kSize, kSize);
        delete program;
        return pixels;
    }
};
} // namespace

TEST_F(BuiltinTextureOnGLES, TheGrayscaleRampSamplesAsItsColumn)
{
    Texture* ramp = FindBuiltinTexture("OrvexGrayscaleRamp");
    ASSERT_NE(ramp, nullptr);
    // Point sampling puts one texel on each pixel column.
    ramp->SetFilterMode(kTexFilterPoint);
    const std::vector<uint8_t> pixels = DrawAndRead(ramp->GetTextureID());
    ASSERT_EQ(pixels.size(), size_t(kSize) * kSize * 4);
    for (int y : {0, 100, 255})
        for (int x = 0; x < kSize; ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_LE(std::abs(int(pixels[(size_t(y) * kSize + x) * 4 + c]) - x), 1)
                    << "pixel (" << x << ", " << y << ") component " << c;
}

TEST_F(BuiltinTextureOnGLES, TheWhitePropertySamplesWhite)
{
    const TextureID white = GetBuiltinShaderValues().GetTexEnvParam(0).textureID;
    ASSERT_NE(white, 0);
    EXPECT_EQ(white, GetWhiteTexture()->GetTextureID());
    const std::vector<uint8_t> pixels = DrawAndRead(white);
    ASSERT_FALSE(pixels.empty());
    for (size_t i = 0; i < pixels.size(); ++i)
        ASSERT_EQ(pixels[i], 255) << "byte " << i;
}

TEST_F(BuiltinTextureOnGLES, ThisContextHasNoSixteenBitRedSoTheLookupsAreAlpha8)
{
    EXPECT_EQ(GetBuiltinAttenuationTexture()->GetTextureFormat(),
              GetGraphicsCaps().supportsTextureFormat[kTexFormatR16] ? kTexFormatR16 : kTexFormatAlpha8);
    EXPECT_TRUE(GetBuiltinAttenuationTexture()->IsUploaded());
}
