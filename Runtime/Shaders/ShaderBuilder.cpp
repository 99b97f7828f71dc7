#include "Runtime/Shaders/ShaderBuilder.h"
#include <cstdio>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GpuProgramText.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Shaders/Veltrace/ParserRecords.h"
#include "Runtime/Shaders/Veltrace/ShaderErrors.h"
#include "Runtime/Shaders/Veltrace/ShaderTagRegistry.h"
#include "Runtime/Shaders/Veltrace/VeltraceParser.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShaderParseContext.h"

namespace Veltrace
{
namespace
{
int32_t NameIndex(const std::string& name)
{
    return PropertyNameToIndex(name.c_str());
}

StateValue Convert(const ParserValue& value)
{
    StateValue result;
    result.value = value.var == -1 ? value.val : 0.0f;
    result.property = value.var;
    return result;
}

StateColor ConvertColor(const ParserColor& color)
{
    StateColor result;
    result.r.property = result.g.property = result.b.property = result.a.property = -1;
    if (color.colorIndex != -1)
    {
        result.colorProperty = color.colorIndex;
        return result;
    }
    result.r = Convert(color.r);
    result.g = Convert(color.g);
    result.b = Convert(color.b);
    result.a = Convert(color.a);
    return result;
}

void AddValue(Pass& pass, const StateValue& value)
{
    pass.AddStateProperty(value.property, 4);
}

void AddColor(Pass& pass, const StateColor& color)
{
    if (color.colorProperty != -1)
    {
        pass.AddStateProperty(color.colorProperty, 16);
        return;
    }
    AddValue(pass, color.r);
    AddValue(pass, color.g);
    AddValue(pass, color.b);
    AddValue(pass, color.a);
}

void ConvertFace(StencilFace& face, const ParserStencilFace& from)
{
    face.comp = Convert(from.comp);
    face.pass = Convert(from.pass);
    face.fail = Convert(from.fail);
    face.zFail = Convert(from.zFail);
}

void ConvertState(Pass& pass, const ParserState& from)
{
    PassState& to = pass.state;
    to.shininess = Convert(from.shininess);
    to.alphaRef = Convert(from.alphaRef);
    to.fogStart = Convert(from.fogStart);
    to.fogEnd = Convert(from.fogEnd);
    to.fogDensity = Convert(from.fogDensity);
    to.stencilRef = Convert(from.stencilRef);
    for (const StateValue* value : {&to.shininess, &to.alphaRef, &to.fogStart, &to.fogEnd, &to.fogDensity,
                                    &to.stencilRef})
        AddValue(pass, *value);
    to.color = ConvertColor(from.color);
    to.diffuse = ConvertColor(from.diffuse);
    to.ambient = ConvertColor(from.ambient);
    to.specular = ConvertColor(from.specular);
    to.emission = ConvertColor(from.emission);
    to.fogColor = ConvertColor(from.fogColor);
    for (const StateColor* color : {&to.color, &to.diffuse, &to.ambient, &to.specular, &to.emission, &to.fogColor})
        AddColor(pass, *color);
    to.lighting = from.lighting;
    to.separateSpecular = from.separateSpecular;
    to.fogMode = from.fogMode;
    to.colorMaterial = from.colorMaterial;
    to.gpuProgramID = from.gpuProgramID;
    to.depthFunc = Convert(from.depthTest);
    to.depthWrite = Convert(from.depthWrite);
    to.alphaTestFunc = Convert(from.alphaTestFunc);
    to.cull = Convert(from.cull);
    to.offsetFactor = Convert(from.offsetFactor);
    to.offsetUnits = Convert(from.offsetUnits);
    to.alphaToMask = Convert(from.alphaToMask);
    to.srcBlend = Convert(from.srcBlend);
    to.dstBlend = Convert(from.dstBlend);
    to.srcBlendAlpha = Convert(from.srcBlendAlpha);
    to.dstBlendAlpha = Convert(from.dstBlendAlpha);
    to.blendOp = Convert(from.blendOp);
    to.blendOpAlpha = Convert(from.blendOpAlpha);
    to.colorMask = Convert(from.colorMask);
    to.stencilReadMask = Convert(from.stencilReadMask);
    to.stencilWriteMask = Convert(from.stencilWriteMask);
    ConvertFace(to.stencilCommon, from.stencil);
    ConvertFace(to.stencilFront, from.stencilFront);
    ConvertFace(to.stencilBack, from.stencilBack);
    const bool unitOffsets = from.offsetFactor.var == -1 && from.offsetFactor.val == 1.0f &&
                             from.offsetUnits.var == -1 && from.offsetUnits.val == 1.0f;
    auto lightMode = from.tags.find(kShaderTagLightMode);
    if (unitOffsets && lightMode != from.tags.end() && lightMode->second == kShaderTagShadowCaster)
    {
        to.offsetFactor = StateValue();
        to.offsetUnits = StateValue();
    }
    to.GetOrCreateDeviceStates(0, GetGlobalShaderState().properties, GetGlobalShaderState());
}

int Renderer()
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    return device != nullptr ? int(device->GetRenderer()) : int(kGfxRendererNull);
}

SubProgram* BuildSubProgram(const ParserSubProgram& from, const ParserChannels& passChannels, Shader* shader)
{
    SubProgram* variant = new SubProgram(from.text.c_str(), shader);
    variant->SetKeywords(from.keywords);
    if (Renderer() == 15)
        return variant;
    const ParserChannels& channels = from.channels.targetMask != 0 ? from.channels : passChannels;
    for (int target = 0; target < kParserChannelTargets; ++target)
        if (channels.source[target] != -1 && (channels.targetMask & (1u << target)) != 0)
            variant->GetChannels().Bind(channels.source[target], target);
    if (channels.targetMask == 0)
        variant->GetChannels().Bind(0, 0);
    GpuProgramParameters& params = variant->GetParameters();
    for (const ParserConstantBinding& c : from.constants)
        params.AddVectorParam(c.index, c.kind, c.components, NameIndex(c.name), -1, nullptr);
    for (const ParserMatrixBinding& m : from.matrices)
        params.AddMatrixParam(m.index, m.kind, NameIndex(m.name), m.rows, 4, -1, nullptr);
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    for (const ParserConstantBuffer& buffer : from.constantBuffers)
    {
        const int size = (buffer.size + 15) & ~15;
        const int position = params.AddConstantBuffer(NameIndex(buffer.name), size);
        if (device != nullptr)
            device->RegisterConstantBuffer(NameIndex(buffer.name), size);
        for (const ParserConstantBinding& c : buffer.constants)
            params.AddVectorParam(c.index, c.kind, c.components, NameIndex(c.name), position, nullptr);
        for (const ParserMatrixBinding& m : buffer.matrices)
            params.AddMatrixParam(m.index, m.kind, NameIndex(m.name), m.rows, 4, position, nullptr);
    }
    params.MakeReady();
    for (const ParserTextureBinding& t : from.textures)
        params.AddTextureParam(t.index, t.samplerIndex, NameIndex(t.name), t.dimension, nullptr);
    for (const ParserNamedIndex& b : from.buffers)
        params.AddBufferParam(b.index, NameIndex(b.name), nullptr, 0);
    return variant;
}

Program* BuildProgram(const ParserSubProgramList& list, int slot, int gpuProgramID, const ParserChannels& channels,
                      Shader* shader)
{
    Program* program = ORVEX_NEW(Program, kMemShader)(int(list.size()), slot);
    program->gpuProgramID = gpuProgramID;
    const bool nativeShadows = GetGraphicsCaps().hasNativeShadowMap;
    for (size_t i = 0; i < list.size(); ++i)
    {
        const ParserSubProgram& from = *list[i];
        if (Renderer() != kGfxRendererNull && !nativeShadows && from.keywords.IsEnabled(kKeywordShadowsNative))
            continue;
        if (IsProgramTextUnsupported(from.text.c_str()))
            continue;
        SubProgram* variant = BuildSubProgram(from, channels, shader);
        if (i == 0)
            variant->CreateGpuProgram();
        program->AddSubProgram(variant);
    }
    return program;
}

Pass* BuildPass(const ParserPass& from, Shader* shader)
{
    auto lightMode = from.state.tags.find(kShaderTagLightMode);
    if (!GetGraphicsCaps().hasDeferredPasses && lightMode != from.state.tags.end() &&
        lightMode->second == GetShaderTagID("Deferred"))
        return nullptr;
    Pass* pass = ORVEX_NEW(Pass, kMemShader)(kPassKindNormal);
    ConvertState(*pass, from.state);
    for (int target = 0; target < kParserChannelTargets; ++target)
        if ((from.state.channels.targetMask & (1u << target)) != 0)
            pass->channels.Bind(from.state.channels.source[target], target);
    for (const auto& tag : from.state.tags)
        pass->tags.emplace(tag.first, tag.second);
    pass->name = from.state.name;
    for (int slot = 0; slot < kProgramTypeCount; ++slot)
    {
        if (!from.programs[slot])
            continue;
        Program* program = BuildProgram(*from.programs[slot], slot, from.state.gpuProgramID, from.state.channels,
                                        shader);
        pass->state.SetProgram(slot, program);
        program->Release(kMemShader);
    }
    pass->state.RemoveUnsupportedVariants();
    for (const ParserTextureStage& stage : from.stages)
    {
        TextureBinding binding;
        binding.texture = stage.texture;
        pass->AddStateProperty(stage.texture, 12);
        binding.colorCombiner = stage.colorCombiner;
        binding.alphaCombiner = stage.alphaCombiner;
        if (stage.hasConstantColor)
        {
            ParserColor color;
            color.r = stage.constantColor[0];
            color.g = stage.constantColor[1];
            color.b = stage.constantColor[2];
            color.a = stage.constantColor[3];
            color.colorIndex = stage.constantColorIndex;
            const StateColor converted = ConvertColor(color);
            binding.constantColor[0] = converted.r;
            binding.constantColor[1] = converted.g;
            binding.constantColor[2] = converted.b;
            binding.constantColor[3] = converted.a;
            binding.constantColorIndex = converted.colorProperty;
            binding.hasConstantColor = 1;
            AddColor(*pass, converted);
        }
        binding.usesLightmapMatrix = stage.usesLightmapMatrix ? 1 : 0;
        pass->combiners.push_back(binding);
    }
    return pass;
}

Pass* BuildGrabPass(const ParserGrabPass& from)
{
    Pass* pass = ORVEX_NEW(Pass, kMemShader)(kPassKindGrab);
    pass->name = from.name;
    for (const auto& tag : from.tags)
        pass->tags.emplace(tag.first, tag.second);
    if (!from.textureName.empty())
        pass->grabTextureName = NameIndex(from.textureName);
    return pass;
}

// False when the UsePass added nothing: the subshader is then dropped.
bool AddUsedPasses(SubShader& subShader, const ParserUsePass& use, std::vector<int32_t>& dependencies, bool baked,
                   ShaderErrors& errors)
{
    const size_t slash = use.name.rfind('/');
    if (slash == std::string::npos || slash == 0)
    {
        errors.AddError("UsePass: unable to separate shader/passname part in '" + use.name + "'", -1, false);
        return false;
    }
    Shader* shader = FindShaderForDependency(use.name.substr(0, slash), dependencies, baked ? 1 : 0);
    ParsedShader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
    if (parsed == nullptr || parsed->subShaders.empty())
        return false;
    const size_t before = subShader.passes.size();
    parsed->subShaders[0]->CollectPassesByName(use.name.substr(slash + 1), subShader);
    return subShader.passes.size() != before;
}

SubShader* BuildSubShader(const ParserSubShader& from, std::vector<int32_t>& dependencies, bool baked,
                          ShaderErrors& errors, Shader* shader)
{
    SubShader* subShader = ORVEX_NEW(SubShader, kMemShader)();
    subShader->passes.reserve(from.passes.size());
    for (const auto& base : from.passes)
    {
        switch (base->kind)
        {
        case kPassNormal:
            if (Pass* pass = BuildPass(static_cast<const ParserPass&>(*base), shader))
                subShader->AddPass(pass);
            break;
        case kPassGrab: subShader->AddPass(BuildGrabPass(static_cast<const ParserGrabPass&>(*base))); break;
        case kPassUse:
            if (!AddUsedPasses(*subShader, static_cast<const ParserUsePass&>(*base), dependencies, baked, errors))
            {
                ORVEX_DELETE(subShader, kMemShader);
                return nullptr;
            }
            break;
        default: break;
        }
    }
    for (const auto& tag : from.tags)
        subShader->tags.emplace(tag.first, tag.second);
    subShader->lod = from.lod;
    return subShader;
}
} // namespace

ParsedShader* BuildParsedShader(const ParserShader& source, std::vector<int32_t>& dependencies, bool baked,
                                ShaderErrors& errors, Shader* shader)
{
    if (!baked)
        dependencies.clear();
    ParsedShader* parsed = ORVEX_NEW(ParsedShader, kMemShader)();
    if (!source.fallback.empty() && source.fallback == source.name)
    {
        char message[512];
        std::snprintf(message, sizeof(message), "can't fallback to the same shader name '%s'", source.name.c_str());
        errors.AddError(message, 0, true);
    }
    else
        parsed->fallbackName = source.fallback;
    parsed->customEditorName = source.customEditor;
    parsed->dependencies = source.dependencies;
    parsed->propertyDefaults = ORVEX_NEW(PropertySheet, kMemShader)();
    PropertySheet& defaults = *parsed->propertyDefaults;
    for (const ParserProperty& property : source.properties)
    {
        const int32_t name = NameIndex(property.name);
        if (property.type == kPropColor || (property.flags & kPropFlagGamma) != 0)
            defaults.AddColorSpaceProperty(name);
        switch (property.type)
        {
        case kPropTexture:
            defaults.AddTexEnv(name, new TexEnv(property.textureDimension, NameIndex(property.textureDefault)));
            break;
        case kPropFloat:
        case kPropRange: defaults.SetFloat(name, property.defaultValue[0]); break;
        default:
            defaults.SetVector(name, property.defaultValue[0], property.defaultValue[1], property.defaultValue[2],
                               property.defaultValue[3]);
            break;
        }
    }
    parsed->subShaders.reserve(source.subShaders.size());
    for (const auto& from : source.subShaders)
        if (SubShader* subShader = BuildSubShader(*from, dependencies, baked, errors, shader))
            parsed->subShaders.push_back(subShader);
    parsed->SetupFallback(shader, dependencies, baked);
    parsed->ResolveDependencies(dependencies, baked, errors);
    return parsed;
}

ParsedShader* ParseAndBuildShader(const char* text, size_t length, std::vector<int32_t>& dependencies, bool baked,
                                  std::unique_ptr<ParserShader>& parserShader, ShaderErrors& errors, int renderer,
                                  Shader* shader)
{
    errors.RemoveTransient();
    std::string name;
    parserShader = ParseShaderText(text, length, renderer, errors, nullptr, &name);
    SetCurrentShaderName(name);
    if (!parserShader || errors.HasErrors())
        return nullptr;
    ParsedShader* parsed = BuildParsedShader(*parserShader, dependencies, baked, errors, shader);
    if (!parsed->subShaders.empty())
        return parsed;
    if (!parserShader->fallbackOff)
        errors.AddError("No subshaders can run on this graphics card", -1, true);
    ORVEX_DELETE(parsed, kMemShader);
    return nullptr;
}
} // namespace Veltrace
