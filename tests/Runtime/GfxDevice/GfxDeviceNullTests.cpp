#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "Runtime/Core/Modules/IDeviceModule.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsDeviceHookLists.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/RenderingPluginList.h"
#include "tests/Runtime/GfxDevice/GfxTestSupport.h"

namespace
{
Matrix4x4f Numbered(float start)
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m[i] = start + float(i);
    return m;
}

void ExpectMatrixEq(const Matrix4x4f& a, const Matrix4x4f& b)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(a[i], b[i]) << "element " << i;
}

void ExpectVectorEq(const Vector4f& v, float x, float y, float z, float w)
{
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
    EXPECT_NEAR(v.w, w, 1e-5f);
}

TEST(GfxDeviceNullTest, IsTheNullRendererWithBaseDefaults)
{
    GfxDeviceNull device;
    EXPECT_EQ(device.GetRenderer(), kGfxRendererNull);
    EXPECT_TRUE(device.IsThreadable());
    EXPECT_TRUE(device.UsesOpenGLClipConventions());
    EXPECT_FALSE(device.UsesHalfTexelOffset());
    EXPECT_FALSE(device.IsInsideFrame());
    const BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    for (int i = 0; i < kShaderVecCount; ++i)
    {
        const float x = i >= kShaderVecLightPosition0 && i < kShaderVecLightPosition0 + 8 ? 1.0f : 0.0f;
        ExpectVectorEq(values.GetVectorParam(i), x, 0, 0, 0);
    }
    EXPECT_EQ(values.GetTexEnvParam(5).dimension, kTexDim2D);
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
        EXPECT_EQ(device.GetBuiltinMatrixBindings(ShaderType(stage))[0].location, -1);
}

TEST(GfxDeviceNullTest, StateRoundTrips)
{
    GfxDeviceNull device;
    RectInt viewport{1, 2, 300, 400};
    device.SetViewport(viewport);
    EXPECT_EQ(device.GetViewport(), viewport);

    EXPECT_FALSE(device.IsScissorEnabled());
    RectInt scissor{5, 6, 7, 8};
    device.SetScissorRect(scissor);
    EXPECT_TRUE(device.IsScissorEnabled());
    EXPECT_EQ(device.GetScissorRect(), scissor);
    device.DisableScissor();
    EXPECT_FALSE(device.IsScissorEnabled());

    device.SetWireframe(true);
    EXPECT_TRUE(device.GetWireframe());
    device.SetSRGBWrite(true);
    EXPECT_TRUE(device.GetSRGBWrite());
    device.SetUserBackfaceMode(true);
    EXPECT_TRUE(device.GetUserBackfaceMode());
    device.SetForceCullMode(kCullFront);
    EXPECT_EQ(device.GetForceCullMode(), kCullFront);

    device.StoreDeviceSettingA(11);
    device.StoreDeviceSettingB(-3);
    EXPECT_EQ(device.GetDeviceSettingA(), 11);
    EXPECT_EQ(device.GetDeviceSettingB(), -3);
    device.SetGlobalDepthBias(1.5f, 2.5f);
    EXPECT_EQ(device.GetGlobalDepthBiasFactor(), 1.5f);
    EXPECT_EQ(device.GetGlobalDepthBiasUnits(), 2.5f);

    device.BeginFrame();
    EXPECT_TRUE(device.IsInsideFrame());
    device.EndFrame();
    EXPECT_FALSE(device.IsInsideFrame());
}

TEST(GfxDeviceNullTest, MatricesRoundTripAndCombine)
{
    GfxDeviceNull device;
    Matrix4x4f world;
    world.SetTranslate(Vector3f(1, 2, 3));
    Matrix4x4f view;
    view.SetScale(Vector3f(2, 2, 2));
    Matrix4x4f projection = Numbered(1.0f);
    device.SetViewMatrix(view);
    device.SetWorldMatrixAndType(world, TransformType(NonUniformScale | OddNegativeScale));
    device.SetProjectionMatrix(projection);

    ExpectMatrixEq(device.GetWorldMatrix(), world);
    ExpectMatrixEq(device.GetViewMatrix(), view);
    ExpectMatrixEq(device.GetProjectionMatrix(), projection);
    ExpectMatrixEq(device.GetDeviceProjectionMatrix(), projection);
    EXPECT_TRUE(device.GetOddNegativeScale());
    Vector3f p = device.GetWorldViewMatrix().MultiplyPoint3(Vector3f(0, 0, 0));
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, 4.0f);
    EXPECT_FLOAT_EQ(p.z, 6.0f);
    ExpectMatrixEq(device.GetBuiltinParamValues().GetMatrixParam(kShaderMatView), view);

    device.SetWorldMatrixAndType(world, NoScale);
    EXPECT_FALSE(device.GetOddNegativeScale());
}

TEST(GfxDeviceNullTest, InvertProjectionFlipsOnceAndBack)
{
    GfxDeviceNull device;
    Matrix4x4f projection = Numbered(1.0f);
    device.SetProjectionMatrix(projection);
    const BuiltinShaderParamValues& values = device.GetBuiltinParamValues();

    device.SetInvertProjectionMatrix(true);
    device.SetInvertProjectionMatrix(true);
    EXPECT_EQ(values.GetVectorParam(kShaderVecProjectionParams).x, -1.0f);
    const Matrix4x4f& builtin = values.GetMatrixParam(kShaderMatProj);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(builtin[i], (i == 5 || i == 13) ? -projection[i] : projection[i]) << i;

    // A projection set while inverting carries the flip too.
    device.SetProjectionMatrix(projection);
    EXPECT_EQ(values.GetMatrixParam(kShaderMatProj)[5], -projection[5]);

    device.SetInvertProjectionMatrix(false);
    EXPECT_EQ(values.GetVectorParam(kShaderVecProjectionParams).x, 1.0f);
    ExpectMatrixEq(values.GetMatrixParam(kShaderMatProj), projection);
}

struct LODFadeCase
{
    float value;
    float quantized;
};

class LODFadeTest : public ::testing::TestWithParam<LODFadeCase>
{
};

TEST_P(LODFadeTest, StoresValueAndSixteenthSteps)
{
    GfxDeviceNull device;
    device.SetLODFade(GetParam().value);
    ExpectVectorEq(device.GetBuiltinParamValues().GetVectorParam(kShaderVecLODFade), GetParam().value,
                   GetParam().quantized, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(Values, LODFadeTest,
                         ::testing::Values(LODFadeCase{0.0f, 0.0f}, LODFadeCase{0.1f, 0.0625f},
                                           LODFadeCase{0.5f, 0.5f}, LODFadeCase{0.99f, 0.9375f},
                                           LODFadeCase{1.0f, 0.9375f}));

TEST(GfxDeviceNullTest, LightmapScaleOffsetFillsVectorAndMatrix)
{
    GfxDeviceNull device;
    device.SetLightmapScaleOffset(Vector4f(0.5f, 0.25f, 0.1f, 0.2f));
    const BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    ExpectVectorEq(values.GetVectorParam(kShaderVecLightmapST), 0.5f, 0.25f, 0.1f, 0.2f);
    Matrix4x4f expected;
    expected.SetIdentity();
    expected[0] = 0.5f;
    expected[5] = 0.25f;
    expected[12] = 0.1f;
    expected[13] = 0.2f;
    ExpectMatrixEq(values.GetMatrixParam(kShaderMatLightmapMatrix), expected);
}

TEST(GfxDeviceNullTest, LightsGoIntoViewSpace)
{
    GfxDeviceNull device;
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -10));
    device.SetViewMatrix(view);

    GfxVertexLight point;
    point.position = Vector3f(1, 2, 3);
    point.color = ColorRGBAf(0.1f, 0.2f, 0.3f, 1.0f);
    point.range = 4.0f;
    point.attenuationFactor = 25.0f;
    point.type = kLightPoint;
    device.SetLight(2, point);
    const BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    ExpectVectorEq(values.GetVectorParam(kShaderVecLightColor0 + 2), 0.1f, 0.2f, 0.3f, 1.0f);
    ExpectVectorEq(values.GetVectorParam(kShaderVecLightPosition0 + 2), 1, 2, -7, 1);
    ExpectVectorEq(values.GetVectorParam(kShaderVecSpotDirection0 + 2), 0, 0, 1, 0);
    ExpectVectorEq(values.GetVectorParam(kShaderVecLightAtten0 + 2), -1, 1, 25, 16);

    GfxVertexLight spot = point;
    spot.type = kLightSpot;
    spot.direction = Vector3f(0, 0, 1);
    spot.spotAngle = 90.0f;
    device.SetLight(3, spot);
    const float cosHalf = std::cos(float(M_PI) / 4.0f);
    const float k = 1.0f / (std::cos(float(M_PI) / 8.0f) - cosHalf);
    ExpectVectorEq(values.GetVectorParam(kShaderVecSpotDirection0 + 3), 0, 0, -1, 0);
    ExpectVectorEq(values.GetVectorParam(kShaderVecLightAtten0 + 3), cosHalf, k, 25, 16);

    GfxVertexLight sun = point;
    sun.type = kLightDirectional;
    sun.position = Vector3f(0, 1, 0);
    device.SetLight(0, sun);
    ExpectVectorEq(values.GetVectorParam(kShaderVecLightPosition0), 0, -1, 0, 0);

    device.SetAmbient(Vector4f(0.2f, 0.3f, 0.4f, 0.5f));
    ExpectVectorEq(values.GetVectorParam(kShaderVecLightModelAmbient), 0.2f, 0.3f, 0.4f, 0.5f);
}

TEST(GfxDeviceNullTest, FogIsKeptAndForgotten)
{
    GfxDeviceNull device;
    GfxFogParams fog;
    fog.mode = kFogLinear;
    fog.color = ColorRGBAf(1, 0, 0, 1);
    fog.start = 2.0f;
    fog.end = 20.0f;
    fog.density = 0.5f;
    device.EnableFog(fog);
    EXPECT_EQ(device.GetFogParams().mode, kFogLinear);
    EXPECT_EQ(device.GetFogParams().end, 20.0f);
    device.DisableFog();
    EXPECT_EQ(device.GetFogParams().mode, kFogDisabled);
    EXPECT_EQ(device.GetFogParams().density, 0.0f);
    EXPECT_EQ(device.GetFogParams().start, 2.0f);

    device.InvalidateState();
    EXPECT_EQ(device.GetFogParams().mode, kFogUnknown);
    EXPECT_EQ(device.GetFogParams().color.r, -1.0f);
    EXPECT_EQ(device.GetFogParams().start, -1.0f);
    EXPECT_EQ(device.GetFogParams().end, -1.0f);
}

TEST(GfxDeviceNullTest, EqualStateDescriptionsShareOneObject)
{
    GfxDeviceNull device;
    GfxBlendState additive;
    additive.srcBlend = 1;
    additive.dstBlend = 1;
    DeviceBlendState* a = device.CreateBlendState(additive);
    DeviceBlendState* b = device.CreateBlendState(additive);
    DeviceBlendState* opaque = device.CreateBlendState(GfxBlendState());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, opaque);
    EXPECT_EQ(a->sourceState.dstBlend, 1);

    GfxRasterState noCull;
    noCull.cullMode = kCullOff;
    EXPECT_EQ(device.CreateRasterState(noCull), device.CreateRasterState(noCull));
    EXPECT_NE(device.CreateDepthState(GfxDepthState()), nullptr);
    EXPECT_NE(device.CreateStencilState(GfxStencilState()), nullptr);

    device.SetBlendState(a, 0.5f);
    device.SetStencilState(device.CreateStencilState(GfxStencilState()), 3);
    EXPECT_EQ(device.GetCurrentBlendState(), a);
    EXPECT_EQ(device.GetAlphaRef(), 0.5f);
    EXPECT_EQ(device.GetStencilRef(), 3);
    const DeviceStencilState* stencil = device.GetCurrentStencilState();
    device.SetStencilReference(9);
    EXPECT_EQ(device.GetStencilRef(), 9);
    EXPECT_EQ(device.GetCurrentStencilState(), stencil);
}

TEST(GfxDeviceNullTest, RenderSurfacesAndTargets)
{
    GfxDeviceNull device;
    RenderSurfaceDesc desc;
    desc.width = 128;
    desc.height = 64;
    RenderSurfaceBase* color = device.CreateRenderColorSurface(7, desc, kTexDim2D, RenderTextureFormat(0), 0);
    RenderSurfaceBase* depth = device.CreateRenderDepthSurface(0, desc, kTexDim2D, 2, 0);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(color->textureID, 7);
    EXPECT_EQ(color->width, 128);
    EXPECT_TRUE(color->colorSurface);
    EXPECT_FALSE(depth->colorSurface);

    color->loadAction = 2;
    GfxRenderTargetSetup setup;
    setup.color[0] = color;
    setup.depth = depth;
    setup.colorCount = 1;
    device.SetRenderTargets(setup);
    EXPECT_EQ(device.GetActiveRenderColorSurface(0), color);
    EXPECT_EQ(device.GetActiveRenderDepthSurface(), depth);
    EXPECT_EQ(color->loadAction, 0) << "the load action is taken over once";

    device.SetBackBufferColorSurface(color);
    EXPECT_EQ(device.GetBackBufferColorSurface(), color);
    device.DestroyRenderSurface(color);
    EXPECT_EQ(device.GetActiveRenderColorSurface(0), nullptr);
    EXPECT_EQ(device.GetBackBufferColorSurface(), nullptr);
    device.DestroyRenderSurface(depth);
    EXPECT_EQ(device.GetActiveRenderDepthSurface(), nullptr);

    GfxRenderTargetSetup full;
    for (RenderSurfaceBase*& c : full.color)
        c = reinterpret_cast<RenderSurfaceBase*>(&full);
    full.depth = full.color[0];
    GfxDevice::ClearRenderTargetSetup(full);
    for (RenderSurfaceBase* c : full.color)
        EXPECT_EQ(c, nullptr);
    EXPECT_EQ(full.depth, nullptr);
}

TEST(GfxDeviceNullTest, TextureAndComputeIDsAreNeverReused)
{
    GfxDeviceNull device;
    TextureID first = device.CreateTextureID();
    device.FreeTextureID(first);
    TextureID second = device.CreateTextureID();
    EXPECT_EQ(second, first + 1);
    EXPECT_GT(first, 0);
    ComputeBufferID buffer = device.CreateComputeBufferID();
    device.FreeComputeBufferID(buffer);
    EXPECT_EQ(device.CreateComputeBufferID(), buffer + 1);
}

class CountingProgram : public GpuProgram
{
public:
    explicit CountingProgram(int* destroyed) : m_Destroyed(destroyed) {}
    ~CountingProgram() override { ++*m_Destroyed; }
    void ApplyGpuProgram(const GpuProgramParameters&, const uint8_t*) override {}

private:
    int* m_Destroyed;
};

TEST(GfxDeviceNullTest, ProgramsAreDestroyedAndBoundPerStage)
{
    GfxDeviceNull device;
    device.DestroyGpuProgram(nullptr);
    int destroyed = 0;
    CountingProgram* vertex = new CountingProgram(&destroyed);
    EXPECT_TRUE(vertex->IsSupported());
    EXPECT_EQ(vertex->GetImplType(), -1);

    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    const uint8_t* values[kShaderTypeCount] = {};
    programs[kShaderVertex] = vertex;
    device.SetShadersThreadable(programs, params, values);
    EXPECT_TRUE(device.IsShaderActive(kShaderVertex));
    EXPECT_FALSE(device.IsShaderActive(kShaderFragment));

    device.DestroyGpuProgram(vertex);
    EXPECT_EQ(destroyed, 1);
}

TEST(GfxDeviceNullTest, RecordingAndMainThreadShadersAreRefused)
{
    GfxDeviceNull device;
    LogCapture log;
    const GfxPatchInfo* noPatches = nullptr;
    // Without recording there is nothing to patch.
    device.RecordSetColor(ColorRGBAf(1, 1, 1, 1), noPatches);
    device.RecordEnableFog(GfxFogParams(), noPatches);
    device.RecordSetBlendState(nullptr, noPatches);
    ColorRGBAf c;
    device.RecordSetMaterial(c, c, c, c, 1.0f, noPatches);
    Veltrace::SubProgram* programs[kShaderTypeCount] = {};
    device.SetShadersMainThread(programs, nullptr);

    ASSERT_EQ(log.messages.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(log.messages[i], "GfxDevice does not support recording");
    EXPECT_EQ(log.messages[4], "Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
    EXPECT_EQ(device.GetFogParams().mode, kFogUnknown);
}

TEST(GfxDeviceNullTest, DeviceProjectionForNonOpenGLClip)
{
    GfxDeviceNull device;
    Matrix4x4f m = Numbered(0.0f);
    Matrix4x4f kept = m;
    device.CalculateDeviceProjectionMatrix(kept, true, true);
    ExpectMatrixEq(kept, m);

    Matrix4x4f converted = m;
    device.CalculateDeviceProjectionMatrix(converted, false, true);
    for (int column = 0; column < 4; ++column)
    {
        EXPECT_FLOAT_EQ(converted.Get(0, column), m.Get(0, column));
        EXPECT_FLOAT_EQ(converted.Get(1, column), -m.Get(1, column));
        EXPECT_FLOAT_EQ(converted.Get(2, column), 0.5f * m.Get(2, column) + 0.5f * m.Get(3, column));
        EXPECT_FLOAT_EQ(converted.Get(3, column), m.Get(3, column));
    }
}

TEST(GfxDeviceNullTest, NullDeviceAcceptsDrawsWithoutBuffers)
{
    GfxDeviceNull device;
    LogCapture log;
    ChannelAssigns channels;
    const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
    device.DrawCustomIndexed(indices, 6, nullptr, 0, kPrimitiveTriangles, 0, 4, nullptr, channels);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(device.GetFrameStats().GetDrawStats().calls, 1);
    EXPECT_EQ(device.GetFrameStats().GetDrawStats().primitives, 2);
    EXPECT_EQ(device.CreateIndexBuffer(), nullptr);
    EXPECT_FALSE(device.CaptureScreenshot(RectInt{0, 0, 1, 1}, nullptr));
    EXPECT_TRUE(device.HandleInvalidState());
    EXPECT_EQ(device.InsertCPUFence(), 0u);
    EXPECT_FALSE(device.SetActiveDisplay(1));
    const uint32_t arguments[5] = {1, 2, 3, 4, 5};
    const GfxTextureQueryResult answer = device.QueryTexture(1, arguments);
    EXPECT_EQ(answer.values[0], 1);
    EXPECT_EQ(answer.values[1], 1);
}

// Plugin callbacks record what the device's fog state looked like when they ran.
GfxDeviceNull* gPluginDevice = nullptr;
std::vector<std::string> gPluginCalls;

void FirstPlugin(int eventID)
{
    gPluginCalls.push_back("first " + std::to_string(eventID) + " fog " + std::to_string(gPluginDevice->GetFogParams().mode));
    // What the plugin leaves behind is forgotten after it.
    GfxFogParams fog;
    fog.mode = kFogLinear;
    gPluginDevice->EnableFog(fog);
}

void SecondPlugin(int eventID)
{
    gPluginCalls.push_back("second " + std::to_string(eventID) + " fog " + std::to_string(gPluginDevice->GetFogParams().mode));
}

TEST(GfxDeviceNullTest, PluginEventsCallEveryCallbackBetweenStateResets)
{
    GfxDeviceNull device;
    gPluginDevice = &device;
    gPluginCalls.clear();
    RenderingPluginList& plugins = GetRenderingPluginList();
    plugins.Add(RenderingPluginRecord{"first", FirstPlugin});
    plugins.Add(RenderingPluginRecord{"without events", nullptr});
    plugins.Add(RenderingPluginRecord{"second", SecondPlugin});
    GfxFogParams fog;
    fog.mode = kFogExp;
    device.EnableFog(fog);
    device.SendPluginEvent(7);
    plugins.Remove("first");
    device.SendPluginEvent(8);
    plugins.Remove("second");
    plugins.Remove("without events");
    EXPECT_EQ(plugins.GetCount(), 0u);
    device.SendPluginEvent(9);
    const std::string unknown = std::to_string(int(kFogUnknown));
    const std::vector<std::string> expected = {"first 7 fog " + unknown, "second 7 fog " + unknown,
                                               "second 8 fog " + unknown};
    EXPECT_EQ(gPluginCalls, expected);
    EXPECT_EQ(device.GetFogParams().mode, kFogUnknown);
    gPluginDevice = nullptr;
}

class RecordingDeviceModule : public IDeviceModule
{
public:
    void HandleA(int value) override { calls.push_back("A " + std::to_string(value)); }
    void HandleB(int value) override { calls.push_back("B " + std::to_string(value)); }
    void HandleC(int value) override { calls.push_back("C " + std::to_string(value)); }
    std::vector<std::string> calls;
};

TEST(GfxDeviceNullTest, ModuleForwardsReachTheRegisteredDeviceModuleOnly)
{
    GfxDeviceNull device;
    // Without a module the forwards have no effect.
    device.ForwardToDeviceModuleA(1);
    RecordingDeviceModule module;
    SetDeviceModule(&module);
    device.ForwardToDeviceModuleA(2);
    device.ForwardToDeviceModuleB(3);
    device.ForwardToDeviceModuleC(-4);
    SetDeviceModule(nullptr);
    device.ForwardToDeviceModuleB(5);
    EXPECT_EQ(module.calls, (std::vector<std::string>{"A 2", "B 3", "C -4"}));
}

std::string gReloads;
template <char Mark>
void ReloadHook()
{
    gReloads += Mark;
}

TEST(GfxDeviceNullTest, ReloadGraphicsResourcesRunsTheListsOfItsFlags)
{
    GraphicsDeviceHookLists& lists = GetGraphicsDeviceHookLists();
    lists.releaseRenderTextures.Register(ReloadHook<'R'>);
    lists.reloadShaders.Register(ReloadHook<'S'>);
    lists.reloadTextures.Register(ReloadHook<'T'>);
    const struct
    {
        uint32_t flags;
        const char* runs;
    } cases[] = {{0, ""}, {kReloadRenderTextures, "R"}, {kReloadShaders, "S"}, {kReloadTextures, "T"},
                 {kReloadShaders | kReloadTextures, "ST"}, {kReloadAllGraphicsResources, "RST"}};
    for (const auto& c : cases)
    {
        gReloads.clear();
        ReloadGraphicsResources(c.flags);
        EXPECT_EQ(gReloads, c.runs) << "flags " << c.flags;
    }
    lists.releaseRenderTextures.Unregister(ReloadHook<'R'>);
    lists.reloadShaders.Unregister(ReloadHook<'S'>);
    lists.reloadTextures.Unregister(ReloadHook<'T'>);
}
} // namespace
