// Cameras drawing quads and sprites through the forward loop into a 64 x 64 render texture on the
// real OpenGL ES device (llvmpipe): the order of blended objects shows which pass and which
// distance order drew them, and the device's draw count shows the batches.
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Filters/SpriteRenderer.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "Tools/PlayerDataBuilder/RendererLevelObjects.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/Runtime/Shaders/TestShaderObjects.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
constexpr int kSide = 64;

// The material's colour blended over what is there; transparent queue unless the material
// says otherwise.
const char kBlendedQuadShader[] =
    "Shader \"Test/BlendedQuad\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) "
    "_MainTex (\"Texture\", 2D) = \"white\" {} } SubShader { Tags { \"Queue\"=\"Transparent\" } "
    "Pass { Cull Off ZTest Always ZWrite Off Blend SrcAlpha OneMinusSrcAlpha "
    "BindChannels { Bind \"Vertex\", vertex Bind \"TexCoord\", texcoord } "
    "SetTexture [_MainTex] { constantColor [_Color] combine constant } } } }";

// A green pass, then a red one that asks for soft vegetation.
const char kVegetationShader[] =
    "Shader \"Test/Vegetation\" { Properties { _Base (\"Base\", Color) = (0,1,0,1) _Soft (\"Soft\", Color) = (1,0,0,1) "
    "_MainTex (\"Texture\", 2D) = \"white\" {} } SubShader { "
    "Pass { Cull Off ZTest Always ZWrite Off BindChannels { Bind \"Vertex\", vertex Bind \"TexCoord\", texcoord } "
    "SetTexture [_MainTex] { constantColor [_Base] combine constant } } "
    "Pass { Tags { \"REQUIREOPTIONS\"=\"SoftVegetation\" } Cull Off ZTest Always ZWrite Off "
    "BindChannels { Bind \"Vertex\", vertex Bind \"TexCoord\", texcoord } "
    "SetTexture [_MainTex] { constantColor [_Soft] combine constant } } } }";

class ForwardLoopPicture : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        SetUpRenderTextureClasses();
        CameraTestObjects::SetUpSuite();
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
        m_Level = std::make_unique<RendererLevelObjects>();
        ObjectFileWriter writer;
        std::string error;
        ASSERT_TRUE(m_Level->Add(writer, error)) << error;
        // Loading would upload the sprite's texture; made in memory it is uploaded here.
        dynamic_array<Object*> textures(kMemTempAlloc);
        Object::FindObjectsOfType(ClassID(Texture2D), &textures, false);
        for (Object* texture : textures)
            static_cast<Texture2D*>(texture)->UploadToGfxDevice();
        m_Quad = Find<MeshFilter>(kRendererLevelQuadName);
        m_Sprite = Find<SpriteRenderer>(kRendererLevelSpriteName);
        ASSERT_NE(m_Quad, nullptr);
        ASSERT_NE(m_Sprite, nullptr);
        // The level's own renderers stay out of these pictures.
        Move(*m_Quad, Vector3f(0, 0, -100));
        Move(*m_Sprite, Vector3f(0, 0, -100));
    }
    void TearDown() override
    {
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        if (m_Target != nullptr)
            GetTempRenderTexturePool()->ReleaseTempBuffer(m_Target);
        for (auto it = m_GameObjects.rbegin(); it != m_GameObjects.rend(); ++it)
            DestroyObjectImmediate(*it);
        m_GameObjects.clear();
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
            DestroySingleObject(*it);
        m_Made.clear();
        m_Level.reset();
        objects.End();
        CleanupRendererScene();
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        GetMeshVertexFormatManager().ClearDeclarations();
        GLESDeviceTest::TearDown();
    }

    template <class T> static T* Find(const char* gameObjectName)
    {
        dynamic_array<Object*> found(kMemTempAlloc);
        Object::FindObjectsOfType(T::kClassID, &found, false);
        for (Object* object : found)
        {
            T* component = static_cast<T*>(object);
            if (component->GetGameObjectPtr() != nullptr &&
                std::string(component->GetGameObjectPtr()->GetName()) == gameObjectName)
                return component;
        }
        return nullptr;
    }
    static void Move(Orvex::Component& component, const Vector3f& position)
    {
        component.GetGameObject().GetTransformPtr()->SetPosition(position);
    }

    Material* BlendedMaterial(const ColorRGBAf& color)
    {
        if (m_BlendedShader == nullptr)
        {
            m_BlendedShader = MakeRegisteredShader(kBlendedQuadShader);
            m_Made.push_back(m_BlendedShader);
        }
        Material* material = Material::CreateMaterial(*m_BlendedShader, 0);
        m_Made.push_back(material);
        material->SetColor(PropertyNameToIndex("_Color"), color);
        return material;
    }
    MeshRenderer& NewQuad(const char* name, Material* material, const Vector3f& position)
    {
        Orvex::GameObject& gameObject =
            CreateGameObjectWithComponents(name, "Transform", "MeshFilter", "MeshRenderer", nullptr);
        m_GameObjects.push_back(&gameObject);
        static_cast<MeshFilter*>(gameObject.GetComponentByClassID(ClassID(MeshFilter)))
            ->SetSharedMesh(m_Quad->GetSharedMesh());
        MeshRenderer& renderer = *static_cast<MeshRenderer*>(gameObject.GetComponentByClassID(ClassID(MeshRenderer)));
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(PPtr<Material>(material), 0);
        gameObject.GetTransformPtr()->SetPosition(position);
        return renderer;
    }
    SpriteRenderer& NewSprite(const char* name, Material* material, const Vector3f& position)
    {
        Orvex::GameObject& gameObject = CreateGameObjectWithComponents(name, "Transform", "SpriteRenderer", nullptr);
        m_GameObjects.push_back(&gameObject);
        SpriteRenderer& renderer =
            *static_cast<SpriteRenderer*>(gameObject.GetComponentByClassID(ClassID(SpriteRenderer)));
        renderer.SetSprite(m_Sprite->GetSprite());
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(PPtr<Material>(material), 0);
        gameObject.GetTransformPtr()->SetPosition(position);
        return renderer;
    }
    Material* MaterialOf(const char* shaderText)
    {
        Shader* shader = MakeRegisteredShader(shaderText);
        m_Made.push_back(shader);
        Material* material = Material::CreateMaterial(*shader, 0);
        m_Made.push_back(material);
        return material;
    }
    Material* SpriteMaterial() const { return m_Sprite->GetMaterialReference(0).Get(); }
    Material* CopyOf(Material* material)
    {
        Material* copy = Material::CreateMaterialCopy(*material, 0);
        m_Made.push_back(copy);
        return copy;
    }

    Camera& NewCamera(bool orthographic)
    {
        m_Target = GetTempRenderTexturePool()->GetTempBuffer(kSide, kSide, kDepthFormat24, kRTFormatARGB32);
        EXPECT_NE(m_Target, nullptr);
        Camera& camera = objects.NewCamera();
        camera.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, -10));
        camera.SetOrthographic(orthographic);
        camera.SetOrthographicSize(1.0f);
        camera.SetClearFlags(kClearSolidColor);
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        camera.SetTargetTexture(m_Target);
        return camera;
    }
    // Culls and renders the camera; the draw calls the device counted meanwhile.
    int RenderAndCountDraws(Camera& camera)
    {
        Renderer::ProcessUpdateList();
        CameraCullingResults results;
        camera.Cull(results);
        EXPECT_TRUE(results.isValid);
        const int before = device->GetFrameStats().GetDrawStats().calls;
        camera.Render(results, GetGlobalShaderState(), kRenderFlagSetRenderTarget);
        return device->GetFrameStats().GetDrawStats().calls - before;
    }
    std::vector<int> Pixel(int x, int y)
    {
        if (!RenderTexture::SetActive(m_Target))
            return {};
        const std::vector<uint8_t> pixels = ReadPixels(kSide, kSide);
        const size_t i = size_t(y * kSide + x) * 4;
        if (i + 2 >= pixels.size())
            return {};
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // The level sprite's red texture, tinted white, covers the pixel.
    static void ExpectSprite(const std::vector<int>& got) { ExpectNear(got, {255, 0, 0}); }
    static void ExpectNear(const std::vector<int>& got, const std::vector<int>& expected, int tolerance = 1)
    {
        ASSERT_EQ(got.size(), expected.size());
        for (size_t c = 0; c < got.size(); ++c)
            EXPECT_LE(std::abs(got[c] - expected[c]), tolerance) << "component " << c << " is " << got[c];
    }

    CameraTestObjects objects;

private:
    std::unique_ptr<RendererLevelObjects> m_Level;
    MeshFilter* m_Quad = nullptr;
    SpriteRenderer* m_Sprite = nullptr;
    RenderTexture* m_Target = nullptr;
    Shader* m_BlendedShader = nullptr;
    std::vector<Orvex::GameObject*> m_GameObjects;
    std::vector<Object*> m_Made;
};

TEST_F(ForwardLoopPicture, TransparentRenderersDrawFarToNear)
{
    LogCapture log;
    // Made near first, so only the sort puts the far one under it.
    NewQuad("NearGreen", BlendedMaterial(ColorRGBAf(0, 1, 0, 0.5f)), Vector3f(0, 0, -5));
    NewQuad("FarRed", BlendedMaterial(ColorRGBAf(1, 0, 0, 0.5f)), Vector3f(0, 0, 0));
    Camera& camera = NewCamera(false);
    RenderAndCountDraws(camera);
    // Red over black, then green over that: 0.5 green + 0.25 red.
    ExpectNear(Pixel(32, 32), {64, 128, 0}, 2);
    ExpectNear(Pixel(2, 2), {0, 0, 0});
    EXPECT_TRUE(log.messages.empty()) << log.console;
}

TEST_F(ForwardLoopPicture, AnOrthographicCameraSortsTransparentRenderersByViewDepth)
{
    NewQuad("FarRed", BlendedMaterial(ColorRGBAf(1, 0, 0, 0.5f)), Vector3f(0, 0, 3));
    NewQuad("NearGreen", BlendedMaterial(ColorRGBAf(0, 1, 0, 0.5f)), Vector3f(0, 0, 1));
    // The far one made second this time: the order still follows depth.
    Camera& camera = NewCamera(true);
    RenderAndCountDraws(camera);
    ExpectNear(Pixel(32, 32), {64, 128, 0}, 2);
}

TEST_F(ForwardLoopPicture, Queue2500IsDrawnWithTheOpaqueObjectsAnd2501After)
{
    Material* nearGreen = BlendedMaterial(ColorRGBAf(0, 1, 0, 0.5f));
    Material* farRed = BlendedMaterial(ColorRGBAf(1, 0, 0, 0.5f));
    nearGreen->SetCustomRenderQueue(2500);
    farRed->SetCustomRenderQueue(2501);
    NewQuad("NearGreen", nearGreen, Vector3f(0, 0, -5));
    NewQuad("FarRed", farRed, Vector3f(0, 0, 0));
    Camera& camera = NewCamera(false);
    RenderAndCountDraws(camera);
    // The opaque pass draws the near green first; the transparent red goes over it although
    // it is farther.
    ExpectNear(Pixel(32, 32), {128, 64, 0}, 2);
}

TEST_F(ForwardLoopPicture, MeshesAndSpritesDrawTogether)
{
    LogCapture log;
    NewQuad("LeftGreen", BlendedMaterial(ColorRGBAf(0, 1, 0, 1)), Vector3f(-0.5f, 0, 0));
    NewSprite("RightSprite", SpriteMaterial(), Vector3f(0.5f, 0, 0));
    Camera& camera = NewCamera(true);
    camera.SetBackgroundColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    RenderAndCountDraws(camera);
    ExpectNear(Pixel(16, 32), {0, 255, 0});
    ExpectSprite(Pixel(48, 32));
    ExpectNear(Pixel(32, 5), {64, 128, 191});
    ExpectNear(Pixel(48, 5), {64, 128, 191});
    EXPECT_TRUE(log.messages.empty()) << log.console;
}

TEST_F(ForwardLoopPicture, SpritesWithOneMaterialBecomeOneDraw)
{
    Material* material = SpriteMaterial();
    NewSprite("A", material, Vector3f(-0.75f, 0.5f, 0));
    NewSprite("B", material, Vector3f(-0.25f, -0.5f, 1));
    NewSprite("C", material, Vector3f(0.25f, 0.5f, 2));
    NewSprite("D", material, Vector3f(0.75f, -0.5f, 3));
    Camera& camera = NewCamera(true);
    camera.SetBackgroundColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(RenderAndCountDraws(camera), 1);
    // Every sprite is there: 32 pixels a unit, each sprite one unit across.
    ExpectSprite(Pixel(8, 48));
    ExpectSprite(Pixel(56, 16));
}

TEST_F(ForwardLoopPicture, AMaterialChangeBreaksTheBatch)
{
    // Opaque sprites of one distance band group by material: A and C share a draw.
    Material* material = SpriteMaterial();
    NewSprite("A", material, Vector3f(-0.5f, 0, 3));
    NewSprite("B", CopyOf(material), Vector3f(0, 0, 2));
    NewSprite("C", material, Vector3f(0.5f, 0, 1));
    Camera& camera = NewCamera(true);
    EXPECT_EQ(RenderAndCountDraws(camera), 2);
}

TEST_F(ForwardLoopPicture, TransparentSpritesBreakTheBatchWhereTheMaterialChangesBackToFront)
{
    Material* first = CopyOf(SpriteMaterial());
    Material* second = CopyOf(SpriteMaterial());
    first->SetCustomRenderQueue(3000);
    second->SetCustomRenderQueue(3000);
    NewSprite("A", first, Vector3f(-0.5f, 0, 3));
    NewSprite("B", second, Vector3f(0, 0, 2));
    NewSprite("C", first, Vector3f(0.5f, 0, 1));
    Camera& camera = NewCamera(true);
    EXPECT_EQ(RenderAndCountDraws(camera), 3);
}

// The quality level in force for one test.
class ScopedQualityLevel
{
public:
    explicit ScopedQualityLevel(int level) : m_Previous(OptionalManagerByIndex(kQualitySettings))
    {
        m_Settings = static_cast<QualitySettings*>(
            Object::Produce(ClassID(QualitySettings), 0, kMemBaseObject, ObjectCreationMode::Default));
        m_Settings->Reset();
        m_Settings->SetCurrentIndexForWriting(level);
        SetManagerByIndex(kQualitySettings, m_Settings);
    }
    ~ScopedQualityLevel()
    {
        SetManagerByIndex(kQualitySettings, m_Previous);
        DestroySingleObject(m_Settings);
    }
    ScopedQualityLevel(const ScopedQualityLevel&) = delete;
    ScopedQualityLevel& operator=(const ScopedQualityLevel&) = delete;

private:
    Object* m_Previous;
    QualitySettings* m_Settings;
};

TEST_F(ForwardLoopPicture, ASoftVegetationPassIsRefusedAtFastest)
{
    NewQuad("Plant", MaterialOf(kVegetationShader), Vector3f(0, 0, 0));
    Camera& camera = NewCamera(true);
    struct Case
    {
        int level;
        std::vector<int> expected;
    };
    for (const Case& c : {Case{kQualityLevelFastest, {0, 255, 0}}, Case{kQualityLevelGood, {255, 0, 0}}})
    {
        ScopedQualityLevel quality(c.level);
        ASSERT_EQ(GetQualitySettings().GetCurrentSoftVegetation(), c.level == kQualityLevelGood ? 1 : 0);
        RenderAndCountDraws(camera);
        ExpectNear(Pixel(32, 32), c.expected);
    }
}
} // namespace
