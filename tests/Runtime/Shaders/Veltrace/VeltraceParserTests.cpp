#include <gtest/gtest.h>
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/Veltrace/ParserRecords.h"
#include "Runtime/Shaders/Veltrace/ShaderErrors.h"
#include "Runtime/Shaders/Veltrace/ShaderTagRegistry.h"
#include "Runtime/Shaders/Veltrace/VeltraceParser.h"
#include <string>

namespace VeltraceParserTestsFile
{
using namespace Veltrace;

namespace
{
std::unique_ptr<ParserShader> Parse(const std::string& text, ShaderErrors& errors, int renderer = 4,
                                    int* result = nullptr)
{
    return ParseShaderText(text.data(), text.size(), renderer, errors, result);
}

// The one pass of the one subshader of "Shader "S" { SubShader { <body> } }".
struct OnePass
{
    explicit OnePass(const std::string& subShaderBody, int renderer = 4)
    {
        shader = Parse("Shader \"S\" { SubShader { " + subShaderBody + " } }", errors, renderer);
        if (shader && !shader->subShaders.empty() && !shader->subShaders[0]->passes.empty())
            pass = dynamic_cast<ParserPass*>(shader->subShaders[0]->passes[0].get());
    }
    ShaderErrors errors;
    std::unique_ptr<ParserShader> shader;
    ParserPass* pass = nullptr;
};

void ExpectPair(const ParserValue& value, float expected, int index, const char* what)
{
    EXPECT_EQ(value.val, expected) << what;
    EXPECT_EQ(value.var, index) << what;
}

int Tag(const char* text)
{
    return GetShaderTagID(text);
}

TEST(VeltraceParser, ReadsEveryRecordOfAShader)
{
    const std::string text =
        "Shader \"T/A\" { Properties { _Color (\"c\", Color) = (1,0.5,0,1) _MainTex (\"t\", 2D) = \"white\" {} }\n"
        "  SubShader { Tags { \"Queue\"=\"Transparent+1\" } Pass { Name \"main\" Blend SrcAlpha OneMinusSrcAlpha\n"
        "  ZWrite Off Cull Off SetTexture [_MainTex] { combine texture * primary double } } } }";
    ShaderErrors errors;
    int result = -1;
    auto shader = Parse(text, errors, 4, &result);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(result, kParseOK);
    EXPECT_TRUE(errors.GetErrors().empty());
    EXPECT_EQ(shader->name, "T/A");
    EXPECT_EQ(shader->fallback, "");
    EXPECT_FALSE(shader->fallbackOff);
    EXPECT_TRUE(shader->dependencies.empty());

    ASSERT_EQ(shader->properties.size(), 2u);
    const ParserProperty& color = shader->properties[0];
    EXPECT_EQ(color.name, "_Color");
    EXPECT_EQ(color.description, "c");
    EXPECT_EQ(color.type, kPropColor);
    EXPECT_EQ(color.flags, 0u);
    EXPECT_EQ(color.defaultValue[0], 1.0f);
    EXPECT_EQ(color.defaultValue[1], 0.5f);
    EXPECT_EQ(color.defaultValue[2], 0.0f);
    EXPECT_EQ(color.defaultValue[3], 1.0f);
    EXPECT_EQ(color.textureDimension, 5);
    const ParserProperty& texture = shader->properties[1];
    EXPECT_EQ(texture.name, "_MainTex");
    EXPECT_EQ(texture.description, "t");
    EXPECT_EQ(texture.type, kPropTexture);
    EXPECT_EQ(texture.textureDefault, "white");
    EXPECT_EQ(texture.textureDimension, 2);
    EXPECT_EQ(texture.defaultValue[0], 0.0f);

    ASSERT_EQ(shader->subShaders.size(), 1u);
    const ParserSubShader& subShader = *shader->subShaders[0];
    EXPECT_EQ(subShader.tags, (TagMap{{kShaderTagQueue, Tag("Transparent+1")}}));
    EXPECT_EQ(GetShaderTagName(subShader.tags.at(kShaderTagQueue)), "Transparent+1");
    EXPECT_EQ(subShader.lod, 0);
    ASSERT_EQ(subShader.passes.size(), 1u);
    ASSERT_EQ(subShader.passes[0]->kind, kPassNormal);
    const ParserPass& pass = static_cast<const ParserPass&>(*subShader.passes[0]);
    EXPECT_EQ(pass.state.name, "MAIN");
    ExpectPair(pass.state.srcBlend, 5, -1, "src");
    ExpectPair(pass.state.dstBlend, 10, -1, "dst");
    ExpectPair(pass.state.srcBlendAlpha, 5, -1, "src alpha");
    ExpectPair(pass.state.dstBlendAlpha, 10, -1, "dst alpha");
    ExpectPair(pass.state.depthWrite, 0, -1, "zwrite");
    ExpectPair(pass.state.cull, 0, -1, "cull");
    ExpectPair(pass.state.depthTest, 4, -1, "root ztest");
    ExpectPair(pass.state.colorMask, 15, -1, "root color mask");
    EXPECT_EQ(pass.state.fogMode, -1);
    EXPECT_EQ(pass.state.fogStart.var, PropertyNameToIndex("orvex_FogStart"));
    EXPECT_EQ(pass.state.gpuProgramID, -1);
    EXPECT_EQ(pass.state.tags, subShader.tags) << "a pass starts from its subshader's state";
    ASSERT_EQ(pass.stages.size(), 1u);
    const ParserTextureStage& stage = pass.stages[0];
    EXPECT_EQ(stage.texture, PropertyNameToIndex("_MainTex"));
    // first Texture (1), multiply (1), second Primary (3), scale 2
    EXPECT_EQ(stage.colorCombiner, 0x02030101u);
    EXPECT_EQ(stage.alphaCombiner, 0x02030101u);
    EXPECT_FALSE(stage.hasConstantColor);
    EXPECT_FALSE(stage.usesLightmapMatrix);
    for (const auto& slot : pass.programs)
        EXPECT_EQ(slot, nullptr);
}

struct ErrorCase
{
    const char* what;
    std::string text;
    const char* message;
    int line;
    int result;
};

class VeltraceParserFailures : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(VeltraceParserFailures, FailWithTheMessageAtTheLine)
{
    ShaderErrors errors;
    int result = -1;
    EXPECT_EQ(Parse(GetParam().text, errors, 4, &result), nullptr) << GetParam().what;
    EXPECT_EQ(result, GetParam().result) << GetParam().what;
    ASSERT_FALSE(errors.GetErrors().empty()) << GetParam().what;
    EXPECT_EQ(errors.GetErrors().begin()->message, GetParam().message) << GetParam().what;
    EXPECT_EQ(errors.GetErrors().begin()->line, GetParam().line) << GetParam().what;
}

std::string NestedCategories(int depth)
{
    std::string text = "Shader \"S\" {";
    for (int i = 0; i < depth; ++i)
        text += " Category {";
    for (int i = 0; i < depth; ++i)
        text += " }";
    return text + " }";
}

const ErrorCase kErrorCases[] = {
    {"Color right after a texture without options", "Shader \"S\" { Properties {\n _A (\"a\", 2D) = \"white\"\n"
                                                    " _B (\"b\", Color) = (1,1,1,1) } }",
     "Parse error: syntax error", 3, kParseSyntaxError},
    {"Range right after a texture without options", "Shader \"S\" { Properties { _A (\"a\", 2D) = \"\"\n"
                                                    "_R (\"r\", Range(0,1)) = 0 } }",
     "Parse error: syntax error", 2, kParseSyntaxError},
    {"SetTexture after ZTest On is an identifier", "Shader \"S\" { SubShader { Pass { ZTest On\n"
                                                   "SetTexture [_A] } } }",
     "Parse error: syntax error", 2, kParseSyntaxError},
    {"empty text", "", "Parse error: syntax error", 1, kParseSyntaxError},
    {"only a byte-order mark", "\xEF\xBB\xBF", "Parse error: syntax error", 1, kParseSyntaxError},
    {"subshader without a pass", "Shader \"S\" { SubShader { } }", "Parse error: syntax error", 1,
     kParseSyntaxError},
    {"state after the last pass", "Shader \"S\" { SubShader { Pass { }\n ZWrite Off } }", "Parse error: syntax error",
     2, kParseSyntaxError},
    {"text after the shader", "Shader \"S\" { }\nx", "Parse error: syntax error", 2, kParseSyntaxError},
    {"block comment before the end", "Shader \"S\" { /* }", "Parse error: Block comment not closed (EOF in comment)",
     1, kParseSyntaxError},
    {"stack exhausted", NestedCategories(2000), "Parse error: memory exhausted", 1, kParseStackExhausted},
};

INSTANTIATE_TEST_SUITE_P(Cases, VeltraceParserFailures, testing::ValuesIn(kErrorCases));

TEST(VeltraceParser, TextureWithOptionsBlockReturnsToInitial)
{
    ShaderErrors errors;
    auto shader = Parse("Shader \"S\" { Properties { _A (\"a\", 2D) = \"\" { TexGen SphereMap Matrix [_M] "
                        "LightmapMode } _B (\"b\", Color) = (1,1,1) } }",
                        errors);
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->properties.size(), 2u);
    EXPECT_EQ(shader->properties[1].defaultValue[3], 1.0f);
    ASSERT_EQ(errors.GetErrors().size(), 2u);
    for (const ShaderError& error : errors.GetErrors())
        EXPECT_TRUE(error.warning);
    EXPECT_EQ(errors.GetErrors().begin()->message, "Fixed function TexGen used; it doesn't do anything now");
    EXPECT_EQ(std::next(errors.GetErrors().begin())->message,
              "Fixed function texture matrix '_M' used; they don't do anything now");
}

TEST(VeltraceParser, PropertyKindsAndAttributes)
{
    ShaderErrors errors;
    auto shader = Parse("Shader \"S\" { Properties { [HideInInspector] [MyDrawer] [srgb] _V (\"v\", Float) = "
                        "(1,2,3,4) _F (\"f\", Int) = 2.5 _R (\"r\", Range(-1, 3)) = 0.25 _W (\"w\", Vector) = "
                        "(1,2,3) _C (\"c\", Cube) = \"black\" {} } }",
                        errors);
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->properties.size(), 5u);
    const ParserProperty& v = shader->properties[0];
    EXPECT_EQ(v.type, kPropVector);
    EXPECT_EQ(v.flags, unsigned(kPropFlagHideInInspector | kPropFlagGamma));
    EXPECT_EQ(v.attributes, std::vector<std::string>{"MyDrawer"});
    EXPECT_EQ(v.defaultValue[3], 4.0f);
    EXPECT_EQ(shader->properties[1].type, kPropFloat);
    EXPECT_EQ(shader->properties[1].defaultValue[0], 2.5f);
    const ParserProperty& r = shader->properties[2];
    EXPECT_EQ(r.type, kPropRange);
    EXPECT_EQ(r.defaultValue[0], 0.25f);
    EXPECT_EQ(r.defaultValue[1], -1.0f);
    EXPECT_EQ(r.defaultValue[2], 3.0f);
    EXPECT_EQ(shader->properties[3].defaultValue[3], 1.0f);
    EXPECT_EQ(shader->properties[4].textureDimension, 4);
}

TEST(VeltraceParser, ScopesOfStateCommands)
{
    OnePass first("ZWrite Off Pass { } Cull Front Pass { } Pass { Cull Back ZTest Greater }");
    ASSERT_NE(first.shader, nullptr);
    const auto& passes = first.shader->subShaders[0]->passes;
    ASSERT_EQ(passes.size(), 3u);
    const auto* p0 = static_cast<const ParserPass*>(passes[0].get());
    const auto* p1 = static_cast<const ParserPass*>(passes[1].get());
    const auto* p2 = static_cast<const ParserPass*>(passes[2].get());
    ExpectPair(p0->state.cull, 2, -1, "first pass keeps the root cull");
    ExpectPair(p0->state.depthWrite, 0, -1, "subshader setting before the first pass");
    ExpectPair(p1->state.cull, 1, -1, "second pass");
    ExpectPair(p2->state.cull, 2, -1, "third pass sets its own");
    ExpectPair(p2->state.depthTest, 5, -1, "third pass depth test");
}

TEST(VeltraceParser, CategoryAndFogScopes)
{
    ShaderErrors errors;
    auto shader = Parse("Shader \"S\" { Category { Lighting On Tags { \"A\"=\"1\" } SubShader { LOD 200 "
                        "Tags { \"A\"=\"2\" \"B\"=\"x\" \"B\"=\"y\" } Pass { Tags { \"B\"=\"z\" \"C\"=\"w\" } "
                        "Fog { Mode Global Color (1,0,0,1) Range 1, [_End] Density 0.5 } } } } Fallback \"F\", 2 }",
                        errors);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->fallback, "F");
    const ParserSubShader& sub = *shader->subShaders[0];
    EXPECT_EQ(sub.lod, 200);
    EXPECT_EQ(sub.tags.at(Tag("A")), Tag("1")) << "outer value kept";
    EXPECT_EQ(sub.tags.at(Tag("B")), Tag("y")) << "later pair in one block wins";
    const auto& pass = static_cast<const ParserPass&>(*sub.passes[0]);
    EXPECT_TRUE(pass.state.lighting);
    EXPECT_EQ(pass.state.lod, 200);
    EXPECT_EQ(pass.state.tags.at(Tag("B")), Tag("y"));
    EXPECT_EQ(pass.state.tags.at(Tag("C")), Tag("w"));
    EXPECT_EQ(pass.state.fogMode, -1);
    ExpectPair(pass.state.fogColor.r, 1, -1, "fog red");
    ExpectPair(pass.state.fogStart, 1, -1, "fog start");
    ExpectPair(pass.state.fogEnd, 0, PropertyNameToIndex("_End"), "fog end");
    ExpectPair(pass.state.fogDensity, 0.5f, -1, "fog density");
    ExpectPair(pass.state.depthTest, 4, -1, "fog block leaves other fields");
}

struct StateCase
{
    const char* what;
    const char* body;
    ParserValue ParserState::*field;
    float value;
    const char* reference; // the value comes from this property; null for a literal
};

class VeltraceParserStates : public testing::TestWithParam<StateCase>
{
};

TEST_P(VeltraceParserStates, SetTheField)
{
    OnePass parsed(std::string("Pass { ") + GetParam().body + " }");
    ASSERT_NE(parsed.pass, nullptr) << GetParam().what;
    ExpectPair(parsed.pass->state.*GetParam().field, GetParam().value,
               GetParam().reference ? PropertyNameToIndex(GetParam().reference) : -1, GetParam().what);
}

const StateCase kStateCases[] = {
    {"AlphaTest On", "AlphaTest On 0.5", &ParserState::alphaTestFunc, 4, nullptr},
    {"AlphaTest On reference", "AlphaTest On [_Cut]", &ParserState::alphaRef, 0, "_Cut"},
    {"AlphaTest Greater", "AlphaTest Greater 0.5", &ParserState::alphaTestFunc, 5, nullptr},
    {"AlphaTest Off", "AlphaTest Off", &ParserState::alphaTestFunc, 0, nullptr},
    {"ZTest Off", "ZTest Off", &ParserState::depthTest, 0, nullptr},
    {"ZTest property", "ZTest [_ZT]", &ParserState::depthTest, 0, "_ZT"},
    {"ColorMask RGB", "ColorMask RGB", &ParserState::colorMask, 14, nullptr},
    {"ColorMask Off", "ColorMask Off", &ParserState::colorMask, 0, nullptr},
    {"Blend Off", "Blend Off", &ParserState::dstBlendAlpha, 0, nullptr},
    {"Blend constants", "Blend OneMinusConstantColor ConstantAlpha", &ParserState::dstBlend, 1, nullptr},
    {"Blend with alpha", "Blend One Zero, SrcAlpha DstAlpha", &ParserState::dstBlendAlpha, 7, nullptr},
    {"BlendOp one", "BlendOp RevSub", &ParserState::blendOpAlpha, 2, nullptr},
    {"BlendOp two", "BlendOp Min, HSLLuminosity", &ParserState::blendOpAlpha, 35, nullptr},
    {"Offset", "Offset -1, -2", &ParserState::offsetUnits, -2, nullptr},
    {"AlphaToMask", "AlphaToMask On", &ParserState::alphaToMask, 1, nullptr},
    {"Stencil common face", "Stencil { Ref 3 Comp Less Pass Replace }", &ParserState::stencilRef, 3, nullptr},
    {"Material shininess", "Material { Shininess 0.7 Diffuse (1,1,1,1) }", &ParserState::shininess, 0.7f, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, VeltraceParserStates, testing::ValuesIn(kStateCases));

TEST(VeltraceParser, PropertyReferencesUseInternedNames)
{
    OnePass cut("Pass { AlphaTest On [_Cut] ZTest [_ZT] Color [_Tint] }");
    ASSERT_NE(cut.pass, nullptr);
    EXPECT_EQ(cut.pass->state.alphaRef.var, PropertyNameToIndex("_Cut"));
    EXPECT_EQ(cut.pass->state.depthTest.var, PropertyNameToIndex("_ZT"));
    EXPECT_EQ(cut.pass->state.color.colorIndex, PropertyNameToIndex("_Tint"));
    EXPECT_EQ(cut.pass->state.color.propertyText, "_Tint");
}

TEST(VeltraceParser, StencilFacesAndMaterial)
{
    OnePass parsed("Pass { Stencil { ReadMask 7 CompFront Equal FailBack Invert ZFail IncrWrap } "
                   "Material { Emission (0.5, 0.25, 0) } ColorMaterial AmbientAndDiffuse }");
    ASSERT_NE(parsed.pass, nullptr);
    const ParserState& state = parsed.pass->state;
    ExpectPair(state.stencilReadMask, 7, -1, "read mask");
    ExpectPair(state.stencilWriteMask, 255, -1, "write mask from the root");
    ExpectPair(state.stencilFront.comp, 3, -1, "front comparison");
    ExpectPair(state.stencilBack.fail, 5, -1, "back fail");
    ExpectPair(state.stencil.zFail, 6, -1, "common depth fail");
    ExpectPair(state.stencil.comp, 8, -1, "common comparison from the root");
    ExpectPair(state.emission.g, 0.25f, -1, "emission");
    ExpectPair(state.emission.a, 1, -1, "three-component colour");
    EXPECT_EQ(state.colorMaterial, 2);
}

struct CombineCase
{
    const char* what;
    const char* combine;
    uint32_t colorWord;
    uint32_t alphaWord;
    const char* warning;
};

class VeltraceParserCombiners : public testing::TestWithParam<CombineCase>
{
};

TEST_P(VeltraceParserCombiners, GiveTheWords)
{
    OnePass parsed(std::string("Pass { SetTexture [_A] { Combine ") + GetParam().combine + " } }");
    ASSERT_NE(parsed.pass, nullptr) << GetParam().what;
    ASSERT_EQ(parsed.pass->stages.size(), 1u);
    EXPECT_EQ(parsed.pass->stages[0].colorCombiner, GetParam().colorWord) << GetParam().what;
    EXPECT_EQ(parsed.pass->stages[0].alphaCombiner, GetParam().alphaWord) << GetParam().what;
    if (GetParam().warning[0] == 0)
        EXPECT_TRUE(parsed.errors.GetErrors().empty()) << GetParam().what;
    else
    {
        ASSERT_EQ(parsed.errors.GetErrors().size(), 1u) << GetParam().what;
        EXPECT_EQ(parsed.errors.GetErrors().begin()->message, GetParam().warning);
        EXPECT_TRUE(parsed.errors.GetErrors().begin()->warning);
    }
}

const CombineCase kCombineCases[] = {
    {"replace", "Texture", 0x01010000u, 0x01010000u, ""},
    {"multiply double", "Texture * Primary Double", 0x02030101u, 0x02030101u, ""},
    {"with alpha", "Texture * Primary Double, Texture * Primary", 0x02030101u, 0x01070105u, ""},
    {"add quad", "Previous + Constant Quad", 0x04020200u, 0x04020200u, ""},
    {"subtract one-minus", "One - Texture - Previous", 0x01000409u, 0x01000409u, ""},
    {"lerp", "Texture Lerp(Previous Alpha) Previous", 0x01008401u, 0x01008401u, ""},
    {"multiply-add", "Texture * Primary + Previous", 0x0101a300u, 0x0101a300u, ""},
    {"multiply-add negated", "Texture * Primary + - Previous", 0x0101a300u, 0x0101a300u,
     "Support for SetTexture combiner *+- has been removed"},
    {"multiply-subtract", "Texture * Primary - Previous", 0x0101a300u, 0x0101a300u,
     "Support for SetTexture combiner *- has been removed"},
    {"plus-minus", "Texture + - Primary", 0x01030201u, 0x01030201u,
     "Support for SetTexture combiner +- has been removed"},
    {"dot3", "Texture Dot3 Primary", 0x01030201u, 0x01030201u, "Support for SetTexture combiner dot3 has been removed"},
    {"dot3rgba", "Texture Dot3RGBA Primary", 0x01030201u, 0x01030201u,
     "Support for SetTexture combiner dot3rgba has been removed"},
};

INSTANTIATE_TEST_SUITE_P(Cases, VeltraceParserCombiners, testing::ValuesIn(kCombineCases));

TEST(VeltraceParser, TextureStageMatrixAndConstantColor)
{
    OnePass parsed("Pass { SetTexture [_A] { Matrix [orvex_LightmapMatrix] ConstantColor (1,0,0,0.5) } "
                   "SetTexture [_B] { Matrix [_Other] } SetTexture [_C] }");
    ASSERT_NE(parsed.pass, nullptr);
    ASSERT_EQ(parsed.pass->stages.size(), 3u);
    EXPECT_TRUE(parsed.pass->stages[0].usesLightmapMatrix);
    EXPECT_TRUE(parsed.pass->stages[0].hasConstantColor);
    ExpectPair(parsed.pass->stages[0].constantColor[3], 0.5f, -1, "constant alpha");
    EXPECT_FALSE(parsed.pass->stages[1].usesLightmapMatrix);
    EXPECT_EQ(parsed.pass->stages[2].colorCombiner, 0x01010000u);
    EXPECT_EQ(parsed.pass->stages[2].alphaCombiner, 0x01050004u);
    ASSERT_EQ(parsed.errors.GetErrors().size(), 1u);
    EXPECT_EQ(parsed.errors.GetErrors().begin()->message,
              "Fixed function texture matrix '_Other' used; they don't do anything now");
}

TEST(VeltraceParser, RemovedCombinerTwiceOnALineIsOneWarning)
{
    OnePass parsed("Pass { SetTexture [_A] { Combine Texture Dot3 Primary, Texture Dot3 Primary } }");
    ASSERT_NE(parsed.pass, nullptr);
    EXPECT_EQ(parsed.errors.GetErrors().size(), 1u);
}

TEST(VeltraceParser, BindChannelsAreValidated)
{
    OnePass parsed("Pass { BindChannels { Bind \"normal\", Color Bind \"vertex\", Vertex Bind \"texcoord\", Attr3 } }");
    ASSERT_NE(parsed.pass, nullptr);
    const ParserChannels& channels = parsed.pass->state.channels;
    EXPECT_EQ(channels.source[1], -1) << "normal to colour is refused";
    EXPECT_EQ(channels.source[0], 0);
    EXPECT_EQ(channels.source[15], 3);
    EXPECT_EQ(channels.targetMask, (1u << 0) | (1u << 15));
    EXPECT_EQ(channels.sourceMask, (1u << 0) | (1u << 3));
    ASSERT_EQ(parsed.errors.GetErrors().size(), 1u);
    EXPECT_EQ(parsed.errors.GetErrors().begin()->message, "Invalid channel binding (1 to 1)");
    EXPECT_EQ(parsed.errors.GetErrors().begin()->line, 0);
    EXPECT_TRUE(parsed.errors.HasErrors());
}

TEST(VeltraceParser, ProgramBlocksAndSubPrograms)
{
    OnePass parsed("Pass { Program \"vp\" { SubProgram \"opengl \" { Keywords { \"A_ON\" } Bind \"vertex\" Vertex "
                   "ConstBuffer \"$Globals\" 64 Vector 0 [_Color] Matrix 4 [_M] 3 BindCB \"$Globals\" 0 "
                   "SetBuffer 2 [_Buf] \"!!code\" } SubProgram \"d3d9 \" { \"other\" Bind \"normal\" Normal } "
                   "SubProgram { \"plain\" SetTexture [_A] 2D SetTexture [_B] Cube } } "
                   "Program \"vp\" { SubProgram \"opengl\" { VectorInt 1 [_I] 2 ScalarHalf 3 [_H] \"second\" } } "
                   "Program \"xx\" { } }",
                   /*renderer*/ 0);
    ASSERT_NE(parsed.pass, nullptr);
    ASSERT_NE(parsed.pass->programs[kProgramVertex], nullptr);
    const ParserSubProgramList& list = *parsed.pass->programs[kProgramVertex];
    ASSERT_EQ(list.size(), 1u) << "the second vp block replaces the first";
    const ParserSubProgram& second = *list[0];
    EXPECT_EQ(second.text, "second");
    ASSERT_EQ(second.constants.size(), 2u);
    EXPECT_EQ(second.constants[0].kind, 1);
    EXPECT_EQ(second.constants[0].components, 2);
    EXPECT_EQ(second.constants[1].kind, 3);
    EXPECT_EQ(second.constants[1].components, 1);
    for (int slot = 0; slot < kProgramTypeCount; ++slot)
    {
        if (slot != kProgramVertex)
        {
            EXPECT_EQ(parsed.pass->programs[slot], nullptr);
        }
    }
    std::vector<std::string> messages;
    for (const ShaderError& error : parsed.errors.GetErrors())
        messages.push_back(error.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"Shader program had errors",
                                                  "Shader program of type 'vp' already exists"}));
}

TEST(VeltraceParser, SubProgramBindingsAndSkipping)
{
    OnePass parsed("Pass { Program \"fp\" { SubProgram \"opengl \" { Keywords { \"A_ON\" \"B_ON\" } "
                   "Bind \"vertex\" Vertex ConstBuffer \"$Globals\" 64 Vector 0 [_Color] Matrix 4 [_M] 3 "
                   "BindCB \"$Globals\" 0 SetBuffer 2 [_Buf] Float 5 [_F] \"!!code\" } "
                   "SubProgram \"d3d9 \" { \"other\" Bind \"normal\" Normal } "
                   "SubProgram { \"plain\" SetTexture [_A] 2D SetTexture [_B] Cube SetTexture 3 [_C] 3D 1 } } }",
                   /*renderer*/ 0);
    ASSERT_NE(parsed.pass, nullptr);
    ASSERT_NE(parsed.pass->programs[kProgramFragment], nullptr);
    const ParserSubProgramList& list = *parsed.pass->programs[kProgramFragment];
    ASSERT_EQ(list.size(), 2u) << "the d3d9 sub-program leaves no record";
    const ParserSubProgram& gl = *list[0];
    EXPECT_EQ(gl.text, "!!code");
    EXPECT_TRUE(gl.keywords.IsEnabled(GetShaderKeywordIndex("A_ON")));
    EXPECT_TRUE(gl.keywords.IsEnabled(GetShaderKeywordIndex("B_ON")));
    EXPECT_EQ(gl.channels.source[0], 0);
    ASSERT_EQ(gl.constantBuffers.size(), 1u);
    EXPECT_EQ(gl.constantBuffers[0].name, "$Globals");
    EXPECT_EQ(gl.constantBuffers[0].size, 64);
    ASSERT_EQ(gl.constantBuffers[0].constants.size(), 2u);
    EXPECT_EQ(gl.constantBuffers[0].constants[0].name, "_Color");
    EXPECT_EQ(gl.constantBuffers[0].constants[0].components, 4);
    EXPECT_EQ(gl.constantBuffers[0].constants[1].components, 1);
    ASSERT_EQ(gl.constantBuffers[0].matrices.size(), 1u);
    EXPECT_EQ(gl.constantBuffers[0].matrices[0].rows, 3);
    EXPECT_EQ(gl.constantBuffers[0].matrices[0].index, 4);
    EXPECT_TRUE(gl.constants.empty());
    ASSERT_EQ(gl.constantBufferBindings.size(), 1u);
    EXPECT_EQ(gl.constantBufferBindings[0].name, "$Globals");
    ASSERT_EQ(gl.buffers.size(), 1u);
    EXPECT_EQ(gl.buffers[0].index, 2);
    const ParserSubProgram& plain = *list[1];
    EXPECT_EQ(plain.text, "plain");
    ASSERT_EQ(plain.textures.size(), 3u);
    EXPECT_EQ(plain.textures[0].index, 0);
    EXPECT_EQ(plain.textures[1].index, 1);
    EXPECT_EQ(plain.textures[1].samplerIndex, 1);
    EXPECT_EQ(plain.textures[1].dimension, 4);
    EXPECT_EQ(plain.textures[2].index, 3);
    EXPECT_EQ(plain.textures[2].samplerIndex, 1);
    EXPECT_EQ(plain.textures[2].dimension, 3);
    EXPECT_TRUE(parsed.errors.GetErrors().empty());
}

TEST(VeltraceParser, BindAfterSetTextureInASubProgramIsASyntaxError)
{
    OnePass parsed("Pass { Program \"vp\" { SubProgram { SetTexture [_A] 2D Bind \"vertex\" Vertex } } }");
    EXPECT_EQ(parsed.shader, nullptr);
    EXPECT_EQ(parsed.errors.GetErrors().begin()->message, "Parse error: syntax error");
}

TEST(VeltraceParser, PlatformNamesPickSubProgramsOnGLDevices)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCaps saved = caps;
    caps.shaderPlatformNames[0] = "gles3";
    OnePass parsed("Pass { Program \"vp\" { SubProgram \"gles \" { \"a\" } SubProgram \"gles3 \" { \"b\" } } }",
                   /*renderer*/ 11);
    caps = saved;
    ASSERT_NE(parsed.pass, nullptr);
    const ParserSubProgramList& list = *parsed.pass->programs[kProgramVertex];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->text, "b");
}

TEST(VeltraceParser, ProgramOutsideAPassIsDropped)
{
    OnePass parsed("Program \"vp\" { SubProgram { \"x\" } } Pass { }");
    ASSERT_NE(parsed.pass, nullptr);
    EXPECT_EQ(parsed.pass->programs[kProgramVertex], nullptr);
}

TEST(VeltraceParser, OtherPassKinds)
{
    const std::string longName(5000, 'p');
    ShaderErrors errors;
    auto shader = Parse("Shader \"S\" { SubShader { GrabPass { Name \"grab\" \"_Tex\" Tags { \"X\"=\"1\" } } "
                        "UsePass \"Other/" + longName + "\" } Fallback Off Dependency \"D\" = \"Dep\" "
                        "CustomEditor \"Ed\" }",
                        errors);
    ASSERT_NE(shader, nullptr);
    const auto& passes = shader->subShaders[0]->passes;
    ASSERT_EQ(passes.size(), 2u);
    ASSERT_EQ(passes[0]->kind, kPassGrab);
    const auto& grab = static_cast<const ParserGrabPass&>(*passes[0]);
    EXPECT_EQ(grab.name, "GRAB");
    EXPECT_EQ(grab.textureName, "_Tex");
    EXPECT_EQ(grab.tags.at(Tag("X")), Tag("1"));
    ASSERT_EQ(passes[1]->kind, kPassUse);
    EXPECT_EQ(static_cast<const ParserUsePass&>(*passes[1]).name, "Other/" + longName);
    EXPECT_TRUE(shader->fallbackOff);
    ASSERT_EQ(shader->dependencies.size(), 1u);
    EXPECT_EQ(shader->dependencies[0].first, "D");
    EXPECT_EQ(shader->dependencies[0].second, "Dep");
    EXPECT_EQ(shader->customEditor, "Ed");
}

TEST(VeltraceParser, NameOfAFailedShaderIsKeptForDiagnostics)
{
    ShaderErrors errors;
    std::string name = "stale";
    const std::string text = "Shader \"Broken/One\" { SubShader { } }";
    EXPECT_EQ(ParseShaderText(text.data(), text.size(), 4, errors, nullptr, &name), nullptr);
    EXPECT_EQ(name, "Broken/One");
}

TEST(VeltraceParser, NumbersPastTheIntRangeAreClamped)
{
    const std::string huge(60, '9');
    OnePass parsed("LOD " + huge + " Pass { GpuProgramID -" + huge + " }");
    ASSERT_NE(parsed.pass, nullptr);
    EXPECT_EQ(parsed.shader->subShaders[0]->lod, 2147483647);
    EXPECT_EQ(parsed.pass->state.gpuProgramID, -2147483647 - 1);
}

TEST(VeltraceParser, ByteOrderMarkIsSkipped)
{
    ShaderErrors errors;
    auto shader = Parse("\xEF\xBB\xBFShader \"S\" { }", errors);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->name, "S");
}

TEST(VeltraceParser, ErrorDirectiveKeepsTheParseButRecordsAnError)
{
    ShaderErrors errors;
    auto shader = Parse("Shader \"S\" {\n#error stop here\n}", errors);
    ASSERT_NE(shader, nullptr);
    EXPECT_TRUE(errors.HasErrors());
    EXPECT_EQ(errors.GetErrors().begin()->message, "stop here");
    EXPECT_EQ(errors.GetErrors().begin()->line, 2);
}

TEST(VeltraceParser, ScannerFailureAfterACompleteShaderStillParses)
{
    ShaderErrors errors;
    auto shader = Parse("Shader \"S\" { }\n/* open", errors);
    ASSERT_NE(shader, nullptr);
    EXPECT_TRUE(errors.HasErrors());
}

TEST(VeltraceParser, LineNumbersFollowLineDirectives)
{
    ShaderErrors errors;
    EXPECT_EQ(Parse("Shader \"S\" {\n#line 40\n\n ]", errors), nullptr);
    EXPECT_EQ(errors.GetErrors().begin()->line, 41);
}
} // namespace
} // namespace VeltraceParserTestsFile
