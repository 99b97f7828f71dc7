#include "Runtime/Shaders/Veltrace/VeltraceParser.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderChannel.h"
#include "Runtime/Shaders/Veltrace/ParserRecords.h"
#include "Runtime/Shaders/Veltrace/ShaderErrors.h"
#include "Runtime/Shaders/Veltrace/ShaderTagRegistry.h"
#include "Runtime/Shaders/Veltrace/VeltraceScanner.h"
#include "Runtime/Shaders/Veltrace/VeltraceTokens.h"
#include <climits>
#include <cstring>
#include <deque>

namespace Veltrace
{
namespace
{
// Ends the parse at the first syntax error; never leaves this file.
struct ParseStop
{
    int result;
};

// The LALR stack this language was specified with holds 10,000 states; only nested
// Categories grow it without bound, five states each over a base of eight.
constexpr int kMaxParserStack = 10000;

std::string ToUpper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    return text;
}

ParserValue Literal(float value)
{
    return ParserValue{value, -1};
}

class Parser
{
public:
    Parser(const char* text, size_t length, int renderer, ShaderErrors& errors, ParserShader& shader)
        : m_Scanner(text, length, errors), m_Errors(errors), m_Shader(shader), m_Renderer(renderer)
    {
        ParserState root;
        root.ApplyRootValues();
        m_States.push_back(root);
    }

    int Run()
    {
        try
        {
            Advance();
            ParseShader();
            return kParseOK;
        }
        catch (const ParseStop& stop)
        {
            return stop.result;
        }
    }

private:
    // Tokens ---------------------------------------------------------------------------
    void Advance() { m_Token = m_Scanner.Next(m_Value); }
    [[noreturn]] void SyntaxError()
    {
        ReportParseError(m_Errors, m_Scanner.GetLine(), "syntax error");
        throw ParseStop{kParseSyntaxError};
    }
    void Expect(int token)
    {
        if (m_Token != token)
            SyntaxError();
        Advance();
    }
    std::string TakeText(int token)
    {
        if (m_Token != token)
            SyntaxError();
        std::string text = std::move(m_Value.text);
        Advance();
        return text;
    }
    float TakeNumber()
    {
        if (m_Token != kTokNumber)
            SyntaxError();
        const float number = m_Value.number;
        Advance();
        return number;
    }
    // Truncated toward zero; numbers past the int range are clamped to it rather than wrapped.
    int TakeTruncated()
    {
        const double number = TakeNumber();
        if (number >= 2147483647.0)
            return INT_MAX;
        if (number <= -2147483648.0)
            return INT_MIN;
        return int(number);
    }
    int TakeInteger(int token)
    {
        if (m_Token != token)
            SyntaxError();
        const int value = m_Value.integer;
        Advance();
        return value;
    }
    bool Accept(int token)
    {
        if (m_Token != token)
            return false;
        Advance();
        return true;
    }
    ParserState& Top() { return m_States.back(); }
    void PushState() { m_States.push_back(m_States.back()); }
    void PopState() { m_States.pop_back(); }
    void AddWarning(const std::string& message) { m_Errors.AddError(message, m_Scanner.GetLine(), true); }
    void AddError(const std::string& message) { m_Errors.AddError(message, m_Scanner.GetLine(), false); }

    // Values -------------------------------------------------------------------------------
    ParserValue PropRefValue()
    {
        const std::string name = TakeText(kTokPropRef);
        return ParserValue{0.0f, PropertyNameToIndex(name.c_str())};
    }
    ParserValue Value()
    {
        if (m_Token == kTokNumber)
            return Literal(TakeNumber());
        return PropRefValue();
    }
    // A keyword value of the given token, or a property reference.
    ParserValue KeywordValue(int token)
    {
        if (m_Token == kTokPropRef)
            return PropRefValue();
        return Literal(float(TakeInteger(token)));
    }
    ParserValue Toggle()
    {
        if (Accept(kTokOn))
            return Literal(1);
        if (Accept(kTokOff))
            return Literal(0);
        return PropRefValue();
    }
    bool OnOff()
    {
        if (Accept(kTokOn))
            return true;
        Expect(kTokOff);
        return false;
    }
    ParserColor Colour()
    {
        ParserColor color;
        if (m_Token == kTokPropRef)
        {
            color.propertyText = m_Value.text;
            color.colorIndex = PropertyNameToIndex(color.propertyText.c_str());
            Advance();
            return color;
        }
        Expect('(');
        color.r = Value();
        Expect(',');
        color.g = Value();
        Expect(',');
        color.b = Value();
        if (Accept(','))
            color.a = Value();
        else
            color.a = Literal(1);
        Expect(')');
        return color;
    }
    void Vector(float out[4])
    {
        Expect('(');
        out[0] = TakeNumber();
        Expect(',');
        out[1] = TakeNumber();
        Expect(',');
        out[2] = TakeNumber();
        out[3] = Accept(',') ? TakeNumber() : 1.0f;
        Expect(')');
    }

    // Shader level -------------------------------------------------------------------------
    void ParseShader()
    {
        Expect(kTokShader);
        m_Shader.name = TakeText(kTokString);
        Expect('{');
        if (Accept(kTokProperties))
        {
            Expect('{');
            ParsePropertyList();
            Expect('}');
        }
        ParseShaderItems();
        Expect('}');
        if (m_Token != kTokEnd)
            SyntaxError();
    }

    void ParseShaderItems()
    {
        for (;;)
        {
            switch (m_Token)
            {
            case kTokCategory: ParseCategory(); break;
            case kTokSubShader: ParseSubShader(); break;
            case kTokFallback:
                Advance();
                if (Accept(kTokOff))
                    m_Shader.fallbackOff = true;
                else
                {
                    m_Shader.fallback = TakeText(kTokString);
                    if (Accept(','))
                        TakeNumber();
                }
                break;
            case kTokDependency:
            {
                Advance();
                std::string dependency = TakeText(kTokString);
                Expect('=');
                std::string shader = TakeText(kTokString);
                m_Shader.dependencies.emplace_back(std::move(dependency), std::move(shader));
                break;
            }
            case kTokCustomEditor:
                Advance();
                m_Shader.customEditor = TakeText(kTokString);
                break;
            default: return;
            }
        }
    }

    void ParseCategory()
    {
        Advance();
        Expect('{');
        if (8 + 5 * (++m_CategoryDepth) > kMaxParserStack)
        {
            ReportParseError(m_Errors, m_Scanner.GetLine(), "memory exhausted");
            throw ParseStop{kParseStackExhausted};
        }
        PushState();
        ParseStateList();
        ParseShaderItems();
        Expect('}');
        PopState();
        --m_CategoryDepth;
    }

    void ParseSubShader()
    {
        Advance();
        Expect('{');
        PushState();
        auto subShader = std::make_unique<ParserSubShader>();
        for (;;)
        {
            const bool hadCommands = ParseStateList();
            if (m_Token == kTokPass || m_Token == kTokGrabPass || m_Token == kTokUsePass)
                subShader->passes.push_back(ParsePass());
            else if (m_Token == '}' && !hadCommands && !subShader->passes.empty())
                break;
            else
                SyntaxError();
        }
        Advance();
        subShader->tags = Top().tags;
        subShader->lod = Top().lod;
        PopState();
        m_Shader.subShaders.push_back(std::move(subShader));
    }

    // Properties ---------------------------------------------------------------------------
    void ParsePropertyList()
    {
        while (m_Token == kTokPropRef || m_Token == kTokIdent)
        {
            std::vector<std::string> attributes;
            while (m_Token == kTokPropRef)
                attributes.push_back(TakeText(kTokPropRef));
            std::string name = TakeText(kTokIdent);
            Expect('(');
            std::string description = TakeText(kTokString);
            Expect(',');
            const int typeToken = m_Token;
            int dimension = 0;
            switch (typeToken)
            {
            case kTokColor:
            case kTokFloat:
            case kTokVector: Advance(); break;
            case kTokTexDimension: dimension = TakeInteger(kTokTexDimension); break;
            case kTokRange: Advance(); break;
            default: SyntaxError();
            }
            if (typeToken == kTokRange)
            {
                Expect('(');
                const float minimum = TakeNumber();
                Expect(',');
                const float maximum = TakeNumber();
                Expect(')');
                Expect(')');
                Expect('=');
                ParserProperty property(std::move(name), std::move(description), kPropRange, attributes);
                property.defaultValue[0] = TakeNumber();
                property.defaultValue[1] = minimum;
                property.defaultValue[2] = maximum;
                m_Shader.properties.push_back(std::move(property));
                continue;
            }
            Expect(')');
            Expect('=');
            if (typeToken == kTokTexDimension)
            {
                ParserProperty property(std::move(name), std::move(description), kPropTexture, attributes);
                property.textureDefault = TakeText(kTokString);
                property.textureDimension = dimension;
                if (Accept('{'))
                {
                    ParseTextureOptions();
                    Expect('}');
                }
                m_Shader.properties.push_back(std::move(property));
                continue;
            }
            int type = typeToken == kTokColor ? kPropColor : kPropVector;
            ParserProperty property(std::move(name), std::move(description), type, attributes);
            if (typeToken == kTokFloat && m_Token == kTokNumber)
            {
                property.type = kPropFloat;
                property.defaultValue[0] = TakeNumber();
            }
            else
                Vector(property.defaultValue);
            m_Shader.properties.push_back(std::move(property));
        }
    }

    void ParseTextureOptions()
    {
        ParserTextureDefault options;
        for (;;)
        {
            if (m_Token == kTokTexDimension)
                options.dimension = TakeInteger(kTokTexDimension);
            else if (Accept(kTokTexGen))
            {
                TakeInteger(kTokTexGenModeValue);
                AddWarning("Fixed function TexGen used; it doesn't do anything now");
            }
            else if (Accept(kTokMatrix))
                MatrixWarning(TakeText(kTokPropRef));
            else if (!Accept(kTokLightmapMode))
                return;
        }
    }

    void MatrixWarning(const std::string& reference)
    {
        std::string message;
        FormatString(message, "Fixed function texture matrix '%s' used; they don't do anything now",
                     reference.c_str());
        AddWarning(message);
    }

    // State commands -----------------------------------------------------------------------
    // True when at least one command was read.
    bool ParseStateList()
    {
        bool any = false;
        while (ParseStateCommand())
            any = true;
        return any;
    }

    bool ParseStateCommand()
    {
        ParserState& state = Top();
        switch (m_Token)
        {
        case kTokLOD: Advance(); state.lod = TakeTruncated(); return true;
        case kTokName: Advance(); state.name = ToUpper(TakeText(kTokString)); return true;
        case kTokTags:
        {
            Advance();
            const TagMap tags = ParseTagBlock();
            for (const auto& tag : tags)
                Top().tags.insert(tag);
            return true;
        }
        case kTokBindChannels:
        {
            Advance();
            Expect('{');
            ParserChannels channels;
            do
            {
                Expect(kTokBind);
                const std::string source = TakeText(kTokString);
                Expect(',');
                const int target = TakeInteger(kTokChannelName);
                AddChannelBinding(channels, GetShaderChannelFromName(source.c_str()), target, true, &m_Errors);
            } while (m_Token == kTokBind);
            Expect('}');
            MergeChannels(Top().channels, channels);
            return true;
        }
        case kTokMaterial: ParseMaterialBlock(); return true;
        case kTokFog: ParseFogBlock(); return true;
        case kTokStencil: ParseStencilBlock(); return true;
        case kTokColor: Advance(); state.color = Colour(); return true;
        case kTokLighting: Advance(); state.lighting = OnOff(); return true;
        case kTokAlphaToMask: Advance(); state.alphaToMask = Toggle(); return true;
        case kTokZTest:
            Advance();
            if (Accept(kTokOn))
                state.depthTest = Literal(4);
            else if (Accept(kTokOff))
                state.depthTest = Literal(0);
            else
                state.depthTest = KeywordValue(kTokCmpFunc);
            return true;
        case kTokZWrite: Advance(); state.depthWrite = Toggle(); return true;
        case kTokColorMaterial: Advance(); state.colorMaterial = TakeInteger(kTokColorMaterialValue); return true;
        case kTokColorMask:
            Advance();
            state.colorMask = Accept(kTokOff) ? Literal(0) : KeywordValue(kTokColorMaskBits);
            return true;
        case kTokAlphaTest:
            Advance();
            if (Accept(kTokOff))
                state.alphaTestFunc = Literal(0);
            else
            {
                state.alphaTestFunc = Accept(kTokOn) ? Literal(4) : KeywordValue(kTokCmpFunc);
                state.alphaRef = Value();
            }
            return true;
        case kTokCull:
            Advance();
            state.cull = Accept(kTokOff) ? Literal(0) : KeywordValue(kTokCullFace);
            return true;
        case kTokBlend:
            Advance();
            if (Accept(kTokOff))
            {
                state.srcBlend = state.srcBlendAlpha = Literal(1);
                state.dstBlend = state.dstBlendAlpha = Literal(0);
                return true;
            }
            state.srcBlend = KeywordValue(kTokBlendFactor);
            state.dstBlend = KeywordValue(kTokBlendFactor);
            if (Accept(','))
            {
                state.srcBlendAlpha = KeywordValue(kTokBlendFactor);
                state.dstBlendAlpha = KeywordValue(kTokBlendFactor);
            }
            else
            {
                state.srcBlendAlpha = state.srcBlend;
                state.dstBlendAlpha = state.dstBlend;
            }
            return true;
        case kTokBlendOp:
            Advance();
            state.blendOp = KeywordValue(kTokBlendOpValue);
            state.blendOpAlpha = Accept(',') ? KeywordValue(kTokBlendOpValue) : state.blendOp;
            return true;
        case kTokSeparateSpecular: Advance(); state.separateSpecular = OnOff(); return true;
        case kTokOffset:
            Advance();
            state.offsetFactor = Value();
            Expect(',');
            state.offsetUnits = Value();
            return true;
        case kTokGpuProgramID: Advance(); state.gpuProgramID = TakeTruncated(); return true;
        case kTokProgram: ParseProgram(); return true;
        default: return false;
        }
    }

    TagMap ParseTagBlock()
    {
        Expect('{');
        TagMap tags;
        while (m_Token == kTokIdent || m_Token == kTokString)
        {
            const int kind = m_Token;
            const std::string name = TakeText(kind);
            Expect('=');
            const std::string value = TakeText(kind);
            tags[GetShaderTagID(name.c_str())] = GetShaderTagID(value.c_str());
        }
        Expect('}');
        return tags;
    }

    void ParseMaterialBlock()
    {
        Advance();
        Expect('{');
        ParserState& block = Top();
        for (;;)
        {
            if (Accept(kTokAmbient))
                block.ambient = Colour();
            else if (Accept(kTokDiffuse))
                block.diffuse = Colour();
            else if (Accept(kTokSpecular))
                block.specular = Colour();
            else if (Accept(kTokEmission))
                block.emission = Colour();
            else if (Accept(kTokShininess))
                block.shininess = Value();
            else
                break;
        }
        Expect('}');
    }

    void ParseFogBlock()
    {
        Advance();
        Expect('{');
        ParserState& block = Top();
        for (;;)
        {
            if (Accept(kTokColor))
                block.fogColor = Colour();
            else if (Accept(kTokMode))
                block.fogMode = TakeInteger(kTokFogModeValue);
            else if (Accept(kTokDensity))
                block.fogDensity = Value();
            else if (Accept(kTokRange))
            {
                block.fogStart = Value();
                Expect(',');
                block.fogEnd = Value();
            }
            else
                break;
        }
        Expect('}');
    }

    void ParseStencilBlock()
    {
        Advance();
        Expect('{');
        ParserState& block = Top();
        for (;;)
        {
            ParserValue* target = nullptr;
            int valueToken = kTokStencilOpValue;
            switch (m_Token)
            {
            case kTokRef: target = &block.stencilRef; valueToken = 0; break;
            case kTokReadMask: target = &block.stencilReadMask; valueToken = 0; break;
            case kTokWriteMask: target = &block.stencilWriteMask; valueToken = 0; break;
            case kTokComp: target = &block.stencil.comp; valueToken = kTokCmpFunc; break;
            case kTokStencilPass: target = &block.stencil.pass; break;
            case kTokFail: target = &block.stencil.fail; break;
            case kTokZFail: target = &block.stencil.zFail; break;
            case kTokCompFront: target = &block.stencilFront.comp; valueToken = kTokCmpFunc; break;
            case kTokPassFront: target = &block.stencilFront.pass; break;
            case kTokFailFront: target = &block.stencilFront.fail; break;
            case kTokZFailFront: target = &block.stencilFront.zFail; break;
            case kTokCompBack: target = &block.stencilBack.comp; valueToken = kTokCmpFunc; break;
            case kTokPassBack: target = &block.stencilBack.pass; break;
            case kTokFailBack: target = &block.stencilBack.fail; break;
            case kTokZFailBack: target = &block.stencilBack.zFail; break;
            default: break;
            }
            if (target == nullptr)
                break;
            Advance();
            *target = valueToken == 0 ? Value() : KeywordValue(valueToken);
        }
        Expect('}');
    }

    // Passes -------------------------------------------------------------------------------
    std::unique_ptr<ParserBasePass> ParsePass()
    {
        if (Accept(kTokUsePass))
        {
            auto use = std::make_unique<ParserUsePass>();
            use->name = TakeText(kTokString);
            return use;
        }
        if (Accept(kTokGrabPass))
        {
            Expect('{');
            auto grab = std::make_unique<ParserGrabPass>();
            for (;;)
            {
                if (Accept(kTokTags))
                {
                    for (const auto& tag : ParseTagBlock())
                        grab->tags.insert(tag);
                }
                else if (Accept(kTokName))
                    grab->name = ToUpper(TakeText(kTokString));
                else if (m_Token == kTokString)
                    grab->textureName = TakeText(kTokString);
                else
                    break;
            }
            Expect('}');
            return grab;
        }
        Expect(kTokPass);
        Expect('{');
        PushState();
        for (auto& slot : m_Programs)
            slot.reset();
        ParseStateList();
        auto pass = std::make_unique<ParserPass>();
        while (Accept(kTokSetTexture))
        {
            ParserTextureStage stage;
            const std::string texture = TakeText(kTokPropRef);
            if (Accept('{'))
            {
                stage = ParseStageBody();
                Expect('}');
            }
            stage.texture = PropertyNameToIndex(texture.c_str());
            pass->stages.push_back(stage);
        }
        Expect('}');
        pass->state = Top();
        for (int i = 0; i < kProgramTypeCount; ++i)
            pass->programs[i] = std::move(m_Programs[i]);
        PopState();
        return pass;
    }

    ParserTextureStage ParseStageBody()
    {
        ParserTextureStage stage;
        for (;;)
        {
            if (Accept(kTokConstantColor))
            {
                const ParserColor color = Colour();
                stage.constantColor[0] = color.r;
                stage.constantColor[1] = color.g;
                stage.constantColor[2] = color.b;
                stage.constantColor[3] = color.a;
                stage.constantColorIndex = color.colorIndex;
                stage.hasConstantColor = true;
            }
            else if (Accept(kTokCombine))
            {
                stage.colorCombiner = stage.alphaCombiner = CombineExpression();
                if (Accept(','))
                    stage.alphaCombiner = CombineExpression() | 0x40004u;
            }
            else if (Accept(kTokMatrix))
            {
                const std::string reference = TakeText(kTokPropRef);
                if (reference == "orvex_LightmapMatrix")
                    stage.usesLightmapMatrix = true;
                else
                    MatrixWarning(reference);
            }
            else
                return stage;
        }
    }

    uint32_t CombineSource()
    {
        if (Accept(kTokOne))
        {
            Expect('-');
            return uint32_t(TakeInteger(kTokCombineSource)) + 8;
        }
        return uint32_t(TakeInteger(kTokCombineSource));
    }

    static uint32_t Word(uint32_t first, uint32_t op, uint32_t second, uint32_t scale)
    {
        return first | op << 8 | second << 16 | scale << 24;
    }

    uint32_t CombineExpression()
    {
        const uint32_t a = CombineSource();
        uint32_t first = 0, op = 0, second = a;
        if (Accept('*'))
        {
            const uint32_t b = CombineSource();
            if (Accept('+'))
            {
                if (Accept('-'))
                    AddWarning("Support for SetTexture combiner *+- has been removed");
                const uint32_t c = CombineSource();
                first = c, op = 0xa0 + b, second = a;
            }
            else if (Accept('-'))
            {
                AddWarning("Support for SetTexture combiner *- has been removed");
                const uint32_t c = CombineSource();
                first = c, op = 0xa0 + b, second = a;
            }
            else
                first = a, op = 1, second = b;
        }
        else if (m_Token == '+' || m_Token == '-' || m_Token == kTokDot3 || m_Token == kTokDot3RGBA ||
                 m_Token == kTokLerp)
        {
            if (Accept('+'))
            {
                op = 2;
                if (Accept('-'))
                    AddWarning("Support for SetTexture combiner +- has been removed");
            }
            else if (Accept('-'))
                op = 4;
            else if (Accept(kTokDot3))
            {
                AddWarning("Support for SetTexture combiner dot3 has been removed");
                op = 2;
            }
            else if (Accept(kTokDot3RGBA))
            {
                AddWarning("Support for SetTexture combiner dot3rgba has been removed");
                op = 2;
            }
            else
            {
                Expect(kTokLerp);
                Expect('(');
                op = 0x80 + uint32_t(TakeInteger(kTokCombineSource));
                Expect(')');
            }
            first = a;
            second = CombineSource();
        }
        uint32_t scale = 1;
        if (Accept(kTokDouble))
            scale = 2;
        else if (Accept(kTokQuad))
            scale = 4;
        return Word(first, op, second, scale);
    }

    // Programs -----------------------------------------------------------------------------
    void ParseProgram()
    {
        Advance();
        const std::string type = TakeText(kTokString);
        Expect('{');
        auto list = std::make_unique<ParserSubProgramList>();
        while (Accept(kTokSubProgram))
        {
            bool skip = false;
            if (m_Token == kTokString)
            {
                const std::string renderer = TakeText(kTokString);
                skip = !RendererTakes(renderer);
            }
            Expect('{');
            std::unique_ptr<ParserSubProgram> subProgram = skip ? nullptr : std::make_unique<ParserSubProgram>();
            ParseSubProgramBody(subProgram.get());
            Expect('}');
            if (subProgram)
                list->push_back(std::move(subProgram));
        }
        Expect('}');
        static const char* const kTypes[] = {"vp", "fp", "gp", "hp", "dp"};
        int slot = 0;
        for (int i = 0; i < 5; ++i)
            if (type == kTypes[i])
                slot = i + 1;
        if (slot == 0)
        {
            AddError("Shader program had errors");
            return;
        }
        if (m_Programs[slot])
        {
            std::string message;
            FormatString(message, "Shader program of type '%s' already exists", type.c_str());
            AddError(message);
        }
        m_Programs[slot] = std::move(list);
    }

    bool RendererTakes(const std::string& names) const
    {
        const char* token = nullptr;
        switch (m_Renderer)
        {
        case 0: token = "opengl"; break;
        case 1: token = "d3d9"; break;
        case 2: token = "d3d11"; break;
        case 3: token = "ps3"; break;
        case 6: token = "xbox360"; break;
        case 12: token = "psp2"; break;
        case 13: token = "ps4"; break;
        case 14: token = "xboxone"; break;
        case 8:
        case 11:
        case 17:
        {
            const GraphicsCaps& caps = GetGraphicsCaps();
            for (const char* platform : caps.shaderPlatformNames)
                if (platform != nullptr && *platform && names.find(platform) != std::string::npos)
                    return true;
            return false;
        }
        default: return true;
        }
        return names.find(token) != std::string::npos;
    }

    void ParseSubProgramBody(ParserSubProgram* program)
    {
        for (;;)
        {
            ParserConstantBuffer* buffer =
                program && !program->constantBuffers.empty() ? &program->constantBuffers.back() : nullptr;
            auto constants = [&]() -> std::vector<ParserConstantBinding>& {
                return buffer ? buffer->constants : program->constants;
            };
            auto matrices = [&]() -> std::vector<ParserMatrixBinding>& {
                return buffer ? buffer->matrices : program->matrices;
            };
            const int token = m_Token;
            switch (token)
            {
            case kTokString:
            {
                std::string text = TakeText(kTokString);
                if (program)
                    program->text = std::move(text);
                break;
            }
            case kTokBind:
            {
                Advance();
                const std::string source = TakeText(kTokString);
                const int target = TakeInteger(kTokChannelName);
                if (program)
                    AddChannelBinding(program->channels, GetShaderChannelFromName(source.c_str()), target, false,
                                      nullptr);
                break;
            }
            case kTokFloat:
            case kTokVector:
            case kTokScalarInt:
            case kTokVectorInt:
            case kTokScalarBool:
            case kTokVectorBool:
            case kTokScalarHalf:
            case kTokVectorHalf:
            case kTokScalarShort:
            case kTokVectorShort:
            {
                Advance();
                ParserConstantBinding binding;
                binding.index = TakeTruncated();
                binding.name = TakeText(kTokPropRef);
                const bool scalar = token == kTokFloat || token == kTokScalarInt || token == kTokScalarBool ||
                                    token == kTokScalarHalf || token == kTokScalarShort;
                if (scalar)
                    binding.components = 1;
                else if (token == kTokVector)
                    binding.components = m_Token == kTokNumber ? TakeTruncated() : 4;
                else
                    binding.components = TakeTruncated();
                switch (token)
                {
                case kTokScalarInt: case kTokVectorInt: binding.kind = 1; break;
                case kTokScalarBool: case kTokVectorBool: binding.kind = 2; break;
                case kTokScalarHalf: case kTokVectorHalf: binding.kind = 3; break;
                case kTokScalarShort: case kTokVectorShort: binding.kind = 4; break;
                default: binding.kind = 0; break;
                }
                if (program)
                    constants().push_back(std::move(binding));
                break;
            }
            case kTokMatrix:
            case kTokMatrixHalf:
            {
                Advance();
                ParserMatrixBinding binding;
                binding.kind = token == kTokMatrixHalf ? 3 : 0;
                binding.index = TakeTruncated();
                binding.name = TakeText(kTokPropRef);
                binding.rows = m_Token == kTokNumber ? TakeTruncated() : 4;
                if (program)
                    matrices().push_back(std::move(binding));
                break;
            }
            case kTokSetTexture:
            {
                Advance();
                ParserTextureBinding binding;
                if (m_Token == kTokPropRef)
                {
                    binding.name = TakeText(kTokPropRef);
                    binding.dimension = TakeInteger(kTokTexDimension);
                    binding.index = binding.samplerIndex = program ? int(program->textures.size()) : 0;
                }
                else
                {
                    binding.index = TakeTruncated();
                    binding.name = TakeText(kTokPropRef);
                    binding.dimension = TakeInteger(kTokTexDimension);
                    binding.samplerIndex = m_Token == kTokNumber ? TakeTruncated() : binding.index;
                }
                if (program)
                    program->textures.push_back(std::move(binding));
                break;
            }
            case kTokKeywords:
            {
                Advance();
                Expect('{');
                ShaderKeywordSet keywords;
                while (m_Token == kTokString)
                {
                    const int index = GetShaderKeywordIndex(m_Value.text.c_str());
                    if (index >= 0)
                        keywords.Enable(index);
                    Advance();
                }
                Expect('}');
                if (program)
                    program->keywords = keywords;
                break;
            }
            case kTokConstBuffer:
            case kTokBindCB:
            {
                Advance();
                std::string name = TakeText(kTokString);
                const int number = TakeTruncated();
                if (program && token == kTokConstBuffer)
                {
                    ParserConstantBuffer opened;
                    opened.name = std::move(name);
                    opened.size = number;
                    program->constantBuffers.push_back(std::move(opened));
                }
                else if (program)
                    program->constantBufferBindings.push_back(ParserNamedIndex{std::move(name), number});
                break;
            }
            case kTokSetBuffer:
            {
                Advance();
                const int index = TakeTruncated();
                std::string name = TakeText(kTokPropRef);
                if (program)
                    program->buffers.push_back(ParserNamedIndex{std::move(name), index});
                break;
            }
            default: return;
            }
        }
    }

    Scanner m_Scanner;
    ShaderErrors& m_Errors;
    ParserShader& m_Shader;
    int m_Renderer;
    int m_Token = 0;
    TokenValue m_Value;
    std::deque<ParserState> m_States;
    std::unique_ptr<ParserSubProgramList> m_Programs[kProgramTypeCount];
    int m_CategoryDepth = 0;
};
} // namespace

std::unique_ptr<ParserShader> ParseShaderText(const char* text, size_t length, int renderer, ShaderErrors& errors,
                                              int* result, std::string* shaderName)
{
    if (length > 2 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0)
    {
        text += 3;
        length -= 3;
    }
    auto shader = std::make_unique<ParserShader>();
    int code = kParseSyntaxError;
    try
    {
        Parser parser(text, length, renderer, errors, *shader);
        code = parser.Run();
    }
    catch (const std::bad_alloc&)
    {
        ReportParseError(errors, -1, "memory exhausted");
        code = kParseStackExhausted;
    }
    if (result != nullptr)
        *result = code;
    if (shaderName != nullptr)
        *shaderName = shader->name;
    if (code != kParseOK)
        return nullptr;
    return shader;
}
} // namespace Veltrace
