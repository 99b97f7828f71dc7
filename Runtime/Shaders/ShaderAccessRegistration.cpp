#include "Runtime/Shaders/ShaderAccessRegistration.h"
#include <cstring>
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/threaded/GfxShaderAccess.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/PropertySheetLookup.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Shaders/TextureBinding.h"

namespace
{
GpuProgram* GetProgram(Veltrace::SubProgram* subProgram)
{
    return subProgram->GetGpuProgram();
}

GpuProgramParameters* GetParams(Veltrace::SubProgram* subProgram)
{
    return &subProgram->GetParameters();
}

uint8_t* PrepareValues(GpuProgramParameters& params, const Veltrace::PropertySheet* properties, uint8_t* buffer,
                       GpuProgramParametersPatches* patches)
{
    const PropertySheetLookup lookup(properties, GetGlobalShaderState());
    return params.PrepareValues(lookup, buffer, patches);
}

void PrepareTextureBinding(const void* environment, GfxTextureBinding& binding)
{
    static_cast<const Veltrace::TexEnv*>(environment)->PrepareTextureBinding(binding);
}

uint32_t DescribePropertyBlock(const ShaderPropertyBlock& block, const void** descriptors, uint32_t* descriptorCount,
                               const float** values)
{
    // The recorded form is the block's own: its descriptor and value arrays as they are.
    *descriptors = block.GetDescriptors().data();
    *descriptorCount = uint32_t(block.GetDescriptors().size());
    *values = block.GetValues().data();
    return uint32_t(block.GetValues().size());
}

void ApplyPropertyBlock(GfxDevice& device, const void* descriptors, uint32_t descriptorCount, const float* values,
                        uint32_t valueCount)
{
    // A view over the recorded bytes: nothing is copied on the render thread.
    const ShaderPropertyBlock block(static_cast<const ShaderPropertyDescriptor*>(descriptors), descriptorCount, values,
                                    valueCount);
    device.SetShaderProperties(block);
}

int TextureUnitCount()
{
    return GetGraphicsCaps().maxTextureUnits;
}

const Veltrace::TextureBinding& Stage(const Veltrace::TextureBinding* stages, int index)
{
    return stages[index];
}

bool CheckCombinerTexture(const Veltrace::TextureBinding* stages, int index, const Veltrace::PropertySheet* properties)
{
    // A stage's texture may be any dimension the combiners can sample.
    const int dimension =
        Veltrace::PropertySheet::FindTextureDimension(properties, GetGlobalShaderState(), Stage(stages, index).texture);
    return dimension != Veltrace::kTexEnvDim3D || GetGraphicsCaps().has3DTextureCombiners;
}

// The 16-byte description: colour combiner, alpha combiner, flags (bit 0 lightmap matrix),
// texture property name.
void EvaluateCombinerStage(const void* environment, const Veltrace::PropertySheet* properties,
                           GfxTextureBinding& binding, uint8_t description[16], Vector4f& color)
{
    const Veltrace::TextureBinding& stage = *static_cast<const Veltrace::TextureBinding*>(environment);
    const GlobalShaderState& global = GetGlobalShaderState();
    Veltrace::PropertySource source;
    Veltrace::PropertySheet::FindTextureValueAnyDimension(properties, global, stage.texture, source)
        ->PrepareTextureBinding(binding);
    const uint32_t words[4] = {stage.colorCombiner, stage.alphaCombiner, uint32_t(stage.usesLightmapMatrix),
                               uint32_t(stage.texture)};
    std::memcpy(description, words, 16);
    color = Vector4f(0, 0, 0, 0);
    if (!stage.hasConstantColor)
        return;
    if (stage.constantColorIndex != -1)
    {
        color = *Veltrace::PropertySheet::FindVectorValue(properties, global, stage.constantColorIndex, source);
        return;
    }
    color = Vector4f(stage.constantColor[0].Resolve(properties, global), stage.constantColor[1].Resolve(properties, global),
                     stage.constantColor[2].Resolve(properties, global), stage.constantColor[3].Resolve(properties, global));
}

const GfxShaderAccess kAccess = {
    GetProgram,         GetParams,        PrepareValues,        PrepareTextureBinding, DescribePropertyBlock,
    ApplyPropertyBlock, TextureUnitCount, CheckCombinerTexture, EvaluateCombinerStage,
};
} // namespace

void RegisterShaderAccess()
{
    SetGfxShaderAccess(&kAccess);
}

void UnregisterShaderAccess()
{
    if (GetGfxShaderAccess() == &kAccess)
        SetGfxShaderAccess(nullptr);
}
