#include "Runtime/Shaders/PassState.h"
#include <cmath>
#include <cstring>
#include <typeinfo>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/PropertySheetLookup.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderProgram.h"

namespace Veltrace
{
namespace
{
bool gStencilStatesAllowed = true;
int gSceneFogMode = 0;
constexpr int kMaxSelectionRetries = 10;
constexpr int kGlslProgramKind = 6;

bool Contains(const std::vector<ShaderKeywordSet>& list, const ShaderKeywordSet& set)
{
    for (const ShaderKeywordSet& s : list)
        if (s == set)
            return true;
    return false;
}

bool IsMaterialProperty(int32_t name)
{
    return name != -1 && (uint32_t(name) & 0xC0000000u) == 0;
}
} // namespace

void SetShaderStencilStatesAllowed(bool allowed)
{
    gStencilStatesAllowed = allowed;
}

void SetSceneFogMode(int mode)
{
    gSceneFogMode = mode;
}

int GetSceneFogMode()
{
    return gSceneFogMode;
}

float StateValue::Resolve(const PropertySheet* sheet, const GlobalShaderState& global) const
{
    if (property == -1)
        return value;
    PropertySource source;
    return *PropertySheet::FindFloatValue(sheet, global, property, source);
}

void StateColor::Set(float r_, float g_, float b_, float a_)
{
    r.value = r_;
    g.value = g_;
    b.value = b_;
    a.value = a_;
}

ColorRGBAf StateColor::Resolve(const PropertySheet* sheet, const GlobalShaderState& global) const
{
    if (colorProperty != -1)
    {
        PropertySource source;
        const Vector4f& v = *PropertySheet::FindVectorValue(sheet, global, colorProperty, source);
        return ColorRGBAf(v.x, v.y, v.z, v.w);
    }
    return ColorRGBAf(r.Resolve(sheet, global), g.Resolve(sheet, global), b.Resolve(sheet, global),
                      a.Resolve(sheet, global));
}

StencilFace::StencilFace()
{
    comp.value = 8.0f;
}

bool StencilFace::IsDefined() const
{
    const bool bound = comp.property != -1 || pass.property != -1 || fail.property != -1 || zFail.property != -1;
    return bound || !(comp.value == 8.0f && pass.value == 0.0f && fail.value == 0.0f && zFail.value == 0.0f);
}

int ToRecordField(float value, int low, int high)
{
    // Truncation toward zero; values beyond int range saturate.
    const double truncated = std::trunc(double(value));
    if (!(truncated >= double(low)))
        return low;
    if (truncated > double(high))
        return high;
    return int(truncated);
}

PassState::PassState()
{
    color.Set(0, 0, 0, 1);
    diffuse.Set(0, 0, 0, 1);
    ambient.Set(0, 0, 0, 1);
    specular.Set(0, 0, 0, 1);
    emission.Set(0, 0, 0, 1);
    fogColor.Set(0, 0, 0, 0);
    fogEnd.value = 1.0f;
    fogDensity.value = 1.0f;
    stencilReadMask.value = 255.0f;
    stencilWriteMask.value = 255.0f;
    srcBlend.value = 1.0f;
    srcBlendAlpha.value = 1.0f;
    colorMask.value = 15.0f;
    depthWrite.value = 1.0f;
    depthFunc.value = 4.0f;
    cull.value = 2.0f;
}

PassState::~PassState()
{
    for (Program*& program : programs)
    {
        if (program != nullptr)
            program->Release(kMemShader);
        program = nullptr;
    }
}

void PassState::FillDeviceRecords(const PropertySheet* sheet, const GlobalShaderState& global, GfxBlendState& blend,
                                  GfxDepthState& depth, GfxRasterState& raster, GfxStencilState& stencil) const
{
    blend = GfxBlendState();
    blend.srcBlend = uint8_t(ToRecordField(srcBlend.Resolve(sheet, global), 0, 10));
    blend.dstBlend = uint8_t(ToRecordField(dstBlend.Resolve(sheet, global), 0, 10));
    blend.srcBlendAlpha = uint8_t(ToRecordField(srcBlendAlpha.Resolve(sheet, global), 0, 10));
    blend.dstBlendAlpha = uint8_t(ToRecordField(dstBlendAlpha.Resolve(sheet, global), 0, 10));
    blend.blendOp = uint8_t(ToRecordField(blendOp.Resolve(sheet, global), 0, 35));
    blend.blendOpAlpha = uint8_t(ToRecordField(blendOpAlpha.Resolve(sheet, global), 0, 35));
    blend.renderTargetWriteMask = uint8_t(ToRecordField(colorMask.Resolve(sheet, global), 0, 15));
    blend.alphaTestFunc = uint8_t(ToRecordField(alphaTestFunc.Resolve(sheet, global), 0, 8));
    blend.alphaToMask = alphaToMask.Resolve(sheet, global) != 0.0f;

    depth = GfxDepthState();
    depth.depthWrite = depthWrite.Resolve(sheet, global) != 0.0f;
    depth.depthFunc = uint8_t(ToRecordField(depthFunc.Resolve(sheet, global), 0, 8));

    raster = GfxRasterState();
    raster.cullMode = ToRecordField(cull.Resolve(sheet, global), 0, 2);
    // Saturated like the other fields: a float beyond int range has no defined conversion.
    raster.depthBias = ToRecordField(offsetUnits.Resolve(sheet, global), INT32_MIN, INT32_MAX);
    raster.slopeScaledDepthBias = offsetFactor.Resolve(sheet, global);

    stencil = GfxStencilState();
    // The masks keep the low 8 bits of the int32 value (saturated only beyond int range).
    stencil.readMask = uint8_t(ToRecordField(stencilReadMask.Resolve(sheet, global), INT32_MIN, INT32_MAX) & 0xFF);
    stencil.writeMask = uint8_t(ToRecordField(stencilWriteMask.Resolve(sheet, global), INT32_MIN, INT32_MAX) & 0xFF);
    const StencilFace* front = &stencilFront;
    const StencilFace* back = &stencilBack;
    if (stencilCommon.IsDefined())
    {
        if (raster.cullMode == 0)
            front = back = &stencilCommon;
        else if (raster.cullMode == 1)
            back = &stencilCommon;
        else
            front = &stencilCommon;
    }
    if (front->IsDefined())
    {
        stencil.stencilFuncFront = uint8_t(ToRecordField(front->comp.Resolve(sheet, global), 0, 8));
        stencil.stencilPassOpFront = uint8_t(ToRecordField(front->pass.Resolve(sheet, global), 0, 7));
        stencil.stencilFailOpFront = uint8_t(ToRecordField(front->fail.Resolve(sheet, global), 0, 7));
        stencil.stencilZFailOpFront = uint8_t(ToRecordField(front->zFail.Resolve(sheet, global), 0, 7));
        stencil.stencilEnable = 1;
    }
    if (back->IsDefined())
    {
        stencil.stencilFuncBack = uint8_t(ToRecordField(back->comp.Resolve(sheet, global), 0, 8));
        stencil.stencilPassOpBack = uint8_t(ToRecordField(back->pass.Resolve(sheet, global), 0, 7));
        stencil.stencilFailOpBack = uint8_t(ToRecordField(back->fail.Resolve(sheet, global), 0, 7));
        stencil.stencilZFailOpBack = uint8_t(ToRecordField(back->zFail.Resolve(sheet, global), 0, 7));
        stencil.stencilEnable = 1;
    }
}

const PassDeviceStates& PassState::GetOrCreateDeviceStates(uint32_t hash, const PropertySheet* sheet,
                                                           const GlobalShaderState& global)
{
    for (const PassDeviceStates& entry : deviceStates)
        if (entry.hash == hash)
            return entry;
    if (deviceStates.size() == deviceStates.capacity())
        deviceStates.reserve(deviceStates.empty() ? 1 : deviceStates.size() * 2);
    GfxBlendState blend;
    GfxDepthState depth;
    GfxRasterState raster;
    GfxStencilState stencil;
    FillDeviceRecords(sheet, global, blend, depth, raster, stencil);
    PassDeviceStates entry;
    entry.hash = hash;
    if (GfxDevice* device = ActiveGraphicsDeviceUnchecked())
    {
        entry.blend = device->CreateBlendState(blend);
        entry.depth = device->CreateDepthState(depth);
        entry.raster = device->CreateRasterState(raster);
        entry.stencil = device->CreateStencilState(stencil);
    }
    deviceStates.push_back(entry);
    return deviceStates.back();
}

void PassState::CollectStateProperties(const PropertySheet* defaults, std::vector<int32_t>& shaderList)
{
    stateProperties.clear();
    missingDefault = false;
    const StateValue* values[] = {
        &alphaTestFunc,         &srcBlend,           &dstBlend,            &srcBlendAlpha,      &dstBlendAlpha,
        &colorMask,             &alphaToMask,        &blendOp,             &blendOpAlpha,       &depthWrite,
        &depthFunc,             &cull,               &offsetUnits,         &offsetFactor,       &stencilReadMask,
        &stencilWriteMask,      &stencilCommon.comp, &stencilCommon.pass,  &stencilCommon.fail, &stencilCommon.zFail,
        &stencilFront.comp,     &stencilFront.pass,  &stencilFront.fail,   &stencilFront.zFail, &stencilBack.comp,
        &stencilBack.pass,      &stencilBack.fail,   &stencilBack.zFail,
    };
    for (const StateValue* value : values)
    {
        if (!IsMaterialProperty(value->property))
            continue;
        bool present = false;
        for (int32_t p : stateProperties)
            present = present || p == value->property;
        if (!present)
            stateProperties.push_back(value->property);
        if (defaults == nullptr || defaults->GetFloats().count(value->property) == 0)
            missingDefault = true;
    }
    for (int32_t p : stateProperties)
    {
        bool present = false;
        for (int32_t q : shaderList)
            present = present || q == p;
        if (!present)
            shaderList.push_back(p);
    }
}

void PassState::SetProgram(int slot, Program* program)
{
    if (program == nullptr || slot < 0 || slot >= kPassProgramSlots)
        return;
    if (!program->HasVariants())
    {
        programUnusable = true;
        return;
    }
    for (const ShaderKeywordSet& set : program->GetUnsupportedKeywordSets())
        unsupportedKeywordSets.push_back(set);
    program->AddRef();
    if (programs[slot] != nullptr)
        programs[slot]->Release(kMemShader);
    programs[slot] = program;
    program->UpdateShadowVariantFlag();
}

void PassState::RemoveUnsupportedVariants()
{
    if (unsupportedKeywordSets.empty())
        return;
    for (Program* program : programs)
    {
        if (program == nullptr)
            continue;
        program->RemoveVariants(unsupportedKeywordSets);
        if (!program->HasVariants())
            programUnusable = true;
    }
}

bool PassState::HasShadowVariants() const
{
    for (const Program* program : programs)
        if (program != nullptr && program->HasShadowVariants())
            return true;
    return false;
}

bool PassState::IsSupported() const
{
    if (programUnusable)
        return false;
    if (deviceStates.empty())
        return true;
    GfxBlendState blend;
    GfxDepthState depth;
    GfxRasterState raster;
    GfxStencilState stencil;
    FillDeviceRecords(nullptr, GetGlobalShaderState(), blend, depth, raster, stencil);
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool colorFactors =
        blend.srcBlend == 3 || blend.srcBlend == 6 || blend.dstBlend == 2 || blend.dstBlend == 4;
    if (colorFactors && !caps.hasBlendColorFactors)
        return false;
    if (!caps.hasSeparateAlphaBlend && (blend.srcBlendAlpha != blend.srcBlend ||
                                         blend.dstBlendAlpha != blend.dstBlend || blend.blendOpAlpha != blend.blendOp))
        return false;
    const uint8_t ops[] = {blend.blendOp, blend.blendOpAlpha};
    for (uint8_t op : ops)
    {
        if ((op == 1 || op == 2) && !caps.hasBlendSubtract)
            return false;
        if ((op == 3 || op == 4) && !caps.hasBlendMinMax)
            return false;
    }
    if (blend.blendOp >= 5 && blend.blendOp <= 20 && !caps.hasBlendLogicOps)
        return false;
    if (blend.blendOp >= 21 && blend.blendOp <= 35 && (!caps.hasBlendAdvanced || blend.blendOpAlpha != blend.blendOp))
        return false;
    if (blend.blendOpAlpha >= 21 && blend.blendOpAlpha <= 35 && blend.blendOpAlpha != blend.blendOp)
        return false;
    return true;
}

bool PassState::ResolvePrograms(Shader* shader, const GlobalShaderState& global,
                                SubProgram* selection[kPassProgramSlots])
{
    const ShaderKeywordSet wanted = global.keywords;
    int retries = 0;
    bool retried = false;
    bool failed = false;
    for (int slot = 0; slot < kPassProgramSlots; ++slot)
    {
        selection[slot] = nullptr;
        if (programs[slot] == nullptr)
            continue;
        ShaderKeywordSet chosen;
        int result = kSubProgramOK;
        SubProgram* variant = programs[slot]->GetMatchingSubProgram(wanted, chosen, result);
        if (result != kSubProgramFailed)
        {
            selection[slot] = variant;
            continue;
        }
        for (Program* program : programs)
            if (program != nullptr)
            {
                program->AddUnsupportedKeywordSet(wanted);
                program->AddUnsupportedKeywordSet(chosen);
            }
        for (int s = 0; s < kPassProgramSlots; ++s)
            selection[s] = nullptr;
        retried = true;
        ++retries;
        if (retries < kMaxSelectionRetries)
            slot = -1;
        else
            failed = true;
    }
    bool error = false;
    if (retried)
    {
        for (const Program* program : programs)
            if (program != nullptr)
                for (const ShaderKeywordSet& set : program->GetUnsupportedKeywordSets())
                    if (!Contains(unsupportedKeywordSets, set))
                        unsupportedKeywordSets.push_back(set);
        RemoveUnsupportedVariants();
        error = programUnusable || failed;
    }
    if (!error && selection[1] == nullptr && selection[2] != nullptr && selection[2]->GetGpuProgram() != nullptr &&
        selection[2]->GetGpuProgram()->GetImplType() == kGlslProgramKind)
        error = true;
    if (!error)
        return true;

    const Pass* errorPass = Shader::GetErrorShaderFirstPass();
    for (int slot = 0; slot < kPassProgramSlots; ++slot)
    {
        selection[slot] = nullptr;
        Program* program = errorPass != nullptr ? errorPass->state.programs[slot] : nullptr;
        if (program == nullptr || !program->HasVariants())
            continue;
        selection[slot] = program->GetVariants()[0];
        selection[slot]->CreateGpuProgram();
    }
    if (retried)
        Shader::QueueSupportRecheck(shader);
    else
        Shader::QueueSetToErrorShader(shader);
    return false;
}

const ChannelAssigns* PassState::Apply(uint32_t hash, const PropertySheet* sheet, const GlobalShaderState& global,
                                       Shader* shader)
{
    SubProgram* selection[kPassProgramSlots];
    ResolvePrograms(shader, global, selection);
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (device == nullptr)
        return nullptr;

    // Whether the device is threadable is looked up once per device class, not once per pass.
    static thread_local const std::type_info* castType = nullptr;
    static thread_local bool castThreadable = false;
    const std::type_info& type = typeid(*device);
    if (castType != &type)
    {
        castType = &type;
        castThreadable = dynamic_cast<GfxThreadableDevice*>(device) != nullptr;
    }
    GfxThreadableDevice* threadable = device->AcceptsPreparedProgramValues() && castThreadable
                                          ? static_cast<GfxThreadableDevice*>(device)
                                          : nullptr;
    if (threadable != nullptr)
    {
        GpuProgram* gpuPrograms[kShaderTypeCount] = {};
        const GpuProgramParameters* params[kShaderTypeCount] = {};
        uint8_t* buffers[kShaderTypeCount] = {};
        const uint8_t* values[kShaderTypeCount] = {};
        constexpr size_t kLocalValuesSize = 256;
        alignas(16) uint8_t localValues[kShaderTypeCount][kLocalValuesSize];
        const PropertySheetLookup lookup(sheet, global);
        for (int slot = 0; slot < kPassProgramSlots && slot < kShaderTypeCount; ++slot)
        {
            if (selection[slot] == nullptr)
                continue;
            GpuProgramParameters& record = selection[slot]->GetParameters();
            if (record.GetState() != GpuProgramParameters::kStateReady)
                record.MakeReady();
            gpuPrograms[slot] = selection[slot]->GetGpuProgram();
            params[slot] = &record;
            if (record.GetValuesSize() > 0)
            {
                // Small value blocks (most passes) are written on the stack.
                uint8_t* target = localValues[slot];
                if (size_t(record.GetValuesSize()) > kLocalValuesSize)
                    target = buffers[slot] = static_cast<uint8_t*>(
                        ORVEX_MALLOC_ALIGNED(kMemTempAlloc, size_t(record.GetValuesSize()), 16));
                record.PrepareValues(lookup, target, nullptr);
                values[slot] = target;
            }
        }
        threadable->SetShadersThreadable(gpuPrograms, params, values);
        for (uint8_t* buffer : buffers)
            if (buffer != nullptr)
                ORVEX_FREE(kMemTempAlloc, buffer);
    }
    else
    {
        SubProgram* stages[kShaderTypeCount] = {};
        for (int slot = 0; slot < kPassProgramSlots && slot < kShaderTypeCount; ++slot)
            stages[slot] = selection[slot];
        device->SetShadersMainThread(stages, sheet);
    }

    const ChannelAssigns* result = nullptr;
    if (selection[1] != nullptr)
        result = &selection[1]->GetChannels();
    else
    {
        const int mode = fogMode == -1 ? gSceneFogMode : fogMode;
        if (mode != 0)
        {
            GfxFogParams fog;
            fog.mode = mode;
            fog.start = fogStart.Resolve(sheet, global);
            fog.end = fogEnd.Resolve(sheet, global);
            fog.density = fogDensity.Resolve(sheet, global);
            fog.color = fogColor.Resolve(sheet, global);
            device->EnableFog(fog);
        }
        else
            device->DisableFog();
        device->SetFixedFunctionLighting(lighting, separateSpecular, colorMaterial);
        if (lighting)
            device->SetMaterial(ambient.Resolve(sheet, global), diffuse.Resolve(sheet, global),
                                specular.Resolve(sheet, global), emission.Resolve(sheet, global),
                                shininess.Resolve(sheet, global));
        device->SetColor(color.Resolve(sheet, global));
    }

    if (missingDefault)
    {
        hash = ComputePropertyHash(stateProperties, sheet, global);
        GetOrCreateDeviceStates(hash, sheet, global);
    }
    const PassDeviceStates* states = nullptr;
    for (const PassDeviceStates& entry : deviceStates)
        if (entry.hash == hash)
        {
            states = &entry;
            break;
        }
    if (states == nullptr && !deviceStates.empty())
        states = &deviceStates.front();
    if (states != nullptr)
    {
        device->SetBlendState(states->blend, alphaRef.Resolve(sheet, global));
        device->SetDepthState(states->depth);
        device->SetRasterState(states->raster);
        const int reference = int(stencilRef.Resolve(sheet, global));
        if (gStencilStatesAllowed)
            device->SetStencilState(states->stencil, reference);
        else
            device->SetStencilReference(reference);
    }
    return result;
}
} // namespace Veltrace
