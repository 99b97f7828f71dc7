#include <gtest/gtest.h>
#include <cstring>
#include <set>
#include <string>
#include <vector>
#include "Platform/Metal/MetalShaderSource.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/CombinerWord.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/GfxDevice/metal/FixedFunctionKeyMetal.h"
#include "Runtime/GfxDevice/metal/FixedFunctionProgramsMetal.h"
#include "Runtime/GfxDevice/metal/FixedFunctionShaderGenMetal.h"
#include "tests/Runtime/GfxDevice/metal/MetalTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
// Combiner words: source 0 previous, 1 texture, 2 constant, 3 vertex colour; scale in the top byte.
const uint32_t kReplaceTexture = 0x01010000u;
const uint32_t kModulateTexturePrevious = 0x01010100u;
const uint32_t kModulateTextureVertexColor = 0x01010103u;
const uint32_t kReplaceConstant = 0x01020000u;
const uint32_t kAddTexturePreviousDouble = 0x02010200u;
const uint32_t kLerpTexturePreviousByConstant = 0x01018200u;

enum Inputs
{
    kPosition = 1,
    kColor = 2,
    kNormal = 4,
};

ChannelAssigns FixedFunctionChannels(int inputs)
{
    ChannelAssigns c;
    c.Bind(kShaderChannelVertex, 0);
    if (inputs & kColor)
        c.Bind(kShaderChannelColor, 1);
    if (inputs & kNormal)
        c.Bind(kShaderChannelNormal, 2);
    return c;
}

struct KeyCase
{
    const char* name;
    FixedFunctionStateMetal state;
    int inputs;
    int alphaTest;
    std::vector<std::string> present; // texts the source holds
    std::vector<std::string> absent;  // texts it must not hold
};

FixedFunctionStateMetal Stages(std::vector<std::pair<uint32_t, uint32_t>> combiners, int cubeMask = 0)
{
    FixedFunctionStateMetal s;
    s.stageCount = int(combiners.size());
    for (size_t i = 0; i < combiners.size(); ++i)
    {
        s.stages[i].colorCombiner = combiners[i].first;
        s.stages[i].alphaCombiner = combiners[i].second;
        s.stages[i].dimension = (cubeMask & (1 << i)) ? kTexDimCUBE : kTexDim2D;
    }
    return s;
}

FixedFunctionStateMetal Lit(std::vector<int> lightTypes, bool specular = false, int colorMaterial = 0)
{
    FixedFunctionStateMetal s;
    s.lighting = true;
    s.specular = specular;
    s.colorMaterial = colorMaterial;
    s.lightCount = int(lightTypes.size());
    for (size_t i = 0; i < lightTypes.size(); ++i)
        s.lightTypes[i] = lightTypes[i];
    return s;
}

FixedFunctionStateMetal Fogged(int mode)
{
    FixedFunctionStateMetal s;
    s.fogMode = mode;
    return s;
}

std::vector<KeyCase> KeyCases()
{
    return {
        {"unlit vertex colour", {}, kPosition | kColor, 0, {"float4 color [[attribute(1)]]", "vertexColor = mtl_i.color"},
         {"discard_fragment", "texture2d", "computeLighting"}},
        {"unlit uniform colour", {}, kPosition, 0, {"vertexColor = mtl_u.ff_color"}, {"[[attribute(1)]]"}},
        {"modulate texture by vertex colour",
         Stages({{kModulateTextureVertexColor, kModulateTextureVertexColor}}),
         kPosition | kColor,
         0,
         {"texture2d<float> tex0 [[texture(0)]]", "float2 texcoord0 [[attribute(2)]]",
          "\t\tcolor = (texture).rgba * (mtl_i.v_color).rgba;\n", "mtl_u.textureST0.xy + mtl_u.textureST0.zw"},
         {"color.rgb ="}},
        {"cube texture",
         Stages({{kReplaceTexture, kReplaceTexture}}, 1),
         kPosition | kColor,
         0,
         {"texturecube<float> tex0", "float3 texcoord0 [[attribute(2)]]", "mtl_o.texcoord0 = mtl_i.texcoord0;"},
         {"texture2d"}},
        {"two stages, the second doubled",
         Stages({{kModulateTexturePrevious, kModulateTexturePrevious},
                 {kAddTexturePreviousDouble, kAddTexturePreviousDouble}}),
         kPosition | kColor,
         0,
         {"/* Combiner 1 */", "\t\tfloat4 prev = color;\n", "((texture).rgba + (prev).rgba) * float(2.0);"},
         {}},
        {"lerp by the constant's alpha",
         Stages({{kLerpTexturePreviousByConstant, kLerpTexturePreviousByConstant}}),
         kPosition | kColor,
         0,
         {"mix((prev).rgba, (texture).rgba, (mtl_u.textureEnvColor0).aaaa)"},
         {}},
        {"a constant stage samples nothing",
         Stages({{kReplaceConstant, kReplaceConstant}}),
         kPosition | kColor,
         0,
         {"color = (mtl_u.textureEnvColor0).rgba;"},
         {"tex0.sample", "texcoord0"}},
        {"separate colour and alpha",
         Stages({{kModulateTexturePrevious, kReplaceTexture}}),
         kPosition | kColor,
         0,
         {"\t\tcolor.rgb = (texture).rgb * (prev).rgb;\n", "\t\tcolor.a = (texture).a;\n"},
         {}},
        {"one directional light", Lit({kLightDirectional}), kPosition | kNormal, 0,
         {"computeDirLight(light0, mat, eyeNormal)", "float3 normal [[attribute(1)]]"},
         {"eyePosition = mtl_u.mv", "vertexColor", "pow(HdotN"}},
        {"spot, point and directional lights with specular", Lit({kLightSpot, kLightPoint, kLightDirectional}, true),
         kPosition | kNormal, 0,
         {"computeSpotLight(light0", "computePointLight(light1", "computeDirLight(light2",
          "float4 eyePosition = mtl_u.mv * mtl_i.pos;", "pow(HdotN, mat.shininess)"},
         {}},
        {"lighting without normals", Lit({kLightDirectional}), kPosition, 0,
         {"mtl_o.v_color = float4(color, alpha);"},
         {"computeDirLight(light0", "eyeNormal ="}},
        {"lit, ambient and diffuse from the vertex colour", Lit({kLightPoint}, false, 2), kPosition | kColor | kNormal, 0,
         {"mat.diffuse = vertexColor;", "(vertexColor).rgb * mtl_u.lightmodel_ambient.rgb"},
         {}},
        {"linear fog", Fogged(kFogLinear), kPosition | kColor, 0,
         {"mtl_u.fogParams.z * z + mtl_u.fogParams.w", "color = color * mtl_i.fogVar + mtl_i.fogColorPreMul;"},
         {"exp2"}},
        {"exponential fog", Fogged(kFogExp), kPosition | kColor, 0, {"exp2(-mtl_u.fogParams.y * z)"}, {}},
        {"squared exponential fog", Fogged(kFogExp2), kPosition | kColor, 0, {"exp2(-(fogZ * fogZ))"}, {}},
        {"alpha test never", {}, kPosition | kColor, 1, {"\tdiscard_fragment();\n\tmtl_o.fragData0"}, {"if (color.a"}},
        {"alpha test less", {}, kPosition | kColor, 2, {"if (color.a >= mtl_u.alphaTestReference.a)"}, {}},
        {"alpha test greater", {}, kPosition | kColor, 5, {"if (color.a <= mtl_u.alphaTestReference.a)"}, {}},
        {"alpha test always discards nothing", {}, kPosition | kColor, 8, {}, {"discard_fragment"}},
    };
}

FixedFunctionKeyMetal KeyOf(const KeyCase& c)
{
    return BuildFixedFunctionKey(c.state, FixedFunctionChannels(c.inputs), c.alphaTest);
}

TEST(FixedFunctionShaderGenMetal, EachKeyGivesStableDistinctSourceWithBothEntryPoints)
{
    std::set<std::string> sources;
    int keys = 0;
    for (const KeyCase& c : KeyCases())
    {
        const FixedFunctionKeyMetal key = KeyOf(c);
        const std::string source = GenerateFixedFunctionSource(key);
        EXPECT_EQ(GenerateFixedFunctionSource(key), source) << c.name;
        for (const std::string& text : c.present)
            EXPECT_NE(source.find(text), std::string::npos) << c.name << ": lacks " << text;
        for (const std::string& text : c.absent)
            EXPECT_EQ(source.find(text), std::string::npos) << c.name << ": holds " << text;

        const MTLSourceCheck check = CheckMetalSource(source);
        ASSERT_TRUE(check.ok) << c.name << ": " << check.error;
        ASSERT_EQ(check.functions.size(), 2u) << c.name;
        EXPECT_EQ(check.functions[0].name, kFixedFunctionVertexEntry);
        EXPECT_EQ(check.functions[0].type, MTLFunctionTypeVertex);
        EXPECT_EQ(check.functions[1].name, kFixedFunctionFragmentEntry);
        EXPECT_EQ(check.functions[1].type, MTLFunctionTypeFragment);
        // The apart sources are the combined one's halves.
        EXPECT_TRUE(CheckMetalSource(GenerateFixedFunctionVertexSource(key)).ok) << c.name;
        EXPECT_TRUE(CheckMetalSource(GenerateFixedFunctionFragmentSource(key)).ok) << c.name;
        sources.insert(source);
        ++keys;
    }
    // "alpha test always" builds the same key as "unlit vertex colour".
    EXPECT_EQ(int(sources.size()), keys - 1);
}

TEST(FixedFunctionShaderGenMetal, TheSimplestFragmentProgramIsExactlyThis)
{
    const FixedFunctionKeyMetal key = BuildFixedFunctionKey({}, FixedFunctionChannels(kPosition | kColor), 0);
    EXPECT_EQ(GenerateFixedFunctionFragmentSource(key), "#include <metal_stdlib>\n"
                                                        "using namespace metal;\n"
                                                        "struct ffpMtlFShaderInput\n{\n"
                                                        "\tfloat4\tv_color;\n"
                                                        "};\n\n"
                                                        "struct ffpMtlFShaderOutput\n{\n"
                                                        "\tfloat4 fragData0 [[color(0)]];\n"
                                                        "};\n\n"
                                                        "struct ffpMtlFShaderUniform\n{\n"
                                                        "\tfloat4 textureEnvColor0;\n"
                                                        "\tfloat4 textureEnvColor1;\n"
                                                        "\tfloat4 textureEnvColor2;\n"
                                                        "\tfloat4 textureEnvColor3;\n"
                                                        "\tfloat4 alphaTestReference;\n"
                                                        "};\n\n"
                                                        "fragment ffpMtlFShaderOutput ffpMtlFShaderMain(\n"
                                                        "\tffpMtlFShaderInput mtl_i [[stage_in]],\n"
                                                        "\tconstant ffpMtlFShaderUniform& mtl_u [[buffer(0)]])\n{\n"
                                                        "\tffpMtlFShaderOutput mtl_o;\n"
                                                        "\tfloat4 color = mtl_i.v_color;\n"
                                                        "\tmtl_o.fragData0 = color;\n"
                                                        "\treturn mtl_o;\n}\n");
}

TEST(FixedFunctionKeyMetal, BuildsTheKeyFromStateChannelsAndAlphaTest)
{
    LogCapture log;
    FixedFunctionStateMetal lit = Lit({kLightPoint, kLightDirectional, kLightSpot, kLightPoint, kLightPoint,
                                       kLightPoint, kLightPoint, kLightPoint});
    lit.lightCount = 11; // more than the eight the key holds
    lit.fogMode = -1;
    FixedFunctionKeyMetal key = BuildFixedFunctionKey(lit, FixedFunctionChannels(kPosition | kNormal), 8);
    EXPECT_EQ(key.lightCount, 8);
    EXPECT_EQ(key.lightTypes & 0xFFFu, 0x012u);
    EXPECT_EQ(key.fogMode, 0);
    EXPECT_EQ(key.alphaTest, 0); // always passes: no test
    EXPECT_EQ(key.flags, kFFLighting | kFFColorFromUniform | kFFHasNormal);

    FixedFunctionStateMetal off = lit;
    off.lighting = false;
    key = BuildFixedFunctionKey(off, FixedFunctionChannels(kPosition | kColor), 3);
    EXPECT_EQ(key.lightCount, 0);
    EXPECT_EQ(key.flags, kFFAllLightsDirectional);
    EXPECT_EQ(key.alphaTest, 3);

    FixedFunctionStateMetal stages = Stages({{kReplaceTexture, kReplaceTexture}, {kReplaceConstant, kReplaceConstant}}, 2);
    stages.stageCount = 7;
    key = BuildFixedFunctionKey(stages, FixedFunctionChannels(kPosition), 0);
    EXPECT_EQ(key.stageCount, kFFMaxStages);
    EXPECT_EQ(key.cubeMask, 2);
    EXPECT_TRUE(StageSamplesTexture(key, 0));
    EXPECT_FALSE(StageSamplesTexture(key, 1));

    EXPECT_FALSE(log.Contains("Unsupported color material mode"));
    FixedFunctionStateMetal odd;
    odd.colorMaterial = 3;
    BuildFixedFunctionKey(odd, FixedFunctionChannels(kPosition), 0);
    EXPECT_TRUE(log.Contains("Unsupported color material mode"));
}

TEST(FixedFunctionKeyMetal, DecodesTwoAndThreeArgumentCombiners)
{
    const CombinerWord modulate = DecodeCombinerWord(kModulateTextureVertexColor);
    EXPECT_EQ(modulate.operation, 1);
    EXPECT_EQ(modulate.argumentCount, 2);
    EXPECT_EQ(modulate.sources[0], 1);
    EXPECT_EQ(modulate.sources[1], 3);
    EXPECT_EQ(modulate.scale, 1);
    const CombinerWord replace = DecodeCombinerWord(kReplaceConstant);
    EXPECT_EQ(replace.argumentCount, 1);
    EXPECT_EQ(replace.sources[0], 2);
    const CombinerWord lerp = DecodeCombinerWord(kLerpTexturePreviousByConstant);
    EXPECT_EQ(lerp.operation, 5);
    EXPECT_EQ(lerp.argumentCount, 3);
    EXPECT_EQ(lerp.sources[2], 2);
    EXPECT_EQ(lerp.operands[2], 1); // the third argument is read as alpha
    EXPECT_EQ(DecodeCombinerWord(kLerpTexturePreviousByConstant | 0x2000u).operation, 8);
    EXPECT_EQ(DecodeCombinerWord(kAddTexturePreviousDouble).scale, 2);
}

class MetalFixedFunction : public MetalDeviceTest
{
protected:
    void DrawFixedFunctionQuad(uint32_t colorWord, uint32_t alphaWord)
    {
        GpuProgram* programs[kShaderTypeCount] = {};
        const GpuProgramParameters* params[kShaderTypeCount] = {};
        const uint8_t* values[kShaderTypeCount] = {};
        device->SetShadersThreadable(programs, params, values);
        TextureCombinersHandle combiners = device->CreateTextureCombinersFromWords(1, &colorWord, &alphaWord);
        device->SetTextureCombinersThreadable(combiners, nullptr, nullptr);
        ChannelAssigns ff = FixedFunctionChannels(kPosition | kColor);
        VertexStreamSource stream;
        stream.buffer = vertices;
        stream.stride = 16;
        DrawBuffersRange range;
        range.topology = kPrimitiveTriangles;
        range.indexCount = 6;
        range.vertexCount = 4;
        device->DrawBuffers(indices, &stream, 1, &range, 1, declaration, ff);
        device->DeleteTextureCombiners(combiners);
    }
};

TEST_F(MetalFixedFunction, DrawsWithGeneratedProgramsCompiledOncePerKey)
{
    MakeQuad();
    BeginShellFrameWithDefaultStates();
    FixedFunctionProgramsMetal& programs = device->GetFixedFunctionPrograms();
    DrawFixedFunctionQuad(kReplaceConstant, kReplaceConstant);
    DrawFixedFunctionQuad(kReplaceConstant, kReplaceConstant);
    EXPECT_EQ(programs.GetCompileCount(), 1);
    // An alpha test changes only the fragment program: the vertex program is kept.
    GfxBlendState alphaTested;
    alphaTested.alphaTestFunc = 5;
    device->SetBlendState(device->CreateBlendState(alphaTested), 0.5f);
    DrawFixedFunctionQuad(kReplaceConstant, kReplaceConstant);
    EXPECT_EQ(programs.GetCompileCount(), 2);
    EXPECT_EQ(programs.GetVertexProgramCount(), 1u);
    EXPECT_EQ(programs.GetFragmentProgramCount(), 2u);
    // A stage that samples its texture needs texture coordinates: both programs are new.
    device->SetBlendState(blend, 0);
    DrawFixedFunctionQuad(kModulateTexturePrevious, kModulateTexturePrevious);
    EXPECT_EQ(programs.GetCompileCount(), 3);
    EXPECT_EQ(programs.GetVertexProgramCount(), 2u);
    EXPECT_EQ(programs.GetFragmentProgramCount(), 3u);

    EXPECT_EQ(device->GetSkippedDrawCount(), 1); // the quad has no texture coordinates for the last one
    EXPECT_EQ(CountCalls("drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:"), 3);
    const std::vector<MTLRecordEntry> pipelines = Calls({"newRenderPipelineStateWithDescriptor:error:"});
    ASSERT_EQ(pipelines.size(), 3u);
    EXPECT_EQ(DetailText(pipelines[0], "vertex"), kFixedFunctionVertexEntry);
    EXPECT_EQ(DetailText(pipelines[0], "fragment"), kFixedFunctionFragmentEntry);
    // The uniform records' blocks: 912 bytes for the vertex stage, then 80 for the fragment one.
    std::vector<long long> offsets;
    for (const MTLRecordEntry& e : Calls({"setVertexBuffer:offset:atIndex:", "setFragmentBuffer:offset:atIndex:"}))
        if (DetailValue(e, "index") == 0)
            offsets.push_back(DetailValue(e, "offset"));
    ASSERT_GE(offsets.size(), 2u);
    EXPECT_EQ(offsets[1] - offsets[0], 912);
    // 992 bytes round up to 1024; the commit after the draw carried the set forward one layout and
    // the next layout starts past that copy.
    EXPECT_EQ(offsets[2] - offsets[0], 2048);
    device->PresentFrame();
    EndShellFrameAndCommit();
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}
} // namespace
