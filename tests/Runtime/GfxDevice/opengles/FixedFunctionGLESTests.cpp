// Draws without a program: the device builds the fixed-function program for its state.
#include <gtest/gtest.h>
#include <cstdlib>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/ShaderChannel.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"

namespace
{
// Combiner words: source0 in bits 16-17, source1 in bits 0-1, the operation in bits 8-15.
// Sources: 0 previous, 1 texture, 2 constant, 3 primary colour.
constexpr uint32_t kTextureTimesPrimary = (1u << 16) | (1u << 8) | 3u;

class FixedFunctionTest : public GLESDeviceTest
{
protected:
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        device->SetWorldMatrix(Matrix4x4f::identity);
        device->SetViewMatrix(Matrix4x4f::identity);
        device->SetProjectionMatrix(Matrix4x4f::identity);
        const uint8_t texel[4] = {200, 100, 50, 128};
        device->UploadTexture2D(TestTextureID(7), kTexDim2D, texel, sizeof(texel), 1, 1, kTexFormatRGBA32, 1, 0, 0);
        device->SetTextureParams(TestTextureID(7), kTexDim2D, 0, 1, 1, false, 0);
        FixedFunctionStageGLES stage;
        stage.colorCombiner = stage.alphaCombiner = kTextureTimesPrimary;
        combiners = device->CreateTextureCombinersGLES(1, &stage);
        ASSERT_NE(combiners.object, nullptr);
        channels.Bind(kShaderChannelVertex, 0);
        channels.Bind(kShaderChannelTexCoord0, 4);
    }
    void TearDown() override
    {
        if (device != nullptr)
        {
            device->DeleteTextureCombiners(combiners);
            device->DeleteTexture(TestTextureID(7));
        }
        GLESDeviceTest::TearDown();
    }
    // One quad at the depth through the stage; the centre pixel afterwards.
    std::vector<uint8_t> Draw(float depth = 0.0f)
    {
        device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 0), 1.0f, 0);
        GfxTextureBinding binding;
        binding.textureID = TestTextureID(7);
        device->SetTextureCombinersThreadable(combiners, &binding, nullptr);
        DrawQuad(channels, depth);
        const std::vector<uint8_t> pixels = ReadPixels(4, 4);
        return std::vector<uint8_t>(pixels.begin() + 4 * 5, pixels.begin() + 4 * 6);
    }

    TextureCombinersHandle combiners;
    ChannelAssigns channels;
};

void ExpectColorNear(const std::vector<uint8_t>& pixel, int r, int g, int b, int a, int tolerance)
{
    ASSERT_EQ(pixel.size(), 4u);
    const int expected[4] = {r, g, b, a};
    for (int c = 0; c < 4; ++c)
        EXPECT_LE(std::abs(int(pixel[c]) - expected[c]), tolerance) << "component " << c;
}
} // namespace

TEST_F(FixedFunctionTest, OneTextureStageModulatesTheTextureByTheColour)
{
    device->SetColor(ColorRGBAf(0.5f, 1.0f, 1.0f, 1.0f));
    ExpectColorNear(Draw(), 100, 100, 50, 128, 2);
    // The same state again draws from the cached program.
    ExpectColorNear(Draw(), 100, 100, 50, 128, 2);
}

struct AlphaTestCase
{
    int function;
    float reference;
    bool drawn;
};

class FixedFunctionAlphaTest : public FixedFunctionTest, public ::testing::WithParamInterface<AlphaTestCase>
{
};

TEST_P(FixedFunctionAlphaTest, KeepsOrDiscardsByTheTexelAlpha)
{
    GfxBlendState blend;
    const DeviceBlendState* state = device->CreateBlendState(blend);
    device->SetAlphaTestFunction(GetParam().function);
    device->SetBlendState(state, GetParam().reference);
    const std::vector<uint8_t> pixel = Draw();
    if (GetParam().drawn)
        ExpectColorNear(pixel, 200, 100, 50, 128, 2);
    else
        ExpectColorNear(pixel, 0, 0, 0, 0, 0);
    device->SetAlphaTestFunction(0);
    device->SetBlendState(state, 0.0f);
}

// Texel alpha is 128/255; functions: 1 never, 2 less, 3 equal, 5 greater, 7 greater-or-equal, 8 always.
INSTANTIATE_TEST_SUITE_P(Functions, FixedFunctionAlphaTest,
                         ::testing::Values(AlphaTestCase{5, 0.4f, true}, AlphaTestCase{5, 0.6f, false},
                                           AlphaTestCase{2, 0.6f, true}, AlphaTestCase{2, 0.4f, false},
                                           AlphaTestCase{7, 0.5f, true}, AlphaTestCase{1, 0.0f, false},
                                           AlphaTestCase{8, 1.0f, true}));

struct FogCase
{
    int mode;
    float depth;
    float density;
    int expected[3];
};

class FixedFunctionFogTest : public FixedFunctionTest, public ::testing::WithParamInterface<FogCase>
{
};

TEST_P(FixedFunctionFogTest, BlendsTowardsTheFogColourWithDistance)
{
    GfxFogParams fog;
    fog.mode = GetParam().mode;
    fog.color = ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f);
    fog.start = 0.0f;
    fog.end = 1.0f;
    fog.density = GetParam().density;
    device->EnableFog(fog);
    const std::vector<uint8_t> pixel = Draw(GetParam().depth);
    device->DisableFog();
    ExpectColorNear({pixel[0], pixel[1], pixel[2], 0}, GetParam().expected[0], GetParam().expected[1],
                    GetParam().expected[2], 0, 3);
}

// Texel (200, 100, 50) towards blue: linear fog keeps 1 - z; exp keeps 2^-(density * log2(e) * z).
INSTANTIATE_TEST_SUITE_P(Modes, FixedFunctionFogTest,
                         ::testing::Values(FogCase{1, 0.0f, 0.0f, {200, 100, 50}},
                                           FogCase{1, 0.5f, 0.0f, {100, 50, 155}},
                                           FogCase{1, 0.9f, 0.0f, {20, 10, 235}},
                                           FogCase{2, 0.5f, 1.0f, {121, 61, 131}}));
