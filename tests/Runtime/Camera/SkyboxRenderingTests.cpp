// The sky's placement around a camera: the stereo scale and the projection that puts every
// depth just inside the far plane; and the sun's light the sky is drawn with.
#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Camera/SkyboxRendering.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightManager.h"
#include "Runtime/GI/ReflectionProbes.h"
#include "Runtime/GI/RenderSettings.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

TEST(SkyboxRendering, AFarPlaneOf1000GivesAStereoScaleOf571_58)
{
    EXPECT_NEAR(GetStereoSkyboxScale(1000.0f), 571.58f, 0.01f);
    // The cube's corner, sqrt(3) half sizes out, stays inside the far plane.
    EXPECT_LT(GetStereoSkyboxScale(1000.0f) * 1.7320508f, 1000.0f);
}

TEST(SkyboxRendering, DepthAtInfinityPutsFarPointsJustInsideTheFarPlane)
{
    Matrix4x4f projection = Matrix4x4f::identity;
    SetSkyboxDepthAtInfinity(projection, 0.003f);
    EXPECT_FLOAT_EQ(projection.Get(2, 2), -0.9999989867f);
    EXPECT_FLOAT_EQ(projection.Get(3, 2), -1.0f);
    EXPECT_FLOAT_EQ(projection.Get(2, 3), -1.9999990463f * 0.003f);
    EXPECT_FLOAT_EQ(projection.Get(0, 0), 1.0f);
    for (const float distance : {1.0f, 1000.0f, 1e6f})
    {
        // A point straight ahead (-z in view space): its depth stays below 1 after the divide.
        const float z = -distance;
        const float clipZ = projection.Get(2, 2) * z + projection.Get(2, 3);
        const float clipW = projection.Get(3, 2) * z + projection.Get(3, 3) * 0.0f;
        EXPECT_LT(clipZ / clipW, 1.0f) << distance;
        EXPECT_GT(clipZ / clipW, 0.99f) << distance;
    }
}

namespace
{
// The sky's light: the render settings' sun (the brightest directional light).
class SkyboxLightTest : public CameraTest
{
protected:
    static void SetUpTestSuite()
    {
        CameraTest::SetUpTestSuite();
        InitializeLightManager();
    }
    void SetUp() override
    {
        CameraTest::SetUp();
        m_PreviousSettings = OptionalManagerByIndex(kRenderSettings);
        m_Settings = static_cast<RenderSettings*>(
            Object::Produce(ClassID(RenderSettings), 0, kMemBaseObject, ObjectCreationMode::Default));
        m_Settings->Reset();
        SetManagerByIndex(kRenderSettings, m_Settings);
    }
    void TearDown() override
    {
        if (m_Sun != nullptr)
            DestroyObjectImmediate(m_Sun);
        SetManagerByIndex(kRenderSettings, m_PreviousSettings);
        DestroySingleObject(m_Settings);
        CameraTest::TearDown();
    }
    // Turned a quarter about y: it shines along +x, so the sky's sun direction is -x.
    Light& NewSun()
    {
        m_Sun = &CreateGameObjectWithComponents("Sun", "Transform", "Light", nullptr);
        Light& light = *static_cast<Light*>(m_Sun->GetComponentByClassID(Light::kClassID));
        light.SetType(kLightKindDirectional);
        light.SetColor(ColorRGBAf(1.0f, 0.5f, 0.25f, 1.0f));
        light.SetIntensity(1.0f);
        const float half = 0.5f * 1.5707963f;
        m_Sun->GetTransformPtr()->SetRotation(Quaternionf(0.0f, std::sin(half), 0.0f, std::cos(half)));
        light.RemoveFromManager();
        light.AddToManager();
        return light;
    }
    static Vector4f Value(GfxDevice& device, int index) { return device.GetBuiltinParamValues().GetVectorParam(index); }
    static void ExpectNear(const Vector4f& got, const Vector4f& expected, const char* what)
    {
        EXPECT_NEAR(got.x, expected.x, 1e-5f) << what;
        EXPECT_NEAR(got.y, expected.y, 1e-5f) << what;
        EXPECT_NEAR(got.z, expected.z, 1e-5f) << what;
        EXPECT_NEAR(got.w, expected.w, 1e-5f) << what;
    }

    Orvex::GameObject* m_Sun = nullptr;

private:
    Object* m_PreviousSettings = nullptr;
    RenderSettings* m_Settings = nullptr;
};
} // namespace

TEST_F(SkyboxLightTest, TheSunLightsTheSkyExceptForAReflectionProbesCapture)
{
    GfxDeviceNull device;
    // Nothing from an earlier draw may reach the sky's probe.
    device.GetBuiltinParamValues().SetVectorParam(61, Vector4f(5.0f, 5.0f, 5.0f, 5.0f));
    SetupSkyboxLight(device);
    ExpectNear(Value(device, 33), Vector4f(0.0f, 0.0f, -1.0f, 0.0f), "no sun: direction");
    ExpectNear(Value(device, 34), Vector4f(0.0f, 0.0f, 0.0f, 0.0f), "no sun: colour");
    ExpectNear(Value(device, 61), Vector4f(0.0f, 0.0f, 0.0f, 0.0f), "cleared probe");

    const Light& sun = NewSun();
    const ColorRGBAf& color = sun.GetConvertedFinalColor();
    ASSERT_GT(color.r, 0.0f);
    SetupSkyboxLight(device);
    ExpectNear(Value(device, 33), Vector4f(-1.0f, 0.0f, 0.0f, 0.0f), "sun: direction");
    ExpectNear(Value(device, 34), Vector4f(color.r, color.g, color.b, color.a), "sun: colour");

    BeginReflectionProbeRender();
    SetupSkyboxLight(device);
    EndReflectionProbeRender();
    ExpectNear(Value(device, 33), Vector4f(-1.0f, 0.0f, 0.0f, 0.0f), "probe: direction");
    ExpectNear(Value(device, 34), Vector4f(0.0f, 0.0f, 0.0f, 0.0f), "probe: colour");
}
