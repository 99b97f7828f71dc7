#include <gtest/gtest.h>
#include "Runtime/Shaders/Veltrace/ShaderErrors.h"
#include "Runtime/Shaders/Veltrace/VeltraceScanner.h"
#include "Runtime/Shaders/Veltrace/VeltraceTokens.h"
#include <cstdio>
#include <string>

namespace VeltraceScannerTestsFile
{
using namespace Veltrace;

namespace
{
std::string Name(int code, const TokenValue& value)
{
    char buffer[64];
    switch (code)
    {
    case kTokIdent: return "id:" + value.text;
    case kTokString: return "str:" + value.text;
    case kTokPropRef: return "ref:" + value.text;
    case kTokNumber: std::snprintf(buffer, sizeof buffer, "num:%g", value.number); return buffer;
    case kTokShader: return "Shader";
    case kTokSetTexture: return "SetTexture";
    case kTokZTest: return "ZTest";
    case kTokOn: return "On";
    case kTokOff: return "Off";
    case kTokBind: return "Bind";
    case kTokColor: return "Color";
    case kTokPass: return "Pass";
    case kTokColorMask: return "ColorMask";
    case kTokColorMaterial: return "ColorMaterial";
    case kTokFog: return "Fog";
    case kTokMode: return "Mode";
    case kTokBlend: return "Blend";
    case kTokStencil: return "Stencil";
    case kTokStencilPass: return "StencilPass";
    case kTokOne: return "One";
    case kTokComp: return "Comp";
    }
    const char* kind = nullptr;
    switch (code)
    {
    case kTokColorMaskBits: kind = "mask"; break;
    case kTokFogModeValue: kind = "fogmode"; break;
    case kTokBlendFactor: kind = "factor"; break;
    case kTokCmpFunc: kind = "cmp"; break;
    case kTokChannelName: kind = "channel"; break;
    case kTokCombineSource: kind = "source"; break;
    case kTokTexDimension: kind = "dim"; break;
    case kTokColorMaterialValue: kind = "colormat"; break;
    case kTokStencilOpValue: kind = "stencilop"; break;
    }
    if (kind != nullptr)
        std::snprintf(buffer, sizeof buffer, "%s:%d", kind, value.integer);
    else if (code > 0 && code < 256)
        std::snprintf(buffer, sizeof buffer, "'%c'", code);
    else
        std::snprintf(buffer, sizeof buffer, "tok%d", code);
    return buffer;
}

// The tokens of the text up to the end, space-separated, with "END@line" last.
std::string Scan(const std::string& text, ShaderErrors& errors)
{
    Scanner scanner(text.data(), text.size(), errors);
    std::string out;
    TokenValue value;
    for (int code; (code = scanner.Next(value)) != kTokEnd;)
        out += Name(code, value) + " ";
    return out + "END@" + std::to_string(scanner.GetLine());
}

std::string Scan(const std::string& text)
{
    ShaderErrors errors;
    return Scan(text, errors);
}

struct ScanCase
{
    const char* what;
    std::string text;
    const char* tokens;
};

class VeltraceScannerTable : public testing::TestWithParam<ScanCase>
{
};

TEST_P(VeltraceScannerTable, GivesTokens)
{
    EXPECT_EQ(Scan(GetParam().text), GetParam().tokens) << GetParam().what;
}

const ScanCase kScanCases[] = {
    {"keyword case", "Shader SHADER sHaDeR", "Shader Shader Shader END@1"},
    {"keyword then digit is an identifier", "Shader1", "id:Shader1 END@1"},
    {"identifiers keep their case", "_Foo#bar", "id:_Foo#bar END@1"},
    {"property reference", "[_MainTex]", "ref:_MainTex END@1"},
    {"reference with spaces and punctuation", "[_A b(1,2).x]", "ref:_A b(1,2).x END@1"},
    {"bracket then digit", "[1]", "'[' num:1 ']' END@1"},
    {"empty brackets", "[]", "'[' ']' END@1"},
    {"numbers", "1 1. 1.5 .5 -.5 -2", "num:1 num:1 num:1.5 num:0.5 num:-0.5 num:-2 END@1"},
    {"no exponent", "1e5", "num:1 id:e5 END@1"},
    {"plus sign", "+3", "'+' num:3 END@1"},
    {"string across lines", "\"a\nb\" x", "str:a\nb id:x END@2"},
    {"a string cannot hold a quote", "\"a\"b\"", "str:a id:b '\"' END@1"},
    {"line breaks", "a\r\nb\n\rc\rd\ne", "id:a id:b id:c id:d id:e END@5"},
    {"line comment", "a // b c\nd", "id:a id:d END@2"},
    {"nested block comment", "a /* b /* c */ d\n */ e", "id:a id:e END@2"},
    {"stars before the slash", "a /*** b **/ c", "id:a id:c END@1"},
    {"colour mask RGB", "ColorMask RGB", "ColorMask mask:14 END@1"},
    {"colour mask zero", "ColorMask 0", "ColorMask mask:0 END@1"},
    {"colour mask A then back to Initial", "ColorMask A Pass", "ColorMask mask:1 Pass END@1"},
    {"colour mask letters in any case", "ColorMask rgba", "ColorMask mask:15 END@1"},
    {"fog mode global", "Fog { Mode Global }", "Fog '{' Mode fogmode:-1 '}' END@1"},
    {"fog keywords only in the block", "Fog { Pass }", "Fog '{' id:Pass '}' END@1"},
    {"constant blend factors", "Blend OneMinusConstantColor ConstantAlpha", "Blend factor:0 factor:1 END@1"},
    {"ZTest On stays in compare state", "ZTest On SetTexture", "ZTest On id:SetTexture END@1"},
    {"compare function returns to Initial", "ZTest Less SetTexture", "ZTest cmp:2 SetTexture END@1"},
    {"Bind channel names", "Bind \"x\", TexCoord3 Color", "Bind str:x ',' channel:7 Color END@1"},
    {"Bind Color is a channel", "Bind Color", "Bind channel:1 END@1"},
    {"Bind in a texture stage keeps the state", "SetTexture Bind Color", "SetTexture Bind id:Color END@1"},
    {"combine sources", "SetTexture Previous Alpha Previous  Alpha", "SetTexture source:4 source:0 id:Alpha END@1"},
    {"One in a texture stage", "SetTexture One One }One", "SetTexture One One '}' factor:1 END@1"},
    {"texture dimension enters the stage", "2D Color", "dim:2 id:Color END@1"},
    {"2D is a number outside texture states", "Fog { 2D }", "Fog '{' num:2 id:D '}' END@1"},
    {"colour material skips to its keyword", "ColorMaterial x\n y Emission Pass", "ColorMaterial colormat:1 Pass END@1"},
    {"stencil keywords", "Stencil { Pass Keep Comp Always }", "Stencil '{' StencilPass stencilop:0 Comp cmp:8 '}' END@1"},
    {"line directive", "a\n\n#line 40\nb", "id:a id:b END@40"},
    {"line directive without digits: the ending character is consumed", "#line x\nb", "id:b END@1"},
    {"line directive is a word", "#lines", "id:#lines END@1"},
    {"NUL between tokens ends the stream", std::string("a\0b", 3), "id:a END@1"},
    {"NUL inside a string ends its value", std::string("\"a\0b\" c", 7), "str:a id:c END@1"},
    {"unknown characters", "@ ;", "'@' ';' END@1"},
};

INSTANTIATE_TEST_SUITE_P(Cases, VeltraceScannerTable, testing::ValuesIn(kScanCases));

struct FailureCase
{
    const char* what;
    std::string text;
    const char* tokens;
    const char* message;
    int line;
};

class VeltraceScannerFailures : public testing::TestWithParam<FailureCase>
{
};

TEST_P(VeltraceScannerFailures, ReportAndEndTheStream)
{
    ShaderErrors errors;
    EXPECT_EQ(Scan(GetParam().text, errors), GetParam().tokens) << GetParam().what;
    ASSERT_EQ(errors.GetErrors().size(), 1u) << GetParam().what;
    const ShaderError& error = *errors.GetErrors().begin();
    EXPECT_EQ(error.message, GetParam().message);
    EXPECT_EQ(error.line, GetParam().line);
    EXPECT_FALSE(error.warning);
}

const FailureCase kFailureCases[] = {
    {"unclosed block comment", "a\n/* b\n", "id:a END@3", "Parse error: Block comment not closed (EOF in comment)", 3},
    {"NUL in a block comment", std::string("a /* \0 */ b", 11), "id:a END@1",
     "Parse error: Block comment not closed (EOF in comment)", 1},
    {"line directive at the end", "a\n#line 4", "id:a END@2", "Parse error: EOF in #LINE directive", 2},
    {"line number past int", "#line 2147483648\nx", "END@1", "Parse error: #line number too large", 1},
    {"warning without text", "#warning  \nx", "END@1", "Parse error: #warning not terminated", 1},
    {"error without text", "#error", "END@1", "Parse error: #error not terminated", 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, VeltraceScannerFailures, testing::ValuesIn(kFailureCases));

TEST(VeltraceScanner, LargestLineNumberIsTaken)
{
    EXPECT_EQ(Scan("#line 2147483647\nx"), "id:x END@2147483647");
}

TEST(VeltraceScanner, MessageDirectivesAreRecordedAndScanningGoesOn)
{
    ShaderErrors errors;
    EXPECT_EQ(Scan("a\n#warning  look here\nb\n#error bad thing\nc", errors), "id:a id:b id:c END@5");
    ASSERT_EQ(errors.GetErrors().size(), 2u);
    auto it = errors.GetErrors().begin();
    EXPECT_EQ(it->message, "bad thing");
    EXPECT_EQ(it->line, 4);
    EXPECT_FALSE(it->warning);
    ++it;
    EXPECT_EQ(it->message, "look here");
    EXPECT_EQ(it->line, 2);
    EXPECT_TRUE(it->warning);
}
} // namespace
} // namespace VeltraceScannerTestsFile
