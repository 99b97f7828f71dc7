// A lens flare drawn with the built-in flare shader on the real OpenGL ES device (llvmpipe):
// an element at the screen centre shows its colour there once the flare has faded in, only
// for a camera with a flare layer.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/FlareRendering.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/GI/FlareManager.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/Runtime/Shaders/ScriptMapperScope.h"

namespace
{
constexpr int kSide = 32;

class OneSecondFrames : public TimeSourceInterface
{
public:
    double GetFrameTime() const override { return 0.0; }
    double GetFixedTime() const override { return 0.0; }
    double GetCurTime() const override { return 0.0; }
    int GetFrameCount() const override { return 0; }
    float GetDeltaTime() const override { return 1.0f; }
};

FlareAsset gFlare;

FlareAsset* ResolveTestFlare(InstanceID flare)
{
    return flare == 77 ? &gFlare : nullptr;
}

class FlarePicture : public GLESDeviceTest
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
        ASSERT_TRUE(m_Resources.Load("flare_pictures", error)) << error;
        GetMeshVertexFormatManager().ClearDeclarations();
        CleanupRendererScene();
        CreateTempRenderTexturePool();
        objects.Begin();
        m_Mapper.Begin();
        Shader* flare = GetBuiltinResourceManager().GetResource<Shader>("Internal-Flare.shader");
        ASSERT_NE(flare, nullptr);
        m_Mapper->AddShader(flare, "Hidden/Internal-Flare");
        m_PreviousRaycast = GetRaycastInterface();
        SetRaycastInterface(nullptr);
        SetTimeSource(&m_Time);
        SetFlareAssetResolver(&ResolveTestFlare);

        InitializeBuiltinTextures();
        ASSERT_NE(GetWhiteTexture(), nullptr);
        gFlare = FlareAsset();
        gFlare.texture = GetWhiteTexture()->GetInstanceID();
        gFlare.textureLayout = 2;
        FlareElement element;
        element.position = 1.0f;
        element.size = 10.0f;
        element.color = ColorRGBAf(1.0f, 0.5f, 0.25f, 1.0f);
        gFlare.elements.push_back(element);
        m_Handle = GetFlareManager().AddFlare();
        GetFlareManager().UpdateFlare(m_Handle, 77, Vector3f(0, 0, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 3.0f, 6u);
    }
    void TearDown() override
    {
        GetFlareManager().DeleteFlare(m_Handle);
        SetFlareAssetResolver(nullptr);
        SetTimeSource(nullptr);
        SetRaycastInterface(m_PreviousRaycast);
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        objects.End();
        CleanupFlareMaterial();
        m_Mapper.End();
        CleanupRendererScene();
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        CleanupBuiltinTextures();
        m_Resources.Unload();
        GetMeshVertexFormatManager().ClearDeclarations();
        GLESDeviceTest::TearDown();
    }
    std::vector<uint8_t> Render(bool withFlareLayer)
    {
        RenderTexture* target =
            GetTempRenderTexturePool()->GetTempBuffer(kSide, kSide, kDepthFormat24, kRTFormatARGB32);
        EXPECT_NE(target, nullptr);
        if (target == nullptr)
            return {};
        Camera& camera = objects.NewCamera();
        if (withFlareLayer)
        {
            EXPECT_NE(AddComponentByName(*camera.GetGameObjectPtr(), "FlareLayer", nullptr), nullptr);
        }
        camera.SetClearFlags(kClearSolidColor);
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        camera.SetTargetTexture(target);
        CameraCullingResults results;
        camera.Cull(results);
        camera.Render(results, GetGlobalShaderState(), kRenderFlagSetRenderTarget);
        std::vector<uint8_t> pixels;
        if (RenderTexture::SetActive(target))
            pixels = ReadPixels(kSide, kSide);
        RenderTexture::SetActive(nullptr);
        GetTempRenderTexturePool()->ReleaseTempBuffer(target);
        return pixels;
    }
    static void ExpectPixel(const std::vector<uint8_t>& pixels, int x, int y, int r, int g, int b)
    {
        const size_t i = size_t(y * kSide + x) * 4;
        ASSERT_LT(i + 2, pixels.size());
        const int expected[3] = {r, g, b};
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(int(pixels[i + size_t(c)]) - expected[c]), 2)
                << "pixel (" << x << ", " << y << ") component " << c << " is " << int(pixels[i + size_t(c)]);
    }

    CameraTestObjects objects;

private:
    BuiltinResourcesTestScope m_Resources;
    ScriptMapperScope m_Mapper;
    IRaycast* m_PreviousRaycast = nullptr;
    OneSecondFrames m_Time;
    int m_Handle = -1;
};

TEST_F(FlarePicture, AnElementAtTheScreenCentreShowsItsColourThere)
{
    // Ten units ahead, a half-size of one unit: about a sixth of the 60-degree view.
    const std::vector<uint8_t> pixels = Render(true);
    ExpectPixel(pixels, kSide / 2, kSide / 2, 255, 128, 64);
    ExpectPixel(pixels, 2, 2, 0, 0, 0);
    ExpectPixel(pixels, kSide - 3, kSide / 2, 0, 0, 0);
}

TEST_F(FlarePicture, ACameraWithoutAFlareLayerDrawsNoFlare)
{
    ExpectPixel(Render(false), kSide / 2, kSide / 2, 0, 0, 0);
}
} // namespace
