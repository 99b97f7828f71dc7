// A halo drawn with the built-in halo shader on the real OpenGL ES device (llvmpipe): its
// colour at the centre of the disc in front of the camera, nothing beside it, and nothing at
// all for a camera whose culling mask leaves out the halo's layer.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/GI/HaloManager.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/MaterialTextureBinding.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/Runtime/Shaders/ScriptMapperScope.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
constexpr int kSide = 32;

class HaloPicture : public GLESDeviceTest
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
        ASSERT_TRUE(m_Resources.Load("halo_pictures", error)) << error;
        GetMeshVertexFormatManager().ClearDeclarations();
        CleanupRendererScene();
        CreateTempRenderTexturePool();
        objects.Begin();
        m_Mapper.Begin();
        Shader* halo = GetBuiltinResourceManager().GetResource<Shader>("Internal-Halo.shader");
        ASSERT_NE(halo, nullptr);
        m_Mapper->AddShader(halo, "Hidden/Internal-Halo");
        // An even falloff: the disc shows the halo's colour as it is.
        GetGlobalShaderState().properties->SetTexture(FalloffName(), GetTexEnvTextureForTexture(GetWhiteTexture()));

        m_PreviousManager = OptionalManagerByIndex(kHaloManager);
        manager = static_cast<HaloManager*>(
            Object::Produce(ClassID(HaloManager), 0, kMemBaseObject, ObjectCreationMode::Default));
        SetManagerByIndex(kHaloManager, manager);
        manager->AfterLoad(AfterLoadMode(0));
    }
    void TearDown() override
    {
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        SetManagerByIndex(kHaloManager, m_PreviousManager);
        if (manager != nullptr)
            DestroySingleObject(manager);
        CleanupHaloMaterial();
        if (GetGlobalShaderState().properties != nullptr)
            GetGlobalShaderState().properties->SetTexture(FalloffName(),
                                                          GetTexEnvTextureForTexture(GetHaloTexture()));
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
    std::vector<uint8_t> Render(uint32_t cullingMask)
    {
        RenderTexture* target =
            GetTempRenderTexturePool()->GetTempBuffer(kSide, kSide, kDepthFormat24, kRTFormatARGB32);
        EXPECT_NE(target, nullptr);
        if (target == nullptr)
            return {};
        Camera& camera = objects.NewCamera();
        camera.SetClearFlags(kClearSolidColor);
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        camera.SetCullingMask(cullingMask);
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
    HaloManager* manager = nullptr;
    static int32_t FalloffName() { return PropertyNameToIndex("_HaloFalloff"); }

private:
    BuiltinResourcesTestScope m_Resources;
    ScriptMapperScope m_Mapper;
    Object* m_PreviousManager = nullptr;
};

TEST_F(HaloPicture, AHaloInFrontOfTheCameraShowsItsColourAtTheCentre)
{
    LogCapture log;
    const int handle = manager->AddHalo();
    // Ten units ahead, a unit across: about a fifth of the 60-degree view.
    manager->UpdateHalo(handle, Vector3f(0, 0, 10), ColorRGBA32(200, 100, 40, 255), 1.0f, 1);
    const std::vector<uint8_t> pixels = Render(~0u);
    ExpectPixel(pixels, kSide / 2, kSide / 2, 200, 100, 40);
    ExpectPixel(pixels, 2, 2, 0, 0, 0);
    ExpectPixel(pixels, kSide - 3, kSide / 2, 0, 0, 0);
}

TEST_F(HaloPicture, ACameraWithoutTheHalosLayerDrawsNothing)
{
    const int handle = manager->AddHalo();
    manager->UpdateHalo(handle, Vector3f(0, 0, 10), ColorRGBA32(200, 100, 40, 255), 1.0f, 4);
    ExpectPixel(Render(1u), kSide / 2, kSide / 2, 0, 0, 0);
}
} // namespace
