// Draws without a program: the device builds the fixed-function program for its state.
#include <gtest/gtest.h>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/ShaderChannel.h"
#include "Runtime/GfxDevice/opengles/FixedFunctionGLES.h"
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

namespace
{
bool Has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

FixedFunctionStateGLES LitState(std::initializer_list<int> lightTypes)
{
    FixedFunctionStateGLES s;
    s.lighting = true;
    s.lightCount = int(lightTypes.size());
    int i = 0;
    for (int type : lightTypes)
        s.lightTypes[i++] = type;
    return s;
}
} // namespace

TEST(FixedFunctionKeyGLES, TheStateCondensesIntoTheKey)
{
    FixedFunctionStateGLES s = LitState({1, 2});
    s.colorMaterial = 2;
    s.stageCount = 5;
    s.stageIsCube[1] = true;
    FixedFunctionKeyGLES key;
    EXPECT_FALSE(BuildFixedFunctionKeyGLES(s, false, -1, 4, key));
    EXPECT_EQ(key.lightCount, 2);
    EXPECT_EQ(key.lightTypes, 0xFFFFFF21u) << "absent lights keep their bits set";
    EXPECT_EQ(key.flags, kFFLighting | kFFColorFromUniform | kFFColorMaterialAmbientDiffuse);
    EXPECT_EQ(key.stageCount, 4);
    EXPECT_EQ(key.cubeMask, 2);
    EXPECT_EQ(key.fogMode, 0);
    EXPECT_EQ(key.alphaTest, 4);

    // Functions the shader never tests; lighting off leaves no light state in the key.
    for (int function : {0, 8, 255})
    {
        EXPECT_TRUE(BuildFixedFunctionKeyGLES(FixedFunctionStateGLES(), true, 0, function, key)) << function;
        EXPECT_EQ(key.alphaTest, 0) << function;
        EXPECT_EQ(key.flags, 0) << function;
        EXPECT_EQ(key.lightCount, 0) << function;
    }
}

TEST(FixedFunctionShaderText, FollowsTheKey)
{
    FixedFunctionKeyGLES unlit;
    BuildFixedFunctionKeyGLES(LitState({0, 2}), true, 0, 0, unlit);
    unlit.flags = 0; // lighting off whatever the light state
    const std::string plain = GenerateFixedFunctionVertexShader(unlit, 300);
    EXPECT_TRUE(Has(plain, "v_color = vertexColor;"));
    EXPECT_FALSE(Has(plain, "LightSourceParameters"));
    EXPECT_FALSE(Has(plain, "glstate_matrix_modelview0"));

    FixedFunctionKeyGLES directional;
    BuildFixedFunctionKeyGLES(LitState({1, 1}), true, 0, 0, directional);
    const std::string sun = GenerateFixedFunctionVertexShader(directional, 300);
    EXPECT_TRUE(Has(sun, "computeDirLight(light1"));
    EXPECT_FALSE(Has(sun, "glstate_matrix_modelview0"));
    EXPECT_FALSE(Has(sun, "eyePosition ="));

    FixedFunctionKeyGLES spot;
    BuildFixedFunctionKeyGLES(LitState({0, 2}), true, 0, 0, spot);
    const std::string lamps = GenerateFixedFunctionVertexShader(spot, 100);
    EXPECT_TRUE(Has(lamps, "glstate_matrix_modelview0"));
    EXPECT_TRUE(Has(lamps, "computeSpotLight(light0, eyeNormal, eyePosition"));
    EXPECT_TRUE(Has(lamps, "computePointLight(light1, eyeNormal, eyePosition"));
    EXPECT_TRUE(Has(lamps, "attribute highp vec4 _glesVertex;"));
}

TEST(FixedFunctionShaderText, CombinersAndAlphaTestsWriteTheirLines)
{
    constexpr uint32_t kTextureTimesPrimary = (1u << 16) | (1u << 8) | 3u;
    constexpr uint32_t kTextureAlone = 1u << 16;
    FixedFunctionStateGLES s;
    s.stageCount = 2;
    s.stages[0].colorCombiner = s.stages[0].alphaCombiner = kTextureTimesPrimary;
    s.stages[1].colorCombiner = kTextureTimesPrimary;
    s.stages[1].alphaCombiner = kTextureAlone;
    FixedFunctionKeyGLES key;
    BuildFixedFunctionKeyGLES(s, true, 0, 8, key);
    const std::string always = GenerateFixedFunctionFragmentShader(key, 300);
    EXPECT_TRUE(Has(always, "        color = (texture).rgba * (v_color).rgba;\n"));
    EXPECT_TRUE(Has(always, "        color.rgb = (texture).rgb * (v_color).rgb;\n"));
    EXPECT_TRUE(Has(always, "        color.a = (texture).a;\n"));
    EXPECT_FALSE(Has(always, "_glesAlphaTestReference"));
    EXPECT_FALSE(Has(always, "discard"));

    struct
    {
        int function;
        const char* line;
    } tests[] = {{1, "    discard;\n"},
                 {2, "if (color.a >= _glesAlphaTestReference) discard;"},
                 {5, "if (color.a <= _glesAlphaTestReference) discard;"},
                 {7, "if (color.a < _glesAlphaTestReference) discard;"}};
    for (const auto& t : tests)
    {
        BuildFixedFunctionKeyGLES(s, true, 0, t.function, key);
        const std::string text = GenerateFixedFunctionFragmentShader(key, 100);
        EXPECT_TRUE(Has(text, t.line)) << t.function << "\n" << text;
        EXPECT_TRUE(Has(text, "uniform lowp float _glesAlphaTestReference;")) << t.function;
        EXPECT_TRUE(Has(text, "gl_FragColor = color;")) << t.function;
    }
}
