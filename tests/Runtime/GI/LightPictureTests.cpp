// Lit pictures on the real OpenGL ES device (llvmpipe): the builder's white quad with its diffuse
// lit shader under the builder's directional and point lights, with black ambient, rendered by
// an orthographic camera into a 64 x 64 render texture.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightManager.h"
#include "Runtime/Graphics/BuiltinTextureContent.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Tools/PlayerDataBuilder/LitLevelObjects.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
constexpr int kSide = 64;

class LightPicture : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        SetUpRenderTextureClasses();
        CameraTestObjects::SetUpSuite();
        InitializeLightManager();
        // Lights follow their transforms through the message table.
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
    static Light& LightOf(const char* name)
    {
        return *static_cast<Light*>(Find(name)->GetComponentByClassID(ClassID(Light)));
    }
    // The centre pixel of the quad as the camera at -10 sees it.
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
        camera.SetClearFlags(kClearSolidColor);
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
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
    static void ExpectCentre(const std::vector<uint8_t>& pixels, float r, float g, float b)
    {
        const size_t i = size_t((kSide / 2) * kSide + kSide / 2) * 4;
        ASSERT_LT(i + 2, pixels.size());
        const float expected[3] = {r, g, b};
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::fabs(float(pixels[i + size_t(c)]) - expected[c]), 2.0f)
                << "component " << c << " is " << int(pixels[i + size_t(c)]) << ", expected " << expected[c];
    }

    CameraTestObjects objects;

private:
    std::unique_ptr<LitLevelObjects> m_Level;
};

TEST_F(LightPicture, DirectionalLightOnAQuadFacingIt)
{
    LogCapture log;
    ExpectCentre(Render(), 255.0f, 127.5f, 0.0f);
    EXPECT_TRUE(log.messages.empty()) << log.console;
}

TEST_F(LightPicture, QuadTurnedSixtyDegreesAwayReadsHalf)
{
    const float half = 30.0f * 0.01745329252f;
    Find(kLitLevelQuadName)->GetTransformPtr()->SetRotation(Quaternionf(0.0f, std::sin(half), 0.0f, std::cos(half)));
    ExpectCentre(Render(), 127.5f, 63.75f, 0.0f);
}

TEST_F(LightPicture, PointLightInAnAdditivePassAddsItsAttenuatedColour)
{
    LightOf(kLitLevelSunName).SetEnabled(false);
    Light& lamp = LightOf(kLitLevelLampName);
    lamp.SetEnabled(true);
    // The quad's centre lies 2 in front of the lamp, straight along its normal.
    const float attenuation = LightAttenuateNormalized(4.0f / 100.0f);
    const float value = 255.0f * attenuation;
    ExpectCentre(Render(), value, value, value);

    // With the sun back the base pass draws it and the lamp adds on top.
    LightOf(kLitLevelSunName).SetEnabled(true);
    ExpectCentre(Render(), 255.0f, std::min(255.0f, 127.5f + value), value);
}

TEST_F(LightPicture, WithoutLightsTheQuadIsBlack)
{
    LightOf(kLitLevelSunName).SetEnabled(false);
    ExpectCentre(Render(), 0.0f, 0.0f, 0.0f);
}
} // namespace
