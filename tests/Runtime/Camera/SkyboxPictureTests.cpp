// Cameras clearing with the sky on the real OpenGL ES device (llvmpipe): a six-sided sky shows
// the face the camera looks at, other sky shaders draw their suitable passes on the sphere.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SkyboxMeshes.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/GI/RenderSettings.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
constexpr int kSide = 32;

// Face order +z, -z, +x, -x, +y, -y.
const char kSixSidedShader[] = "Shader \"T/SixSided\" { SubShader { Tags { \"Queue\"=\"Background\" } "
                               "Pass { ZWrite Off Cull Off Color (1,0,0,1) } "
                               "Pass { ZWrite Off Cull Off Color (0,1,0,1) } "
                               "Pass { ZWrite Off Cull Off Color (0,0,1,1) } "
                               "Pass { ZWrite Off Cull Off Color (1,1,0,1) } "
                               "Pass { ZWrite Off Cull Off Color (0,1,1,1) } "
                               "Pass { ZWrite Off Cull Off Color (1,0,1,1) } } }";
const char kSphereShader[] =
    "Shader \"T/SphereSky\" { SubShader { Pass { ZWrite Off Cull Off Color (1,0.5,0,1) } } }";
const char kShadowOnlyShader[] = "Shader \"T/ShadowSky\" { SubShader { Pass { Tags { \"LightMode\"=\"ShadowCaster\" } "
                                 "ZWrite Off Cull Off Color (1,1,1,1) } } }";

class SkyboxPicture : public GLESDeviceTest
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
        // Passes a device cannot draw fall back on the built-in error shader.
        std::string error;
        ASSERT_TRUE(m_Resources.Load("skybox_picture", error)) << error;
        m_PreviousSettings = OptionalManagerByIndex(kRenderSettings);
        m_Settings = static_cast<RenderSettings*>(
            Object::Produce(ClassID(RenderSettings), 0, kMemBaseObject, ObjectCreationMode::Default));
        m_Settings->Reset();
        SetManagerByIndex(kRenderSettings, m_Settings);
    }
    void TearDown() override
    {
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        SetManagerByIndex(kRenderSettings, m_PreviousSettings);
        DestroySingleObject(m_Settings);
        m_Resources.Unload();
        if (m_Material != nullptr)
            DestroySingleObject(m_Material);
        if (m_Shader != nullptr)
            DestroySingleObject(m_Shader);
        objects.End();
        CleanupRendererScene();
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        ReleaseSkyboxMeshes();
        GetMeshVertexFormatManager().ClearDeclarations();
        GLESDeviceTest::TearDown();
    }
    void UseSky(const char* text)
    {
        m_Shader = static_cast<Shader*>(ConstructObject<Shader>(kMemShader, ObjectCreationMode::Default));
        LockObjectCreation();
        Object::AllocateAndRegisterInstanceID(m_Shader);
        UnlockObjectCreation();
        m_Shader->SetScriptText(text);
        m_Material = Material::CreateMaterial(*m_Shader, 0);
        m_Settings->SetSkyboxMaterial(m_Material);
    }
    // The centre pixel of a perspective camera at the origin with the given rotation.
    std::vector<uint8_t> RenderCentre(const Quaternionf& rotation, bool orthographic = false)
    {
        RenderTexture* target =
            GetTempRenderTexturePool()->GetTempBuffer(kSide, kSide, kDepthFormat24, kRTFormatARGB32);
        EXPECT_NE(target, nullptr);
        if (target == nullptr)
            return {};
        Camera& camera = objects.NewCamera();
        camera.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(3, 1, -2));
        camera.GetGameObject().GetTransformPtr()->SetRotation(rotation);
        camera.SetOrthographic(orthographic);
        camera.SetClearFlags(kClearSkybox);
        camera.SetBackgroundColor(ColorRGBAf(0.25f, 0.25f, 0.25f, 1.0f));
        camera.SetTargetTexture(target);
        CameraCullingResults results;
        camera.Cull(results);
        camera.Render(results, GetGlobalShaderState(), kRenderFlagSetRenderTarget);
        std::vector<uint8_t> centre;
        if (RenderTexture::SetActive(target))
        {
            const std::vector<uint8_t> pixels = ReadPixels(kSide, kSide);
            const size_t i = size_t((kSide / 2) * kSide + kSide / 2) * 4;
            centre.assign(pixels.begin() + long(i), pixels.begin() + long(i) + 3);
        }
        RenderTexture::SetActive(nullptr);
        GetTempRenderTexturePool()->ReleaseTempBuffer(target);
        return centre;
    }
    static void ExpectColour(const std::vector<uint8_t>& pixel, int r, int g, int b, const char* what)
    {
        ASSERT_EQ(pixel.size(), 3u) << what;
        const int expected[3] = {r, g, b};
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(int(pixel[size_t(c)]) - expected[c]), 1)
                << what << ": component " << c << " is " << int(pixel[size_t(c)]);
    }

    CameraTestObjects objects;

private:
    RenderSettings* m_Settings = nullptr;
    BuiltinResourcesTestScope m_Resources;
    Object* m_PreviousSettings = nullptr;
    Shader* m_Shader = nullptr;
    Material* m_Material = nullptr;
};

Quaternionf AboutY(float degrees)
{
    const float half = degrees * 3.14159265f / 360.0f;
    return Quaternionf(0.0f, std::sin(half), 0.0f, std::cos(half));
}

Quaternionf AboutX(float degrees)
{
    const float half = degrees * 3.14159265f / 360.0f;
    return Quaternionf(std::sin(half), 0.0f, 0.0f, std::cos(half));
}

TEST_F(SkyboxPicture, ASixSidedSkyShowsTheFaceTheCameraLooksAt)
{
    LogCapture log;
    UseSky(kSixSidedShader);
    const struct
    {
        const char* direction;
        Quaternionf rotation;
        int r, g, b;
    } rows[] = {
        {"+z", Quaternionf::identity(), 255, 0, 0}, {"-z", AboutY(180), 0, 255, 0}, {"+x", AboutY(90), 0, 0, 255},
        {"-x", AboutY(-90), 255, 255, 0},           {"+y", AboutX(-90), 0, 255, 255}, {"-y", AboutX(90), 255, 0, 255},
    };
    for (const auto& row : rows)
        ExpectColour(RenderCentre(row.rotation), row.r, row.g, row.b, row.direction);
    EXPECT_TRUE(log.messages.empty()) << log.console << (log.messages.empty() ? "" : log.messages.front());
}

TEST_F(SkyboxPicture, FacePlusXOfACubeRenderTextureShowsWhatACameraLookingDownPlusXShows)
{
    // The faces are copied out with the built-in copy shader, found by its name.
    BuiltinResourcesTestScope resources;
    std::string error;
    ASSERT_TRUE(resources.Load("cube_pictures", error)) << error;
    Object* previousMapper = OptionalManagerByIndex(kScriptMapper);
    ScriptMapper* mapper =
        static_cast<ScriptMapper*>(ConstructObject<ScriptMapper>(kMemBaseObject, ObjectCreationMode::Default));
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(mapper);
    UnlockObjectCreation();
    SetManagerByIndex(kScriptMapper, mapper);
    mapper->AddShader(GetBuiltinResourceManager().GetResource<Shader>("Internal-BlitCopy.shader"), "Hidden/BlitCopy");
    LogCapture log;
    UseSky(kSixSidedShader);
    const std::vector<uint8_t> looking = RenderCentre(AboutY(90));
    RenderTexture* cube = static_cast<RenderTexture*>(
        Object::Produce(ClassID(RenderTexture), 0, kMemTexture, ObjectCreationMode::Default));
    cube->SetWidth(64);
    cube->SetHeight(64);
    cube->SetDimension(4);
    cube->SetColorFormat(kRTFormatARGB32);
    cube->SetDepthFormat(kDepthFormat24);
    ASSERT_TRUE(cube->Create());
    Camera& camera = objects.NewCamera("Cube");
    camera.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(3, 1, -2));
    camera.SetClearFlags(kClearSkybox);
    EXPECT_TRUE(camera.RenderToCubemap(cube, 1 << 0));
    std::vector<uint8_t> face;
    if (RenderTexture::SetActive(cube, 0, 0))
    {
        const std::vector<uint8_t> pixels = ReadPixels(64, 64);
        const size_t i = size_t(32 * 64 + 32) * 4;
        face.assign(pixels.begin() + long(i), pixels.begin() + long(i) + 3);
    }
    RenderTexture::SetActive(nullptr);
    ASSERT_EQ(looking.size(), 3u);
    ExpectColour(face, looking[0], looking[1], looking[2], "face +X");
    ExpectColour(face, 0, 0, 255, "face +X");
    EXPECT_TRUE(log.messages.empty()) << log.console;
    DestroySingleObject(cube);
    SetManagerByIndex(kScriptMapper, previousMapper);
    DestroySingleObject(mapper);
    resources.Unload();
}

TEST_F(SkyboxPicture, AnOrthographicCameraSeesTheSkyToo)
{
    UseSky(kSixSidedShader);
    ExpectColour(RenderCentre(Quaternionf::identity(), true), 255, 0, 0, "+z");
}

TEST_F(SkyboxPicture, OtherSkyShadersDrawTheirSuitablePassesOnTheSphere)
{
    UseSky(kSphereShader);
    ExpectColour(RenderCentre(AboutY(30)), 255, 128, 0, "a one-pass sky");
}

TEST_F(SkyboxPicture, ASkyOfShadowCasterPassesDrawsNothing)
{
    UseSky(kShadowOnlyShader);
    ExpectColour(RenderCentre(Quaternionf::identity()), 64, 64, 64, "the background");
}
} // namespace
