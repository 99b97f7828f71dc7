// Grab passes in the player: the textures come from the temporary pool, are bound as global
// texture properties and go back to the pool when the camera is done.
#include <gtest/gtest.h>
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace
{
using Veltrace::Pass;

class GrabPass : public CameraTest
{
protected:
    void SetUp() override
    {
        m_Previous = ActiveGraphicsDeviceUnchecked();
        SetActiveGraphicsDevice(&m_Device);
        CameraTest::SetUp();
        if (GetTempRenderTexturePool() == nullptr)
        {
            CreateTempRenderTexturePool();
            m_MadePool = true;
        }
        m_GrabTexture = PropertyNameToIndex("_GrabTexture");
        m_Named = PropertyNameToIndex("_GrabPassTestsNamed");
    }
    void TearDown() override
    {
        Veltrace::ReleaseGrabTextures();
        for (int32_t name : {m_GrabTexture, m_Named})
            GetGlobalShaderState().properties->SetTexture(name, nullptr);
        GetCameraManager().SetCurrentCamera(nullptr);
        GetTempRenderTexturePool()->Clear();
        if (m_MadePool)
            DestroyTempRenderTexturePool();
        CameraTest::TearDown();
        SetActiveGraphicsDevice(m_Previous);
    }

    // The texture the global sheet binds under the name, 0 when none.
    TextureID GlobalTexture(int32_t name) const
    {
        const auto& envs = GetGlobalShaderState().properties->GetTexEnvs();
        auto found = envs.find(name);
        return found != envs.end() && found->second.texEnv != nullptr ? found->second.texEnv->boundID : 0;
    }

    GfxDeviceNull m_Device;
    int32_t m_GrabTexture = -1;
    int32_t m_Named = -1;

private:
    GfxDevice* m_Previous = nullptr;
    bool m_MadePool = false;
};

TEST_F(GrabPass, GrabsComeFromThePoolAreBoundGloballyAndGoBackAfterTheCamera)
{
    Camera& camera = NewCamera();
    GetCameraManager().SetCurrentCamera(&camera);
    TempRenderTexturePool& pool = *GetTempRenderTexturePool();
    Pass unnamed(Veltrace::kPassKindGrab);
    Pass named(Veltrace::kPassKindGrab);
    named.grabTextureName = m_Named;

    EXPECT_EQ(unnamed.ApplyPass(0, nullptr, GetGlobalShaderState(), nullptr, 0), nullptr);
    EXPECT_EQ(pool.GetTakenCount(), 1);
    EXPECT_NE(GlobalTexture(m_GrabTexture), 0);
    // A second unnamed grab gives the first texture back before it takes one.
    unnamed.ApplyPass(0, nullptr, GetGlobalShaderState(), nullptr, 0);
    EXPECT_EQ(pool.GetTakenCount(), 1);

    // A named grab is made once a frame and bound under its own name.
    named.ApplyPass(0, nullptr, GetGlobalShaderState(), nullptr, 0);
    named.ApplyPass(0, nullptr, GetGlobalShaderState(), nullptr, 0);
    EXPECT_EQ(pool.GetTakenCount(), 2);
    EXPECT_NE(GlobalTexture(m_Named), 0);

    Veltrace::ReleaseGrabTextures();
    EXPECT_EQ(pool.GetTakenCount(), 0);
}

TEST_F(GrabPass, ACamerasRenderGivesTheGrabTexturesBackWhenItEnds)
{
    Camera& camera = NewCamera();
    GetCameraManager().SetCurrentCamera(&camera);
    Pass unnamed(Veltrace::kPassKindGrab);
    unnamed.ApplyPass(0, nullptr, GetGlobalShaderState(), nullptr, 0);
    ASSERT_EQ(GetTempRenderTexturePool()->GetTakenCount(), 1);
    CameraCullingResults results;
    camera.Cull(results);
    camera.Render(results, GetGlobalShaderState(), kRenderFlagSetRenderTarget);
    EXPECT_EQ(GetTempRenderTexturePool()->GetTakenCount(), 0);
}

TEST_F(GrabPass, WithoutACurrentCameraNothingIsGrabbed)
{
    GetCameraManager().SetCurrentCamera(nullptr);
    Pass unnamed(Veltrace::kPassKindGrab);
    unnamed.ApplyPass(0, nullptr, GetGlobalShaderState(), nullptr, 0);
    EXPECT_EQ(GetTempRenderTexturePool()->GetTakenCount(), 0);
    EXPECT_EQ(GlobalTexture(m_GrabTexture), 0);
}
} // namespace
