// Rendering a camera on the null device: the callbacks a render runs and skips, the refused
// nested render, the flags it restores, and the standalone render.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
std::vector<int> gCalls;
Camera* gRenderAgain = nullptr;
enum
{
    kCallBeforeRender = 100,
    kCallStandalone = 101,
};

void RecordScriptEvent(CameraScriptEvent event, Camera& camera)
{
    gCalls.push_back(int(event));
    if (event == kCameraScriptPreRender && &camera == gRenderAgain)
    {
        CameraCullingResults results;
        camera.Cull(results);
        camera.Render(results, GetGlobalShaderState(), 0);
    }
}
void RecordBeforeRender(Camera&)
{
    gCalls.push_back(kCallBeforeRender);
}
void RecordStandalone(Camera&)
{
    gCalls.push_back(kCallStandalone);
}

class CameraRender : public CameraTest
{
protected:
    void SetUp() override
    {
        m_Previous = ActiveGraphicsDeviceUnchecked();
        SetActiveGraphicsDevice(&m_Device);
        CameraTest::SetUp();
        gCalls.clear();
        gRenderAgain = nullptr;
        SetCameraScriptEventFunction(&RecordScriptEvent);
        GetGlobalCallbacks().beforeCameraRender.Register(&RecordBeforeRender);
        GetGlobalCallbacks().standaloneCameraRender.Register(&RecordStandalone);
    }
    void TearDown() override
    {
        GetGlobalCallbacks().beforeCameraRender.Unregister(&RecordBeforeRender);
        GetGlobalCallbacks().standaloneCameraRender.Unregister(&RecordStandalone);
        SetCameraScriptEventFunction(nullptr);
        gRenderAgain = nullptr;
        CameraTest::TearDown();
        if (m_Device.IsInsideFrame())
            m_Device.EndFrame();
        SetActiveGraphicsDevice(m_Previous);
    }
    GfxDeviceNull m_Device;

private:
    GfxDevice* m_Previous = nullptr;
};

TEST_F(CameraRender, AFrameRenderRunsItsCallbacksInOrder)
{
    Camera& camera = NewCamera();
    CameraCullingResults results;
    camera.Cull(results);
    ASSERT_TRUE(results.isValid);
    camera.Render(results, GetGlobalShaderState(), kRenderFlagSetRenderTarget);
    const std::vector<int> expected = {kCameraScriptPreCull, kCallBeforeRender, kCameraScriptPreRender,
                                       kCameraScriptPostRender};
    EXPECT_EQ(gCalls, expected);
    EXPECT_FALSE(camera.IsCurrentlyRendering());
    EXPECT_EQ(GetCameraManager().GetCurrentCameraPtr(), &camera);
}

TEST_F(CameraRender, InvalidResultsRenderNothing)
{
    Camera& camera = NewCamera();
    CameraCullingResults results;
    camera.Render(results, GetGlobalShaderState(), kRenderFlagSetRenderTarget);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(CameraRender, RenderingACameraFromItsOwnRenderIsRefused)
{
    Camera& camera = NewCamera();
    gRenderAgain = &camera;
    LogCapture log;
    CameraCullingResults results;
    camera.Cull(results);
    camera.Render(results, GetGlobalShaderState(), 0);
    EXPECT_TRUE(log.Contains("Attempting to render from a camera that is currently rendering. Create a copy of the "
                             "camera (Camera.CopyFrom) if you wish to do this."));
    // The outer render went on to its end.
    EXPECT_EQ(gCalls.back(), int(kCameraScriptPostRender));
    EXPECT_FALSE(camera.IsCurrentlyRendering());
}

TEST_F(CameraRender, AStandaloneRenderDrawsADisabledCamera)
{
    Camera& camera = NewCamera();
    camera.SetEnabled(false);
    camera.StandaloneRender(0, nullptr, "");
    const std::vector<int> expected = {kCallStandalone, kCameraScriptPreCull, kCallBeforeRender,
                                       kCameraScriptPreRender, kCameraScriptPostRender};
    EXPECT_EQ(gCalls, expected);
    EXPECT_FALSE(m_Device.IsInsideFrame());
}

TEST_F(CameraRender, AReplacementShaderRenderSkipsThePreAndPostRenderCallbacks)
{
    Camera& camera = NewCamera();
    Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader), 0, kMemShader, ObjectCreationMode::Default));
    ASSERT_NE(shader, nullptr);
    camera.StandaloneRender(0, shader, "RenderType");
    const std::vector<int> expected = {kCallStandalone, kCameraScriptPreCull, kCallBeforeRender};
    EXPECT_EQ(gCalls, expected);
    DestroySingleObject(shader);
}

TEST_F(CameraRender, ARenderTakesUpTheShadersQueuedForASupportCheck)
{
    Camera& camera = NewCamera();
    Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader), 0, kMemShader, ObjectCreationMode::Default));
    ASSERT_NE(shader, nullptr);
    CameraCullingResults results;
    camera.Cull(results);
    Shader::QueueSupportRecheck(shader);
    const uint32_t generation = Shader::GetFormGeneration();
    camera.Render(results, GetGlobalShaderState(), kRenderFlagSetRenderTarget);
    EXPECT_NE(Shader::GetFormGeneration(), generation);
    DestroySingleObject(shader);
}

TEST_F(CameraRender, CleaningUpAfterARenderGivesBackTheShadowedLightsTemporaries)
{
    const bool ownsPool = GetTempRenderTexturePool() == nullptr;
    if (ownsPool)
        CreateTempRenderTexturePool();
    const GraphicsCaps savedCaps = GetGraphicsCaps();
    GetGraphicsCaps().hasRenderToTexture = true;
    for (auto& supported : GetGraphicsCaps().supportsRenderTextureFormat)
        supported = true;
    Camera& camera = NewCamera();
    Orvex::GameObject& lightObject = CreateGameObjectWithComponents("Light", "Transform", "Light", nullptr);
    Light& light = *static_cast<Light*>(lightObject.GetComponentByClassID(ClassID(Light)));
    // A light's buffer that borrows a texture while the shadow map renders and never gives it back.
    RenderingCommandBuffer* buffer = RenderingCommandBuffer::Create("ShadowedLightBuffer");
    buffer->GetTemporaryRT(PropertyNameToIndex("_LightTemporary"), 8, 8, kRTFormatARGB32, 0, 0, 0, 1);
    ASSERT_TRUE(light.GetCommandBuffers().AddCommandBuffer(0, buffer));
    TempRenderTexturePool& pool = *GetTempRenderTexturePool();
    const int takenBefore = pool.GetTakenCount();
    // Its own sheet takes the borrowed texture's binding, not the process-wide one.
    GlobalShaderState context;
    context.properties = new Veltrace::PropertySheet();
    light.GetCommandBuffers().ExecuteEvent(0, context);
    context.properties->Unref();
    EXPECT_EQ(pool.GetTakenCount(), takenBefore + 1);

    CameraCullingResults results;
    CulledLight culled;
    culled.light = &light;
    results.activeLights.lights.push_back(culled);
    results.shadowedLights.push_back(ShadowedLightEntry());
    camera.CleanupAfterRender(&results);
    EXPECT_EQ(pool.GetTakenCount(), takenBefore);

    light.GetCommandBuffers().RemoveAll();
    buffer->Release();
    DestroyObjectImmediate(&lightObject);
    GetGraphicsCaps() = savedCaps;
    if (ownsPool)
    {
        pool.Clear();
        DestroyTempRenderTexturePool();
    }
}

TEST_F(CameraRender, TheStandaloneRenderRestoresTheDeviceMatrices)
{
    Camera& camera = NewCamera();
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1, 2, 3));
    Matrix4x4f projection;
    projection.SetOrtho(-2, 2, -2, 2, 0, 10);
    m_Device.SetViewMatrix(view);
    m_Device.SetProjectionMatrix(projection);
    m_Device.SetViewport(RectInt{1, 2, 30, 40});
    camera.StandaloneRender(0, nullptr, "");
    EXPECT_TRUE(CompareApproximately(m_Device.GetViewMatrix(), view, 0.0f));
    EXPECT_TRUE(CompareApproximately(m_Device.GetProjectionMatrix(), projection, 0.0f));
    EXPECT_EQ(m_Device.GetViewport(), (RectInt{1, 2, 30, 40}));
}

class CameraLevelClock : public TimeSourceInterface
{
public:
    double GetFrameTime() const override { return 0.0; }
    double GetFixedTime() const override { return 0.0; }
    double GetCurTime() const override { return 0.0; }
    int GetFrameCount() const override { return 0; }
    double GetTimeSinceLevelLoad() const override { return 6.0; }
};

TEST_F(CameraRender, ARenderWritesTheShaderTimeAndSwitchesShadersQueuedForTheErrorShader)
{
    CameraLevelClock clock;
    TimeSourceInterface* previous = GetTimeSource();
    SetTimeSource(&clock);
    Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader), 0, kMemShader, ObjectCreationMode::Default));
    ASSERT_NE(shader, nullptr);
    shader->SetScriptText("Shader \"Queued\" { SubShader { Pass { } } }");
    ASSERT_TRUE(shader->IsSupported());
    Shader::QueueSetToErrorShader(shader);

    Camera& camera = NewCamera();
    CameraCullingResults results;
    camera.Cull(results);
    camera.Render(results, GetGlobalShaderState(), kRenderFlagSetRenderTarget);
    SetTimeSource(previous);

    // "_Time" is (t / 20, t, 2t, 3t) of the time since the level loaded.
    EXPECT_FLOAT_EQ(GetBuiltinShaderValues().GetVectorParam(68).y, 6.0f);
    EXPECT_FALSE(shader->IsSupported());
    DestroySingleObject(shader);
}
} // namespace
