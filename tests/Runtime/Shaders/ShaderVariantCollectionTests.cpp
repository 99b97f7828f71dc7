// Warming shader variants up on the real OpenGL ES device (llvmpipe): each listed variant is
// drawn once and gets its device program, the rest (unknown pass types, passes beyond the
// level-of-detail limit, grab passes) draw nothing, and the device and keyword state come back.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Shaders/ShaderVariantCollection.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Shaders/TestShaderObjects.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
// A GLSL variant of the given keyword that draws the given colour.
std::string Variant(const char* keyword, const char* color)
{
    return std::string("SubProgram \"gles3\" { Keywords { \"") + keyword +
           "\" } \"!!GLES3#version 300 es\n"
           "#ifdef VERTEX\n"
           "in vec4 _glesVertex;\n"
           "in vec4 _glesMultiTexCoord3;\n"
           "in vec4 _glesTANGENT;\n"
           "uniform mat4 glstate_matrix_mvp;\n"
           "void main() { gl_Position = glstate_matrix_mvp * _glesVertex + 0.0 * (_glesMultiTexCoord3 + _glesTANGENT); }\n"
           "#endif\n"
           "#ifdef FRAGMENT\n"
           "precision mediump float;\n"
           "out vec4 color;\n"
           "void main() { color = vec4(" +
           color +
           "); }\n"
           "#endif\n"
           "\" } ";
}

// Subshader 0 (LOD 300): a ForwardBase pass. Subshader 1 (LOD 100): an Always pass of three
// keyword variants, a grab pass tagged Vertex, then a ForwardBase pass. Each program starts with
// a "WARM_BASE" variant, which the shader makes at load; the others are made when first drawn.
std::string WarmUpShaderText()
{
    const std::string base = Variant("WARM_BASE", "0.0, 0.0, 0.0, 1.0");
    return "Shader \"Test/WarmUp\" {\n"
           "SubShader { LOD 300 Pass { Tags { \"LightMode\" = \"ForwardBase\" } Program \"vp\" { " + base +
           Variant("WARM_HIGH", "1.0, 1.0, 1.0, 1.0") +
           "} } }\n"
           "SubShader { LOD 100\n"
           "  Pass { Tags { \"LightMode\" = \"Always\" } Program \"vp\" { " + base +
           Variant("WARM_A", "1.0, 0.0, 0.0, 1.0") + Variant("WARM_B", "0.0, 1.0, 0.0, 1.0") +
           Variant("WARM_C", "1.0, 1.0, 0.0, 1.0") +
           "} }\n"
           "  GrabPass { Tags { \"LightMode\" = \"Vertex\" } }\n"
           "  Pass { Tags { \"LightMode\" = \"ForwardBase\" } Program \"vp\" { " + base +
           Variant("WARM_LOW", "0.0, 0.0, 1.0, 1.0") + "} }\n"
           "} }";
}

bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    return std::memcmp(a.GetPtr(), b.GetPtr(), 16 * sizeof(float)) == 0;
}

ShaderVariant MakeVariant(const char* keyword, int passType)
{
    ShaderVariant variant;
    ParseShaderKeywordList(keyword, variant.keywords);
    variant.passType = passType;
    return variant;
}

class ShaderWarmUpTest : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite() { Object::InitializeAllClasses(); }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        m_SavedLOD = Veltrace::GetGlobalMaximumShaderLOD();
        m_SavedKeywords = GetGlobalShaderState().keywords;
    }
    void TearDown() override
    {
        for (Shader* shader : m_Shaders)
            DestroySingleObject(shader);
        Veltrace::SetGlobalMaximumShaderLOD(m_SavedLOD);
        GetGlobalShaderState().keywords = m_SavedKeywords;
        GLESDeviceTest::TearDown();
    }

    Shader* MakeShader(const std::string& text)
    {
        m_Shaders.push_back(MakeRegisteredShader(text));
        return m_Shaders.back();
    }

    // The variant of the pass's vertex program that holds the keyword.
    static Veltrace::SubProgram* VariantOf(Shader& shader, int subShader, int pass, const char* keyword)
    {
        Veltrace::Program* program =
            shader.GetParsedForm()->subShaders[size_t(subShader)]->passes[size_t(pass)]->state.programs[1];
        if (program == nullptr)
            return nullptr;
        ShaderKeywordSet wanted;
        ParseShaderKeywordList(keyword, wanted);
        for (Veltrace::SubProgram* variant : program->GetVariants())
            if (variant->GetKeywords() == wanted)
                return variant;
        return nullptr;
    }

    int DrawCalls() const { return device->GetFrameStats().GetDrawStats().calls; }

    std::vector<Shader*> m_Shaders;

private:
    int m_SavedLOD = 0;
    ShaderKeywordSet m_SavedKeywords;
};
} // namespace

TEST_F(ShaderWarmUpTest, EachVariantIsDrawnOnceAndGetsItsProgram)
{
    LogCapture log;
    Shader* shader = MakeShader(WarmUpShaderText());
    ASSERT_TRUE(shader->IsSupported()) << log.console;
    ASSERT_EQ(shader->GetParsedForm()->subShaders.size(), 2u) << log.console;
    const Veltrace::Pass& grab = *shader->GetParsedForm()->subShaders[1]->passes[1];
    ASSERT_EQ(grab.kind, Veltrace::kPassKindGrab);
    ASSERT_EQ(grab.state.lightMode, Veltrace::kLightModeVertex);
    Veltrace::SetGlobalMaximumShaderLOD(200);

    Veltrace::SubProgram* a = VariantOf(*shader, 1, 0, "WARM_A");
    Veltrace::SubProgram* b = VariantOf(*shader, 1, 0, "WARM_B");
    Veltrace::SubProgram* low = VariantOf(*shader, 1, 2, "WARM_LOW");
    Veltrace::SubProgram* c = VariantOf(*shader, 1, 0, "WARM_C");
    Veltrace::SubProgram* high = VariantOf(*shader, 0, 0, "WARM_HIGH");
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr && low != nullptr && high != nullptr);
    for (Veltrace::SubProgram* variant : {a, b, c, low, high})
        ASSERT_EQ(variant->GetGpuProgram(), nullptr) << "made when first drawn";

    ShaderVariantCollection collection;
    std::vector<ShaderVariant>& variants = collection.GetVariants()[PPtr<Shader>(shader)];
    variants.push_back(MakeVariant("WARM_A", Veltrace::kLightModeAlways));
    variants.push_back(MakeVariant("WARM_B", Veltrace::kLightModeAlways));
    // ForwardBase: the LOD 300 subshader is beyond the limit, so the LOD 100 one's pass.
    variants.push_back(MakeVariant("WARM_LOW", Veltrace::kLightModeForwardBase));
    // No pass of these: nothing is drawn.
    variants.push_back(MakeVariant("WARM_A", Veltrace::kLightModeShadowCaster));
    variants.push_back(MakeVariant("WARM_A", 12));
    variants.push_back(MakeVariant("WARM_A", -1));
    // The first Vertex pass is the grab pass: nothing is drawn.
    variants.push_back(MakeVariant("WARM_A", Veltrace::kLightModeVertex));
    // A reference that does not resolve is passed over.
    collection.GetVariants()[PPtr<Shader>(InstanceID(0x7FFFFFF0))].push_back(
        MakeVariant("WARM_A", Veltrace::kLightModeAlways));

    ParseShaderKeywordList("WARM_B", GetGlobalShaderState().keywords);
    const ShaderKeywordSet keywordsBefore = GetGlobalShaderState().keywords;
    Matrix4x4f world = Matrix4x4f::identity;
    world.GetPtr()[12] = 3.0f;
    Matrix4x4f projection = Matrix4x4f::identity;
    projection.GetPtr()[0] = 0.5f;
    device->SetProjectionMatrix(projection);
    device->SetViewMatrix(Matrix4x4f::identity);
    device->SetWorldMatrix(world);

    // Outside a frame, the warm-up brackets itself with one.
    if (device->IsInsideFrame())
        device->EndFrame();
    const int callsBefore = DrawCalls();
    collection.WarmUp();
    EXPECT_TRUE(collection.IsWarmedUp());
    EXPECT_EQ(DrawCalls(), callsBefore + 3) << log.console;
    EXPECT_NE(a->GetGpuProgram(), nullptr);
    EXPECT_NE(b->GetGpuProgram(), nullptr);
    EXPECT_NE(low->GetGpuProgram(), nullptr);
    EXPECT_EQ(high->GetGpuProgram(), nullptr);
    EXPECT_EQ(c->GetGpuProgram(), nullptr);
    // What was there before comes back: keywords, matrices, no frame left open.
    EXPECT_EQ(GetGlobalShaderState().keywords, keywordsBefore);
    EXPECT_TRUE(SameMatrix(device->GetWorldMatrix(), world));
    EXPECT_TRUE(SameMatrix(device->GetProjectionMatrix(), projection));
    EXPECT_FALSE(device->IsInsideFrame());
    EXPECT_TRUE(log.messages.empty()) << log.console;

    // A second warm-up draws nothing.
    collection.WarmUp();
    EXPECT_EQ(DrawCalls(), callsBefore + 3);
}

TEST_F(ShaderWarmUpTest, InsideAFrameTheFrameStaysOpen)
{
    LogCapture log;
    Shader* shader = MakeShader(WarmUpShaderText());
    ASSERT_TRUE(shader->IsSupported()) << log.console;
    ShaderVariantCollection collection;
    collection.GetVariants()[PPtr<Shader>(shader)].push_back(MakeVariant("WARM_A", Veltrace::kLightModeAlways));
    if (!device->IsInsideFrame())
        device->BeginFrame();
    const int callsBefore = DrawCalls();
    collection.WarmUp();
    EXPECT_TRUE(device->IsInsideFrame());
    EXPECT_EQ(DrawCalls(), callsBefore + 1);
    device->EndFrame();
}

TEST(ShaderWarmUpNullDevice, TheNullDeviceAndAnEmptyListDrawNothingButCountAsWarmedUp)
{
    GfxDevice* previous = ActiveGraphicsDeviceUnchecked();
    GfxDeviceNull null;
    SetActiveGraphicsDevice(&null);
    ShaderVariantCollection empty;
    empty.WarmUp();
    EXPECT_TRUE(empty.IsWarmedUp());
    EXPECT_FALSE(null.IsInsideFrame());

    ShaderVariantCollection listed;
    listed.GetVariants()[PPtr<Shader>(InstanceID(0x7FFFFFF0))].push_back(ShaderVariant());
    listed.WarmUp();
    EXPECT_TRUE(listed.IsWarmedUp());
    EXPECT_EQ(null.GetFrameStats().GetDrawStats().calls, 0);
    EXPECT_FALSE(null.IsInsideFrame());
    SetActiveGraphicsDevice(previous);
}

namespace
{
// A device of a drawing renderer that reports a lost (invalid) state.
class InvalidStateDevice : public GfxDeviceNull
{
public:
    InvalidStateDevice() { SetRenderer(kGfxRendererOpenGLES3x); }
    bool IsValidState() override { return false; }
    void BeginFrame() override
    {
        ++frames;
        GfxDeviceNull::BeginFrame();
    }
    DynamicVBO* CreateDynamicVBO() override
    {
        ++buffers;
        return GfxDeviceNull::CreateDynamicVBO();
    }
    int frames = 0;
    int buffers = 0;
};
} // namespace

TEST(ShaderWarmUpInvalidState, ALostDeviceClosesTheFrameAndDrawsNothing)
{
    GfxDevice* previous = ActiveGraphicsDeviceUnchecked();
    InvalidStateDevice lost;
    SetActiveGraphicsDevice(&lost);
    ShaderVariantCollection collection;
    collection.GetVariants()[PPtr<Shader>(InstanceID(0x7FFFFFF0))].push_back(ShaderVariant());
    collection.WarmUp();
    EXPECT_TRUE(collection.IsWarmedUp());
    EXPECT_EQ(lost.frames, 1);
    EXPECT_FALSE(lost.IsInsideFrame());
    EXPECT_EQ(lost.buffers, 0);
    SetActiveGraphicsDevice(previous);
}
