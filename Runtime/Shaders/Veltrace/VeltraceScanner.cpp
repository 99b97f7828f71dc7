#include "Runtime/Shaders/Veltrace/VeltraceScanner.h"
#include "Runtime/Shaders/Veltrace/ShaderErrors.h"
#include "Runtime/Shaders/Veltrace/VeltraceTokens.h"
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace Veltrace
{
void ReportParseError(ShaderErrors& errors, int line, const char* message)
{
    errors.AddError(std::string("Parse error: ") + message, line, false);
}

namespace
{
enum KeywordGroup
{
    kGroupGeneral,
    kGroupTexture,      // Initial and TextureStage
    kGroupTextureStage,
    kGroupTexGen,
    kGroupBindTarget,
    kGroupCompare,
    kGroupFog,
    kGroupStencil,
};

constexpr int kKeep = -1;

struct Keyword
{
    const char* text;
    int group;
    int token;
    int value;
    int state;
};

const Keyword kKeywords[] = {
    // State-specific keywords come first: they win ties with the general ones.
    {"Bind", kGroupTextureStage, kTokBind, 0, kKeep},
    {"ConstantColor", kGroupTextureStage, kTokConstantColor, 0, kKeep},
    {"Combine", kGroupTextureStage, kTokCombine, 0, kKeep},
    {"One", kGroupTextureStage, kTokOne, 0, kKeep},
    {"Quad", kGroupTextureStage, kTokQuad, 0, kKeep},
    {"Double", kGroupTextureStage, kTokDouble, 0, kKeep},
    {"Lerp", kGroupTextureStage, kTokLerp, 0, kKeep},
    {"Dot3", kGroupTextureStage, kTokDot3, 0, kKeep},
    {"Dot3RGBA", kGroupTextureStage, kTokDot3RGBA, 0, kKeep},
    {"LightmapMode", kGroupTextureStage, kTokLightmapMode, 0, kKeep},
    {"TexGen", kGroupTextureStage, kTokTexGen, 0, kLexTexGenMode},
    {"Previous", kGroupTextureStage, kTokCombineSource, 0, kKeep},
    {"Texture", kGroupTextureStage, kTokCombineSource, 1, kKeep},
    {"Constant", kGroupTextureStage, kTokCombineSource, 2, kKeep},
    {"Primary", kGroupTextureStage, kTokCombineSource, 3, kKeep},
    {"Previous Alpha", kGroupTextureStage, kTokCombineSource, 4, kKeep},
    {"Texture Alpha", kGroupTextureStage, kTokCombineSource, 5, kKeep},
    {"Constant Alpha", kGroupTextureStage, kTokCombineSource, 6, kKeep},
    {"Primary Alpha", kGroupTextureStage, kTokCombineSource, 7, kKeep},

    {"SphereMap", kGroupTexGen, kTokTexGenModeValue, 0, kLexTextureStage},
    {"EyeLinear", kGroupTexGen, kTokTexGenModeValue, 0, kLexTextureStage},
    {"CubeReflect", kGroupTexGen, kTokTexGenModeValue, 0, kLexTextureStage},
    {"CubeNormal", kGroupTexGen, kTokTexGenModeValue, 0, kLexTextureStage},
    {"ObjectLinear", kGroupTexGen, kTokTexGenModeValue, 0, kLexTextureStage},

    {"Vertex", kGroupBindTarget, kTokChannelName, 0, kLexInitial},
    {"Color", kGroupBindTarget, kTokChannelName, 1, kLexInitial},
    {"Color0", kGroupBindTarget, kTokChannelName, 1, kLexInitial},
    {"Normal", kGroupBindTarget, kTokChannelName, 2, kLexInitial},
    {"TexCoord", kGroupBindTarget, kTokChannelName, 3, kLexInitial},
    {"TexCoord0", kGroupBindTarget, kTokChannelName, 4, kLexInitial},
    {"TexCoord1", kGroupBindTarget, kTokChannelName, 5, kLexInitial},
    {"TexCoord2", kGroupBindTarget, kTokChannelName, 6, kLexInitial},
    {"TexCoord3", kGroupBindTarget, kTokChannelName, 7, kLexInitial},
    {"TexCoord4", kGroupBindTarget, kTokChannelName, 8, kLexInitial},
    {"TexCoord5", kGroupBindTarget, kTokChannelName, 9, kLexInitial},
    {"TexCoord6", kGroupBindTarget, kTokChannelName, 10, kLexInitial},
    {"TexCoord7", kGroupBindTarget, kTokChannelName, 11, kLexInitial},
    {"Attr0", kGroupBindTarget, kTokChannelName, 12, kLexInitial},
    {"Attr1", kGroupBindTarget, kTokChannelName, 13, kLexInitial},
    {"Attr2", kGroupBindTarget, kTokChannelName, 14, kLexInitial},
    {"Attr3", kGroupBindTarget, kTokChannelName, 15, kLexInitial},
    {"Attr4", kGroupBindTarget, kTokChannelName, 16, kLexInitial},
    {"Attr5", kGroupBindTarget, kTokChannelName, 17, kLexInitial},
    {"Attr6", kGroupBindTarget, kTokChannelName, 18, kLexInitial},
    {"Attr7", kGroupBindTarget, kTokChannelName, 19, kLexInitial},
    {"Attr8", kGroupBindTarget, kTokChannelName, 20, kLexInitial},
    {"Attr9", kGroupBindTarget, kTokChannelName, 21, kLexInitial},
    {"Attr10", kGroupBindTarget, kTokChannelName, 22, kLexInitial},
    {"Attr11", kGroupBindTarget, kTokChannelName, 23, kLexInitial},
    {"Attr12", kGroupBindTarget, kTokChannelName, 24, kLexInitial},
    {"Attr13", kGroupBindTarget, kTokChannelName, 25, kLexInitial},
    {"Attr14", kGroupBindTarget, kTokChannelName, 26, kLexInitial},
    {"Attr15", kGroupBindTarget, kTokChannelName, 27, kLexInitial},

    {"Never", kGroupCompare, kTokCmpFunc, 1, kLexInitial},
    {"Less", kGroupCompare, kTokCmpFunc, 2, kLexInitial},
    {"Equal", kGroupCompare, kTokCmpFunc, 3, kLexInitial},
    {"LEqual", kGroupCompare, kTokCmpFunc, 4, kLexInitial},
    {"Greater", kGroupCompare, kTokCmpFunc, 5, kLexInitial},
    {"NotEqual", kGroupCompare, kTokCmpFunc, 6, kLexInitial},
    {"GEqual", kGroupCompare, kTokCmpFunc, 7, kLexInitial},
    {"Always", kGroupCompare, kTokCmpFunc, 8, kLexInitial},

    {"Color", kGroupFog, kTokColor, 0, kKeep},
    {"Mode", kGroupFog, kTokMode, 0, kKeep},
    {"Density", kGroupFog, kTokDensity, 0, kKeep},
    {"Range", kGroupFog, kTokRange, 0, kKeep},
    {"Off", kGroupFog, kTokFogModeValue, 0, kKeep},
    {"Linear", kGroupFog, kTokFogModeValue, 1, kKeep},
    {"Exp", kGroupFog, kTokFogModeValue, 2, kKeep},
    {"Exp2", kGroupFog, kTokFogModeValue, 3, kKeep},
    {"Global", kGroupFog, kTokFogModeValue, -1, kKeep},

    {"Ref", kGroupStencil, kTokRef, 0, kKeep},
    {"ReadMask", kGroupStencil, kTokReadMask, 0, kKeep},
    {"WriteMask", kGroupStencil, kTokWriteMask, 0, kKeep},
    {"Comp", kGroupStencil, kTokComp, 0, kKeep},
    {"CompFront", kGroupStencil, kTokCompFront, 0, kKeep},
    {"CompBack", kGroupStencil, kTokCompBack, 0, kKeep},
    {"Pass", kGroupStencil, kTokStencilPass, 0, kKeep},
    {"Fail", kGroupStencil, kTokFail, 0, kKeep},
    {"ZFail", kGroupStencil, kTokZFail, 0, kKeep},
    {"PassFront", kGroupStencil, kTokPassFront, 0, kKeep},
    {"FailFront", kGroupStencil, kTokFailFront, 0, kKeep},
    {"ZFailFront", kGroupStencil, kTokZFailFront, 0, kKeep},
    {"PassBack", kGroupStencil, kTokPassBack, 0, kKeep},
    {"FailBack", kGroupStencil, kTokFailBack, 0, kKeep},
    {"ZFailBack", kGroupStencil, kTokZFailBack, 0, kKeep},
    {"Never", kGroupStencil, kTokCmpFunc, 1, kKeep},
    {"Less", kGroupStencil, kTokCmpFunc, 2, kKeep},
    {"Equal", kGroupStencil, kTokCmpFunc, 3, kKeep},
    {"LEqual", kGroupStencil, kTokCmpFunc, 4, kKeep},
    {"Greater", kGroupStencil, kTokCmpFunc, 5, kKeep},
    {"NotEqual", kGroupStencil, kTokCmpFunc, 6, kKeep},
    {"GEqual", kGroupStencil, kTokCmpFunc, 7, kKeep},
    {"Always", kGroupStencil, kTokCmpFunc, 8, kKeep},
    {"Keep", kGroupStencil, kTokStencilOpValue, 0, kKeep},
    {"Zero", kGroupStencil, kTokStencilOpValue, 1, kKeep},
    {"Replace", kGroupStencil, kTokStencilOpValue, 2, kKeep},
    {"IncrSat", kGroupStencil, kTokStencilOpValue, 3, kKeep},
    {"DecrSat", kGroupStencil, kTokStencilOpValue, 4, kKeep},
    {"Invert", kGroupStencil, kTokStencilOpValue, 5, kKeep},
    {"IncrWrap", kGroupStencil, kTokStencilOpValue, 6, kKeep},
    {"DecrWrap", kGroupStencil, kTokStencilOpValue, 7, kKeep},

    {"Shader", kGroupGeneral, kTokShader, 0, kKeep},
    {"Properties", kGroupGeneral, kTokProperties, 0, kKeep},
    {"SubShader", kGroupGeneral, kTokSubShader, 0, kKeep},
    {"Category", kGroupGeneral, kTokCategory, 0, kKeep},
    {"Fallback", kGroupGeneral, kTokFallback, 0, kKeep},
    {"Dependency", kGroupGeneral, kTokDependency, 0, kKeep},
    {"CustomEditor", kGroupGeneral, kTokCustomEditor, 0, kKeep},
    {"Tags", kGroupGeneral, kTokTags, 0, kKeep},
    {"LOD", kGroupGeneral, kTokLOD, 0, kKeep},
    {"Name", kGroupGeneral, kTokName, 0, kKeep},
    {"Range", kGroupGeneral, kTokRange, 0, kKeep},
    {"BindChannels", kGroupGeneral, kTokBindChannels, 0, kKeep},
    {"On", kGroupGeneral, kTokOn, 0, kKeep},
    {"True", kGroupGeneral, kTokOn, 0, kKeep},
    {"Off", kGroupGeneral, kTokOff, 0, kKeep},
    {"False", kGroupGeneral, kTokOff, 0, kKeep},
    {"SeparateSpecular", kGroupGeneral, kTokSeparateSpecular, 0, kKeep},
    {"Offset", kGroupGeneral, kTokOffset, 0, kKeep},
    {"ZWrite", kGroupGeneral, kTokZWrite, 0, kKeep},
    {"AlphaToMask", kGroupGeneral, kTokAlphaToMask, 0, kKeep},
    {"Cull", kGroupGeneral, kTokCull, 0, kKeep},
    {"Material", kGroupGeneral, kTokMaterial, 0, kKeep},
    {"Ambient", kGroupGeneral, kTokAmbient, 0, kKeep},
    {"Diffuse", kGroupGeneral, kTokDiffuse, 0, kKeep},
    {"Specular", kGroupGeneral, kTokSpecular, 0, kKeep},
    {"Emission", kGroupGeneral, kTokEmission, 0, kKeep},
    {"Shininess", kGroupGeneral, kTokShininess, 0, kKeep},
    {"Lighting", kGroupGeneral, kTokLighting, 0, kKeep},
    {"Color", kGroupGeneral, kTokColor, 0, kKeep}, // not in BindChannelsTarget
    {"GpuProgramID", kGroupGeneral, kTokGpuProgramID, 0, kKeep},
    {"Bind", kGroupGeneral, kTokBind, 0, kLexBindChannelsTarget},
    {"ZTest", kGroupGeneral, kTokZTest, 0, kLexCompareFunction},
    {"AlphaTest", kGroupGeneral, kTokAlphaTest, 0, kLexCompareFunction},
    {"Fog", kGroupGeneral, kTokFog, 0, kLexFogBlock},
    {"Stencil", kGroupGeneral, kTokStencil, 0, kLexStencilBlock},
    {"ColorMask", kGroupGeneral, kTokColorMask, 0, kLexColorMaskValue},
    {"ColorMaterial", kGroupGeneral, kTokColorMaterial, 0, kLexColorMaterialMode},
    {"Blend", kGroupGeneral, kTokBlend, 0, kLexInitial},
    {"BlendOp", kGroupGeneral, kTokBlendOp, 0, kLexInitial},
    {"Pass", kGroupGeneral, kTokPass, 0, kLexInitial},
    {"GrabPass", kGroupGeneral, kTokGrabPass, 0, kLexInitial},
    {"UsePass", kGroupGeneral, kTokUsePass, 0, kLexInitial},
    {"Program", kGroupGeneral, kTokProgram, 0, kLexInitial},
    {"SubProgram", kGroupGeneral, kTokSubProgram, 0, kLexInitial},
    {"Front", kGroupGeneral, kTokCullFace, 1, kKeep},
    {"Back", kGroupGeneral, kTokCullFace, 2, kKeep},
    {"Zero", kGroupGeneral, kTokBlendFactor, 0, kKeep},
    {"One", kGroupGeneral, kTokBlendFactor, 1, kKeep},
    {"DstColor", kGroupGeneral, kTokBlendFactor, 2, kKeep},
    {"SrcColor", kGroupGeneral, kTokBlendFactor, 3, kKeep},
    {"OneMinusDstColor", kGroupGeneral, kTokBlendFactor, 4, kKeep},
    {"SrcAlpha", kGroupGeneral, kTokBlendFactor, 5, kKeep},
    {"OneMinusSrcColor", kGroupGeneral, kTokBlendFactor, 6, kKeep},
    {"DstAlpha", kGroupGeneral, kTokBlendFactor, 7, kKeep},
    {"OneMinusDstAlpha", kGroupGeneral, kTokBlendFactor, 8, kKeep},
    {"SrcAlphaSaturate", kGroupGeneral, kTokBlendFactor, 9, kKeep},
    {"OneMinusSrcAlpha", kGroupGeneral, kTokBlendFactor, 10, kKeep},
    {"ConstantColor", kGroupGeneral, kTokBlendFactor, 1, kKeep},
    {"OneMinusConstantColor", kGroupGeneral, kTokBlendFactor, 0, kKeep},
    {"ConstantAlpha", kGroupGeneral, kTokBlendFactor, 1, kKeep},
    {"OneMinusConstantAlpha", kGroupGeneral, kTokBlendFactor, 0, kKeep},
    {"Add", kGroupGeneral, kTokBlendOpValue, 0, kKeep},
    {"Sub", kGroupGeneral, kTokBlendOpValue, 1, kKeep},
    {"RevSub", kGroupGeneral, kTokBlendOpValue, 2, kKeep},
    {"Min", kGroupGeneral, kTokBlendOpValue, 3, kKeep},
    {"Max", kGroupGeneral, kTokBlendOpValue, 4, kKeep},
    {"LogicalClear", kGroupGeneral, kTokBlendOpValue, 5, kKeep},
    {"LogicalSet", kGroupGeneral, kTokBlendOpValue, 6, kKeep},
    {"LogicalCopy", kGroupGeneral, kTokBlendOpValue, 7, kKeep},
    {"LogicalCopyInverted", kGroupGeneral, kTokBlendOpValue, 8, kKeep},
    {"LogicalNoop", kGroupGeneral, kTokBlendOpValue, 9, kKeep},
    {"LogicalInvert", kGroupGeneral, kTokBlendOpValue, 10, kKeep},
    {"LogicalAnd", kGroupGeneral, kTokBlendOpValue, 11, kKeep},
    {"LogicalNand", kGroupGeneral, kTokBlendOpValue, 12, kKeep},
    {"LogicalOr", kGroupGeneral, kTokBlendOpValue, 13, kKeep},
    {"LogicalNor", kGroupGeneral, kTokBlendOpValue, 14, kKeep},
    {"LogicalXor", kGroupGeneral, kTokBlendOpValue, 15, kKeep},
    {"LogicalEquiv", kGroupGeneral, kTokBlendOpValue, 16, kKeep},
    {"LogicalAndReverse", kGroupGeneral, kTokBlendOpValue, 17, kKeep},
    {"LogicalAndInverted", kGroupGeneral, kTokBlendOpValue, 18, kKeep},
    {"LogicalOrReverse", kGroupGeneral, kTokBlendOpValue, 19, kKeep},
    {"LogicalOrInverted", kGroupGeneral, kTokBlendOpValue, 20, kKeep},
    {"Multiply", kGroupGeneral, kTokBlendOpValue, 21, kKeep},
    {"Screen", kGroupGeneral, kTokBlendOpValue, 22, kKeep},
    {"Overlay", kGroupGeneral, kTokBlendOpValue, 23, kKeep},
    {"Darken", kGroupGeneral, kTokBlendOpValue, 24, kKeep},
    {"Lighten", kGroupGeneral, kTokBlendOpValue, 25, kKeep},
    {"ColorDodge", kGroupGeneral, kTokBlendOpValue, 26, kKeep},
    {"ColorBurn", kGroupGeneral, kTokBlendOpValue, 27, kKeep},
    {"HardLight", kGroupGeneral, kTokBlendOpValue, 28, kKeep},
    {"SoftLight", kGroupGeneral, kTokBlendOpValue, 29, kKeep},
    {"Difference", kGroupGeneral, kTokBlendOpValue, 30, kKeep},
    {"Exclusion", kGroupGeneral, kTokBlendOpValue, 31, kKeep},
    {"HSLHue", kGroupGeneral, kTokBlendOpValue, 32, kKeep},
    {"HSLSaturation", kGroupGeneral, kTokBlendOpValue, 33, kKeep},
    {"HSLColor", kGroupGeneral, kTokBlendOpValue, 34, kKeep},
    {"HSLLuminosity", kGroupGeneral, kTokBlendOpValue, 35, kKeep},

    {"SetTexture", kGroupTexture, kTokSetTexture, 0, kLexTextureStage},
    {"2D", kGroupTexture, kTokTexDimension, 2, kLexTextureStage},
    {"3D", kGroupTexture, kTokTexDimension, 3, kLexTextureStage},
    {"Cube", kGroupTexture, kTokTexDimension, 4, kLexTextureStage},
    {"Rect", kGroupTexture, kTokTexDimension, 2, kLexTextureStage},
    {"Any", kGroupTexture, kTokTexDimension, 5, kLexTextureStage},
    {"Float", kGroupTexture, kTokFloat, 0, kKeep},
    {"Int", kGroupTexture, kTokFloat, 0, kKeep},
    {"Vector", kGroupTexture, kTokVector, 0, kKeep},
    {"Matrix", kGroupTexture, kTokMatrix, 0, kKeep},
    {"MatrixHalf", kGroupTexture, kTokMatrixHalf, 0, kKeep},
    {"Keywords", kGroupTexture, kTokKeywords, 0, kKeep},
    {"ConstBuffer", kGroupTexture, kTokConstBuffer, 0, kKeep},
    {"BindCB", kGroupTexture, kTokBindCB, 0, kKeep},
    {"SetBuffer", kGroupTexture, kTokSetBuffer, 0, kKeep},
    {"VectorInt", kGroupTexture, kTokVectorInt, 0, kKeep},
    {"ScalarInt", kGroupTexture, kTokScalarInt, 0, kKeep},
    {"VectorBool", kGroupTexture, kTokVectorBool, 0, kKeep},
    {"ScalarBool", kGroupTexture, kTokScalarBool, 0, kKeep},
    {"VectorHalf", kGroupTexture, kTokVectorHalf, 0, kKeep},
    {"ScalarHalf", kGroupTexture, kTokScalarHalf, 0, kKeep},
    {"VectorShort", kGroupTexture, kTokVectorShort, 0, kKeep},
    {"ScalarShort", kGroupTexture, kTokScalarShort, 0, kKeep},
};

bool IsGroupActive(int group, int state, const char* text)
{
    switch (group)
    {
    case kGroupGeneral:
        if (state == kLexBindChannelsTarget && std::strcmp(text, "Color") == 0)
            return false;
        return state == kLexInitial || state == kLexTexGenMode || state == kLexBindChannelsTarget ||
               state == kLexCompareFunction || state == kLexColorMaskValue;
    case kGroupTexture: return state == kLexInitial || state == kLexTextureStage;
    case kGroupTextureStage: return state == kLexTextureStage;
    case kGroupTexGen: return state == kLexTexGenMode;
    case kGroupBindTarget: return state == kLexBindChannelsTarget;
    case kGroupCompare: return state == kLexCompareFunction;
    case kGroupFog: return state == kLexFogBlock;
    case kGroupStencil: return state == kLexStencilBlock;
    }
    return false;
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

bool IsLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

bool IsIdentStart(int c)
{
    return IsLetter(c) || c == '_' || c == '#';
}

bool IsIdentChar(int c)
{
    return IsIdentStart(c) || IsDigit(c);
}

bool IsPropRefChar(int c)
{
    return IsIdentChar(c) || c == ' ' || c == '(' || c == ')' || c == ',' || c == '.';
}

// Integer digits in double precision, each fraction digit adding digit times 0.1, 0.01, ...
float ConvertNumber(const char* text, size_t length)
{
    size_t i = 0;
    bool negative = false;
    if (i < length && text[i] == '-')
    {
        negative = true;
        ++i;
    }
    double value = 0.0;
    for (; i < length && IsDigit(text[i]); ++i)
        value = value * 10.0 + (text[i] - '0');
    if (i < length && text[i] == '.')
    {
        double scale = 0.1;
        for (++i; i < length && IsDigit(text[i]); ++i, scale *= 0.1)
            value += (text[i] - '0') * scale;
    }
    return float(negative ? -value : value);
}
} // namespace

Scanner::Scanner(const char* text, size_t length, ShaderErrors& errors) : m_Errors(errors)
{
    try
    {
        m_Text.assign(text, length);
    }
    catch (const std::bad_alloc&)
    {
        // Running out of memory for the text fails this parse, not the process.
        m_Text.clear();
        Fail("out of memory for the shader text");
    }
}

int Scanner::Peek(size_t offset) const
{
    const size_t at = m_Pos + offset;
    return at < m_Text.size() ? (unsigned char)m_Text[at] : -1;
}

bool Scanner::MatchesIgnoreCase(const char* word, size_t length) const
{
    if (m_Pos + length > m_Text.size())
        return false;
    for (size_t i = 0; i < length; ++i)
        if (Lower(m_Text[m_Pos + i]) != Lower(word[i]))
            return false;
    return true;
}

int Scanner::Fail(const char* message)
{
    ReportParseError(m_Errors, m_Line, message);
    m_Ended = true;
    return kTokEnd;
}

namespace
{
constexpr int kKeywordCount = int(sizeof(kKeywords) / sizeof(kKeywords[0]));
constexpr int kLexStateCount = kLexColorMaskValue + 1;

// The keywords active in each state, by their lower-cased first character, in table order.
struct KeywordIndex
{
    KeywordIndex()
    {
        for (int i = 0; i < kKeywordCount; ++i)
        {
            length[i] = uint8_t(std::strlen(kKeywords[i].text));
            const unsigned char first = (unsigned char)Lower(kKeywords[i].text[0]);
            for (int state = 0; state < kLexStateCount; ++state)
                if (IsGroupActive(kKeywords[i].group, state, kKeywords[i].text))
                    byFirst[state][first].push_back(uint16_t(i));
        }
    }
    std::vector<uint16_t> byFirst[kLexStateCount][128];
    uint8_t length[kKeywordCount];
};

const KeywordIndex& GetKeywordIndex()
{
    static const KeywordIndex index;
    return index;
}
} // namespace

size_t Scanner::MatchKeyword(int& token, int& value, int& newState) const
{
    const unsigned char first = (unsigned char)Lower(m_Text[m_Pos]);
    if (first >= 128)
        return 0;
    const KeywordIndex& index = GetKeywordIndex();
    size_t best = 0;
    for (uint16_t candidate : index.byFirst[m_State][first])
    {
        const Keyword& keyword = kKeywords[candidate];
        const size_t length = index.length[candidate];
        if (length <= best || !MatchesIgnoreCase(keyword.text, length))
            continue;
        best = length;
        token = keyword.token;
        value = keyword.value;
        newState = keyword.state;
    }
    return best;
}

bool Scanner::SkipBlockComment()
{
    // Positioned after "/*". NUL counts as the end of the text here.
    auto read = [this]() -> int {
        const int c = Peek();
        if (c <= 0)
            return -1;
        ++m_Pos;
        return c;
    };
    int depth = 1;
    for (;;)
    {
        int c = read();
        if (c < 0)
            return false;
        if (c == '\n')
            ++m_Line;
        else if (c == '\r')
        {
            ++m_Line;
            const int dropped = read();
            if (dropped < 0)
                return false;
            if (dropped == '\r')
                ++m_Line;
        }
        else if (c == '*')
        {
            do
                c = read();
            while (c == '*');
            if (c < 0)
                return false;
            if (c == '/' && --depth == 0)
                return true;
        }
        else if (c == '/')
        {
            c = read();
            if (c < 0)
                return false;
            if (c == '*')
                ++depth;
        }
    }
}

bool Scanner::ReadLineDirective()
{
    int64_t number = 0;
    int digits = 0;
    for (;;)
    {
        const int c = Peek();
        if (c <= 0)
        {
            Fail("EOF in #LINE directive");
            return false;
        }
        ++m_Pos;
        if (c == ' ' || c == '\t')
            continue;
        if (!IsDigit(c))
            break;
        // A number past the int range (or past 255 digits) would wrap the line counter.
        number = number * 10 + (c - '0');
        if (++digits > 255 || number > INT_MAX)
        {
            Fail("#line number too large");
            return false;
        }
    }
    m_Line = int(number);
    return true;
}

bool Scanner::ReadMessageDirective(bool warning)
{
    while (Peek() == ' ' || Peek() == '\t')
        ++m_Pos;
    const int first = Peek();
    if (first <= 0 || first == '\n' || first == '\r')
    {
        Fail(warning ? "#warning not terminated" : "#error not terminated");
        return false;
    }
    const size_t start = m_Pos;
    while (Peek() > 0 && Peek() != '\n' && Peek() != '\r')
        ++m_Pos;
    m_Errors.AddError(m_Text.substr(start, m_Pos - start), m_Line, warning);
    return true;
}

int Scanner::NextInColorMaterialMode(TokenValue& value)
{
    static const struct
    {
        const char* text;
        int value;
    } kModes[] = {{"Emission", 1}, {"AmbientAndDiffuse", 2}};
    while (!AtEnd())
    {
        for (const auto& mode : kModes)
        {
            const size_t length = std::strlen(mode.text);
            if (MatchesIgnoreCase(mode.text, length))
            {
                m_Pos += length;
                m_State = kLexInitial;
                value.integer = mode.value;
                return kTokColorMaterialValue;
            }
        }
        ++m_Pos;
    }
    m_Ended = true;
    return kTokEnd;
}

int Scanner::Next(TokenValue& value)
{
    value.integer = 0;
    value.number = 0.0f;
    value.text.clear();
    for (;;)
    {
        if (m_Ended)
            return kTokEnd;
        if (m_State == kLexColorMaterialMode)
            return NextInColorMaterialMode(value);
        if (AtEnd() || Peek() == 0)
        {
            m_Ended = true;
            return kTokEnd;
        }
        const int c = Peek();
        const char* at = m_Text.data() + m_Pos;

        // Lengths of the candidate rules at this position; the longest wins, earlier on ties.
        int keywordToken = 0, keywordValue = 0, keywordState = kKeep;
        size_t keywordLength = MatchKeyword(keywordToken, keywordValue, keywordState);
        if (m_State == kLexColorMaskValue)
        {
            size_t length = 0;
            int bits = 0;
            for (int ch; (ch = Peek(length)) > 0; ++length)
            {
                const char lower = Lower(char(ch));
                if (lower == 'r') bits |= 8;
                else if (lower == 'g') bits |= 4;
                else if (lower == 'b') bits |= 2;
                else if (lower == 'a') bits |= 1;
                else if (lower != '0') break;
            }
            if (length > keywordLength)
            {
                keywordLength = length;
                keywordToken = kTokColorMaskBits;
                keywordValue = bits;
                keywordState = kLexInitial;
            }
        }
        size_t propRefLength = 0;
        if (c == '[' && Peek(1) > 0 && IsIdentStart(Peek(1)))
        {
            size_t length = 2;
            while (Peek(length) > 0 && IsPropRefChar(Peek(length)))
                ++length;
            if (Peek(length) == ']')
                propRefLength = length + 1;
        }
        size_t numberLength = 0;
        {
            size_t i = c == '-' ? 1 : 0;
            size_t intDigits = 0;
            while (Peek(i + intDigits) > 0 && IsDigit(Peek(i + intDigits)))
                ++intDigits;
            size_t end = i + intDigits;
            if (Peek(end) == '.')
            {
                size_t fraction = 0;
                while (Peek(end + 1 + fraction) > 0 && IsDigit(Peek(end + 1 + fraction)))
                    ++fraction;
                if (intDigits > 0 || fraction > 0)
                    end += 1 + fraction;
            }
            if (end > i && (intDigits > 0 || end > i + 1))
                numberLength = end;
        }
        size_t identLength = 0;
        if (IsIdentStart(c))
            while (Peek(identLength) > 0 && IsIdentChar(Peek(identLength)))
                ++identLength;
        int directive = -1;
        size_t directiveLength = 0;
        if (c == '#')
        {
            static const char* const kDirectives[] = {"#line", "#warning", "#error"};
            for (int d = 0; d < 3; ++d)
            {
                const size_t length = std::strlen(kDirectives[d]);
                if (MatchesIgnoreCase(kDirectives[d], length))
                {
                    directive = d;
                    directiveLength = length;
                }
            }
        }

        const size_t longest = std::max({keywordLength, propRefLength, numberLength, directiveLength, identLength});
        if (longest > 0)
        {
            if (keywordLength == longest)
            {
                m_Pos += longest;
                if (keywordState != kKeep)
                    m_State = keywordState;
                value.integer = keywordValue;
                return keywordToken;
            }
            if (propRefLength == longest)
            {
                value.text.assign(at + 1, longest - 2);
                m_Pos += longest;
                return kTokPropRef;
            }
            if (numberLength == longest)
            {
                value.number = ConvertNumber(at, longest);
                m_Pos += longest;
                return kTokNumber;
            }
            if (directiveLength == longest)
            {
                m_Pos += longest;
                const bool ok = directive == 0 ? ReadLineDirective() : ReadMessageDirective(directive == 1);
                if (!ok)
                    return kTokEnd;
                continue;
            }
            value.text.assign(at, longest);
            m_Pos += longest;
            return kTokIdent;
        }

        if (c == '"')
        {
            size_t end = 1;
            while (Peek(end) >= 0 && Peek(end) != '"')
                ++end;
            if (Peek(end) == '"')
            {
                for (size_t i = 1; i < end; ++i)
                    if (at[i] == '\n')
                        ++m_Line;
                // The value ends at a NUL inside the quotes.
                value.text.assign(at + 1, strnlen(at + 1, end - 1));
                m_Pos += end + 1;
                return kTokString;
            }
        }
        if (c == ' ' || c == '\t')
        {
            ++m_Pos;
            continue;
        }
        if (c == '/' && Peek(1) == '/')
        {
            while (Peek() >= 0 && Peek() != '\n' && Peek() != '\r')
                ++m_Pos;
            continue;
        }
        if (c == '\r' || c == '\n')
        {
            const int next = Peek(1);
            m_Pos += ((c == '\r' && next == '\n') || (c == '\n' && next == '\r')) ? 2 : 1;
            ++m_Line;
            continue;
        }
        if (c == '/' && Peek(1) == '*')
        {
            m_Pos += 2;
            if (!SkipBlockComment())
                return Fail("Block comment not closed (EOF in comment)");
            continue;
        }
        ++m_Pos;
        if (c == '}' && (m_State == kLexTextureStage || m_State == kLexFogBlock || m_State == kLexStencilBlock))
            m_State = kLexInitial;
        return c;
    }
}
} // namespace Veltrace
