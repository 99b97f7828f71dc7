// A stored material drawn on the real OpenGL ES device (llvmpipe): written with its shader and
// texture, loaded back, its pass applied and a quad drawn into a pooled render texture.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"
#include "Tools/PlayerDataBuilder/MaterialAssetWriter.h"
#include "Tools/TextureAssetWriter/TextureAssetWriter.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
const char kPictureShader[] =
    "Shader \"T/MaterialPicture\" { Properties { _Color (\"c\", Color) = (1,1,1,1) "
    "_MainTex (\"t\", 2D) = \"white\" {} } SubShader { Pass { Cull Off ZTest Always ZWrite Off "
    "BindChannels { Bind \"Vertex\", vertex Bind \"TexCoord\", texcoord } "
    "SetTexture [_MainTex] { constantColor [_Color] combine texture * constant } } } }";

// Bottom-up rows of RGBA texels.
const uint8_t kTexels[16] = {200, 40, 60, 255, 100, 80, 20, 255, 50, 10, 90, 255, 250, 30, 30, 255};

class MaterialPictureTest : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite() { SetUpRenderTextureClasses(); }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        device->SetWorldMatrix(Matrix4x4f::identity);
        device->SetViewMatrix(Matrix4x4f::identity);
        device->SetProjectionMatrix(Matrix4x4f::identity);
        CreateTempRenderTexturePool();
        if (GetPersistentManager() == nullptr)
        {
            CreatePersistentManager();
            m_OwnsPersistentManager = true;
        }
        // The built-in shaders, as the player start-up maps them to its data folder.
        const std::string folder = TestTempFolder("material_pictures");
        std::string error;
        ASSERT_TRUE(WriteBuiltinResources(folder, error)) << error;
        GetPersistentManager()->SetPathRemap("library/orvex default resources",
                                             folder + "/" + kBuiltinResourcesFileName);
        Shader::DeleteErrorPlaceholder();
        GetBuiltinResourceManager().InitializeResources();
    }
    void TearDown() override
    {
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        for (Object* object : m_Loaded)
            DestroySingleObject(object);
        CleanupBuiltinTextures();
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        Shader::DeleteErrorPlaceholder();
        GetBuiltinResourceManager().DestroyResources();
        if (m_OwnsPersistentManager)
            DestroyPersistentManager();
        else if (!m_Path.empty())
            GetPersistentManager()->UnloadStream(m_Path, true);
        GLESDeviceTest::TearDown();
    }

    // Writes the material with a shader and a 2 x 2 texture, destroys what was written and
    // loads the material back from the file.
    Material* WriteAndLoad()
    {
        Shader* shader = static_cast<Shader*>(ConstructObject<Shader>(kMemShader, ObjectCreationMode::Default));
        LockObjectCreation();
        Object::AllocateAndRegisterInstanceID(shader);
        UnlockObjectCreation();
        shader->SetScriptText(kPictureShader);
        Texture2D* texture = CreateTexture2DAsset("Quads", 2, 2, kTexFormatRGBA32, kTexels, false);
        EXPECT_NE(texture, nullptr);
        texture->SetFilterMode(kTexFilterPoint);
        Material* material = Material::CreateMaterial(*shader, 0);
        material->SetName("Picture");
        material->SetColor(PropertyNameToIndex("_Color"), ColorRGBAf(1, 0, 0, 1));
        material->SetTexture(PropertyNameToIndex("_MainTex"), texture);
        m_Path = TestTempFolder("material_pictures") + "/picture.assets";
        std::string error;
        EXPECT_TRUE(WriteMaterialAssetFile(m_Path, *material, error)) << error;
        DestroySingleObject(material);
        DestroySingleObject(texture);
        DestroySingleObject(shader);

        const InstanceID id = GetPersistentManager()->InstanceIDFromPathAndLocalID(m_Path, 1);
        Material* loaded = PPtr<Material>(id).Get();
        if (loaded == nullptr)
            return nullptr;
        m_Loaded.push_back(loaded);
        for (Object* dependency : {static_cast<Object*>(loaded->GetShaderPPtr().Get()),
                                   static_cast<Object*>(loaded->GetTexture(PropertyNameToIndex("_MainTex")))})
            if (dependency != nullptr)
                m_Loaded.insert(m_Loaded.begin(), dependency);
        return loaded;
    }

    // The centre pixel of a quad drawn with the material's first pass over a green target.
    // A block, when given, is set on the device after the pass, as renderers set theirs.
    std::vector<uint8_t> DrawCentre(Material& material, const uint8_t* colors = nullptr,
                                    const ShaderPropertyBlock* block = nullptr)
    {
        RenderTexture* target = GetTempRenderTexturePool()->GetTempBuffer(8, 8, kDepthFormat24, kRTFormatARGB32);
        EXPECT_NE(target, nullptr);
        if (target == nullptr || !RenderTexture::SetActive(target))
            return {};
        device->Clear(kGfxClearAll, ColorRGBAf(0, 1, 0, 1), 1.0f, 0);
        const ChannelAssigns* channels = material.SetPass(0, GetGlobalShaderState());
        if (block != nullptr)
            device->SetShaderProperties(*block);
        if (channels != nullptr)
            DrawQuad(*channels, 0.0f, colors);
        const std::vector<uint8_t> pixels = ReadPixels(8, 8);
        GetTempRenderTexturePool()->ReleaseTempBuffer(target);
        return std::vector<uint8_t>(pixels.begin() + (4 * 8 + 4) * 4, pixels.begin() + (4 * 8 + 5) * 4);
    }

    std::vector<Object*> m_Loaded;
    std::string m_Path;

private:
    bool m_OwnsPersistentManager = false;
};
} // namespace

TEST_F(MaterialPictureTest, AStoredMaterialDrawsItsTextureTimesItsColourIntoATemporaryBuffer)
{
    LogCapture log;
    Material* material = WriteAndLoad();
    ASSERT_NE(material, nullptr) << log.console;
    EXPECT_STREQ("Picture", material->GetName());
    ASSERT_NE(material->GetShaderPPtr().Get(), nullptr) << log.console;
    ASSERT_TRUE(material->GetShaderPPtr().Get()->IsSupported()) << log.console;
    ASSERT_NE(material->GetTexture(PropertyNameToIndex("_MainTex")), nullptr) << log.console;
    const ColorRGBAf color = material->GetColor(PropertyNameToIndex("_Color"));
    EXPECT_EQ(1.0f, color.r);
    EXPECT_EQ(0.0f, color.g);

    RenderTexture* target = GetTempRenderTexturePool()->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(RenderTexture::SetActive(target)) << log.console;
    device->Clear(kGfxClearAll, ColorRGBAf(0, 1, 0, 1), 1.0f, 0);
    const ChannelAssigns* channels = material->SetPass(0, GetGlobalShaderState());
    ASSERT_NE(channels, nullptr) << log.console;
    DrawQuad(*channels);
    const std::vector<uint8_t> pixels = ReadPixels(64, 64);
    ASSERT_EQ(pixels.size(), size_t(64 * 64 * 4));

    // The four texel centres: texture times (1, 0, 0, 1).
    const int centres[4][2] = {{16, 16}, {48, 16}, {16, 48}, {48, 48}};
    for (int t = 0; t < 4; ++t)
    {
        const uint8_t* pixel = &pixels[size_t(centres[t][1] * 64 + centres[t][0]) * 4];
        const int expected[4] = {kTexels[t * 4], 0, 0, kTexels[t * 4 + 3]};
        for (int c = 0; c < 4; ++c)
            EXPECT_LE(std::abs(int(pixel[c]) - expected[c]), 1)
                << "texel " << t << " component " << c << " is " << int(pixel[c]) << ", not " << expected[c];
    }
    GetTempRenderTexturePool()->ReleaseTempBuffer(target);
}

TEST_F(MaterialPictureTest, WithoutAShaderAMaterialTakesTheErrorShaderAndDrawsMagenta)
{
    LogCapture log;
    Shader* error = Shader::GetErrorShader();
    ASSERT_NE(error, nullptr) << log.console;
    Material* blank = GetBlankMaterial();
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank, GetBlankMaterial());
    EXPECT_EQ(61, blank->GetHideFlags());
    EXPECT_TRUE(blank->GetShaderPPtr().IsNull());
    EXPECT_EQ(error, blank->GetShader());
    EXPECT_EQ(error->GetParsedForm()->renderQueue, blank->GetActualRenderQueue());
    EXPECT_EQ(1, blank->GetPassCount());
    EXPECT_NE(blank->GetPropertySheet(), nullptr);
    const std::vector<uint8_t> centre = DrawCentre(*blank);
    ASSERT_EQ(centre.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>({255, 0, 255, 255}), centre);

    // Without a "Standard" shader the default material draws with the error shader too.
    Material* fallback = GetDefaultMaterial();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(error, fallback->GetShader());
    EXPECT_EQ(fallback, GetDefaultMaterial());
    DestroySingleObject(fallback);
    DestroySingleObject(blank);
    // Destroyed, they are made again on the next request.
    Material* again = GetBlankMaterial();
    ASSERT_NE(again, nullptr);
    DestroySingleObject(again);
}

TEST_F(MaterialPictureTest, ATextureSetOnAMaterialWithoutAShaderReachesOnlyTheSavedEntry)
{
    Material* material = NewMaterialObject(AfterLoadMode::CreatedFromCode);
    m_Loaded.push_back(material);
    ASSERT_NE(material->GetPropertySheet(), nullptr);
    const int32_t name = PropertyNameToIndex("_MainTex");
    material->GetWritableSavedProperties().m_TexEnvs[name] = OrvexTexEnv();
    Texture2D* texture = CreateTexture2DAsset("Unused", 2, 2, kTexFormatRGBA32, kTexels, false);
    ASSERT_NE(texture, nullptr);
    m_Loaded.push_back(texture);
    const size_t texEnvsBefore = material->GetPropertySheet()->GetTexEnvs().size();
    material->SetTexture(name, texture);
    EXPECT_EQ(texture, material->GetTexture(name));
    EXPECT_EQ(texEnvsBefore, material->GetPropertySheet()->GetTexEnvs().size());
    EXPECT_FALSE(material->GetPropertySheet()->HasProperty(name));
}

TEST_F(MaterialPictureTest, TheBuiltinSpriteMaterialLoadsOverTheSpriteShaderAndDrawsItsTint)
{
    // The "white" default among them, as graphics start-up makes them; TearDown cleans them up.
    InitializeBuiltinTextures();
    LogCapture log;
    Material* sprites = GetBuiltinResourceManager().GetResource<Material>("Sprites-Default.mat");
    ASSERT_NE(sprites, nullptr) << log.console;
    EXPECT_STREQ("Sprites-Default", sprites->GetName());
    Shader* shader = GetBuiltinResourceManager().GetResource<Shader>("Sprites-Default.shader");
    ASSERT_NE(shader, nullptr) << log.console;
    EXPECT_EQ(shader, sprites->GetShaderPPtr().Get());
    ASSERT_TRUE(shader->IsSupported()) << log.console;
    // The shader's transparent queue; the stored values are the shader's defaults.
    EXPECT_EQ(3000, sprites->GetActualRenderQueue());
    const OrvexPropertySheet& saved = sprites->GetSavedProperties();
    const int32_t color = PropertyNameToIndex("_Color");
    const int32_t mainTex = PropertyNameToIndex("_MainTex");
    ASSERT_EQ(1u, saved.m_Colors.count(color));
    EXPECT_EQ(ColorRGBAf(1, 1, 1, 1), saved.m_Colors.at(color));
    ASSERT_EQ(1u, saved.m_TexEnvs.count(mainTex));
    EXPECT_TRUE(saved.m_TexEnvs.at(mainTex).m_Texture.IsNull());
    EXPECT_EQ(Vector2f(1, 1), saved.m_TexEnvs.at(mainTex).m_Scale);

    const uint8_t white4[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    // As stored: white vertices over the white default texture with the white tint.
    const std::vector<uint8_t> plain = DrawCentre(*sprites, white4);
    ASSERT_EQ(plain.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>({255, 255, 255, 255}), plain);
    // A copy tinted, so the shared built-in stays as loaded.
    Material* tinted = Material::CreateMaterialCopy(*sprites, 0);
    m_Loaded.push_back(tinted);
    tinted->SetColor(color, ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    const std::vector<uint8_t> centre = DrawCentre(*tinted, white4);
    ASSERT_EQ(centre.size(), 4u);
    const int expected[4] = {64, 128, 191, 255};
    for (int c = 0; c < 4; ++c)
        EXPECT_LE(std::abs(int(centre[c]) - expected[c]), 1) << "component " << c << " is " << int(centre[c]);
    EXPECT_EQ(ColorRGBAf(1, 1, 1, 1), sprites->GetColor(color));
}

TEST_F(MaterialPictureTest, APropertyBlockOverridesThePassColourAndTextureUntilTheNextPass)
{
    InitializeBuiltinTextures();
    LogCapture log;
    Material* sprites = GetBuiltinResourceManager().GetResource<Material>("Sprites-Default.mat");
    ASSERT_NE(sprites, nullptr) << log.console;
    const uint8_t texel[4] = {200, 100, 50, 255};
    Texture2D* texture = CreateTexture2DAsset("Block", 1, 1, kTexFormatRGBA32, texel, false);
    ASSERT_NE(texture, nullptr);
    m_Loaded.push_back(texture);
    texture->SetFilterMode(kTexFilterPoint);
    texture->UploadTexture(false);

    const int32_t color = PropertyNameToIndex("_Color");
    ShaderPropertyBlock block;
    block.AddTexture(PropertyNameToIndex("_MainTex"), kTexDim2D, texture->GetTextureID());
    block.AddVector(color, 0.5f, 1.0f, 1.0f, 1.0f);
    // A later entry of the same name does not decide.
    block.AddVector(color, 1.0f, 1.0f, 1.0f, 1.0f);
    const uint8_t white4[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    const std::vector<uint8_t> overridden = DrawCentre(*sprites, white4, &block);
    ASSERT_EQ(overridden.size(), 4u);
    const int expected[4] = {100, 100, 50, 255};
    for (int c = 0; c < 4; ++c)
        EXPECT_LE(std::abs(int(overridden[c]) - expected[c]), 1) << "component " << c << " is " << int(overridden[c]);
    // The next pass brings back the material's own white texture and tint.
    EXPECT_EQ(std::vector<uint8_t>({255, 255, 255, 255}), DrawCentre(*sprites, white4));
    EXPECT_EQ(std::string::npos, log.console.find("rror")) << log.console;
}
