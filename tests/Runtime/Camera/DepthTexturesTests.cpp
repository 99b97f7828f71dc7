// The camera's depth textures on Mesa: the built-in depth-normals and shadow-collection shaders
// run on the device, the depth and depth-normals textures are made when the mode asks (their
// encoding read back), soft particles follow the camera, and a missing shader makes no texture.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/DepthTextures.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/BuiltinMeshes.h"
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
constexpr int kSide = 32;

const char kOpaqueShader[] = R"(Shader "Test/DepthOpaque" {
SubShader {
    Tags { "RenderType"="Opaque" }
    Pass {
        Tags { "LightMode"="ShadowCaster" }
        Program "vp" { SubProgram "gles3" { "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
out vec4 color;
void main() { color = vec4(0.0); }
#endif
" } }
    }
}
Fallback Off
})";

class DepthTexturesTest : public GLESDeviceTest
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
        std::string error;
        ASSERT_TRUE(m_Resources.Load("depth_textures", error)) << error;
        GetMeshVertexFormatManager().ClearDeclarations();
        CleanupRendererScene();
        CreateTempRenderTexturePool();
        objects.Begin();
        m_Mapper.Begin();
        m_Made.push_back(m_Quad = CreateQuadMesh());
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
        m_Mapper.End();
        objects.End();
        CleanupRendererScene();
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        GetMeshVertexFormatManager().ClearDeclarations();
        m_Resources.Unload();
        GLESDeviceTest::TearDown();
    }
    void MapDepthNormalsShader()
    {
        Shader* shader = GetBuiltinResourceManager().GetResource<Shader>("Camera-DepthNormalTexture.shader");
        ASSERT_NE(shader, nullptr);
        m_Mapper->AddShader(shader, "Hidden/Camera-DepthNormalTexture");
    }
    void NewQuad()
    {
        Shader* shader = MakeRegisteredShader(kOpaqueShader);
        m_Made.push_back(shader);
        Material* material = Material::CreateMaterial(*shader, 0);
        m_Made.push_back(material);
        Orvex::GameObject& gameObject =
            CreateGameObjectWithComponents("Quad", "Transform", "MeshFilter", "MeshRenderer", nullptr);
        m_GameObjects.push_back(&gameObject);
        static_cast<MeshFilter*>(gameObject.GetComponentByClassID(ClassID(MeshFilter)))->SetSharedMesh(PPtr<Mesh>(m_Quad));
        MeshRenderer& renderer = *static_cast<MeshRenderer*>(gameObject.GetComponentByClassID(ClassID(MeshRenderer)));
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(PPtr<Material>(material), 0);
        gameObject.GetTransformPtr()->SetLocalScale(Vector3f(20, 20, 1));
    }
    Camera& NewCamera(bool orthographic)
    {
        if (m_Target == nullptr)
            m_Target = GetTempRenderTexturePool()->GetTempBuffer(kSide, kSide, kDepthFormat24, kRTFormatARGB32);
        Camera& camera = objects.NewCamera();
        camera.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, -10));
        camera.SetOrthographic(orthographic);
        camera.SetFar(100.0f);
        camera.SetTargetTexture(m_Target);
        return camera;
    }
    // Culls, then makes the camera's depth textures as its render would.
    void UpdateDepthTextures(Camera& camera, CameraCullingResults& results)
    {
        Renderer::ProcessUpdateList();
        camera.Cull(results);
        ASSERT_TRUE(results.isValid);
        camera.SetCurrentTargetTexture(m_Target);
        // The replacement loop draws with the current camera's view, as during its render.
        GetCameraManager().SetCurrentCamera(&camera);
        camera.UpdateDepthTextures(results, GetGlobalShaderState());
    }
    std::vector<int> CentrePixel(RenderTexture* texture)
    {
        if (!RenderTexture::SetActive(texture))
            return {};
        const std::vector<uint8_t> pixels = ReadPixels(kSide, kSide);
        const size_t i = size_t((kSide / 2) * kSide + kSide / 2) * 4;
        if (i + 3 >= pixels.size())
            return {};
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    CameraTestObjects objects;

private:
    BuiltinResourcesTestScope m_Resources;
    ScriptMapperScope m_Mapper;
    Mesh* m_Quad = nullptr;
    RenderTexture* m_Target = nullptr;
    std::vector<Orvex::GameObject*> m_GameObjects;
    std::vector<Object*> m_Made;
};

TEST_F(DepthTexturesTest, TheBuiltinShadersRunOnTheDevice)
{
    for (const char* name : {"Camera-DepthNormalTexture.shader", "Internal-PrePassCollectShadows.shader"})
    {
        Shader* shader = GetBuiltinResourceManager().GetResource<Shader>(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_TRUE(shader->IsSupported()) << name;
    }
}

TEST_F(DepthTexturesTest, TheModeMakesBothTexturesAndTheNormalsEncodeTheView)
{
    LogCapture log;
    MapDepthNormalsShader();
    NewQuad();
    Camera& camera = NewCamera(false);
    camera.SetDepthTextureMode(kDepthTextureModeDepth | kDepthTextureModeDepthNormals);
    CameraCullingResults results;
    UpdateDepthTextures(camera, results);
    ASSERT_NE(camera.GetDepthTexture(), nullptr);
    ASSERT_NE(camera.GetDepthNormalsTexture(), nullptr);
    EXPECT_STREQ("Camera DepthTexture", camera.GetDepthTexture()->GetName());
    EXPECT_STREQ("Camera DepthNormalsTexture", camera.GetDepthNormalsTexture()->GetName());
    // Facing the camera: normal (0, 0, 1) encodes as (0.5, 0.5); depth 10 of 100 as 0.1 in two
    // bytes: 0.1 - 0.5 / 255 and 0.5.
    const std::vector<int> encoded = CentrePixel(camera.GetDepthNormalsTexture());
    const std::vector<int> expected = {128, 128, 25, 128};
    ASSERT_EQ(expected.size(), encoded.size());
    for (size_t c = 0; c < expected.size(); ++c)
        EXPECT_LE(std::abs(encoded[c] - expected[c]), 2) << c << " is " << encoded[c];
    camera.ReleaseDepthTextures();
    EXPECT_EQ(nullptr, camera.GetDepthTexture());
    EXPECT_EQ(nullptr, camera.GetDepthNormalsTexture());
    EXPECT_TRUE(log.messages.empty()) << log.console;
}

TEST_F(DepthTexturesTest, SoftParticlesNeedADepthTextureAndAPerspectiveCamera)
{
    ScopedShadowQuality quality;
    quality.Level().softParticles = true;
    NewQuad();
    for (bool orthographic : {false, true})
    {
        Camera& camera = NewCamera(orthographic);
        camera.SetDepthTextureMode(kDepthTextureModeDepth);
        CameraCullingResults results;
        UpdateDepthTextures(camera, results);
        EXPECT_EQ(!orthographic, GetGlobalShaderState().keywords.IsEnabled(kKeywordSoftParticlesOn)) << orthographic;
        EXPECT_NE(nullptr, camera.GetDepthTexture());
        camera.ReleaseDepthTextures();
    }
    GetGlobalShaderState().keywords.Disable(kKeywordSoftParticlesOn);
}

TEST_F(DepthTexturesTest, NoDepthNormalsShaderMeansNoTextureAndNoMessage)
{
    LogCapture log;
    NewQuad();
    Camera& camera = NewCamera(false);
    camera.SetDepthTextureMode(kDepthTextureModeDepthNormals);
    CameraCullingResults results;
    UpdateDepthTextures(camera, results);
    EXPECT_EQ(nullptr, camera.GetDepthNormalsTexture());
    EXPECT_EQ(nullptr, camera.GetDepthTexture());
    EXPECT_TRUE(log.messages.empty()) << log.console;
}
} // namespace
