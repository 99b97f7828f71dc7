#pragma once
// What the threaded client needs of the shader system: the compiled program and parameter
// record of a sub-program, value preparation over a property sheet, texture environments,
// property blocks and fixed-function combiner stages. The materials code registers it; until
// it does, the operations that need it log an error and do nothing.
#include <cstdint>

class GfxDevice;
class GpuProgram;
class GpuProgramParameters;
class ShaderPropertyBlock;
struct GfxTextureBinding;
struct GpuProgramParametersPatches;
struct Vector4f;
namespace Veltrace
{
class PropertySheet;
class SubProgram;
struct TextureBinding;
} // namespace Veltrace

struct GfxShaderAccess
{
    GpuProgram* (*getGpuProgram)(Veltrace::SubProgram* subProgram);
    GpuProgramParameters* (*getParameters)(Veltrace::SubProgram* subProgram);
    // Fills the program's value buffer from the sheet (material first, then global) and
    // returns the end of what it wrote; patches, when given, receive the changeable sources.
    uint8_t* (*prepareValues)(GpuProgramParameters& params, const Veltrace::PropertySheet* properties,
                              uint8_t* buffer, GpuProgramParametersPatches* patches);
    // The current binding of a texture environment (texture ID, mip bias, dimension).
    void (*prepareTextureBinding)(const void* textureEnvironment, GfxTextureBinding& binding);
    // A block as its 16-byte descriptors and float values; returns the number of values.
    uint32_t (*describePropertyBlock)(const ShaderPropertyBlock& block, const void** descriptors,
                                      uint32_t* descriptorCount, const float** values);
    // Builds a block from descriptors and values and sets it on the device.
    void (*applyPropertyBlock)(GfxDevice& device, const void* descriptors, uint32_t descriptorCount,
                               const float* values, uint32_t valueCount);
    int (*getTextureUnitCount)();
    // False when the environment's texture property is missing or of the wrong dimension.
    bool (*checkCombinerTexture)(const Veltrace::TextureBinding* environments, int index,
                                 const Veltrace::PropertySheet* properties);
    // One combiner stage: the unit's texture binding, its 16-byte description and the
    // environment colour, each taken from the sheet where the environment names a property.
    void (*evaluateCombinerStage)(const void* environment, const Veltrace::PropertySheet* properties,
                                  GfxTextureBinding& binding, uint8_t description[16], Vector4f& color);
};

// Null removes it; the access table is not copied.
void SetGfxShaderAccess(const GfxShaderAccess* access);
const GfxShaderAccess* GetGfxShaderAccess();
