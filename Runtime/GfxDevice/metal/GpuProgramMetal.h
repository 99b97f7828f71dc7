#pragma once
// A compiled Metal program of one stage: the function taken from a library, and the writing of its
// parameter values into the constant ring's block for its stage.
#include <cstdint>
#include <memory>
#include <string>
#include "Runtime/GfxDevice/GpuProgram.h"

class GfxDeviceMetal;
class GpuProgramParameters;
class MTLFunction;
class MTLLibrary;
class BuiltinShaderParamValues;
struct ShaderPropertyDescriptor;

class GpuProgramMetal : public GpuProgram
{
public:
    // kind: 1 vertex, 2 fragment.
    GpuProgramMetal(GfxDeviceMetal& device, int kind);
    ~GpuProgramMetal() override;

    // Writes the values PrepareValues laid out (value parameters, then 12-byte texture entries)
    // into this stage's block and binds the textures.
    void ApplyGpuProgram(const GpuProgramParameters& params, const uint8_t* values) override;

    int GetKind() const { return m_Kind; }
    const std::shared_ptr<MTLFunction>& GetFunction() const { return m_Function; }
    void SetFunction(std::shared_ptr<MTLFunction> function);
    const std::string& GetLabel() const { return m_Label; }
    void SetLabel(const std::string& label) { m_Label = label; }
    void MarkUnsupported() { m_NotSupported = 1; }

private:
    GfxDeviceMetal& m_Device;
    int m_Kind;
    std::string m_Label;
    std::shared_ptr<MTLFunction> m_Function;
};

// Program text of the engine's shader format: "metal_vs" (over 8 characters) makes a vertex
// program, anything else a fragment one; the source follows the tag's line, and the entry is
// "xlatMtlMain". A failure leaves the program, marked unsupported.
GpuProgramMetal* CreateGpuProgramMetalFromText(GfxDeviceMetal& device, const char* text);
// Null (the failure logged) when the source does not compile or lacks the entry.
GpuProgramMetal* CreateGpuProgramMetalFromSource(GfxDeviceMetal& device, int kind, const std::string& source,
                                                 const char* entry);
GpuProgramMetal* CreateGpuProgramMetalFromLibrary(GfxDeviceMetal& device, int kind,
                                                  const std::shared_ptr<MTLLibrary>& library, const char* entry);
// The library, or null with the compiler's error and the source logged.
std::shared_ptr<MTLLibrary> CompileMetalLibrary(GfxDeviceMetal& device, const std::string& source);

// Values of parameters whose names are the device's built-in vectors and matrices.
void WriteProgramConstants(GfxDeviceMetal& device, const GpuProgramMetal& program,
                           const GpuProgramParameters& params, const BuiltinShaderParamValues& builtins);

// The values and textures a property block (its descriptors over its values) supplies for the
// record: textures found by name and dimension are set on the program's stage, value parameters
// found by name are written into its block with their type's conversion.
void ApplyShaderProperties(GfxDeviceMetal& device, const GpuProgramMetal& program, const GpuProgramParameters& params,
                           const ShaderPropertyDescriptor* descriptors, uint32_t descriptorCount, const float* values,
                           uint32_t valueCount);

// One value parameter written by its type (0 float, 1 int, 2 bool, 3 half, 4 short) from floats:
// columns components, or 16 for a matrix. Returns the bytes written; nothing is written past
// destinationEnd (0 is returned then).
size_t WriteParameterValue(uint8_t* destination, const uint8_t* destinationEnd, int dataType, int columns,
                           bool matrix, const float* source);
