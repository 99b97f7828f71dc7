#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/GI/Enlighten/GIEnvironmentCapture.h"
#include "Runtime/GI/Enlighten/GIMetaPass.h"
#include "Runtime/GI/RenderSettings.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialColorSpace.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Runtime/Shaders/MaterialTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
const int kResolution = 4;

class GIEnvironmentCaptureTest : public MaterialTest
{
protected:
    void SetUp() override
    {
        MaterialTest::SetUp();
        m_Previous = OptionalManagerByIndex(kRenderSettings);
        Object* object = Object::Produce(ClassID(RenderSettings), 0, kMemBaseObject, ObjectCreationMode::Default);
        m_Settings = static_cast<RenderSettings*>(object);
        m_Settings->Reset();
        SetManagerByIndex(kRenderSettings, m_Settings);
    }
    void TearDown() override
    {
        SetManagerByIndex(kRenderSettings, m_Previous);
        DestroySingleObject(m_Settings);
        MaterialTest::TearDown();
    }

    std::vector<float> Capture(bool expected = true)
    {
        std::vector<float> out(size_t(6) * kResolution * kResolution * 4, -1.0f);
        EXPECT_EQ(CaptureGIEnvironment(kResolution, out.data()), expected);
        return out;
    }
    static const float* Texel(const std::vector<float>& out, int face, int index)
    {
        return out.data() + (size_t(face) * kResolution * kResolution + size_t(index)) * 4;
    }

    RenderSettings* m_Settings = nullptr;
    Object* m_Previous = nullptr;
};
} // namespace

TEST_F(GIEnvironmentCaptureTest, FlatModesPutTheLinearSkyColourInEveryTexelKeepingAlpha)
{
    for (int mode : {2, 3, 4, 0})
    {
        m_Settings->SetAmbientMode(mode);
        m_Settings->SetSkyboxMaterial(nullptr);
        m_Settings->SetAmbientSkyColor(ColorRGBAf(0.5f, 0.25f, 0.04f, 0.5f));
        m_Settings->SetAmbientIntensity(1.0f);
        const std::vector<float> out = Capture();
        for (int face = 0; face < 6; ++face)
            for (int i = 0; i < kResolution * kResolution; ++i)
            {
                const float* texel = Texel(out, face, i);
                EXPECT_NEAR(texel[0], GammaToLinearSpace(0.5f), 1e-6f) << mode;
                EXPECT_NEAR(texel[2], 0.04f / 12.92f, 1e-6f) << mode;
                EXPECT_EQ(texel[3], 0.5f) << mode;
            }
    }
}

TEST_F(GIEnvironmentCaptureTest, TrilightPutsSkyAboveGroundBelowAndClampsChannels)
{
    m_Settings->SetAmbientMode(1);
    m_Settings->SetAmbientSkyColor(ColorRGBAf(1.5f, 0.0f, 0.0f, 1.0f));
    m_Settings->SetAmbientEquatorColor(ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    m_Settings->SetAmbientGroundColor(ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
    m_Settings->SetAmbientIntensity(1.0f);
    const std::vector<float> out = Capture();
    for (int i = 0; i < kResolution * kResolution; ++i)
    {
        EXPECT_EQ(Texel(out, 2, i)[0], 1.0f) << "1.5 is clamped before conversion";
        EXPECT_EQ(Texel(out, 2, i)[2], 0.0f);
        EXPECT_EQ(Texel(out, 3, i)[2], 1.0f);
        EXPECT_EQ(Texel(out, 3, i)[0], 0.0f);
        for (int face : {0, 1, 4, 5})
            EXPECT_EQ(Texel(out, face, i)[1], 1.0f) << face;
        EXPECT_EQ(Texel(out, 2, i)[3], 1.0f);
    }
}

TEST_F(GIEnvironmentCaptureTest, FaceConversionScalesByTheLinearIntensityAndIgnoresOtherFormats)
{
    std::vector<float> out(size_t(6) * 2 * 2 * 4, -1.0f);
    uint8_t argb[2 * 2 * 4];
    for (int i = 0; i < 4; ++i)
    {
        argb[i * 4 + 0] = 10;
        argb[i * 4 + 1] = 255;
        argb[i * 4 + 2] = 0;
        argb[i * 4 + 3] = 0;
    }
    ImageReference image(2, 2, 8, kTexFormatARGB32, argb);
    ConvertGIEnvironmentFace({out.data(), 0.5f}, image, 1);
    const float* texel = out.data() + 2 * 2 * 4;
    EXPECT_NEAR(texel[0], GammaToLinearSpace(0.5f), 1e-6f);
    EXPECT_NEAR(texel[0], 0.214f, 1e-3f);
    EXPECT_EQ(texel[3], 1.0f);
    EXPECT_EQ(out[0], -1.0f) << "only the face asked for is written";

    ImageReference rgba(2, 2, 8, kTexFormatRGBA32, argb);
    ConvertGIEnvironmentFace({out.data(), 1.0f}, rgba, 0);
    EXPECT_EQ(out[0], -1.0f);
}

TEST_F(GIEnvironmentCaptureTest, NoOutputIsRefused)
{
    EXPECT_FALSE(CaptureGIEnvironment(kResolution, nullptr));
}

TEST_F(GIEnvironmentCaptureTest, UnderTheNullDeviceASkyboxCaptureFailsSoTheKitGetsNoEnvironment)
{
    Shader* shader = MakeShader("Shader \"T/GINullSky\" { SubShader { Pass { Color (1,0,0,1) } } }");
    ASSERT_NE(shader, nullptr);
    Material* skybox = Keep(Material::CreateMaterial(*shader, 0));
    m_Settings->SetSkyboxMaterial(skybox);
    m_Settings->SetAmbientMode(kAmbientModeSkybox);
    const std::vector<float> out = Capture(false);
    EXPECT_EQ(out[0], -1.0f) << "nothing was written";
}

TEST_F(GIEnvironmentCaptureTest, UnderTheNullDeviceAlbedoIsLoggedAndEmissionFailsAtItsRenderTexture)
{
    std::vector<uint8_t> image(8 * 8 * 4, 7);
    LogCapture log;
    EXPECT_FALSE(RenderAlbedo(8, 8, nullptr, 0, image.data(), 0, 0, 0, false, nullptr));
    EXPECT_TRUE(log.Contains("Error: Global Illumination requires a graphics device to render albedo."));
    LogCapture emissionLog;
    EXPECT_FALSE(RenderEmission(8, 8, nullptr, 0, image.data(), 0, 0, 0, false, nullptr));
    EXPECT_FALSE(emissionLog.Contains("requires a graphics device")) << "emission has no message of its own";
    EXPECT_EQ(image[0], 7) << "the destination is untouched";
}
