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
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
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
    }
    void TearDown() override
    {
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        for (Object* object : m_Loaded)
            DestroySingleObject(object);
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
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
