// Shadows through the camera's whole render on llvmpipe: the builder's lit quad and sun, tilted
// 45 degrees about y, with a lit cube between them. The forward loop gathers the quad as the
// sun's receiver, renders the sun's map and draws the quad's base pass with its shadow variant.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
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
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Tools/PlayerDataBuilder/BuiltinMeshes.h"
#include "Tools/PlayerDataBuilder/LitLevelObjects.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/Camera/ShadowTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
constexpr int kSide = 64;

class ForwardShadowPicture : public GLESDeviceTest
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

        Orvex::GameObject& quad = *Find(kLitLevelQuadName);
        quad.GetTransformPtr()->SetLocalScale(Vector3f(2, 2, 1));
        m_Quad = static_cast<MeshRenderer*>(quad.GetComponentByClassID(ClassID(MeshRenderer)));
        // Shines along (1, 0, 1): the cube's shadow falls to its right on the quad.
        Orvex::GameObject& sunObject = *Find(kLitLevelSunName);
        const float half = 0.5f * 0.78539816f;
        sunObject.GetTransformPtr()->SetRotation(Quaternionf(0.0f, std::sin(half), 0.0f, std::cos(half)));
        m_Sun = static_cast<Light*>(sunObject.GetComponentByClassID(ClassID(Light)));
        m_Sun->SetShadows(1);
        m_Sun->SetShadowStrength(1.0f);
        // Picks up the new rotation.
        m_Sun->RemoveFromManager();
        m_Sun->AddToManager();

        m_CubeMesh = CreateCubeMesh();
        ASSERT_NE(m_CubeMesh, nullptr);
        Orvex::GameObject& cube =
            CreateGameObjectWithComponents("Cube", "Transform", "MeshFilter", "MeshRenderer", nullptr);
        m_Cube = &cube;
        static_cast<MeshFilter*>(cube.GetComponentByClassID(ClassID(MeshFilter)))->SetSharedMesh(PPtr<Mesh>(m_CubeMesh));
        auto& cubeRenderer = *static_cast<MeshRenderer*>(cube.GetComponentByClassID(ClassID(MeshRenderer)));
        cubeRenderer.SetMaterialCount(1);
        cubeRenderer.SetMaterial(m_Quad->GetMaterialReference(0), 0);
        cube.GetTransformPtr()->SetPosition(Vector3f(0, 0, -0.5f));
        cube.GetTransformPtr()->SetLocalScale(Vector3f(0.3f, 0.3f, 0.3f));
    }
    void TearDown() override
    {
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        if (m_Cube != nullptr)
            DestroyObjectImmediate(m_Cube);
        if (m_CubeMesh != nullptr)
            DestroySingleObject(m_CubeMesh);
        m_Level.reset();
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
    // The camera at -10 looking along +z, 32 pixels a unit, the view centre at pixel 32.
    std::vector<uint8_t> Render()
    {
        Renderer::ProcessUpdateList();
        RenderTexture* target = GetTempRenderTexturePool()->GetTempBuffer(kSide, kSide, kDepthFormat24, kRTFormatARGB32);
        EXPECT_NE(target, nullptr);
        if (target == nullptr)
            return {};
        Camera& camera = objects.NewCamera();
        camera.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, -10));
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(1.0f);
        camera.SetFar(30.0f);
        camera.SetClearFlags(kClearSolidColor);
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
        camera.SetTargetTexture(target);
        CameraCullingResults results;
        camera.Cull(results);
        EXPECT_TRUE(results.isValid);
        camera.Render(results, GetGlobalShaderState(), kRenderFlagSetRenderTarget);
        EXPECT_TRUE(RenderTexture::SetActive(target));
        std::vector<uint8_t> pixels = ReadPixels(kSide, kSide);
        GetTempRenderTexturePool()->ReleaseTempBuffer(target);
        return pixels;
    }
    static void ExpectPixel(const std::vector<uint8_t>& pixels, int x, int y, const std::vector<float>& expected)
    {
        const size_t i = size_t(y * kSide + x) * 4;
        ASSERT_LT(i + 2, pixels.size());
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::fabs(float(pixels[i + size_t(c)]) - expected[size_t(c)]), 2.0f)
                << "pixel " << x << ", " << y << " component " << c << " is " << int(pixels[i + size_t(c)])
                << ", expected " << expected[size_t(c)];
    }

    CameraTestObjects objects;
    MeshRenderer* m_Quad = nullptr;
    Light* m_Sun = nullptr;
    Orvex::GameObject* m_Cube = nullptr;

private:
    std::unique_ptr<LitLevelObjects> m_Level;
    Mesh* m_CubeMesh = nullptr;
};

// The quad lies at z = 0 at 45 degrees to the sun: lit (1, 0.5, 0) x cos 45.
const std::vector<float> kLit = {180.3f, 90.2f, 0.0f};
const std::vector<float> kAmbient = {0.0f, 0.0f, 0.0f};

TEST_F(ForwardShadowPicture, TheCubesShadowOnTheQuadReadsTheAmbientColourAndTheRestIsLit)
{
    LogCapture log;
    ScopedShadowQuality quality;
    quality.Level().shadows = 1;
    quality.Level().shadowProjection = 0;
    quality.Level().shadowDistance = 25.0f;
    quality.Level().shadowResolution = 3;
    const int taken = GetTempRenderTexturePool()->GetTakenCount();
    const std::vector<uint8_t> pixels = Render();
    // The cube spans x -0.15 .. 0.15 (z -0.65 .. -0.35); its shadow x 0.2 .. 0.8.
    ExpectPixel(pixels, 48, 32, kAmbient);
    ExpectPixel(pixels, 13, 32, kLit);
    ExpectPixel(pixels, 60, 32, kLit);
    // Above and below the shadow the quad is lit.
    ExpectPixel(pixels, 48, 50, kLit);
    // The camera's cache handed the map back at the end of the frame.
    EXPECT_EQ(taken, GetTempRenderTexturePool()->GetTakenCount());
    EXPECT_TRUE(log.messages.empty()) << log.console;
}

TEST_F(ForwardShadowPicture, ReceiversOptOutAndShadowlessQualityDrawTheQuadLit)
{
    struct Case
    {
        const char* what;
        int qualityShadows;
        bool receives;
    };
    for (const Case& c : {Case{"receive shadows off", 1, false}, Case{"quality shadows off", 0, true}})
    {
        ScopedShadowQuality quality;
        quality.Level().shadows = c.qualityShadows;
        quality.Level().shadowProjection = 0;
        quality.Level().shadowDistance = 25.0f;
        m_Quad->SetReceiveShadows(c.receives);
        const std::vector<uint8_t> pixels = Render();
        SCOPED_TRACE(c.what);
        ExpectPixel(pixels, 48, 32, kLit);
        ExpectPixel(pixels, 13, 32, kLit);
    }
    m_Quad->SetReceiveShadows(true);
}

TEST_F(ForwardShadowPicture, AWeakerShadowLetsPartOfTheLightThrough)
{
    ScopedShadowQuality quality;
    quality.Level().shadows = 1;
    quality.Level().shadowProjection = 0;
    quality.Level().shadowDistance = 25.0f;
    m_Sun->SetShadowStrength(0.25f);
    const std::vector<uint8_t> pixels = Render();
    ExpectPixel(pixels, 48, 32, {0.75f * kLit[0], 0.75f * kLit[1], 0.0f});
    ExpectPixel(pixels, 13, 32, kLit);
}
// A spot light's shadow in the additive pass: a spot at (-2, 0, -2) aimed along (1, 0, 1) at the
// quad's centre, the cube moved onto that line. With shadows the pixels behind the cube go
// dark; elsewhere the spot's light is the same as without shadows.
TEST_F(ForwardShadowPicture, ASpotLightsShadowDarkensItsAdditivePass)
{
    LogCapture log;
    m_Sun->SetEnabled(false);
    m_Cube->GetTransformPtr()->SetPosition(Vector3f(-0.5f, 0, -0.5f));
    Orvex::GameObject& spotObject = CreateGameObjectWithComponents("Spot", "Transform", "Light", nullptr);
    const float half = 0.5f * 0.78539816f;
    spotObject.GetTransformPtr()->SetPosition(Vector3f(-2, 0, -2));
    spotObject.GetTransformPtr()->SetRotation(Quaternionf(0.0f, std::sin(half), 0.0f, std::cos(half)));
    Light& spot = *static_cast<Light*>(spotObject.GetComponentByClassID(ClassID(Light)));
    spot.SetType(kLightKindSpot);
    spot.SetRange(10.0f);
    spot.SetSpotAngle(60.0f);
    spot.SetRenderMode(kLightRenderModeImportant);
    spot.SetShadows(1);
    spot.SetShadowStrength(1.0f);
    spot.RemoveFromManager();
    spot.AddToManager();

    std::vector<uint8_t> shadowed, plain;
    {
        ScopedShadowQuality quality;
        quality.Level().shadows = 1;
        quality.Level().shadowDistance = 25.0f;
        shadowed = Render();
    }
    {
        ScopedShadowQuality quality;
        quality.Level().shadows = 0;
        plain = Render();
    }
    DestroyObjectImmediate(&spotObject);
    ASSERT_EQ(size_t(kSide * kSide * 4), shadowed.size());
    ASSERT_EQ(shadowed.size(), plain.size());
    auto red = [](const std::vector<uint8_t>& pixels, int x, int y) { return int(pixels[size_t(y * kSide + x) * 4]); };
    // x = 0.05 lies in the cube's shadow, x = 0.6 in the spot's light beside it.
    EXPECT_GT(red(plain, 34, 32), 40);
    EXPECT_LE(red(shadowed, 34, 32), 2);
    EXPECT_GT(red(plain, 51, 32), 40);
    EXPECT_LE(std::abs(red(shadowed, 51, 32) - red(plain, 51, 32)), 2);
    EXPECT_TRUE(log.messages.empty()) << log.console;
}
} // namespace
