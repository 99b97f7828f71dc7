// The GI environment captured from a six-sided sky on the real OpenGL ES device (llvmpipe): each
// cube face holds the colour of the sky pass drawn on it, in linear light, scaled by the linear
// ambient intensity.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SkyboxMeshes.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/GI/Enlighten/GIEnvironmentCapture.h"
#include "Runtime/GI/RenderSettings.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialColorSpace.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
// Pass order +z, -z, +x, -x, +y, -y.
const char kSixSidedShader[] = "Shader \"T/GISixSided\" { SubShader { Tags { \"Queue\"=\"Background\" } "
                               "Pass { ZWrite Off Cull Off Color (1,0,0,1) } "
                               "Pass { ZWrite Off Cull Off Color (0,1,0,1) } "
                               "Pass { ZWrite Off Cull Off Color (0,0,1,1) } "
                               "Pass { ZWrite Off Cull Off Color (1,1,0,1) } "
                               "Pass { ZWrite Off Cull Off Color (0,1,1,1) } "
                               "Pass { ZWrite Off Cull Off Color (1,0,1,1) } } }";

class GIEnvironmentCapturePicture : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite() { SetUpRenderTextureClasses(); }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        GetMeshVertexFormatManager().ClearDeclarations();
        CreateTempRenderTexturePool();
        std::string error;
        ASSERT_TRUE(m_Resources.Load("gi_environment_picture", error)) << error;
        m_PreviousSettings = OptionalManagerByIndex(kRenderSettings);
        m_Settings = static_cast<RenderSettings*>(
            Object::Produce(ClassID(RenderSettings), 0, kMemBaseObject, ObjectCreationMode::Default));
        m_Settings->Reset();
        SetManagerByIndex(kRenderSettings, m_Settings);
        m_Shader = static_cast<Shader*>(ConstructObject<Shader>(kMemShader, ObjectCreationMode::Default));
        LockObjectCreation();
        Object::AllocateAndRegisterInstanceID(m_Shader);
        UnlockObjectCreation();
        m_Shader->SetScriptText(kSixSidedShader);
        m_Material = Material::CreateMaterial(*m_Shader, 0);
        m_Settings->SetSkyboxMaterial(m_Material);
        m_Settings->SetAmbientMode(0);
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
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        ReleaseSkyboxMeshes();
        GetMeshVertexFormatManager().ClearDeclarations();
        GLESDeviceTest::TearDown();
    }

    RenderSettings* m_Settings = nullptr;

private:
    BuiltinResourcesTestScope m_Resources;
    Object* m_PreviousSettings = nullptr;
    Shader* m_Shader = nullptr;
    Material* m_Material = nullptr;
};

TEST_F(GIEnvironmentCapturePicture, EachFaceHoldsItsSkyPassScaledByTheLinearIntensity)
{
    const int n = 8;
    m_Settings->SetAmbientIntensity(0.5f);
    std::vector<float> out(size_t(6) * n * n * 4, -1.0f);
    LogCapture log;
    ASSERT_TRUE(CaptureGIEnvironment(n, out.data())) << log.console;
    const float k = GammaToLinearSpace(0.5f);
    EXPECT_NEAR(k, 0.214f, 1e-3f);
    // Faces +X, -X, +Y, -Y, +Z, -Z take passes 2, 3, 4, 5, 0, 1.
    const float expected[6][3] = {{0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    for (int face = 0; face < 6; ++face)
    {
        const float* centre = out.data() + (size_t(face) * n * n + size_t(n / 2) * n + n / 2) * 4;
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(centre[c], expected[face][c] * k, 0.01f) << "face " << face << " channel " << c;
        EXPECT_EQ(centre[3], 1.0f);
    }
}
} // namespace
