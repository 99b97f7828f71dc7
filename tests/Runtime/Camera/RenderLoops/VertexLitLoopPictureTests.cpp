// The lit test scene drawn through the vertex-lit loop on the real OpenGL ES device (llvmpipe):
// the builder's white quad facing its directional light, with a fixed-function lit material,
// rendered by an orthographic camera into a 64 x 64 render texture.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightManager.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Runtime/GfxDevice/BuiltinShaderParamLookup.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/LitLevelObjects.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/Runtime/Shaders/TestShaderObjects.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
constexpr int kSide = 64;

// The colour times each vertex light's colour times N.L, through the device's fixed-function
// lighting, whose lights run at half their colour.
const char kVertexLitShader[] =
    "Shader \"Test/VertexLit\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) } SubShader { "
    "Pass { Tags { \"LightMode\"=\"Vertex\" } Material { Diffuse [_Color] } Lighting On } } }";

// A flat colour drawn in every loop, blended in the transparent queue.
const char kFlatTransparentShader[] =
    "Shader \"Test/FlatTransparent\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) } "
    "SubShader { Tags { \"Queue\"=\"Transparent\" } Pass { Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha "
    "Color [_Color] } } }";

class VertexLitLoopPicture : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        SetUpRenderTextureClasses();
        CameraTestObjects::SetUpSuite();
        InitializeLightManager();
        if (GetMessageHandlers() != nullptr)
        {
            Light::InitializeClass();
            BuildMessageHandlerTable();
        }
    }
    static void TearDownTestSuite() { CameraTestObjects::TearDownSuite(); }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        GetMeshVertexFormatManager().ClearDeclarations();
        CleanupRendererScene();
        CreateTempRenderTexturePool();
        objects.Begin();
        m_Level = std::make_unique<LitLevelObjects>();
        ObjectFileWriter writer;
        std::string error;
        ASSERT_TRUE(m_Level->Add(writer, error)) << error;
    }
    void TearDown() override
    {
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        for (auto it = m_GameObjects.rbegin(); it != m_GameObjects.rend(); ++it)
            DestroyObjectImmediate(*it);
        m_GameObjects.clear();
        m_Level.reset();
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
            DestroySingleObject(*it);
        m_Made.clear();
        objects.End();
        CleanupRendererScene();
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        GetMeshVertexFormatManager().ClearDeclarations();
        GLESDeviceTest::TearDown();
    }
    static Orvex::GameObject* Find(const char* name)
    {
        dynamic_array<Object*> gameObjects(kMemTempAlloc);
        Object::FindObjectsOfType(ClassID(GameObject), &gameObjects, false);
        for (Object* object : gameObjects)
            if (std::string(static_cast<Orvex::GameObject*>(object)->GetName()) == name)
                return static_cast<Orvex::GameObject*>(object);
        return nullptr;
    }
    static MeshRenderer& RendererOf(Orvex::GameObject& gameObject)
    {
        return *static_cast<MeshRenderer*>(gameObject.GetComponentByClassID(ClassID(MeshRenderer)));
    }
    Material* MaterialOf(const char* shaderText, const ColorRGBAf& color)
    {
        Shader* shader = MakeRegisteredShader(shaderText);
        m_Made.push_back(shader);
        Material* material = Material::CreateMaterial(*shader, 0);
        m_Made.push_back(material);
        material->SetColor(PropertyNameToIndex("_Color"), color);
        return material;
    }
    // A second quad sharing the level quad's mesh.
    void NewQuad(Material* material, const Vector3f& position)
    {
        Orvex::GameObject& gameObject =
            CreateGameObjectWithComponents("Extra", "Transform", "MeshFilter", "MeshRenderer", nullptr);
        m_GameObjects.push_back(&gameObject);
        auto* filter = static_cast<MeshFilter*>(gameObject.GetComponentByClassID(ClassID(MeshFilter)));
        filter->SetSharedMesh(static_cast<MeshFilter*>(Find(kLitLevelQuadName)->GetComponentByClassID(ClassID(MeshFilter)))
                                  ->GetSharedMesh());
        MeshRenderer& renderer = RendererOf(gameObject);
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(PPtr<Material>(material), 0);
        gameObject.GetTransformPtr()->SetPosition(position);
    }
    std::vector<uint8_t> Render(int renderingPath, float quadScale = 1.0f)
    {
        Find(kLitLevelQuadName)->GetTransformPtr()->SetLocalScale(Vector3f(quadScale, quadScale, 1.0f));
        Renderer::ProcessUpdateList();
        RenderTexture* target = GetTempRenderTexturePool()->GetTempBuffer(kSide, kSide, kDepthFormat24, kRTFormatARGB32);
        EXPECT_NE(target, nullptr);
        if (target == nullptr)
            return {};
        Camera& camera = objects.NewCamera();
        camera.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, -10));
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(1.0f);
        camera.SetClearFlags(kClearSolidColor);
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
        camera.SetTargetTexture(target);
        camera.SetRenderingPath(renderingPath);
        CameraCullingResults results;
        camera.Cull(results);
        EXPECT_TRUE(results.isValid);
        camera.Render(results, GetGlobalShaderState(), kRenderFlagSetRenderTarget);
        EXPECT_TRUE(RenderTexture::SetActive(target));
        std::vector<uint8_t> pixels = ReadPixels(kSide, kSide);
        GetTempRenderTexturePool()->ReleaseTempBuffer(target);
        return pixels;
    }
    static void ExpectPixel(const std::vector<uint8_t>& pixels, int x, int y, float r, float g, float b)
    {
        const size_t i = size_t(y * kSide + x) * 4;
        ASSERT_LT(i + 2, pixels.size());
        const float expected[3] = {r, g, b};
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::fabs(float(pixels[i + size_t(c)]) - expected[c]), 2.0f)
                << "component " << c << " is " << int(pixels[i + size_t(c)]) << ", expected " << expected[c];
    }
    void UseVertexLitQuad()
    {
        RendererOf(*Find(kLitLevelQuadName)).SetMaterial(PPtr<Material>(MaterialOf(kVertexLitShader, ColorRGBAf(1, 1, 1, 1))), 0);
    }

    CameraTestObjects objects;

private:
    std::unique_ptr<LitLevelObjects> m_Level;
    std::vector<Orvex::GameObject*> m_GameObjects;
    std::vector<Object*> m_Made;
};

TEST_F(VertexLitLoopPicture, AFixedFunctionLitQuadReadsTheLightTimesNDotL)
{
    LogCapture log;
    UseVertexLitQuad();
    // The sun (1, 0.5, 0) shines straight onto the white quad, at half as a fixed-function light;
    // the scene's ambient is black.
    ExpectPixel(Render(kRenderPathVertex), kSide / 2, kSide / 2, 127.5f, 63.75f, 0.0f);
    EXPECT_TRUE(log.messages.empty()) << log.console;
}

TEST_F(VertexLitLoopPicture, TheLoopHandsTheShadersTheLightmapDecodeValues)
{
    UseVertexLitQuad();
    int hdr = -1, dynamicHdr = -1;
    ASSERT_TRUE(IsBuiltinVectorParam("orvex_Lightmap_HDR", &hdr));
    ASSERT_TRUE(IsBuiltinVectorParam("orvex_DynamicLightmap_HDR", &dynamicHdr));
    BuiltinShaderParamValues& values = GetBuiltinShaderValues();
    values.SetVectorParam(hdr, Vector4f(9, 9, 9, 9));
    values.SetVectorParam(dynamicHdr, Vector4f(9, 9, 9, 9));
    Render(kRenderPathVertex);
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    EXPECT_EQ(values.GetVectorParam(hdr),
              settings != nullptr ? settings->GetLightmapDecodeValues() : Vector4f(1.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(values.GetVectorParam(dynamicHdr), LightmapSettings::GetDynamicLightmapDecodeValues());
}

TEST_F(VertexLitLoopPicture, WithoutLightsTheQuadIsBlack)
{
    UseVertexLitQuad();
    static_cast<Light*>(Find(kLitLevelSunName)->GetComponentByClassID(ClassID(Light)))->SetEnabled(false);
    ExpectPixel(Render(kRenderPathVertex), kSide / 2, kSide / 2, 0.0f, 0.0f, 0.0f);
}

TEST_F(VertexLitLoopPicture, AForwardOnlyShaderDrawsNothingInThisLoop)
{
    // The level quad keeps its forward-base shader: the forward path draws it, this one not.
    ExpectPixel(Render(kRenderPathForward), kSide / 2, kSide / 2, 255.0f, 127.5f, 0.0f);
    ExpectPixel(Render(kRenderPathVertex), kSide / 2, kSide / 2, 0.0f, 0.0f, 255.0f);
}

TEST_F(VertexLitLoopPicture, TheTransparentCallDrawsOverTheOpaqueOneWithoutClearing)
{
    UseVertexLitQuad();
    // Half-transparent white over the right half of the lit quad.
    NewQuad(MaterialOf(kFlatTransparentShader, ColorRGBAf(1, 1, 1, 0.5f)), Vector3f(1.0f, 0.0f, -1.0f));
    const std::vector<uint8_t> pixels = Render(kRenderPathVertex, 2.0f);
    ExpectPixel(pixels, 16, kSide / 2, 127.5f, 63.75f, 0.0f);
    ExpectPixel(pixels, 56, kSide / 2, 191.25f, 159.375f, 127.5f);
}
} // namespace
