#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalResources.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/FloatToHalf.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/ShaderPropertyDescriptor.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"

namespace
{
enum
{
    kTypeFloat = 0,
    kTypeInt = 1,
    kTypeBool = 2,
    kTypeHalf = 3,
    kTypeShort = 4,
    kPreparedMatrixBytes = 68,
    kPreparedVectorBytes = 16,
    kPreparedTextureBytes = 12,
};

FloatToHalfTables gHalfTables;

// Toward zero, held to the integer's range; NaN gives 0. A plain cast of an out-of-range float is
// undefined.
template <class Int>
Int SaturatingInt(float v)
{
    if (!(v == v))
        return 0;
    const double d = std::trunc(double(v));
    if (d <= double(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (d >= double(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return Int(d);
}

// The bytes the stage's block has from the destination on: the rest of the ring's layout.
const uint8_t* BlockEnd(GfxDeviceMetal& device, int kind, const GpuProgramParameters& params)
{
    uint8_t* block = device.GetConstantRing().BlockPointer(kind);
    if (block == nullptr)
        return nullptr;
    const std::vector<GpuProgramParameters::ConstantBuffer>& cbs = params.GetConstantBuffers();
    const uint32_t size = cbs.empty() ? 0u : uint32_t(cbs[0].size);
    const uint32_t capacity = device.GetConstantRing().BlockCapacity(kind);
    return block + (size < capacity ? size : capacity);
}

template <class Function>
void ForEachValueParam(const GpuProgramParameters& params, Function f)
{
    for (const GpuProgramParameters::ValueParameter& p : params.GetValueParams())
        f(p);
    for (const GpuProgramParameters::ConstantBuffer& cb : params.GetConstantBuffers())
        for (const GpuProgramParameters::ValueParameter& p : cb.valueParams)
            f(p);
}

} // namespace

size_t WriteParameterValue(uint8_t* destination, const uint8_t* destinationEnd, int dataType, int columns,
                           bool matrix, const float* source)
{
    const int count = matrix ? 16 : (columns < 1 ? 1 : columns > 4 ? 4 : columns);
    size_t bytes;
    switch (dataType)
    {
    case kTypeBool: bytes = size_t(count); break;
    case kTypeHalf:
    case kTypeShort: bytes = size_t(count) * 2; break;
    default: bytes = size_t(count) * 4; break;
    }
    // A matrix is written as floats unless it is half.
    if (matrix && dataType != kTypeHalf)
        bytes = 64;
    if (destination == nullptr || destinationEnd == nullptr || destination + bytes > destinationEnd)
        return 0;
    if (matrix && dataType != kTypeHalf)
    {
        std::memcpy(destination, source, 64);
        return bytes;
    }
    for (int i = 0; i < count; ++i)
    {
        switch (dataType)
        {
        case kTypeInt: {
            const int32_t v = SaturatingInt<int32_t>(source[i]);
            std::memcpy(destination + i * 4, &v, 4);
            break;
        }
        case kTypeBool: destination[i] = source[i] != 0.0f ? 1 : 0; break;
        case kTypeHalf: {
            const uint16_t v = FloatToHalfByTables(gHalfTables, source[i]);
            std::memcpy(destination + i * 2, &v, 2);
            break;
        }
        case kTypeShort: {
            const int16_t v = SaturatingInt<int16_t>(source[i]);
            std::memcpy(destination + i * 2, &v, 2);
            break;
        }
        default: std::memcpy(destination + i * 4, source + i, 4); break;
        }
    }
    return bytes;
}

GpuProgramMetal::GpuProgramMetal(GfxDeviceMetal& device, int kind) : m_Device(device), m_Kind(kind)
{
    m_ImplType = 2;
}

GpuProgramMetal::~GpuProgramMetal()
{
    m_Function.reset();
}

void GpuProgramMetal::SetFunction(std::shared_ptr<MTLFunction> function)
{
    m_Function = std::move(function);
    m_NotSupported = m_Function ? 0 : 1;
}

void GpuProgramMetal::ApplyGpuProgram(const GpuProgramParameters& params, const uint8_t* values)
{
    if (values == nullptr)
        return;
    uint8_t* block = m_Device.GetConstantRing().BlockPointer(m_Kind);
    const uint8_t* end = BlockEnd(m_Device, m_Kind, params);
    const uint8_t* read = values;
    ForEachValueParam(params, [&](const GpuProgramParameters::ValueParameter& p) {
        const bool matrix = p.isMatrix != 0 || p.arraySize > 1;
        float floats[16];
        if (matrix)
        {
            std::memcpy(floats, read + 4, 64);
            read += kPreparedMatrixBytes;
        }
        else
        {
            std::memcpy(floats, read, 16);
            read += kPreparedVectorBytes;
        }
        if (block != nullptr && p.index >= 0)
            WriteParameterValue(block + p.index, end, p.dataType, p.colCount, matrix, floats);
    });
    for (const GpuProgramParameters::TextureParameter& t : params.GetTextureParams())
    {
        GfxTextureBinding binding;
        std::memcpy(&binding, read, sizeof(binding));
        read += kPreparedTextureBytes;
        const float bias = m_Kind == 2 ? binding.mipBias : 0.0f;
        m_Device.SetTexture(ShaderType(m_Kind), t.index, t.samplerUnit, binding.textureID,
                            TextureDimension(binding.dimension & 0xF), bias);
    }
}

void WriteProgramConstants(GfxDeviceMetal& device, const GpuProgramMetal& program, const GpuProgramParameters& params,
                           const BuiltinShaderParamValues& builtins)
{
    uint8_t* block = device.GetConstantRing().BlockPointer(program.GetKind());
    const uint8_t* end = BlockEnd(device, program.GetKind(), params);
    if (block == nullptr)
        return;
    ForEachValueParam(params, [&](const GpuProgramParameters::ValueParameter& p) {
        const uint32_t name = uint32_t(p.nameID);
        const uint32_t index = name & 0x3FFFFFFFu;
        const bool matrix = p.isMatrix != 0;
        if ((name & 0xC0000000u) == 0x40000000u && !matrix && index < kShaderVecCount)
            WriteParameterValue(block + p.index, end, p.dataType, p.colCount, false,
                                &builtins.GetVectorParam(int(index)).x);
        else if ((name & 0xC0000000u) == 0x80000000u && matrix && index < kShaderMatCount)
            WriteParameterValue(block + p.index, end, p.dataType, p.colCount, true,
                                builtins.GetMatrixParam(int(index)).GetPtr());
    });
}

void ApplyShaderProperties(GfxDeviceMetal& device, const GpuProgramMetal& program, const GpuProgramParameters& params,
                           const ShaderPropertyDescriptor* descriptors, uint32_t descriptorCount, const float* values,
                           uint32_t valueCount)
{
    if (descriptors == nullptr || values == nullptr)
        return;
    uint8_t* block = device.GetConstantRing().BlockPointer(program.GetKind());
    const uint8_t* end = BlockEnd(device, program.GetKind(), params);
    // Last to first, so the first entry of a repeated name is written last and holds.
    for (uint32_t i = descriptorCount; i-- > 0;)
    {
        const ShaderPropertyDescriptor& d = descriptors[i];
        const uint64_t count = uint64_t(d.rows) * d.columns * uint64_t(d.arraySize > 0 ? d.arraySize : 0);
        if (d.offset < 0 || count == 0 || uint64_t(d.offset) + count > valueCount)
            continue;
        const float* value = values + d.offset;
        if (d.textureDimension != 0)
        {
            if (const GpuProgramParameters::TextureParameter* t = params.FindTextureParam(d.name, d.textureDimension))
                device.SetTexture(ShaderType(program.GetKind()), t->index, t->samplerUnit,
                                  PropertyValueAsTextureID(*value), TextureDimension(d.textureDimension),
                                  std::numeric_limits<float>::infinity());
            continue;
        }
        const GpuProgramParameters::ValueParameter* p = params.FindValueParam(d.name, nullptr);
        if (p == nullptr || block == nullptr || p->index < 0)
            continue;
        if (p->isMatrix != 0)
        {
            if (count >= 16)
                WriteParameterValue(block + p->index, end, p->dataType, p->colCount, true, value);
            continue;
        }
        if (p->arraySize > 1)
            continue;
        // A shorter property fills the vector's first components; the rest read as zero.
        float vector[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        std::memcpy(vector, value, size_t(count < 4 ? count : 4) * sizeof(float));
        WriteParameterValue(block + p->index, end, p->dataType, p->colCount, false, vector);
    }
}

std::shared_ptr<MTLLibrary> CompileMetalLibrary(GfxDeviceMetal& device, const std::string& source)
{
    MTLError error;
    std::shared_ptr<MTLLibrary> library = device.GetMTLDevice().newLibraryWithSource(source, nullptr, &error);
    if (library)
        return library;
    const char* description = error.description != nullptr && error.description[0] != 0 ? error.description
                                                                                          : "<unknown>";
    const char* reason = error.failureReason != nullptr ? error.failureReason : "";
    char message[1024];
    std::snprintf(message, sizeof(message), "%s\n%s\n\n", description, reason);
    ErrorString(message);
    LogTextLines(source.c_str(), 1023);
    return nullptr;
}

namespace
{
std::shared_ptr<MTLFunction> TakeFunction(const std::shared_ptr<MTLLibrary>& library, const char* entry)
{
    std::shared_ptr<MTLFunction> function = library ? library->newFunctionWithName(entry) : nullptr;
    if (!function && library)
    {
        char message[256];
        std::snprintf(message, sizeof(message), "Metal: Failed to get shader entry point '%s'\n", entry);
        ErrorString(message);
    }
    return function;
}
} // namespace

GpuProgramMetal* CreateGpuProgramMetalFromText(GfxDeviceMetal& device, const char* text)
{
    const bool vertex = text != nullptr && std::strncmp(text, "metal_vs", 8) == 0;
    GpuProgramMetal* program = new GpuProgramMetal(device, vertex ? 1 : 2);
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length <= 9)
    {
        ErrorString("Metal: program text without source");
        program->MarkUnsupported();
        return program;
    }
    std::shared_ptr<MTLLibrary> library = CompileMetalLibrary(device, std::string(text + 9));
    program->SetFunction(TakeFunction(library, "xlatMtlMain"));
    return program;
}

GpuProgramMetal* CreateGpuProgramMetalFromSource(GfxDeviceMetal& device, int kind, const std::string& source,
                                                 const char* entry)
{
    std::shared_ptr<MTLLibrary> library = CompileMetalLibrary(device, source);
    if (!library)
        return nullptr;
    return CreateGpuProgramMetalFromLibrary(device, kind, library, entry);
}

GpuProgramMetal* CreateGpuProgramMetalFromLibrary(GfxDeviceMetal& device, int kind,
                                                  const std::shared_ptr<MTLLibrary>& library, const char* entry)
{
    std::shared_ptr<MTLFunction> function = TakeFunction(library, entry);
    if (!function)
        return nullptr;
    GpuProgramMetal* program = new GpuProgramMetal(device, kind);
    program->SetFunction(std::move(function));
    return program;
}
