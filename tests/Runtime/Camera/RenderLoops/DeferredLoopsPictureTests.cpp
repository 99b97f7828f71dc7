// The lit test scene drawn through the deferred loops (light pre-pass and deferred shading) on
// the real OpenGL ES device (llvmpipe), against the same scene drawn by the forward loop: the
// builder's white quad with its diffuse lit shader, the builder's light and shading shaders as
// the graphics settings' pre-pass and deferred shaders. The shadow cases put a lit cube between
// a light and the quad.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/DepthTextures.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Camera/RenderLoops/DeferredLightPass.h"
#include "Runtime/Camera/RenderLoops/DeferredShadingRenderLoop.h"
#include "Runtime/Camera/RenderLoops/LightPrePassRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderObjectEntry.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Runtime/GI/LightManager.h"
#include "Runtime/GI/RenderSettings.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Tools/PlayerDataBuilder/BuiltinMeshes.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"
#include "Tools/PlayerDataBuilder/LitLevelObjects.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/Camera/ShadowTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/Runtime/Shaders/ScriptMapperScope.h"
#include "tests/Runtime/Shaders/TestShaderObjects.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
constexpr int kSide = 64;

// An opaque flat colour with no deferred passes: the loops hand it back to the forward loop.
const char kFlatOpaqueShader[] =
    "Shader \"Test/FlatOpaque\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) } "
    "SubShader { Pass { Tags { \"LightMode\"=\"ForwardBase\" } Color [_Color] } } }";
// The same, of the render type the depth-normals shader replaces.
const char kFlatOpaqueTypedShader[] =
    "Shader \"Test/FlatOpaqueTyped\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) } "
    "SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Tags { \"LightMode\"=\"ForwardBase\" } Color [_Color] } } }";

std::string ReadShaderSource(const char* fileName)
{
    std::ifstream stream(GetBuiltinShaderSourceFolder() + "/" + fileName, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

class DeferredLoopPicture : public GLESDeviceTest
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
        std::string error;
        // The copy out of the camera's intermediate texture, the volume meshes and the combine
        // shader come from the built-in resources.
        ASSERT_TRUE(m_Resources.Load("light_prepass_pictures", error)) << error;
        m_Mapper.Begin();
        m_Mapper->AddShader(GetBuiltinResourceManager().GetResource<Shader>("Internal-BlitCopy.shader"), "Hidden/BlitCopy");
        m_Mapper->AddShader(GetBuiltinResourceManager().GetResource<Shader>("Internal-CombineDepthNormals.shader"),
                            "Hidden/Internal-CombineDepthNormals");
        // Directional shadows are collected into a screen texture for the light pass.
        m_Mapper->AddShader(GetBuiltinResourceManager().GetResource<Shader>("Internal-PrePassCollectShadows.shader"),
                            "Hidden/Internal-PrePassCollectShadows");
        m_Mapper->AddShader(GetBuiltinResourceManager().GetResource<Shader>("Camera-DepthNormalTexture.shader"),
                            "Hidden/Camera-DepthNormalTexture");
        // The white and black stand-ins for a missing light buffer, and the attenuation ramp.
        InitializeBuiltinTextures();
        GetMeshVertexFormatManager().ClearDeclarations();
        CleanupRendererScene();
        CreateTempRenderTexturePool();
        objects.Begin();
        // The intermediate and camera-sized textures take the window's size: keep it the
        // target's whatever an earlier test left.
        objects.SetWindow(0, 0, kSide, kSide);
        // Camera-sized textures ask the camera code for the size; the render texture test
        // support takes that access away.
        InstallCameraRenderTextureAccess();
        m_Level = std::make_unique<LitLevelObjects>();
        ObjectFileWriter writer;
        ASSERT_TRUE(m_Level->Add(writer, error)) << error;

        const std::string lighting = ReadShaderSource("Internal-PrePassLighting.shader");
        ASSERT_FALSE(lighting.empty());
        m_LightShader = MakeRegisteredShader(lighting);
        m_Made.push_back(m_LightShader);
        m_PreviousSettings = OptionalManagerByIndex(kGraphicsSettings);
        m_Settings = static_cast<GraphicsSettings*>(
            Object::Produce(ClassID(GraphicsSettings), 0, kMemBaseObject, ObjectCreationMode::Default));
        m_Settings->Reset();
        m_Settings->GetLegacyDeferred().m_Shader = PPtr<Shader>(m_LightShader);
        const std::string shading = ReadShaderSource("Internal-DeferredShading.shader");
        ASSERT_FALSE(shading.empty());
        m_ShadingShader = MakeRegisteredShader(shading);
        m_Made.push_back(m_ShadingShader);
        m_Settings->GetDeferred().m_Shader = PPtr<Shader>(m_ShadingShader);
        SetManagerByIndex(kGraphicsSettings, m_Settings);
    }
    void TearDown() override
    {
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        CleanupDeferredLightMaterial();
        CleanupDeferredShadingMaterial();
        for (Orvex::GameObject* made : m_Objects)
            DestroyObjectImmediate(made);
        m_Objects.clear();
        if (m_CubeMesh != nullptr)
            DestroySingleObject(m_CubeMesh);
        m_CubeMesh = nullptr;
        if (m_RenderSettings != nullptr)
        {
            SetManagerByIndex(kRenderSettings, m_PreviousRenderSettings);
            DestroySingleObject(m_RenderSettings);
            m_RenderSettings = nullptr;
        }
        if (m_Settings != nullptr)
        {
            SetManagerByIndex(kGraphicsSettings, m_PreviousSettings);
            DestroySingleObject(m_Settings);
        }
        m_Level.reset();
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
            DestroySingleObject(*it);
        m_Made.clear();
        m_Mapper.End();
        objects.End();
        CleanupRendererScene();
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        CleanupBuiltinTextures();
        m_Resources.Unload();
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
    static Light& LightOf(const char* name)
    {
        return *static_cast<Light*>(Find(name)->GetComponentByClassID(ClassID(Light)));
    }
    std::vector<uint8_t> Render(int renderingPath, bool hdr = false, const std::function<void(Camera&)>& configure = {})
    {
        Renderer::ProcessUpdateList();
        RenderTexture* target = GetTempRenderTexturePool()->GetTempBuffer(kSide, kSide, kDepthFormat24, kRTFormatARGB32);
        EXPECT_NE(target, nullptr);
        if (target == nullptr)
            return {};
        Camera& camera = objects.NewCamera();
        camera.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, -10));
        // Perspective: an orthographic camera renders forward whatever its path.
        camera.SetOrthographic(false);
        camera.SetFieldOfView(10.0f);
        camera.SetClearFlags(kClearSolidColor);
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
        camera.SetTargetTexture(target);
        camera.SetRenderingPath(renderingPath);
        camera.SetHDR(hdr);
        if (configure)
            configure(camera);
        CameraCullingResults results;
        camera.Cull(results);
        EXPECT_TRUE(results.isValid);
        EXPECT_EQ(renderingPath, CalculateRenderingPath(camera));
        camera.Render(results, GetGlobalShaderState(), kRenderFlagSetRenderTarget);
        EXPECT_TRUE(RenderTexture::SetActive(target));
        std::vector<uint8_t> pixels = ReadPixels(kSide, kSide);
        GetTempRenderTexturePool()->ReleaseTempBuffer(target);
        return pixels;
    }
    static void ExpectPixel(const std::vector<uint8_t>& pixels, int x, int y, float r, float g, float b, float within)
    {
        const size_t i = size_t(y * kSide + x) * 4;
        ASSERT_LT(i + 2, pixels.size());
        const float expected[3] = {r, g, b};
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::fabs(float(pixels[i + size_t(c)]) - expected[c]), within)
                << "component " << c << " at " << x << "," << y << " is " << int(pixels[i + size_t(c)])
                << ", expected " << expected[c];
    }
    static void ExpectSamePicture(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual, int within)
    {
        ASSERT_EQ(expected.size(), actual.size());
        int worst = 0;
        size_t worstIndex = 0;
        for (size_t i = 0; i < expected.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
            {
                const int d = std::abs(int(expected[i + c]) - int(actual[i + c]));
                if (d > worst)
                    worst = d, worstIndex = i / 4;
            }
        EXPECT_LE(worst, within) << "pixel " << worstIndex % kSide << "," << worstIndex / kSide;
    }
    MeshRenderer& QuadRenderer()
    {
        return *static_cast<MeshRenderer*>(Find(kLitLevelQuadName)->GetComponentByClassID(ClassID(MeshRenderer)));
    }
    // The quad grown to fill the view; the camera sees +-0.875 units round its centre.
    void FillViewWithQuad() { Find(kLitLevelQuadName)->GetTransformPtr()->SetLocalScale(Vector3f(2, 2, 1)); }
    // A cube of the quad's lit material, 0.3 units wide.
    void AddCube(const Vector3f& position)
    {
        if (m_CubeMesh == nullptr)
            m_CubeMesh = CreateCubeMesh();
        ASSERT_NE(m_CubeMesh, nullptr);
        Orvex::GameObject& cube =
            CreateGameObjectWithComponents("Cube", "Transform", "MeshFilter", "MeshRenderer", nullptr);
        m_Objects.push_back(&cube);
        static_cast<MeshFilter*>(cube.GetComponentByClassID(ClassID(MeshFilter)))->SetSharedMesh(PPtr<Mesh>(m_CubeMesh));
        auto& renderer = *static_cast<MeshRenderer*>(cube.GetComponentByClassID(ClassID(MeshRenderer)));
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(QuadRenderer().GetMaterialReference(0), 0);
        cube.GetTransformPtr()->SetPosition(position);
        cube.GetTransformPtr()->SetLocalScale(Vector3f(0.3f, 0.3f, 0.3f));
    }
    // A light turned 45 degrees about y from +z: it shines along (1, 0, 1).
    static void TurnTowardsXZ(Orvex::GameObject& object)
    {
        const float half = 0.5f * 0.78539816f;
        object.GetTransformPtr()->SetRotation(Quaternionf(0.0f, std::sin(half), 0.0f, std::cos(half)));
    }
    // Lights pick up a new transform when they join the manager again.
    static void Refresh(Light& light)
    {
        light.RemoveFromManager();
        light.AddToManager();
    }
    Light& AddSpot(const Vector3f& position, float angle, int shadows)
    {
        Orvex::GameObject& object = CreateGameObjectWithComponents("Spot", "Transform", "Light", nullptr);
        m_Objects.push_back(&object);
        object.GetTransformPtr()->SetPosition(position);
        Light& spot = *static_cast<Light*>(object.GetComponentByClassID(ClassID(Light)));
        spot.SetType(kLightKindSpot);
        spot.SetRange(10.0f);
        spot.SetSpotAngle(angle);
        spot.SetRenderMode(kLightRenderModeImportant);
        spot.SetShadows(shadows);
        spot.SetShadowStrength(1.0f);
        Refresh(spot);
        return spot;
    }
    // Shadows of the quality's kind within 25 units; the sun turned along (1, 0, 1) with hard
    // shadows of that strength, the quad filling the view and the cube between them.
    void ShadowTheQuadFromTheSun(ScopedShadowQuality& quality, int qualityShadows, float strength)
    {
        QualitySetting& level = quality.Level();
        level.shadows = qualityShadows;
        level.shadowProjection = 0;
        level.shadowDistance = 25.0f;
        level.shadowResolution = 3;
        FillViewWithQuad();
        Light& sun = LightOf(kLitLevelSunName);
        TurnTowardsXZ(*Find(kLitLevelSunName));
        sun.SetShadows(1);
        sun.SetShadowStrength(strength);
        Refresh(sun);
        AddCube(Vector3f(0, 0, -0.5f));
    }
    // The scene's settings, whose default spot cookie is the built-in soft disc.
    void InstallRenderSettings()
    {
        m_PreviousRenderSettings = OptionalManagerByIndex(kRenderSettings);
        m_RenderSettings = static_cast<RenderSettings*>(
            Object::Produce(ClassID(RenderSettings), 0, kMemBaseObject, ObjectCreationMode::Default));
        m_RenderSettings->Reset();
        SetManagerByIndex(kRenderSettings, m_RenderSettings);
    }
    struct ShadowedAndPlain
    {
        std::vector<uint8_t> shadowed;
        std::vector<uint8_t> plain;
    };
    // The scene with hard shadows within 25 units, then with the quality's shadows off.
    ShadowedAndPlain RenderWithAndWithoutShadows(int renderingPath)
    {
        ShadowedAndPlain pictures;
        {
            ScopedShadowQuality quality;
            quality.Level().shadows = 1;
            quality.Level().shadowDistance = 25.0f;
            pictures.shadowed = Render(renderingPath);
        }
        ScopedShadowQuality quality;
        quality.Level().shadows = 0;
        pictures.plain = Render(renderingPath);
        return pictures;
    }
    static int Red(const std::vector<uint8_t>& pixels, int x, int y) { return int(pixels[size_t(y * kSide + x) * 4]); }

    Material* MaterialOf(const char* shaderText, const ColorRGBAf& color)
    {
        Shader* shader = MakeRegisteredShader(shaderText);
        m_Made.push_back(shader);
        Material* material = Material::CreateMaterial(*shader, 0);
        m_Made.push_back(material);
        material->SetColor(PropertyNameToIndex("_Color"), color);
        return material;
    }

    CameraTestObjects objects;
    GraphicsSettings* m_Settings = nullptr;
    Shader* m_LightShader = nullptr;
    Shader* m_ShadingShader = nullptr;

private:
    std::unique_ptr<LitLevelObjects> m_Level;
    std::vector<Object*> m_Made;
    std::vector<Orvex::GameObject*> m_Objects;
    Mesh* m_CubeMesh = nullptr;
    RenderSettings* m_RenderSettings = nullptr;
    Object* m_PreviousRenderSettings = nullptr;
    Object* m_PreviousSettings = nullptr;
    BuiltinResourcesTestScope m_Resources;
    ScriptMapperScope m_Mapper;
};

// What both deferred loops must draw alike: the parameter is the camera's rendering path.
class DeferredLoopsPicture : public DeferredLoopPicture, public ::testing::WithParamInterface<int>
{
};

TEST_P(DeferredLoopsPicture, TheSunLitQuadMatchesItsForwardPicture)
{
    LogCapture log;
    const std::vector<uint8_t> forward = Render(kRenderPathForward);
    ExpectPixel(forward, kSide / 2, kSide / 2, 255.0f, 127.5f, 0.0f, 2.0f);
    const std::vector<uint8_t> prePass = Render(GetParam());
    ExpectSamePicture(forward, prePass, 3);
    EXPECT_TRUE(log.messages.empty()) << log.console;
}

TEST_P(DeferredLoopsPicture, WithHDRTheLightIsAccumulatedAsItIs)
{
    LogCapture log;
    LightOf(kLitLevelLampName).SetEnabled(true);
    const std::vector<uint8_t> forward = Render(kRenderPathForward);
    const std::vector<uint8_t> prePass = Render(GetParam(), true);
    ExpectSamePicture(forward, prePass, 3);
    EXPECT_TRUE(log.messages.empty()) << log.console;
}

TEST_P(DeferredLoopsPicture, ThePointLampLitQuadMatchesItsForwardPicture)
{
    LogCapture log;
    LightOf(kLitLevelSunName).SetEnabled(false);
    LightOf(kLitLevelLampName).SetEnabled(true);
    const std::vector<uint8_t> forward = Render(kRenderPathForward);
    const std::vector<uint8_t> prePass = Render(GetParam());
    ExpectSamePicture(forward, prePass, 3);
    EXPECT_TRUE(log.messages.empty()) << log.console;
}

// A lamp 0.3 units before the quad with range 0.8 falls off steeply: the light pass reads the
// quad's distance from the depth it rebuilds, so a depth a little too near shows as too much
// light. Near and far far planes alike.
TEST_P(DeferredLoopsPicture, APointLampCloseInFrontMatchesItsForwardPicture)
{
    LogCapture log;
    LightOf(kLitLevelSunName).SetEnabled(false);
    Light& lamp = LightOf(kLitLevelLampName);
    lamp.SetEnabled(true);
    lamp.SetRange(0.8f);
    Find(kLitLevelLampName)->GetTransformPtr()->SetPosition(Vector3f(0, 0, -0.3f));
    Refresh(lamp);
    for (float farPlane : {1000.0f, 100.0f, 20.0f})
    {
        SCOPED_TRACE(farPlane);
        const auto setFar = [farPlane](Camera& camera) { camera.SetFar(farPlane); };
        const std::vector<uint8_t> forward = Render(kRenderPathForward, false, setFar);
        // The lamp's peak: 0.3 of 0.8 gives 1 / (1 + 25 x 0.140625) of its colour.
        EXPECT_GT(Red(forward, kSide / 2, kSide / 2), 40);
        const std::vector<uint8_t> deferred = Render(GetParam(), false, setFar);
        ExpectSamePicture(forward, deferred, 3);
    }
    EXPECT_TRUE(log.messages.empty()) << log.console;
}

TEST_P(DeferredLoopsPicture, WithoutLightsTheQuadStaysBlack)
{
    LightOf(kLitLevelSunName).SetEnabled(false);
    const std::vector<uint8_t> pixels = Render(GetParam());
    ExpectPixel(pixels, kSide / 2, kSide / 2, 0.0f, 0.0f, 0.0f, 1.0f);
    ExpectPixel(pixels, 1, 1, 0.0f, 0.0f, 255.0f, 1.0f);
}

// The sun shines along (1, 0, 1) onto the quad at z = 0; the cube spans x -0.15 .. 0.15 at
// z -0.65 .. -0.35, so its shadow falls on x 0.2 .. 0.8, y -0.15 .. 0.15 (about 36.6 pixels a
// unit round pixel 32: pixel 60 lies at x 0.78, still in it; pixel 63 at 0.86 is past it). The
// quad is lit (1, 0.5, 0) x cos 45 and the ambient is black.
const float kSunLit[3] = {180.3f, 90.2f, 0.0f};

TEST_P(DeferredLoopsPicture, TheCubesShadowOnTheQuadReadsTheAmbientColourAndTheRestIsLit)
{
    LogCapture log;
    ScopedShadowQuality quality;
    ShadowTheQuadFromTheSun(quality, 1, 1.0f);
    const int taken = GetTempRenderTexturePool()->GetTakenCount();
    const std::vector<uint8_t> pixels = Render(GetParam());
    ExpectPixel(pixels, 50, 32, 0.0f, 0.0f, 0.0f, 2.0f);
    ExpectPixel(pixels, 10, 32, kSunLit[0], kSunLit[1], kSunLit[2], 3.0f);
    ExpectPixel(pixels, 63, 32, kSunLit[0], kSunLit[1], kSunLit[2], 3.0f);
    ExpectPixel(pixels, 50, 56, kSunLit[0], kSunLit[1], kSunLit[2], 3.0f);
    // No forward object reads the map again: it went back to the pool with the light.
    EXPECT_EQ(taken, GetTempRenderTexturePool()->GetTakenCount());
    EXPECT_TRUE(log.messages.empty()) << log.console;

    // Without receivers the same sun draws the quad lit.
    QuadRenderer().SetReceiveShadows(false);
    static_cast<MeshRenderer*>(Find("Cube")->GetComponentByClassID(ClassID(MeshRenderer)))->SetReceiveShadows(false);
    ExpectPixel(Render(GetParam()), 50, 32, kSunLit[0], kSunLit[1], kSunLit[2], 3.0f);
}

TEST_P(DeferredLoopsPicture, AWeakerShadowLetsPartOfTheLightThrough)
{
    ScopedShadowQuality quality;
    ShadowTheQuadFromTheSun(quality, 2, 0.25f);
    const std::vector<uint8_t> pixels = Render(GetParam());
    ExpectPixel(pixels, 50, 32, 0.75f * kSunLit[0], 0.75f * kSunLit[1], 0.0f, 4.0f);
    ExpectPixel(pixels, 10, 32, kSunLit[0], kSunLit[1], kSunLit[2], 3.0f);
}

// A spot light 3 units before the quad looking at it, 30 degrees wide: its pyramid reaches
// +-0.8 units on the quad. The default cookie is a disc, so the pyramid's corners stay dark
// where the forward loop's cone test lights them.
TEST_P(DeferredLoopsPicture, ASpotLightsDefaultCookieShapesItsLight)
{
    LogCapture log;
    InstallRenderSettings();
    FillViewWithQuad();
    LightOf(kLitLevelSunName).SetEnabled(false);
    AddSpot(Vector3f(0, 0, -3), 30.0f, 0);
    const std::vector<uint8_t> forward = Render(kRenderPathForward);
    const std::vector<uint8_t> pixels = Render(GetParam());
    ASSERT_EQ(size_t(kSide * kSide * 4), pixels.size());
    ASSERT_EQ(pixels.size(), forward.size());
    EXPECT_GT(Red(pixels, 32, 32), 40);
    const int corners[][2] = {{56, 56}, {8, 8}, {56, 8}, {8, 56}};
    for (const auto& c : corners)
    {
        EXPECT_GT(Red(forward, c[0], c[1]), 10) << c[0] << "," << c[1] << " lies inside the pyramid";
        EXPECT_LE(Red(pixels, c[0], c[1]), 2) << c[0] << "," << c[1];
    }
    // The light texture is sampled without blur.
    Texture2D* cookie = GetDefaultSpotCookie();
    ASSERT_NE(cookie, nullptr);
    EXPECT_EQ(-8.0f, cookie->GetSettings().m_MipBias);
    EXPECT_TRUE(log.messages.empty()) << log.console;
}

// The forward shadow picture's spot: at (-2, 0, -2) aimed along (1, 0, 1) at the quad's centre,
// the cube on that line. Behind the cube the quad goes dark; beside it the light is the same as
// without shadows.
TEST_P(DeferredLoopsPicture, ASpotLightsShadowDarkensTheQuadBehindTheCube)
{
    LogCapture log;
    InstallRenderSettings();
    FillViewWithQuad();
    LightOf(kLitLevelSunName).SetEnabled(false);
    AddCube(Vector3f(-0.5f, 0, -0.5f));
    Light& spot = AddSpot(Vector3f(-2, 0, -2), 60.0f, 1);
    TurnTowardsXZ(spot.GetGameObject());
    Refresh(spot);
    const ShadowedAndPlain pictures = RenderWithAndWithoutShadows(GetParam());
    const std::vector<uint8_t>& shadowed = pictures.shadowed;
    const std::vector<uint8_t>& plain = pictures.plain;
    ASSERT_EQ(size_t(kSide * kSide * 4), shadowed.size());
    ASSERT_EQ(shadowed.size(), plain.size());
    // x = 0.05 lies in the cube's shadow, x = 0.6 in the light beside it (dimmed by the cookie).
    EXPECT_GT(Red(plain, 34, 32), 40);
    EXPECT_LE(Red(shadowed, 34, 32), 2);
    EXPECT_GT(Red(plain, 54, 32), 20);
    EXPECT_LE(std::abs(Red(shadowed, 54, 32) - Red(plain, 54, 32)), 2);
    EXPECT_TRUE(log.messages.empty()) << log.console;
}

// The lamp 2 units before the quad, the cube halfway at x = 0.3: its shadow falls on x 0.3 .. 0.9
// of the quad, beside the cube as the camera sees it (x 0.25 .. 0.42).
TEST_P(DeferredLoopsPicture, APointLampsShadowDarkensTheQuadBehindTheCube)
{
    LogCapture log;
    FillViewWithQuad();
    LightOf(kLitLevelSunName).SetEnabled(false);
    Light& lamp = LightOf(kLitLevelLampName);
    lamp.SetEnabled(true);
    lamp.SetShadows(1);
    lamp.SetShadowStrength(1.0f);
    Refresh(lamp);
    AddCube(Vector3f(0.3f, 0, -1.0f));
    const ShadowedAndPlain pictures = RenderWithAndWithoutShadows(GetParam());
    const std::vector<uint8_t>& shadowed = pictures.shadowed;
    const std::vector<uint8_t>& plain = pictures.plain;
    ASSERT_EQ(size_t(kSide * kSide * 4), shadowed.size());
    ASSERT_EQ(shadowed.size(), plain.size());
    EXPECT_GT(Red(plain, 56, 32), 20);
    EXPECT_LE(Red(shadowed, 56, 32), 2);
    EXPECT_GT(Red(plain, 10, 32), 20);
    EXPECT_LE(std::abs(Red(shadowed, 10, 32) - Red(plain, 10, 32)), 2);
    EXPECT_TRUE(log.messages.empty()) << log.console;
}

TEST_P(DeferredLoopsPicture, APointLampWithoutShadowsIsUnchangedWhereShadowsAreOn)
{
    LogCapture log;
    ScopedShadowQuality quality;
    quality.Level().shadows = 2;
    quality.Level().shadowDistance = 25.0f;
    LightOf(kLitLevelSunName).SetEnabled(false);
    Light& lamp = LightOf(kLitLevelLampName);
    lamp.SetEnabled(true);
    lamp.SetShadows(0);
    AddCube(Vector3f(0.3f, 0.3f, -1.0f));
    const std::vector<uint8_t> forward = Render(kRenderPathForward);
    const std::vector<uint8_t> deferred = Render(GetParam());
    ExpectSamePicture(forward, deferred, 3);
    EXPECT_TRUE(log.messages.empty()) << log.console;
}

TEST_F(DeferredLoopPicture, WithoutALightShaderTheFinalPassReadsWhiteAsNoLight)
{
    m_Settings->GetLegacyDeferred().m_Shader = PPtr<Shader>();
    ExpectPixel(Render(kRenderPathPrePass), kSide / 2, kSide / 2, 0.0f, 0.0f, 0.0f, 1.0f);
}

TEST_P(DeferredLoopsPicture, AShaderWithoutDeferredPassesIsDrawnByTheForwardLoop)
{
    auto* renderer = static_cast<MeshRenderer*>(Find(kLitLevelQuadName)->GetComponentByClassID(ClassID(MeshRenderer)));
    renderer->SetMaterial(PPtr<Material>(MaterialOf(kFlatOpaqueShader, ColorRGBAf(0, 1, 0, 1))), 0);
    ExpectPixel(Render(GetParam()), kSide / 2, kSide / 2, 0.0f, 255.0f, 0.0f, 1.0f);
}

TEST_P(DeferredLoopsPicture, ALightLeavingOutTheQuadsLayerDoesNotLightIt)
{
    // The quad's layer 0 is the first excluded one, so it gets a stencil bit the sun's draw
    // does not match.
    LightOf(kLitLevelSunName).SetCullingMask(~1u);
    ExpectPixel(Render(GetParam()), kSide / 2, kSide / 2, 0.0f, 0.0f, 0.0f, 1.0f);
}

TEST_F(DeferredLoopPicture, TheFifthExcludedLayerGetsNoStencilBit)
{
    // Layers 3, 5, 7, 9 and 11 left out by the sun; the lamp takes every layer.
    LightOf(kLitLevelSunName).SetCullingMask(~((1u << 3) | (1u << 5) | (1u << 7) | (1u << 9) | (1u << 11)));
    LightOf(kLitLevelLampName).SetCullingMask(0xFFFFFFFFu);
    LightLayerStencilTable table;
    GetLightExcludedLayers(GetLightManagerPtr(), table);
    EXPECT_EQ(5, table.excludedCount);
    EXPECT_EQ((1u << 3) | (1u << 5) | (1u << 7) | (1u << 9) | (1u << 11), table.excludedLayers);
    const int expectedBits[][2] = {{3, 3}, {5, 2}, {7, 1}, {9, 0}, {11, -1}, {0, -1}};
    for (const auto& row : expectedBits)
        EXPECT_EQ(row[1], table.stencilBitPerLayer[row[0]]) << "layer " << row[0];
    EXPECT_EQ(0xFu, GetLightStencilExcludeBits(LightOf(kLitLevelSunName), table));
    EXPECT_EQ(0u, GetLightStencilExcludeBits(LightOf(kLitLevelLampName), table));

    struct Case
    {
        bool lightmappedOrProbeLit;
        bool withinShadows;
        int layer;
        int ref;
    };
    const Case cases[] = {
        {true, true, 0, 0x80}, {false, true, 0, 0xc0}, {false, false, 0, 0xe0},
        {false, true, 3, 0xc8}, {true, true, 9, 0x81}, {false, true, 11, 0xc0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ref, GetPrePassBaseStencilRef(c.lightmappedOrProbeLit, c.withinShadows, c.layer, table))
            << "layer " << c.layer;
}

TEST_F(DeferredLoopPicture, WithoutLightsNoLayerIsExcluded)
{
    LightOf(kLitLevelSunName).SetCullingMask(0);
    LightOf(kLitLevelLampName).SetCullingMask(0);
    LightLayerStencilTable table;
    GetLightExcludedLayers(GetLightManagerPtr(), table);
    EXPECT_EQ(0u, table.excludedLayers);
    EXPECT_EQ(0, table.excludedCount);
    GetLightExcludedLayers(nullptr, table);
    EXPECT_EQ(0u, table.excludedLayers);
}

// The G-buffer and final-pass events fire on both paths, also with HDR, where deferred shading
// has no final pass of its own. The buffers write into a sheet of the test's own, so no value
// stays behind in the shared one.
TEST_P(DeferredLoopsPicture, TheGBufferAndFinalPassEventsFireAlsoWithHDR)
{
    const int events[] = {4, 5, 8, 9};
    for (bool hdr : {false, true})
    {
        GlobalShaderState& global = GetGlobalShaderState();
        Veltrace::PropertySheet* shared = global.properties;
        global.properties = new Veltrace::PropertySheet();
        std::vector<RenderingCommandBuffer*> buffers;
        for (int e : events)
        {
            buffers.push_back(RenderingCommandBuffer::Create("event"));
            buffers.back()->SetGlobalFloat(PropertyNameToIndex(("_DeferredEvent" + std::to_string(e)).c_str()), float(e));
        }
        Render(GetParam(), hdr, [&](Camera& camera) {
            for (size_t i = 0; i < buffers.size(); ++i)
                camera.GetCommandBuffers().AddCommandBuffer(events[i], buffers[i]);
        });
        for (int e : events)
        {
            const auto& floats = global.properties->GetFloats();
            const auto found = floats.find(PropertyNameToIndex(("_DeferredEvent" + std::to_string(e)).c_str()));
            EXPECT_TRUE(found != floats.end() && found->second == float(e)) << "event " << e << " hdr " << hdr;
        }
        global.properties->Unref();
        global.properties = shared;
        device->InvalidateState();
        for (RenderingCommandBuffer* buffer : buffers)
            buffer->Release();
    }
}

// Targets 2 and 3 of the G-buffer are 10-bit where the device renders that format, else ARGB32
// like the first two.
TEST_F(DeferredLoopPicture, TheGBufferTakesTheWideFormatOnlyWhereTheDeviceHasIt)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const bool deviceHasWide = caps.supportsRenderTextureFormat[kRTFormatARGB2101010];
    for (bool wide : {false, true})
    {
        if (wide && !deviceHasWide)
            continue;
        caps.supportsRenderTextureFormat[kRTFormatARGB2101010] = wide;
        GetTempRenderTexturePool()->Clear();
        const std::vector<uint8_t> pixels = Render(kRenderPathDeferred);
        caps.supportsRenderTextureFormat[kRTFormatARGB2101010] = deviceHasWide;
        int argb32 = 0, tenBit = 0;
        dynamic_array<Object*> textures(kMemTempAlloc);
        Object::FindObjectsOfType(ClassID(RenderTexture), &textures, false);
        for (Object* object : textures)
        {
            const RenderTexture& texture = *static_cast<RenderTexture*>(object);
            if (std::string(texture.GetName()) != "Deferred GBuffer")
                continue;
            argb32 += texture.GetColorFormat() == kRTFormatARGB32 ? 1 : 0;
            tenBit += texture.GetColorFormat() == kRTFormatARGB2101010 ? 1 : 0;
        }
        EXPECT_EQ(wide ? 2 : 4, argb32) << "wide " << wide;
        EXPECT_EQ(wide ? 2 : 0, tenBit) << "wide " << wide;
        // The picture does not depend on the format.
        ExpectPixel(pixels, kSide / 2, kSide / 2, 255.0f, 128.0f, 0.0f, 3.0f);
    }
}

// A camera asking for depth-normals on a deferred path gets the objects of its deferred pass
// and those its forward pass drew alike: facing the camera, the view-space normal (0, 0, 1)
// encodes as (0.5, 0.5); depth 10 of 100 as 0.1 in two bytes.
TEST_P(DeferredLoopsPicture, TheDepthNormalsTextureHoldsWhatEitherPassDrew)
{
    LogCapture log;
    MeshRenderer& quad = QuadRenderer();
    const PPtr<Material> lit = quad.GetMaterialReference(0);
    Material* typed = MaterialOf(kFlatOpaqueTypedShader, ColorRGBAf(0, 1, 0, 1));
    for (Material* material : {lit.Get(), typed})
    {
        quad.SetMaterial(PPtr<Material>(material), 0);
        Render(GetParam(), false, [](Camera& camera) {
            camera.SetFar(100.0f);
            camera.SetDepthTextureMode(kDepthTextureModeDepthNormals);
        });
        RenderTexture* depthNormals = nullptr;
        dynamic_array<Object*> textures(kMemTempAlloc);
        Object::FindObjectsOfType(ClassID(RenderTexture), &textures, false);
        for (Object* object : textures)
            if (std::string(static_cast<RenderTexture*>(object)->GetName()) == "Camera DepthNormals")
                depthNormals = static_cast<RenderTexture*>(object);
        ASSERT_NE(depthNormals, nullptr);
        ASSERT_TRUE(RenderTexture::SetActive(depthNormals));
        const std::vector<uint8_t> pixels = ReadPixels(kSide, kSide);
        const size_t i = size_t((kSide / 2) * kSide + kSide / 2) * 4;
        ASSERT_LT(i + 3, pixels.size());
        const char* shader = material->GetShader()->GetName();
        EXPECT_LE(std::abs(int(pixels[i]) - 128), 2) << int(pixels[i]) << " with " << shader;
        EXPECT_LE(std::abs(int(pixels[i + 1]) - 128), 2) << int(pixels[i + 1]) << " with " << shader;
        // The depth buffer read at full precision: only the two bytes round it.
        const float depth = float(pixels[i + 2]) / 255.0f + float(pixels[i + 3]) / 65025.0f;
        EXPECT_NEAR(0.1f, depth, 2.0f / 65025.0f) << shader;
    }
    quad.SetMaterial(lit, 0);
    EXPECT_TRUE(log.messages.empty()) << log.console;
}

// The deferred paths light their own opaque objects: only what their forward pass draws (a
// transparent material, a shader without the path's pass) gets per-object lights.
TEST_F(DeferredLoopPicture, PerObjectLightsGoOnlyToWhatTheForwardPassDraws)
{
    MeshRenderer& quad = QuadRenderer();
    const PPtr<Material> lit = quad.GetMaterialReference(0);
    Material* transparent = Material::CreateMaterial(*lit.Get()->GetShader(), 0);
    transparent->SetCustomRenderQueue(3000);
    Material* flat = MaterialOf(kFlatOpaqueShader, ColorRGBAf(0, 1, 0, 1));
    struct Case
    {
        int path;
        Material* material;
        bool lit;
    };
    const Case cases[] = {
        {kRenderPathForward, lit.Get(), true},    {kRenderPathPrePass, lit.Get(), false},
        {kRenderPathDeferred, lit.Get(), false},  {kRenderPathDeferred, transparent, true},
        {kRenderPathPrePass, transparent, true},  {kRenderPathDeferred, flat, true},
        {kRenderPathPrePass, flat, true},
    };
    for (const Case& c : cases)
    {
        quad.SetMaterial(PPtr<Material>(c.material), 0);
        Renderer::ProcessUpdateList();
        Camera& camera = objects.NewCamera();
        camera.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, -10));
        camera.SetOrthographic(false);
        camera.SetFieldOfView(10.0f);
        camera.SetRenderingPath(c.path);
        CameraCullingResults results;
        camera.Cull(results);
        SyncFence(results.perObjectLightFence);
        int count = -1;
        for (size_t i = 0; i < results.visibleNodes.size(); ++i)
            if (results.visibleNodes[i].renderer == &quad)
                count = results.perObjectLightOffsets.size() > i + 1
                            ? results.perObjectLightOffsets[i + 1] - results.perObjectLightOffsets[i]
                            : 0;
        ASSERT_GE(count, 0) << "the quad was not visible";
        EXPECT_EQ(c.lit ? 1 : 0, count) << "path " << c.path << " queue " << c.material->GetActualRenderQueue();
    }
    quad.SetMaterial(lit, 0);
    DestroySingleObject(transparent);
}

// A light already baked into what lights an object (its lightmap, or the scene's GI for a
// renderer that takes part in it) is left out of that object's lights; a real-time light or a
// renderer outside baked lighting keeps it.
TEST_F(DeferredLoopPicture, BakedLightsStayOutOfWhatLightmapsOrGIAlreadyLight)
{
    MeshRenderer& quad = QuadRenderer();
    // The scene's lightmap settings, in their slot for the test.
    auto* lightmaps = static_cast<LightmapSettings*>(
        Object::Produce(ClassID(LightmapSettings), 0, kMemBaseObject, ObjectCreationMode::Default));
    lightmaps->Reset();
    Object* previousLightmaps = OptionalManagerByIndex(kLightmapSettings);
    SetManagerByIndex(kLightmapSettings, lightmaps);
    GISettings& gi = lightmaps->GetGISettings();
    Light& sun = LightOf(kLitLevelSunName);
    struct Case
    {
        bool bakedLight;
        int lightmapIndex;
        RendererGIKind kind;
        bool bakedGI, realtimeGI;
        int path;
        int lights;
    };
    const Case cases[] = {
        {true, 0xFFFF, kRendererGINone, true, true, kRenderPathForward, 1},
        {true, 5, kRendererGINone, true, true, kRenderPathForward, 0},
        {false, 5, kRendererGINone, true, true, kRenderPathForward, 1},
        {true, 0xFFFE, kRendererGINone, true, true, kRenderPathForward, 1},
        {true, 0xFFFF, kRendererGIBaked, true, false, kRenderPathForward, 0},
        {true, 0xFFFF, kRendererGIBaked, false, true, kRenderPathForward, 1},
        {true, 0xFFFF, kRendererGIRealtime, false, true, kRenderPathForward, 0},
        {true, 0xFFFF, kRendererGIRealtime, true, false, kRenderPathForward, 1},
        // A lightmapped renderer is not counted as GI-lit again.
        {true, 3, kRendererGIBaked, true, true, kRenderPathForward, 0},
        // The vertex-lit path takes no GI into account.
        {true, 0xFFFF, kRendererGIBaked, true, true, kRenderPathVertex, 1},
    };
    for (const Case& c : cases)
    {
        sun.SetActuallyLightmapped(c.bakedLight);
        sun.SetLightmapping(c.bakedLight ? 1 : 4);
        Refresh(sun);
        quad.SetLightmapIndexInt(0, c.lightmapIndex);
        quad.SetGIKind(c.kind);
        gi.m_EnableBakedLightmaps = c.bakedGI;
        gi.m_EnableRealtimeLightmaps = c.realtimeGI;
        Renderer::ProcessUpdateList();
        Camera& camera = objects.NewCamera();
        camera.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, -10));
        camera.SetOrthographic(false);
        camera.SetFieldOfView(10.0f);
        camera.SetRenderingPath(c.path);
        CameraCullingResults results;
        camera.Cull(results);
        SyncFence(results.perObjectLightFence);
        int count = -1;
        for (size_t i = 0; i < results.visibleNodes.size(); ++i)
            if (results.visibleNodes[i].renderer == &quad)
                count = results.perObjectLightOffsets.size() > i + 1
                            ? results.perObjectLightOffsets[i + 1] - results.perObjectLightOffsets[i]
                            : 0;
        EXPECT_EQ(c.lights, count) << "baked light " << c.bakedLight << ", lightmap " << c.lightmapIndex << ", GI kind "
                                   << int(c.kind) << " (" << c.bakedGI << c.realtimeGI << "), path " << c.path;
    }
    sun.SetActuallyLightmapped(false);
    Refresh(sun);
    quad.SetLightmapIndexInt(0, 0xFFFF);
    quad.SetGIKind(kRendererGINone);
    SetManagerByIndex(kLightmapSettings, previousLightmaps);
    DestroySingleObject(lightmaps);
}

INSTANTIATE_TEST_SUITE_P(Paths, DeferredLoopsPicture, ::testing::Values(int(kRenderPathPrePass), int(kRenderPathDeferred)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == kRenderPathPrePass ? std::string("LightPrePass") : std::string("DeferredShading");
                         });

TEST(LightVolumeChoice, PointLightsTakeTheFineSphereAboveAQuarterOfTheScreen)
{
    struct Case
    {
        int type;
        float height;
        bool asQuad;
        LightVolumeMesh mesh;
    };
    const Case cases[] = {
        {kLightKindPoint, 0.3f, false, kLightVolumeIcosphere},
        {kLightKindPoint, 0.2f, false, kLightVolumeIcosahedron},
        {kLightKindPoint, 0.25f, false, kLightVolumeIcosahedron},
        {kLightKindSpot, 0.9f, false, kLightVolumePyramid},
        {kLightKindPoint, 0.3f, true, kLightVolumeQuad},
        {kLightKindDirectional, 1.0f, false, kLightVolumeQuad},
    };
    for (const Case& c : cases)
    {
        CulledLight entry;
        entry.type = c.type;
        entry.screenRect[3] = c.height;
        EXPECT_EQ(c.mesh, ChooseLightVolume(entry, c.asQuad)) << "type " << c.type << " height " << c.height;
    }
}

TEST(LightPrePassOrder, KeysDecideInTurn)
{
    RenderObjectEntry a, b;
    a.sortingKey = 1, b.sortingKey = 2;
    a.queueIndex = 5, b.queueIndex = 1;
    EXPECT_TRUE(CompareLightPrePassObjects(a, b));
    EXPECT_FALSE(CompareLightPrePassObjects(b, a));
    b.sortingKey = 1;
    EXPECT_TRUE(CompareLightPrePassObjects(b, a)); // queue next
    b.queueIndex = 5;
    a.lightmapIndices = 1, b.lightmapIndices = 2;
    EXPECT_TRUE(CompareLightPrePassObjects(a, b));
    b.lightmapIndices = 1;
    a.staticBatchKey = 1, b.staticBatchKey = 3; // static batches descending
    EXPECT_TRUE(CompareLightPrePassObjects(b, a));
    b.staticBatchKey = 1;
    a.distance = 2.0f, b.distance = 3.0f; // same coarse band: nearer (larger) first
    EXPECT_TRUE(CompareLightPrePassObjects(b, a));
    b.distance = 2.0f;
    a.distanceSortingOrder = 1, b.distanceSortingOrder = 4;
    EXPECT_TRUE(CompareLightPrePassObjects(b, a));
    b.distanceSortingOrder = 1;
    EXPECT_FALSE(CompareLightPrePassObjects(a, b));
    EXPECT_FALSE(CompareLightPrePassObjects(b, a));
    a.distance = 1.0e-30f, b.distance = 1.0e30f; // coarse band before the fine order
    EXPECT_TRUE(CompareLightPrePassObjects(a, b));
}

TEST(DeferredShadingOrder, KeysDecideInTurnAndDistanceLast)
{
    RenderObjectEntry a, b;
    a.sortingKey = 1, b.sortingKey = 2;
    EXPECT_TRUE(CompareDeferredShadingObjects(a, b));
    b.sortingKey = 1;
    a.queueIndex = 2, b.queueIndex = 1;
    EXPECT_TRUE(CompareDeferredShadingObjects(b, a));
    b.queueIndex = 2;
    a.staticBatchKey = 1, b.staticBatchKey = 3; // static batches descending
    EXPECT_TRUE(CompareDeferredShadingObjects(b, a));
    b.staticBatchKey = 1;
    a.distance = 2.0f, b.distance = 3.0f; // same coarse band: nearer (larger) first
    EXPECT_TRUE(CompareDeferredShadingObjects(b, a));
    // Unlike the pre-pass order, the distance sorting order breaks no tie.
    b.distance = 2.0f;
    a.distanceSortingOrder = 1, b.distanceSortingOrder = 4;
    EXPECT_FALSE(CompareDeferredShadingObjects(a, b));
    EXPECT_FALSE(CompareDeferredShadingObjects(b, a));
}
} // namespace
