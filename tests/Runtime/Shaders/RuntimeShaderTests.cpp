// The runtime shader on the null device: building from text, render state, variants, keywords,
// property sheets, built-in values and the GPU requirement check.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/BuiltinTimeShaderParams.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/GraphicsCapsChecks.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PassState.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderBuilder.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Shaders/TexEnvTexture.h"
#include "Runtime/Shaders/Veltrace/ParserRecords.h"
#include "Runtime/Shaders/Veltrace/ShaderErrors.h"
#include "Runtime/Shaders/Veltrace/ShaderTagRegistry.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/Runtime/Shaders/ScriptMapperScope.h"

namespace RuntimeShaderTestsFile
{
using namespace Veltrace;

namespace
{
const char kShaderA[] =
    "Shader \"T/A\" { Properties { _Color (\"c\", Color) = (1,0.5,0,1) _MainTex (\"t\", 2D) = \"white\" {} } "
    "SubShader { Tags { \"Queue\"=\"Transparent+1\" } Pass { Name \"main\" Blend SrcAlpha OneMinusSrcAlpha "
    "ZWrite Off Cull Off SetTexture [_MainTex] { combine texture * primary double } } } }";

class NullDeviceTest : public ::testing::Test
{
protected:
    // The registry listener puts the class tables back after the suite.
    static void SetUpTestSuite() { Object::InitializeAllClasses(); }
    void SetUp() override
    {
        m_Previous = ActiveGraphicsDeviceUnchecked();
        m_Device = new GfxDeviceNull();
        SetActiveGraphicsDevice(m_Device);
    }
    void TearDown() override
    {
        m_Mapper.End();
        for (Shader* shader : m_Shaders)
            DestroySingleObject(shader);
        SetActiveGraphicsDevice(m_Previous);
        delete m_Device;
    }
    // parse false: the text is stored and the parse stays pending.
    Shader* MakeShader(const std::string& text, bool parse = true)
    {
        Shader* shader = static_cast<Shader*>(ConstructObject<Shader>(kMemShader, ObjectCreationMode::Default));
        LockObjectCreation();
        Object::AllocateAndRegisterInstanceID(shader);
        UnlockObjectCreation();
        m_Shaders.push_back(shader);
        if (parse)
            shader->SetScriptText(text);
        else
            shader->TextAsset::SetScriptText(text);
        return shader;
    }
    // A script mapper in the manager slot for the test.
    ScriptMapper& UseScriptMapper()
    {
        return m_Mapper.Begin();
    }
    ParsedShader* Build(const std::string& text, ShaderErrors& errors)
    {
        std::vector<int32_t> dependencies;
        std::unique_ptr<ParserShader> parser;
        return ParseAndBuildShader(text.c_str(), text.size(), dependencies, false, parser, errors, kGfxRendererNull,
                                   nullptr);
    }

    std::vector<Shader*> m_Shaders;

private:
    ScriptMapperScope m_Mapper;
    GfxDevice* m_Previous = nullptr;
    GfxDeviceNull* m_Device = nullptr;
};

int Name(const char* text)
{
    return PropertyNameToIndex(text);
}

void ExpectVector(const Vector4f& v, float x, float y, float z, float w)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
    EXPECT_FLOAT_EQ(v.w, w);
}
} // namespace

TEST_F(NullDeviceTest, TheExampleShaderBuildsItsQueuePassStateCombinerAndDefaults)
{
    LogCapture log;
    Shader* shader = MakeShader(kShaderA);
    ASSERT_TRUE(shader->IsSupported()) << log.console;
    EXPECT_EQ(shader->GetNameString(), "T/A");
    ParsedShader& parsed = *shader->GetParsedForm();
    EXPECT_EQ(parsed.renderQueue, 3001);
    ASSERT_EQ(parsed.subShaders.size(), 1u);
    ASSERT_EQ(parsed.subShaders[0]->passes.size(), 1u);
    Pass& pass = *parsed.subShaders[0]->passes[0];
    EXPECT_EQ(pass.name, "MAIN");
    GfxBlendState blend;
    GfxDepthState depth;
    GfxRasterState raster;
    GfxStencilState stencil;
    pass.state.FillDeviceRecords(nullptr, GetGlobalShaderState(), blend, depth, raster, stencil);
    EXPECT_EQ(blend.srcBlend, 5);
    EXPECT_EQ(blend.dstBlend, 10);
    EXPECT_EQ(blend.srcBlendAlpha, 5);
    EXPECT_EQ(blend.dstBlendAlpha, 10);
    EXPECT_EQ(depth.depthWrite, 0);
    EXPECT_EQ(raster.cullMode, 0);
    ASSERT_EQ(pass.combiners.size(), 1u);
    const DecodedCombiner combiner = DecodeCombiner(pass.combiners[0].colorCombiner);
    // Texture (1) and primary colour (3).
    EXPECT_EQ(std::min(combiner.sourceBase[0], combiner.sourceBase[1]), 1);
    EXPECT_EQ(std::max(combiner.sourceBase[0], combiner.sourceBase[1]), 3);
    EXPECT_EQ(combiner.op, 1);
    EXPECT_EQ(combiner.scale, 2);

    PropertySheet* sheet = shader->CreatePropertySheet();
    sheet->SetTexture(Name("_MainTex"), nullptr);
    const auto& vectors = sheet->GetVectors();
    ExpectVector(vectors.at(Name("_MainTex_ST")), 1, 1, 0, 0);
    ExpectVector(vectors.at(Name("_MainTex_TexelSize")), 1, 1, 1, 1);
    ExpectVector(vectors.at(Name("_MainTex_HDR")), 1, 0.01f, 0, 0);
    ExpectVector(vectors.at(Name("_Color")), 1, 0.5f, 0, 1);
    sheet->Release(kMemShader);
}

// The data builder parses shaders with no device at all: they are checked as on the null
// device, and the pass's combiners are made once a device checks it.
TEST_F(NullDeviceTest, WithoutADeviceAPassIsCheckedAsOnTheNullDevice)
{
    struct Case
    {
        const char* label;
        std::string text;
        size_t combiners;
    };
    const Case cases[] = {
        {"no stages", "Shader \"T/NoStages\" { SubShader { Pass { Cull Off } } }", 0u},
        {"one stage", kShaderA, 1u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        GfxDevice* device = ActiveGraphicsDeviceUnchecked();
        SetActiveGraphicsDevice(nullptr);
        LogCapture log;
        Shader* shader = MakeShader(c.text);
        SetActiveGraphicsDevice(device);
        ASSERT_TRUE(shader->IsSupported()) << log.console;
        EXPECT_EQ(log.console.find("Unsupported"), std::string::npos) << log.console;
        Pass& pass = *shader->GetParsedForm()->subShaders[0]->passes[0];
        EXPECT_EQ(pass.combiners.size(), c.combiners);
        EXPECT_EQ(pass.combinerHandle.object, nullptr);
        EXPECT_TRUE(pass.IsSupported(nullptr));
        EXPECT_NE(pass.combinerHandle.object, nullptr);
    }
}

TEST_F(NullDeviceTest, AFallbackCycleEndsWithoutRecursion)
{
    ScriptMapper& mapper = UseScriptMapper();
    Shader* a = MakeShader("Shader \"CycleA\" { SubShader { Pass { } } Fallback \"CycleB\" }", false);
    Shader* b = MakeShader("Shader \"CycleB\" { SubShader { Pass { } } Fallback \"CycleA\" }", false);
    mapper.AddShader(a, "CycleA");
    mapper.AddShader(b, "CycleB");
    ASSERT_TRUE(a->IsParsePending());
    LogCapture log;
    ParseShaderOnDemand(a);
    // B is parsed on demand inside A's parse and finds A started, not pending.
    EXPECT_NE(log.console.find("Shader 'CycleB': failed to set fallback shader 'CycleA'"), std::string::npos)
        << log.console;
    ASSERT_TRUE(a->IsSupported());
    ASSERT_TRUE(b->IsSupported());
    EXPECT_EQ(a->GetParsedForm()->subShaders.size(), 2u);
    EXPECT_EQ(b->GetParsedForm()->subShaders.size(), 1u);
}

TEST_F(NullDeviceTest, TheScriptMapperFindsByExactNameFormerNamesAndPrefersVisibleShaders)
{
    ScriptMapper& mapper = UseScriptMapper();
    Shader* legacy = MakeShader("Shader \"Legacy Shaders/Diffuse\" { SubShader { Pass { } } }");
    mapper.AddShader(legacy, "Legacy Shaders/Diffuse");
    EXPECT_EQ(mapper.FindShader("Diffuse"), legacy);
    EXPECT_EQ(mapper.FindShader("diffuse"), nullptr);

    Shader* hidden = MakeShader("Shader \"Twin\" { SubShader { Pass { } } }");
    Shader* visible = MakeShader("Shader \"Twin\" { SubShader { Pass { } } }");
    hidden->SetHideFlags(61);
    mapper.AddShader(hidden, "Twin");
    mapper.AddShader(visible, "Twin");
    EXPECT_EQ(mapper.FindShader("Twin"), visible);
    visible->SetHideFlags(61);
    hidden->SetHideFlags(0);
    EXPECT_EQ(mapper.FindShader("Twin"), hidden);

    std::vector<int32_t> dependencies;
    FindShaderForDependency("Twin", dependencies, 0);
    FindShaderForDependency("Twin", dependencies, 0);
    EXPECT_EQ(dependencies.size(), 1u);
}

TEST_F(NullDeviceTest, ParseFailuresAreReportedAndSetToTheDefaultShader)
{
    ShaderErrors errors;
    EXPECT_EQ(Build("Shader \"B\" { SubShader { Pass { Blend Foo } } }", errors), nullptr);
    ASSERT_FALSE(errors.GetErrors().empty());
    EXPECT_EQ(errors.GetErrors().begin()->message, "Parse error: syntax error");
    EXPECT_EQ(errors.GetErrors().begin()->line, 1);

    ShaderErrors comment;
    EXPECT_EQ(Build("Shader \"C\" { /* never closed", comment), nullptr);
    ASSERT_FALSE(comment.GetErrors().empty());
    EXPECT_EQ(comment.GetErrors().begin()->message, "Parse error: Block comment not closed (EOF in comment)");

    LogCapture log;
    Shader* shader = MakeShader("Shader \"B\" { SubShader { Pass { Blend Foo } } }");
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_NE(log.console.find("WARNING: Shader Unsupported: 'B' - Setting to default shader.\n"), std::string::npos)
        << log.console;
    // Without an error shader nothing is drawn and nothing reads a missing form.
    EXPECT_EQ(shader->ApplyPass(0, 0, 0, nullptr, GetGlobalShaderState()), nullptr);
}

TEST(ShaderVariants, TheBestVariantHasTheMostWantedAndNoUnwantedKeywords)
{
    const int a = GetShaderKeywordIndex("TEST_VARIANT_A");
    const int b = GetShaderKeywordIndex("TEST_VARIANT_B");
    const int c = GetShaderKeywordIndex("TEST_VARIANT_C");
    Program program(3, 1);
    ShaderKeywordSet none, onlyA, aAndC, wanted;
    onlyA.Enable(a);
    aAndC.Enable(a);
    aAndC.Enable(c);
    wanted.Enable(a);
    wanted.Enable(b);
    for (const ShaderKeywordSet* set : {&none, &onlyA, &aAndC})
    {
        SubProgram* variant = new SubProgram("", nullptr);
        variant->SetKeywords(*set);
        program.AddSubProgram(variant);
    }
    EXPECT_EQ(program.FindBestVariant(wanted), 1);
    EXPECT_EQ(program.FindBestVariant(none), 0);
    program.AddUnsupportedKeywordSet(onlyA);
    EXPECT_EQ(program.FindBestVariant(wanted), 0);
}

TEST(ShaderKeywords, SetsListSortedAndTheHundredTwentyNinthIsIgnored)
{
    ShaderKeywordSet set;
    set.Enable(GetShaderKeywordIndex("_EMISSION"));
    set.Enable(GetShaderKeywordIndex("FOG_EXP"));
    std::string text;
    ShaderKeywordSetToString(set, text);
    EXPECT_EQ(text, "FOG_EXP _EMISSION");
    ParseShaderKeywordList("  A  B ", set);
    std::vector<std::string> names;
    ShaderKeywordSetToNames(set, names);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(GetShaderKeywordIndex("SPOT"), 0);
    EXPECT_EQ(GetShaderKeywordIndex("LOD_FADE_CROSSFADE"), 30);
}

TEST(ShaderNames, BuiltinRangesHashesAndTags)
{
    EXPECT_EQ(uint32_t(PropertyNameToIndex("_Time")), 0x40000044u);
    EXPECT_EQ(uint32_t(PropertyNameToIndex("white")), 0xC0000000u);
    EXPECT_EQ(PropertyNameHash("abc"), 0x052441C2u);
    EXPECT_EQ(GetShaderTagID("LightMode"), 0);
    EXPECT_EQ(GetShaderTagID("lightmode"), 0);
    EXPECT_EQ(GetShaderTagID("ShadowSupport"), 11);
}

TEST(ScriptMapperNames, FormerNamesMapToTheirCurrentNames)
{
    ASSERT_NE(FindCurrentShaderName("Diffuse"), nullptr);
    EXPECT_STREQ(FindCurrentShaderName("Diffuse"), "Legacy Shaders/Diffuse");
    EXPECT_STREQ(FindCurrentShaderName(" Diffuse (fast)"), "Legacy Shaders/Diffuse Fast");
    EXPECT_EQ(FindCurrentShaderName("diffuse"), nullptr);
}

struct StateCase
{
    const char* pass;
    float bound;
    int expectedSrc;
    int expectedWriteMask;
    int32_t expectedDepthBias;
};

TEST_F(NullDeviceTest, BoundStateValuesTruncateClampOrKeepTheirLowBits)
{
    ShaderErrors errors;
    ParsedShader* parsed =
        Build("Shader \"S\" { Properties { _F (\"f\", Float) = 0 } SubShader { Pass { Blend [_F] Zero "
              "Offset 0, [_F] Stencil { WriteMask [_F] } } } }",
              errors);
    ASSERT_NE(parsed, nullptr);
    PassState& state = parsed->subShaders[0]->passes[0]->state;
    // Beyond int range the depth bias and the masks saturate before their low bits are kept.
    const StateCase cases[] = {{"", 12.7f, 10, 12, 12},
                               {"", -3.0f, 0, 253, -3},
                               {"", 511.0f, 10, 255, 511},
                               {"", 256.0f, 10, 0, 256},
                               {"", 7.7777727e14f, 10, 255, INT32_MAX},
                               {"", -7.7777727e14f, 0, 0, INT32_MIN}};
    for (const StateCase& c : cases)
    {
        PropertySheet sheet;
        sheet.SetFloat(Name("_F"), c.bound);
        GfxBlendState blend;
        GfxDepthState depth;
        GfxRasterState raster;
        GfxStencilState stencil;
        state.FillDeviceRecords(&sheet, GetGlobalShaderState(), blend, depth, raster, stencil);
        EXPECT_EQ(blend.srcBlend, c.expectedSrc) << c.bound;
        EXPECT_EQ(stencil.writeMask, c.expectedWriteMask) << c.bound;
        EXPECT_EQ(raster.depthBias, c.expectedDepthBias) << c.bound;
    }
    delete parsed;
}

TEST_F(NullDeviceTest, AStencilReferenceReachesTheDeviceWithOrWithoutTheShadersStencilState)
{
    Shader* shader = MakeShader("Shader \"S\" { Properties { _R (\"r\", Float) = 0 } SubShader { Pass { "
                                "Stencil { Ref [_R] Comp Equal } } } }");
    ASSERT_TRUE(shader->IsSupported());
    GfxDeviceNull& device = static_cast<GfxDeviceNull&>(*ActiveGraphicsDeviceUnchecked());
    PropertySheet sheet;
    sheet.SetFloat(Name("_R"), 6.0f);
    shader->ApplyPass(0, 0, 0, &sheet, GetGlobalShaderState());
    const DeviceStencilState* passStencil = device.GetCurrentStencilState();
    ASSERT_NE(passStencil, nullptr);
    EXPECT_EQ(device.GetStencilRef(), 6);

    // While a render loop owns the stencil state the pass hands over its reference only.
    const DeviceStencilState* loopStencil = device.CreateStencilState(GfxStencilState());
    ASSERT_NE(loopStencil, passStencil);
    device.SetStencilState(loopStencil, 1);
    sheet.SetFloat(Name("_R"), 9.0f);
    SetShaderStencilStatesAllowed(false);
    shader->ApplyPass(0, 0, 0, &sheet, GetGlobalShaderState());
    SetShaderStencilStatesAllowed(true);
    EXPECT_EQ(device.GetCurrentStencilState(), loopStencil);
    EXPECT_EQ(device.GetStencilRef(), 9);
}

TEST_F(NullDeviceTest, ACommonStencilFaceGoesToTheFaceThatIsNotCulled)
{
    ShaderErrors errors;
    ParsedShader* parsed = Build(
        "Shader \"S\" { SubShader { Pass { Cull Back Stencil { Comp Equal } } Pass { Cull Off Stencil { Comp Equal } } "
        "Pass { } } }",
        errors);
    ASSERT_NE(parsed, nullptr);
    ASSERT_EQ(parsed->subShaders[0]->passes.size(), 3u);
    GfxBlendState blend;
    GfxDepthState depth;
    GfxRasterState raster;
    GfxStencilState stencil;
    parsed->subShaders[0]->passes[0]->state.FillDeviceRecords(nullptr, GetGlobalShaderState(), blend, depth, raster,
                                                              stencil);
    EXPECT_EQ(stencil.stencilFuncFront, 3);
    EXPECT_EQ(stencil.stencilFuncBack, 8);
    EXPECT_EQ(stencil.stencilEnable, 1);
    parsed->subShaders[0]->passes[1]->state.FillDeviceRecords(nullptr, GetGlobalShaderState(), blend, depth, raster,
                                                              stencil);
    EXPECT_EQ(stencil.stencilFuncFront, 3);
    EXPECT_EQ(stencil.stencilFuncBack, 3);
    parsed->subShaders[0]->passes[2]->state.FillDeviceRecords(nullptr, GetGlobalShaderState(), blend, depth, raster,
                                                              stencil);
    EXPECT_EQ(stencil.stencilEnable, 0);
    EXPECT_EQ(stencil.readMask, 255);
    delete parsed;
}

namespace
{
class TestTexture : public TexEnvTexture
{
public:
    explicit TestTexture(int dimension) : m_Dimension(dimension) {}
    TextureID GetTextureID() const override { return 77; }
    int GetDimension() const override { return m_Dimension; }
    float GetTexelSizeX() const override { return 0.25f; }
    float GetTexelSizeY() const override { return 0.5f; }
    int GetGLWidth() const override { return 4; }
    int GetGLHeight() const override { return 2; }
    int GetUsageMode() const override { return 0; }
    int GetStoredColorSpace() const override { return 0; }
    float GetUVScaleX() const override { return 1.0f; }
    float GetUVScaleY() const override { return 1.0f; }
    float GetMipBias() const override { return 0.0f; }
    void AddTexEnvUser(TexEnv* user) override
    {
        user->SetTextureUser(this, int(users.size()));
        users.push_back(user);
    }
    void RemoveTexEnvUser(TexEnv* user, int index) override
    {
        users[size_t(index)] = users.back();
        users.back()->SetTextureUser(this, index);
        users.pop_back();
        user->SetTextureUser(nullptr, 0);
    }
    std::vector<TexEnv*> users;

private:
    int m_Dimension;
};
} // namespace

TEST(PropertySheets, ACubeTextureOnA2DPropertyLogsBothErrorsAndStaysBound)
{
    PropertySheet sheet;
    const int name = Name("_CubeOn2D");
    sheet.AddTexEnv(name, new TexEnv(kTexEnvDim2D, -1));
    TestTexture cube(kTexEnvDimCube);
    LogCapture log;
    sheet.SetTexture(name, &cube);
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0], "Error assigning cubemap texture to 2D texture property: Dimensions must match");
    EXPECT_EQ(log.messages[1],
              "Error assigning cubemap texture to 2D texture property '_CubeOn2D': Dimensions must match");
    EXPECT_EQ(sheet.GetTexEnvs().at(name).texEnv->boundID, 77);
    ExpectVector(sheet.GetVectors().at(Name("_CubeOn2D_TexelSize")), 0.25f, 0.5f, 4, 2);
    sheet.DetachTexEnvs();
    EXPECT_TRUE(cube.users.empty());
}

TEST(PropertySheets, ACopiedSheetsEnvironmentsPointAtTheCopysOwnVectors)
{
    PropertySheet source;
    const int name = Name("_CopiedTex");
    source.SetTextureScale(name, 2.0f, 3.0f);
    PropertySheet copy(source);
    const TexEnvEntry& entry = copy.GetTexEnvs().at(name);
    EXPECT_EQ(entry.st, &copy.GetVectors().at(Name("_CopiedTex_ST")));
    EXPECT_NE(entry.st, source.GetTexEnvs().at(name).st);
    ExpectVector(*entry.st, 2, 3, 0, 0);
    TexEnv env;
    env.SetScale(1.0000005f, 0.9999995f);
    EXPECT_EQ(env.scale[0], 1.0f);
    EXPECT_EQ(env.scale[1], 1.0f);
    env.SetScale(1.00001f, 1.0f);
    EXPECT_EQ(env.scale[0], 1.00001f);
}

// A sheet outlives devices (the global one does): a built-in companion is written to the device
// active at the write, never to the one active when the texture was first set, which may be
// deleted by then.
TEST(PropertySheets, ABuiltInCompanionReachesTheDeviceActiveAtTheWrite)
{
    GfxDevice* previous = ActiveGraphicsDeviceUnchecked();
    const int name = Name("_GUIClipTexture");
    const int texelSize = Name("_GUIClipTexture_TexelSize") & 0x3FFFFFFF;
    PropertySheet sheet;
    TestTexture texture(kTexEnvDim2D);
    GfxDeviceNull* first = new GfxDeviceNull();
    SetActiveGraphicsDevice(first);
    sheet.SetTexture(name, &texture);
    ExpectVector(first->GetBuiltinParamValues().GetVectorParam(texelSize), 0.25f, 0.5f, 4, 2);
    EXPECT_EQ(sheet.GetVectors().count(Name("_GUIClipTexture_TexelSize")), 0u);

    GfxDeviceNull* second = new GfxDeviceNull();
    SetActiveGraphicsDevice(second);
    delete first;
    sheet.SetTexture(name, &texture);
    ExpectVector(second->GetBuiltinParamValues().GetVectorParam(texelSize), 0.25f, 0.5f, 4, 2);
    sheet.SetTexture(name, nullptr);
    ExpectVector(second->GetBuiltinParamValues().GetVectorParam(texelSize), 1, 1, 1, 1);
    sheet.DetachTexEnvs();
    SetActiveGraphicsDevice(previous);
    delete second;
}

TEST(BuiltinValues, TimeDeltaAndPiTime)
{
    UpdateBuiltinTimeShaderParams(4.0f, 0.0f, 1.0f, 0);
    const BuiltinShaderParamValues& values = GetBuiltinShaderValues();
    const Vector4f& delta = values.GetVectorParam(72);
    EXPECT_FLOAT_EQ(delta.x, 0.005f);
    EXPECT_FLOAT_EQ(delta.y, 200.0f);
    EXPECT_FLOAT_EQ(delta.z, 0.2f);
    EXPECT_NEAR(values.GetVectorParam(71).x, 0.858f, 0.001f);
    UpdateBuiltinTimeShaderParams(0.0f, 0.0f, 0.0f, 0);
}

class ShaderTimeStepClock : public TimeSourceInterface
{
public:
    double GetFrameTime() const override { return 0.0; }
    double GetFixedTime() const override { return 0.0; }
    double GetCurTime() const override { return 0.0; }
    int GetFrameCount() const override { return 0; }
    float GetDeltaTime() const override { return 1.0f; }
    double GetTimeSinceLevelLoad() const override { return 2.0; }
    float GetSmoothDeltaTime() const override { return 0.1f; }
};

TEST(BuiltinValues, ANegativeTimeReadsTheClockAndTheColourSpaceBeforeTheSettingsLoad)
{
    ASSERT_EQ(GetActiveColorSpace(), -1);
    ShaderTimeStepClock clock;
    TimeSourceInterface* previous = GetTimeSource();
    SetTimeSource(&clock);
    UpdateBuiltinTimeShaderParams(-1.0f);
    const BuiltinShaderParamValues& values = GetBuiltinShaderValues();
    EXPECT_FLOAT_EQ(values.GetVectorParam(68).y, 2.0f);
    EXPECT_FLOAT_EQ(values.GetVectorParam(72).x, 0.2f);
    EXPECT_FLOAT_EQ(values.GetVectorParam(72).z, 0.1f);
    // Gamma values, but the light-gamma constants of a colour space other than gamma.
    EXPECT_FLOAT_EQ(values.GetVectorParam(82).x, 0.5f);
    EXPECT_FLOAT_EQ(values.GetVectorParam(85).z, 8.0f);
    UpdateBuiltinTimeShaderParams(3.0f);
    EXPECT_FLOAT_EQ(values.GetVectorParam(68).y, 3.0f);
    SetTimeSource(previous);
    UpdateBuiltinTimeShaderParams(0.0f, 0.0f, 0.0f, 0);
}

TEST(GPURequirement, MessagesByRendererLevelAndVersion)
{
    GraphicsCaps caps;
    caps.rendererString = "llvmpipe";
    caps.glesLevel = 2;
    EXPECT_EQ(GetGPURequirementMessage(caps, kGfxRendererOpenGLES3x),
              "Your GPU (llvmpipe) or driver doesn't support OpenGL ES 3");
    caps.apiVersionMajor = 2;
    EXPECT_EQ(GetGPURequirementMessage(caps, kGfxRendererOpenGLES3x),
              "OpenGL ES 3.0 is required. Your GPU (llvmpipe) or OpenGL ES drivers only supports OpenGL 2.0");
    caps.glesLevel = 3;
    caps.apiVersionMajor = 3;
    caps.apiVersionMinor = 1;
    EXPECT_EQ(GetGPURequirementMessage(caps, kGfxRendererOpenGLES3x), "");
    caps.apiVersionMinor = 0;
    EXPECT_NE(GetGPURequirementMessage(caps, kGfxRendererOpenGLES3x), "");
    EXPECT_EQ(GetGPURequirementMessage(caps, kGfxRendererNull), "");
    EXPECT_EQ(GetGPURequirementMessage(caps, kGfxRendererMetal), "");
    caps.shaderLevel = 40;
    EXPECT_EQ(UpdateDerivedGraphicsCaps(caps, 256), 256);
    EXPECT_FALSE(caps.hasDerivedHighEnd);
}

namespace
{
// A device that takes no program text, as a driver that rejects every variant.
class FailingProgramDevice : public GfxDeviceNull
{
public:
    FailingProgramDevice() { SetRenderer(kGfxRendererOpenGLES3x); }
    GpuProgram* CreateGpuProgram(const char*, CreateGpuProgramOutput&) override
    {
        ++attempts;
        return nullptr;
    }
    int attempts = 0;
};

std::string ShaderWithVariants(int count)
{
    std::string text = "Shader \"Variants\" { SubShader { Pass { Program \"vp\" { ";
    for (int i = 0; i < count; ++i)
        text += "SubProgram { Keywords { \"TEST_FAIL_" + std::to_string(i) + "\" } \"x\" } ";
    return text + "} } } }";
}
} // namespace

TEST_F(NullDeviceTest, TenFailedVariantsFallBackToTheErrorProgramsAndQueueARecheck)
{
    LogCapture log;
    Shader* shader = MakeShader(ShaderWithVariants(10));
    ASSERT_TRUE(shader->IsSupported()) << log.console;
    Program* program = shader->GetParsedForm()->subShaders[0]->passes[0]->state.programs[1];
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(program->GetVariants().size(), 10u);

    FailingProgramDevice failing;
    GfxDevice* previous = ActiveGraphicsDeviceUnchecked();
    SetActiveGraphicsDevice(&failing);
    // The error shader's programs are drawn instead; there is none here, so no vertex program.
    EXPECT_EQ(shader->ApplyPass(0, 0, 0, nullptr, GetGlobalShaderState()),
              &shader->GetParsedForm()->subShaders[0]->passes[0]->channels);
    EXPECT_EQ(failing.attempts, 10);
    EXPECT_TRUE(program->GetVariants().empty());
    Shader::ProcessPendingSupportChecks();
    SetActiveGraphicsDevice(previous);
    EXPECT_FALSE(shader->IsSupported());
}

class KeywordLimitTest : public ::testing::Test
{
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { Fresh(); }
    static void Fresh()
    {
        DestroyShaderKeywordRegistry();
        CreateShaderKeywordRegistry();
    }
};

TEST_F(KeywordLimitTest, TheHundredTwentyNinthKeywordIsIgnoredWithOneMessage)
{
    for (int i = kBuiltinShaderKeywordCount; i < kMaxShaderKeywords; ++i)
        ASSERT_EQ(GetShaderKeywordIndex(("LIMIT_" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(GetShaderKeywordWordsInUse(), 4);
    ClearLogMessageOnceSet();
    LogCapture log;
    EXPECT_EQ(GetShaderKeywordIndex("ONE_TOO_MANY"), -1);
    EXPECT_EQ(GetShaderKeywordIndex("ONE_TOO_MANY"), -1);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].rfind("Maximum number (128) of shader keywords exceeded, keyword ONE_TOO_MANY will be "
                                    "ignored.\n",
                                    0),
              0u);
    ShaderKeywordSet set;
    ParseShaderKeywordList("ONE_TOO_MANY", set);
    EXPECT_FALSE(set.IsEnabled(127)) << "never aliased to another keyword";
}

TEST(ShaderTags, TheFirstNewTagOfAFreshRegistryIsTwelve)
{
    DestroyShaderTagRegistry();
    CreateShaderTagRegistry();
    EXPECT_EQ(GetShaderTagID("TestTagNeverSeenBefore"), 12);
    EXPECT_EQ(GetShaderTagID("testtagneverseenbefore"), 12);
    DestroyShaderTagRegistry();
    CreateShaderTagRegistry();
}
TEST(RenderQueues, NamesWithOrWithoutAnOffsetParseAndAnythingElseFails)
{
    struct Case
    {
        const char* text;
        bool parses;
        int queue;
    };
    const Case cases[] = {
        {"Transparent+1", true, 3001}, {"geometry", true, 2000},   {"TRANSPARENT-100", true, 2900},
        {"AlphaTest", true, 2450},     {"Overlay +5", true, 4005} , {"Geometryx", false, 0},
        {"2000", false, 0},            {"", false, 0},
    };
    for (const Case& c : cases)
    {
        int queue = 0;
        EXPECT_EQ(ParseRenderQueue(c.text, queue), c.parses) << c.text;
        if (c.parses)
        {
            EXPECT_EQ(queue, c.queue) << c.text;
        }
    }
}

TEST_F(NullDeviceTest, EachPathTakesTheFirstEligibleSubShaderAndLaterPathsFoundEarlierAreDropped)
{
    LogCapture log;
    Shader* shader = MakeShader(
        "Shader \"T/Paths\" { "
        "SubShader { Tags { \"Queue\"=\"Nowhere\" \"DisableBatching\"=\"LodFading\" } "
        "Pass { Tags { \"LightMode\"=\"ForwardBase\" } } } "
        "SubShader { Pass { Tags { \"LightMode\"=\"Vertex\" } } } "
        "SubShader { Pass { Tags { \"LightMode\"=\"Deferred\" } } } }");
    ASSERT_TRUE(shader->IsSupported()) << log.console;
    const ParsedShader& parsed = *shader->GetParsedForm();
    EXPECT_EQ(parsed.activeSubShader, 0);
    EXPECT_EQ(parsed.pathSubShaders[2], 0);
    EXPECT_EQ(parsed.pathSubShaders[0], 1);
    EXPECT_EQ(parsed.pathSubShaders[4], -1);
    EXPECT_EQ(parsed.renderQueue, 2000);
    EXPECT_TRUE(log.Contains("Undefined Queue: 'Nowhere'"));
    EXPECT_FALSE(shader->IsBatchingDisabled(0.0f));
    EXPECT_TRUE(shader->IsBatchingDisabled(0.5f));
    EXPECT_EQ(shader->FindSubShaderWithTagValue(GetShaderTagID("DisableBatching"), GetShaderTagID("lodfading")), 0);
    EXPECT_EQ(shader->FindSubShaderWithTagValue(GetShaderTagID("DisableBatching"), GetShaderTagID("true")), -1);
}

TEST_F(NullDeviceTest, ASubShaderAboveTheMaximumLODLeavesEveryPathWithout)
{
    const int previous = GetGlobalMaximumShaderLOD();
    SetGlobalMaximumShaderLOD(200);
    Shader* shader = MakeShader("Shader \"T/LOD\" { SubShader { LOD 300 Pass { } } }");
    SetGlobalMaximumShaderLOD(previous);
    ASSERT_TRUE(shader->IsSupported());
    const ParsedShader& parsed = *shader->GetParsedForm();
    EXPECT_EQ(parsed.activeSubShader, 0);
    for (int path : parsed.pathSubShaders)
    {
        EXPECT_EQ(path, -1);
    }
}

TEST_F(NullDeviceTest, AFallbacksShadowCasterServesTheShaderAndNoShadowCastingSubShadersHaveNone)
{
    ScriptMapper& mapper = UseScriptMapper();
    Shader* caster =
        MakeShader("Shader \"T/Caster\" { SubShader { Pass { Tags { \"LightMode\"=\"ShadowCaster\" } } } }");
    mapper.AddShader(caster, "T/Caster");
    Shader* shader = MakeShader("Shader \"T/Main\" { SubShader { Tags { \"ForceNoShadowCasting\"=\"True\" } Pass { } } "
                                "SubShader { Pass { } } Fallback \"T/Caster\" }");
    ASSERT_TRUE(shader->IsSupported());
    ASSERT_EQ(shader->GetParsedForm()->subShaders.size(), 3u);
    Pass* wide = shader->GetShaderWideShadowCasterPass();
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide, shader->GetParsedForm()->subShaders[2]->passes[0]);
    int passIndex = -1;
    EXPECT_EQ(shader->GetShadowCasterPass(0, passIndex), nullptr);
    EXPECT_EQ(passIndex, 0);
    // A subshader without its own caster defers to the shader-wide one.
    EXPECT_EQ(shader->GetShadowCasterPass(1, passIndex), wide);
    EXPECT_EQ(shader->GetShadowCasterPass(2, passIndex), wide);
}
// Built shaders go back under the label they were made with.
struct ParsedShaderDeleter
{
    void operator()(ParsedShader* parsed) const { ORVEX_DELETE(parsed, kMemShader); }
};
using OwnedParsedShader = std::unique_ptr<ParsedShader, ParsedShaderDeleter>;

bool HasRecord(const ShaderErrors& errors, const std::string& message, int line, bool warning)
{
    for (const ShaderError& error : errors.GetErrors())
        if (error.message == message && error.line == line && error.warning == warning)
            return true;
    return false;
}

TEST_F(NullDeviceTest, TheBuilderRefusesASelfFallbackAndDropsSubShadersWhoseUsePassFindsNothing)
{
    ShaderErrors self;
    OwnedParsedShader parsed(Build("Shader \"S\" { SubShader { Pass { } } Fallback \"S\" }", self));
    ASSERT_NE(parsed, nullptr);
    EXPECT_TRUE(parsed->fallbackName.empty());
    EXPECT_TRUE(HasRecord(self, "can't fallback to the same shader name 'S'", 0, true));

    struct Case
    {
        const char* text;
        const char* error;
        bool warnsNoSubShaders;
    };
    const Case cases[] = {
        {"Shader \"U\" { SubShader { UsePass \"NoSlash\" } }",
         "UsePass: unable to separate shader/passname part in 'NoSlash'", true},
        {"Shader \"U\" { SubShader { UsePass \"/MAIN\" } }",
         "UsePass: unable to separate shader/passname part in '/MAIN'", true},
        {"Shader \"U\" { SubShader { UsePass \"T/Missing/MAIN\" } }", nullptr, true},
        // Stored pass names are upper case.
        {"Shader \"U\" { SubShader { UsePass \"T/Used/main\" } }", nullptr, true},
        {"Shader \"U\" { SubShader { UsePass \"T/Missing/MAIN\" } Fallback Off }", nullptr, false},
    };
    ScriptMapper& mapper = UseScriptMapper();
    mapper.AddShader(MakeShader("Shader \"T/Used\" { SubShader { Pass { Name \"Main\" } } }"), "T/Used");
    for (const Case& c : cases)
    {
        ShaderErrors errors;
        EXPECT_EQ(Build(c.text, errors), nullptr) << c.text;
        if (c.error != nullptr)
        {
            EXPECT_TRUE(HasRecord(errors, c.error, -1, false)) << c.text;
        }
        EXPECT_EQ(HasRecord(errors, "No subshaders can run on this graphics card", -1, true), c.warnsNoSubShaders)
            << c.text;
    }
}

TEST_F(NullDeviceTest, AUsePassSharesThePassSplittingTheNameAtTheLastSlash)
{
    ScriptMapper& mapper = UseScriptMapper();
    Shader* used = MakeShader("Shader \"T/A/Used\" { SubShader { Pass { Name \"Main\" } Pass { Name \"Other\" } } }");
    mapper.AddShader(used, "T/A/Used");
    Pass* original = used->GetParsedForm()->subShaders[0]->passes[0];
    const int references = original->GetRefCount();
    ShaderErrors errors;
    OwnedParsedShader parsed(Build("Shader \"U\" { SubShader { UsePass \"T/A/Used/MAIN\" } }", errors));
    ASSERT_NE(parsed, nullptr);
    ASSERT_EQ(parsed->subShaders[0]->passes.size(), 1u);
    EXPECT_EQ(parsed->subShaders[0]->passes[0], original);
    EXPECT_EQ(original->GetRefCount(), references + 1);
    parsed.reset();
    EXPECT_EQ(original->GetRefCount(), references);
}

TEST_F(NullDeviceTest, AShadowCastersUnitOffsetsBecomeZeroAndABoundColourIsOneStateProperty)
{
    ShaderErrors errors;
    OwnedParsedShader parsed(
        Build("Shader \"O\" { Properties { _C (\"c\", Color) = (1,1,1,1) } SubShader { "
              "Pass { Tags { \"LightMode\"=\"ShadowCaster\" } Offset 1, 1 Color [_C] } "
              "Pass { Tags { \"LightMode\"=\"ShadowCaster\" } Offset 1, 2 } "
              "Pass { Offset 1, 1 } } }",
              errors));
    ASSERT_NE(parsed, nullptr);
    const std::vector<Pass*>& passes = parsed->subShaders[0]->passes;
    ASSERT_EQ(passes.size(), 3u);
    const float expected[3][2] = {{0, 0}, {1, 2}, {1, 1}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(passes[i]->state.offsetFactor.value, expected[i][0]) << i;
        EXPECT_EQ(passes[i]->state.offsetUnits.value, expected[i][1]) << i;
    }
    EXPECT_EQ(passes[0]->statePropertyNames, std::vector<int32_t>{Name("_C")});
    EXPECT_EQ(passes[0]->statePropertySize, 16);
    EXPECT_TRUE(passes[1]->statePropertyNames.empty());
}
} // namespace RuntimeShaderTestsFile
