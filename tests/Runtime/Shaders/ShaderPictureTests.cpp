// Shaders drawn on the real OpenGL ES device (llvmpipe): the built-in shaders the data builder
// wrote, applied with and without their properties and pass by pass, a texture combiner without a texture,
// and a shader that fails to parse drawing with the error shader.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/ShaderChannel.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class ShaderPictureTest : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite() { Object::InitializeAllClasses(); }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        device->SetWorldMatrix(Matrix4x4f::identity);
        device->SetViewMatrix(Matrix4x4f::identity);
        device->SetProjectionMatrix(Matrix4x4f::identity);
        std::string error;
        ASSERT_TRUE(m_Resources.Load("shader_pictures", error)) << error;
    }
    void TearDown() override
    {
        for (Shader* shader : m_Shaders)
            DestroySingleObject(shader);
        m_Resources.Unload();
        GLESDeviceTest::TearDown();
    }

    Shader* MakeShader(const std::string& text)
    {
        Shader* shader = static_cast<Shader*>(ConstructObject<Shader>(kMemShader, ObjectCreationMode::Default));
        LockObjectCreation();
        Object::AllocateAndRegisterInstanceID(shader);
        UnlockObjectCreation();
        m_Shaders.push_back(shader);
        shader->SetScriptText(text);
        return shader;
    }

    // A pass of the shader applied with the sheet over a target cleared to green, one quad
    // drawn; the centre pixel afterwards.
    std::vector<uint8_t> Draw(Shader& shader, const Veltrace::PropertySheet* sheet, const uint8_t* colors = nullptr,
                              int pass = 0)
    {
        device->Clear(kGfxClearAll, ColorRGBAf(0, 1, 0, 1), 1.0f, 0);
        const ChannelAssigns* channels = shader.ApplyPass(0, pass, 0, sheet, GetGlobalShaderState());
        EXPECT_NE(channels, nullptr);
        if (channels == nullptr)
            return {};
        DrawQuad(*channels, 0.0f, colors);
        const std::vector<uint8_t> pixels = ReadPixels(4, 4);
        return std::vector<uint8_t>(pixels.begin() + 4 * 5, pixels.begin() + 4 * 6);
    }

    std::vector<Shader*> m_Shaders;

private:
    BuiltinResourcesTestScope m_Resources;
};

void ExpectColorNear(const std::vector<uint8_t>& pixel, int r, int g, int b, int a, int tolerance)
{
    ASSERT_EQ(pixel.size(), 4u);
    const int expected[4] = {r, g, b, a};
    for (int c = 0; c < 4; ++c)
        EXPECT_LE(std::abs(int(pixel[c]) - expected[c]), tolerance)
            << "component " << c << " is " << int(pixel[c]) << ", not " << expected[c];
}
} // namespace

// The built-in textures (the "white" default among them), made as graphics start-up makes them.
class BuiltinTexturesScope
{
public:
    BuiltinTexturesScope()
    {
        InitializeBuiltinTextures();
        EXPECT_NE(GetBuiltinShaderValues().GetTexEnvParam(0).textureID, 0);
    }
    ~BuiltinTexturesScope() { CleanupBuiltinTextures(); }
};

TEST_F(ShaderPictureTest, TheBuiltinSpriteShaderDrawsItsColourAndUnsetItsDefault)
{
    BuiltinTexturesScope builtins;
    LogCapture log;
    Shader* sprites = GetBuiltinResourceManager().GetResource<Shader>("Sprites-Default.shader");
    ASSERT_NE(sprites, nullptr) << log.console;
    ASSERT_TRUE(sprites->IsSupported()) << log.console;
    Veltrace::PropertySheet* sheet = sprites->CreatePropertySheet();
    sheet->SetVector(PropertyNameToIndex("_Color"), 0.25f, 0.5f, 0.75f, 1.0f);
    sheet->SetTexture(PropertyNameToIndex("_MainTex"), nullptr);
    // White vertices: the renderer's tint left at white.
    const uint8_t white4[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    ExpectColorNear(Draw(*sprites, sheet, white4), 64, 128, 191, 255, 1);
    sheet->Release(kMemShader);
    // Unset, the default tint (1, 1, 1, 1) over the white default texture.
    Veltrace::PropertySheet* defaults = sprites->CreatePropertySheet();
    ExpectColorNear(Draw(*sprites, defaults, white4), 255, 255, 255, 255, 1);
    // Half the vertex alpha blends half over the green behind.
    const uint8_t halfRed[16] = {255, 0, 0, 128, 255, 0, 0, 128, 255, 0, 0, 128, 255, 0, 0, 128};
    ExpectColorNear(Draw(*sprites, defaults, halfRed), 128, 127, 0, 191, 2);
    defaults->Release(kMemShader);
}

TEST_F(ShaderPictureTest, TheBuiltinClearShaderHasAPassForEachCombinationOfClearFlags)
{
    LogCapture log;
    Shader* clear = Shader::GetClearShader();
    ASSERT_NE(clear, nullptr) << log.console;
    ASSERT_TRUE(clear->IsSupported()) << log.console;
    ASSERT_EQ(clear->GetParsedForm()->GetActiveSubShader().passes.size(), 8u);
    const uint8_t colors[16] = {200, 100, 50, 255, 200, 100, 50, 255, 200, 100, 50, 255, 200, 100, 50, 255};
    // Passes with the colour bit draw the clear colour; the others leave it alone.
    for (int pass = 0; pass < 8; ++pass)
    {
        SCOPED_TRACE(pass);
        if (pass & 1)
            ExpectColorNear(Draw(*clear, nullptr, colors, pass), 200, 100, 50, 255, 1);
        else
            ExpectColorNear(Draw(*clear, nullptr, colors, pass), 0, 255, 0, 255, 1);
    }
}

TEST_F(ShaderPictureTest, ACombinerWithoutATextureShowsTheVertexColour)
{
    BuiltinTexturesScope builtins;
    LogCapture log;
    Shader* shader = MakeShader("Shader \"T/Combine\" { Properties { _MainTex (\"t\", 2D) = \"white\" {} } "
                                "SubShader { Pass { BindChannels { Bind \"Vertex\", vertex Bind \"Color\", color } "
                                "SetTexture [_MainTex] { combine texture * primary } } } }");
    ASSERT_TRUE(shader->IsSupported()) << log.console;
    Veltrace::PropertySheet* sheet = shader->CreatePropertySheet();
    sheet->SetTexture(PropertyNameToIndex("_MainTex"), nullptr);
    const uint8_t colors[16] = {200, 100, 50, 255, 200, 100, 50, 255, 200, 100, 50, 255, 200, 100, 50, 255};
    ExpectColorNear(Draw(*shader, sheet, colors), 200, 100, 50, 255, 2);
    sheet->Release(kMemShader);
}

TEST_F(ShaderPictureTest, AShaderThatFailsToParseDrawsMagenta)
{
    LogCapture log;
    Shader* error = Shader::GetErrorShader();
    ASSERT_NE(error, nullptr) << log.console;
    // Its form is the one failed shaders draw with.
    ASSERT_NE(error->GetParsedForm(), nullptr) << log.console;
    // The placeholder form answers unsupported, the error shader's own included: callers tell
    // a fallen-back shader by it.
    EXPECT_FALSE(error->IsSupported());
    Shader* broken = MakeShader("Shader \"B\" { SubShader { Pass { Blend Foo } } }");
    EXPECT_NE(log.console.find("Setting to default shader."), std::string::npos) << log.console;
    EXPECT_FALSE(broken->IsSupported());
    ExpectColorNear(Draw(*broken, nullptr), 255, 0, 255, 255, 1);
}
