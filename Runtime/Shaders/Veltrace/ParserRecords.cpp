#include "Runtime/Shaders/Veltrace/ParserRecords.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/GfxDevice/CombinerWord.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/Veltrace/ShaderErrors.h"

namespace Veltrace
{
ParserProperty::ParserProperty(std::string name_, std::string description_, int type_,
                               const std::vector<std::string>& attributeTexts)
    : name(std::move(name_)), description(std::move(description_)), type(type_)
{
    static const char* const kFlagNames[] = {"HideInInspector", "PerRendererData", "NoScaleOffset",
                                             "Normal", "HDR", "Gamma"};
    for (const std::string& text : attributeTexts)
    {
        int bit = -1;
        for (int i = 0; i < 6 && bit < 0; ++i)
            if (CompareCStringsIgnoreCase(text.c_str(), kFlagNames[i]) == 0)
                bit = i;
        if (bit < 0 && CompareCStringsIgnoreCase(text.c_str(), "sRGB") == 0)
            bit = 5;
        if (bit >= 0)
            flags |= 1u << bit;
        else
            attributes.push_back(text);
    }
}

ParserChannels::ParserChannels()
{
    for (int32_t& entry : source)
        entry = -1;
}

bool IsChannelBindingValid(int source, int target)
{
    if (target == -1 || (target >= 12 && target <= 27))
        return true;
    if (source == 0 && target == 0)
        return true;
    if ((source == 1 && target == 2) || (source == 2 && target == 1))
        return true;
    return ((source >= 3 && source <= 6) || source == 7) && target >= 3 && target <= 11;
}

void AddChannelBinding(ParserChannels& channels, int source, int target, bool validate, ShaderErrors* errors)
{
    if (validate && !IsChannelBindingValid(source, target))
    {
        if (errors != nullptr)
        {
            std::string message;
            FormatString(message, "Invalid channel binding (%d to %d)", source, target);
            errors->AddError(message, 0, false);
        }
        return;
    }
    if (target >= 0 && target < kParserChannelTargets)
    {
        channels.source[target] = source;
        channels.targetMask |= 1u << target;
    }
    if (source >= 0 && source < 32)
        channels.sourceMask |= 1u << source;
}

void MergeChannels(ParserChannels& into, const ParserChannels& from)
{
    for (int target = 0; target < kParserChannelTargets; ++target)
    {
        if (!(from.targetMask & (1u << target)))
            continue;
        into.source[target] = from.source[target];
        into.targetMask |= 1u << target;
        if (from.source[target] >= 0 && from.source[target] < 32)
            into.sourceMask |= 1u << from.source[target];
    }
}

namespace
{
ParserValue Literal(float value)
{
    return ParserValue{value, -1};
}

void SetLiteralColor(ParserColor& color, float r, float g, float b, float a)
{
    color.r = Literal(r);
    color.g = Literal(g);
    color.b = Literal(b);
    color.a = Literal(a);
    color.colorIndex = -1;
}
} // namespace

void ParserState::ApplyRootValues()
{
    depthTest = Literal(4);
    depthWrite = Literal(1);
    cull = Literal(2);
    srcBlend = Literal(1);
    srcBlendAlpha = Literal(1);
    colorMask = Literal(15);
    for (ParserColor* c : {&color, &diffuse, &ambient, &specular, &emission})
        SetLiteralColor(*c, 0, 0, 0, 1);
    for (ParserStencilFace* face : {&stencil, &stencilFront, &stencilBack})
        face->comp = Literal(8);
    stencilReadMask = Literal(255);
    stencilWriteMask = Literal(255);
    fogStart = ParserValue{0, PropertyNameToIndex("orvex_FogStart")};
    fogEnd = ParserValue{0, PropertyNameToIndex("orvex_FogEnd")};
    fogDensity = ParserValue{0, PropertyNameToIndex("orvex_FogDensity")};
    fogColor.colorIndex = PropertyNameToIndex("orvex_FogColor");
    fogMode = -1;
    gpuProgramID = -1;
}

ParserSubProgram::ParserSubProgram()
{
    constants.reserve(8);
    matrices.reserve(4);
    textures.reserve(4);
}

DecodedCombiner DecodeCombiner(uint32_t word)
{
    const CombinerWord c = DecodeCombinerWord(word);
    DecodedCombiner decoded;
    decoded.op = c.operation;
    for (int i = 0; i < 3; ++i)
    {
        decoded.sourceBase[i] = c.sources[i];
        decoded.sourceModifiers[i] = c.operands[i];
    }
    decoded.scale = c.scale;
    return decoded;
}

bool IsCombinerTextureDimensionUsable(int dimension)
{
    return !(dimension == 3 && !GetGraphicsCaps().has3DTextureCombiners);
}
} // namespace Veltrace
