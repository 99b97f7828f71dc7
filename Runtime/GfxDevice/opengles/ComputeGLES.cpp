#include "Runtime/GfxDevice/opengles/ComputeGLES.h"
#include <cstdio>
#include <cstring>
#include <string>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/EnumTableGLES.h"
#include "Runtime/GfxDevice/opengles/GLDiagnosticsGLES.h"
#include "Runtime/GfxDevice/opengles/GLHeadersGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlslUniformReflectionGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/TextureFormatsGLES.h"
#include "Runtime/GfxDevice/opengles/TextureRecordsGLES.h"

namespace
{
enum
{
    kConstantBufferUsage = 6,
    kComputeDataUsage = 7,
    kComputeCounterUsage = 8,
    kSamplerOwnSampling = 4,
};

ApiLayerGLES& Api()
{
    return *GetCurrentApiLayerGLES();
}

bool HasCompute()
{
    return GetGraphicsCapsGLES().hasCompute;
}

ComputeValueParamGLES ValueOf(const GpuProgramParameters::ValueParameter& p)
{
    return ComputeValueParamGLES{p.nameID, p.index, p.arraySize, p.dataType, p.rowCount, p.colCount};
}
} // namespace

ComputeGLES::~ComputeGLES()
{
    Clear();
}

uint32_t ComputeGLES::BarrierBit(BarrierKindGLES kind) const
{
    return Api().GetEnums().barrier[kind];
}

ComputeBufferGLES* ComputeGLES::Find(ComputeBufferID id)
{
    if (id == 0)
        return nullptr;
    auto found = m_Buffers.find(id);
    return found != m_Buffers.end() ? &found->second : nullptr;
}

const ComputeBufferGLES* ComputeGLES::FindBuffer(ComputeBufferID id) const
{
    auto found = m_Buffers.find(id);
    return found != m_Buffers.end() ? &found->second : nullptr;
}

// A barrier covers every write stamped before it: the counter moves on first, so a resource
// written before the barrier is never seen as newer than it.
void ComputeGLES::BarrierIfWritten(BarrierKindGLES kind, uint64_t stamp)
{
    if (stamp <= m_LastBarrier[kind])
        return;
    Api().gl.MemoryBarrier(BarrierBit(kind));
    m_Counter += 1;
    m_LastBarrier[kind] = m_Counter;
    m_Pending &= ~BarrierBit(kind);
}

void ComputeGLES::PendIfWritten(BarrierKindGLES kind, uint64_t stamp)
{
    if (stamp > m_LastBarrier[kind])
        m_Pending |= BarrierBit(kind);
}

void ComputeGLES::FlushPendingBarriers()
{
    if (m_Pending == 0)
        return;
    const uint32_t issued = m_Pending & m_Allowed;
    if (issued != 0)
    {
        Api().gl.MemoryBarrier(issued);
        m_Counter += 1;
        for (int kind = 0; kind < kBarrierKindCount; ++kind)
            if (issued & BarrierBit(BarrierKindGLES(kind)))
                m_LastBarrier[kind] = m_Counter;
        m_Pending &= ~issued;
    }
    m_Allowed = kDefaultAllowedBarriers;
}

void ComputeGLES::BindImageUnit(TextureID texture, int unit)
{
    if (texture == 0)
        return;
    TextureRecordGLES* record = FindTextureRecordGLES(texture);
    const int format = record != nullptr ? record->renderTextureFormat : -1;
    if (record == nullptr || format < 0 || format >= kRTFormatCount ||
        !GetGraphicsCapsGLES().randomWriteFormatSupported[format])
    {
        WarningString("Bad render texture format for random writes: Not supported as GL image unit format.");
        return;
    }
    PendIfWritten(kBarrierShaderImageAccess, record->writeStamp);
    record->writeStamp = m_Counter + 1;
    Api().gl.BindImageTexture(GLuint(unit), record->texture, 0, GL_TRUE, 0, GL_WRITE_ONLY,
                              GetRenderTextureFormatGLES(RenderTextureFormat(format)).internalFormat);
}

void ComputeGLES::BindStorageBuffer(ComputeBufferID id, int bindPoint, int counterBindPoint, bool resetCounter,
                                    bool markUsed, bool write)
{
    ComputeBufferGLES* buffer = Find(id);
    if (buffer == nullptr)
        return;
    ApiLayerGLES& api = Api();
    api.BindShaderStorageBufferBase(bindPoint, buffer->data->GetBuffer());
    if (markUsed)
        buffer->data->RecordRender();
    PendIfWritten(kBarrierShaderStorage, buffer->writeStamp);
    if (buffer->flags & kIndirectArgumentsFlag)
        PendIfWritten(kBarrierCommand, buffer->writeStamp);
    if (write)
    {
        buffer->writeStamp = m_Counter + 1;
        buffer->data->RecordUpdate();
    }
    if (buffer->counter != nullptr && counterBindPoint >= 0)
    {
        if (resetCounter)
        {
            const uint32_t zero = 0;
            buffer->counter->Upload(0, 4, &zero);
        }
        api.BindAtomicCounterBufferBase(counterBindPoint, buffer->counter->GetBuffer());
    }
}

void ComputeGLES::BindRandomWriteTargets(const GpuProgramParameters* params)
{
    if (!HasCompute())
        return;
    for (int i = 0; i <= m_HighestRandomWrite; ++i)
    {
        if (m_RandomWriteTextures[i] != 0)
            BindImageUnit(m_RandomWriteTextures[i], i);
        else if (m_RandomWriteBuffers[i] != 0)
        {
            const int counter = params != nullptr && size_t(i) < params->GetBufferParams().size()
                                    ? params->GetBufferParams()[size_t(i)].value
                                    : -1;
            BindStorageBuffer(m_RandomWriteBuffers[i], i, counter, true, false, true);
        }
    }
}

void ComputeGLES::SetComputeBufferData(ComputeBufferID id, const void* data, size_t size)
{
    ComputeBufferGLES* buffer = Find(id);
    if (buffer == nullptr)
        return;
    // A buffer the GPU may still read is replaced instead of waited for.
    if (buffer->data->IsInUse() || size_t(buffer->data->GetCapacity()) < size)
    {
        GetBufferManagerGLES().Release(buffer->data);
        buffer->data = GetBufferManagerGLES().Acquire(int(size), kComputeDataUsage);
    }
    else
        BarrierIfWritten(kBarrierBufferUpdate, buffer->writeStamp);
    buffer->data->Upload(0, int(size), data);
    buffer->writeStamp = m_Counter;
    PendIfWritten(kBarrierBufferUpdate, buffer->writeStamp);
}

void ComputeGLES::GetComputeBufferData(ComputeBufferID id, void* destination, size_t size)
{
    ComputeBufferGLES* buffer = Find(id);
    if (buffer == nullptr || destination == nullptr || size == 0)
        return;
    BarrierIfWritten(kBarrierBufferUpdate, buffer->writeStamp);
    const void* mapped = buffer->data->Map(0, int(size), GL_MAP_READ_BIT);
    if (mapped == nullptr)
        return;
    std::memcpy(destination, mapped, size);
    buffer->data->Unmap();
}

void ComputeGLES::CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID destination, uint32_t offset)
{
    ComputeBufferGLES* from = Find(source);
    ComputeBufferGLES* to = Find(destination);
    if (from == nullptr || to == nullptr || from->counter == nullptr)
        return;
    BarrierIfWritten(kBarrierBufferUpdate, from->writeStamp);
    BarrierIfWritten(kBarrierBufferUpdate, to->writeStamp);
    to->data->CopySubData(*from->counter, 0, int(offset), 4);
}

void ComputeGLES::SetRandomWriteTargetTexture(int index, TextureID texture)
{
    if (index < 0 || index >= kRandomWriteTargetCount)
    {
        WarningString("Random write target index out of bounds");
        return;
    }
    m_HighestRandomWrite = index > m_HighestRandomWrite ? index : m_HighestRandomWrite;
    m_RandomWriteTextures[index] = texture;
    m_RandomWriteBuffers[index] = 0;
}

void ComputeGLES::SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer)
{
    if (index < 0 || index >= kRandomWriteTargetCount)
    {
        WarningString("Random write target index out of bounds");
        return;
    }
    m_HighestRandomWrite = index > m_HighestRandomWrite ? index : m_HighestRandomWrite;
    m_RandomWriteBuffers[index] = buffer;
    m_RandomWriteTextures[index] = 0;
}

void ComputeGLES::ClearRandomWriteTargets()
{
    for (int i = 0; i <= m_HighestRandomWrite; ++i)
    {
        m_RandomWriteTextures[i] = 0;
        m_RandomWriteBuffers[i] = 0;
    }
    m_HighestRandomWrite = -1;
}

ComputeProgramGLES* ComputeGLES::CreateComputeProgram(const char* source, size_t size)
{
    if (!HasCompute() || source == nullptr)
        return nullptr;
    ApiLayerGLES& api = Api();
    const std::string text(source, size);
    GLuint shader = api.CompileShader(kGLStageCompute, text.c_str());
    if (!CheckShaderCompiled(api, shader))
        return nullptr;
    GLuint program = api.gl.CreateProgram();
    api.gl.AttachShader(program, shader);
    api.gl.LinkProgram(program);
    api.DeleteShader(shader);
    ComputeProgramGLES* record = new ComputeProgramGLES();
    if (CheckProgramLinked(api, program))
        record->program = int32_t(program);
    else
        ErrorString("ERROR: Unable to link compute shader!");
    return record;
}

void ComputeGLES::DestroyComputeProgram(ComputeProgramGLES*& program)
{
    if (program == nullptr)
        return;
    if (program->program >= 0)
    {
        ApiLayerGLES& api = Api();
        if (api.GetCurrentProgram() == GLuint(program->program))
            api.UseProgram(0);
        api.DeleteProgram(GLuint(program->program));
    }
    delete program;
    program = nullptr;
}

void ComputeGLES::ResolveComputeProgramResources(ComputeProgramGLES& program, ComputeKernelResourcesGLES& kernel,
                                                 std::vector<ComputeConstantBufferLayoutGLES>& layouts,
                                                 std::vector<ComputeValueParamGLES>& values, bool updateOnly)
{
    if (!updateOnly)
    {
        kernel.textures.clear();
        kernel.samplers.clear();
        kernel.readBuffers.clear();
        kernel.randomWrites.clear();
    }
    kernel.constantBuffers.clear();
    layouts.clear();
    values.clear();
    if (program.program < 0)
        return;
    ApiLayerGLES& api = Api();
    const GLuint name = GLuint(program.program);
    api.UseProgram(name);
    GpuProgramParameters params;
    GlslProgramResourcesGLES resources;
    FillParametersFromProgram(name, params, true, &resources);

    for (const GpuProgramParameters::ValueParameter& p : params.GetValueParams())
        values.push_back(ValueOf(p));

    const std::vector<GpuProgramParameters::ConstantBuffer>& blocks = params.GetConstantBuffers();
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        const GpuProgramParameters::ConstantBuffer& block = blocks[i];
        bool known = false;
        for (const ComputeConstantBufferLayoutGLES& layout : layouts)
            known = known || layout.nameID == block.nameID;
        if (!known)
        {
            ComputeConstantBufferLayoutGLES layout{block.nameID, block.size, {}};
            for (const GpuProgramParameters::ValueParameter& p : block.valueParams)
                layout.params.push_back(ValueOf(p));
            layouts.push_back(layout);
        }
        // The reflection binds block i at binding point i.
        kernel.constantBuffers.push_back(ComputeConstantBufferBindingGLES{block.nameID, int32_t(i)});
    }

    for (const GpuProgramParameters::BufferParameter& b : params.GetBufferParams())
    {
        // The record pads unused binding points below the highest.
        if (b.nameID < 0)
            continue;
        if (!updateOnly)
        {
            kernel.readBuffers.push_back(ComputeBufferBindingGLES{b.nameID, b.index, b.value});
            continue;
        }
        bool found = false;
        for (ComputeBufferBindingGLES& entry : kernel.readBuffers)
            if (!found && entry.nameID == b.nameID)
            {
                entry.bindPoint = b.index;
                if (b.value >= 0)
                    entry.counterBindPoint = b.value;
                found = true;
            }
        for (ComputeRandomWriteBindingGLES& entry : kernel.randomWrites)
            if (!found && entry.nameID == b.nameID)
            {
                entry.bindPoint = b.index;
                found = true;
            }
    }

    const std::vector<GpuProgramParameters::TextureParameter>& textures = params.GetTextureParams();
    if (updateOnly)
    {
        for (size_t i = kernel.textures.size(); i-- > 0;)
        {
            const GpuProgramParameters::TextureParameter* match = nullptr;
            for (const GpuProgramParameters::TextureParameter& t : textures)
                if (t.nameID == kernel.textures[i].nameID)
                    match = &t;
            if (match != nullptr)
                kernel.textures[i].unit = match->index;
            else
            {
                kernel.textures.erase(kernel.textures.begin() + std::ptrdiff_t(i));
                if (i < kernel.samplers.size())
                    kernel.samplers.erase(kernel.samplers.begin() + std::ptrdiff_t(i));
            }
        }
    }
    else
        for (const GpuProgramParameters::TextureParameter& t : textures)
        {
            kernel.textures.push_back(ComputeTextureBindingGLES{t.nameID, t.index});
            kernel.samplers.push_back(ComputeSamplerGLES{kSamplerOwnSampling, 0});
        }

    for (const GlslProgramResourcesGLES::Image& image : resources.images)
    {
        if (!updateOnly)
        {
            kernel.randomWrites.push_back(ComputeRandomWriteBindingGLES{image.nameID, image.binding});
            continue;
        }
        for (ComputeRandomWriteBindingGLES& entry : kernel.randomWrites)
            if (entry.nameID == image.nameID)
                entry.bindPoint = image.binding;
    }
}

void ComputeGLES::CreateComputeConstantBuffers(unsigned count, const uint32_t* sizes, ConstantBufferHandle* out)
{
    for (unsigned i = 0; i < count; ++i)
        out[i].object = HasCompute() ? GetBufferManagerGLES().Acquire(int(sizes[i]), kConstantBufferUsage) : nullptr;
}

void ComputeGLES::DestroyComputeConstantBuffers(unsigned count, ConstantBufferHandle* buffers)
{
    for (unsigned i = 0; i < count; ++i)
    {
        GetBufferManagerGLES().Release(static_cast<DataBufferGLES*>(buffers[i].object));
        buffers[i].object = nullptr;
    }
}

void ComputeGLES::CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, uint32_t flags)
{
    if (!HasCompute() || id == 0)
        return;
    DestroyComputeBuffer(id);
    ComputeBufferGLES buffer;
    const int bytes = int(count * stride);
    buffer.data = GetBufferManagerGLES().Acquire(bytes, kComputeDataUsage);
    buffer.data->EnsureSize(bytes);
    if (bytes > 0)
    {
        if (void* mapped = buffer.data->Map(0, bytes, GL_MAP_WRITE_BIT))
        {
            std::memset(mapped, 0, size_t(bytes));
            buffer.data->Unmap();
        }
    }
    if (flags & kCounterFlags)
    {
        buffer.counter = GetBufferManagerGLES().Acquire(4, kComputeCounterUsage);
        const uint32_t zero = 0;
        buffer.counter->Upload(0, 4, &zero);
    }
    buffer.count = count;
    buffer.stride = stride;
    buffer.flags = flags;
    m_Buffers[id] = buffer;
}

void ComputeGLES::DestroyComputeBuffer(ComputeBufferID id)
{
    auto found = m_Buffers.find(id);
    if (found == m_Buffers.end())
        return;
    GetBufferManagerGLES().Release(found->second.data);
    GetBufferManagerGLES().Release(found->second.counter);
    m_Buffers.erase(found);
}

void ComputeGLES::SetComputeUniforms(ComputeProgramGLES& program, const ComputeValueParamGLES& p, size_t size,
                                     const void* data)
{
    if (program.program < 0 || data == nullptr)
        return;
    const int expected = int(p.rows) * int(p.columns) * p.arraySize;
    const int given = int(size / 4);
    char message[200];
    if (given > expected)
    {
        std::snprintf(message, sizeof(message),
                      "ComputeShader: Trying to set uniform with %i elements whereas only %i were expected. The "
                      "excess data is being discarded.",
                      given, expected);
        WarningString(message);
    }
    else if (given < expected)
    {
        std::snprintf(message, sizeof(message),
                      "ComputeShader: Trying to set uniform with %i elements whereas %i were expected. Could not set "
                      "uniform.",
                      given, expected);
        ErrorString(message);
        return;
    }
    const GLFunctionsGLES& gl = Api().gl;
    const GLuint name = GLuint(program.program);
    const GLint location = p.location;
    const GLsizei n = p.arraySize;
    const float* f = static_cast<const float*>(data);
    const GLint* si = static_cast<const GLint*>(data);
    const GLuint* ui = static_cast<const GLuint*>(data);
    // Vectors are one row of `columns` here, matrices rows × columns.
    const bool vector = p.rows == 1 || p.columns == 1;
    const int width = p.rows > p.columns ? p.rows : p.columns;
    if (p.dataType == 0 && vector)
    {
        switch (width)
        {
        case 1: gl.ProgramUniform1fv(name, location, n, f); break;
        case 2: gl.ProgramUniform2fv(name, location, n, f); break;
        case 3: gl.ProgramUniform3fv(name, location, n, f); break;
        case 4: gl.ProgramUniform4fv(name, location, n, f); break;
        default: break;
        }
    }
    else if (p.dataType == 0)
    {
        const int key = p.columns * 10 + p.rows;
        switch (key)
        {
        case 22: gl.ProgramUniformMatrix2fv(name, location, n, GL_FALSE, f); break;
        case 23: gl.ProgramUniformMatrix2x3fv(name, location, n, GL_FALSE, f); break;
        case 24: gl.ProgramUniformMatrix2x4fv(name, location, n, GL_FALSE, f); break;
        case 32: gl.ProgramUniformMatrix3x2fv(name, location, n, GL_FALSE, f); break;
        case 33: gl.ProgramUniformMatrix3fv(name, location, n, GL_FALSE, f); break;
        case 34: gl.ProgramUniformMatrix3x4fv(name, location, n, GL_FALSE, f); break;
        case 42: gl.ProgramUniformMatrix4x2fv(name, location, n, GL_FALSE, f); break;
        case 43: gl.ProgramUniformMatrix4x3fv(name, location, n, GL_FALSE, f); break;
        case 44: gl.ProgramUniformMatrix4fv(name, location, n, GL_FALSE, f); break;
        default: break;
        }
    }
    else if (p.dataType == 1 && vector)
    {
        switch (width)
        {
        case 1: gl.ProgramUniform1iv(name, location, n, si); break;
        case 2: gl.ProgramUniform2iv(name, location, n, si); break;
        case 3: gl.ProgramUniform3iv(name, location, n, si); break;
        case 4: gl.ProgramUniform4iv(name, location, n, si); break;
        default: break;
        }
    }
    else if (p.dataType == 2 && vector)
    {
        switch (width)
        {
        case 1: gl.ProgramUniform1uiv(name, location, n, ui); break;
        case 2: gl.ProgramUniform2uiv(name, location, n, ui); break;
        case 3: gl.ProgramUniform3uiv(name, location, n, ui); break;
        case 4: gl.ProgramUniform4uiv(name, location, n, ui); break;
        default: break;
        }
    }
}

void ComputeGLES::UpdateComputeConstantBuffers(unsigned count, ConstantBufferHandle* buffers, uint32_t dirtyMask,
                                               const uint8_t* data, const uint32_t* sizes, const uint32_t* offsets,
                                               const int* bindPoints)
{
    for (unsigned i = 0; i < count; ++i)
    {
        if (bindPoints[i] < 0)
            continue;
        DataBufferGLES* buffer = static_cast<DataBufferGLES*>(buffers[i].object);
        if (i < 32 && (dirtyMask & (1u << i)) && data != nullptr)
        {
            if (buffer == nullptr || buffer->IsInUse() || buffer->GetCapacity() < int(sizes[i]))
            {
                GetBufferManagerGLES().Release(buffer);
                buffer = GetBufferManagerGLES().Acquire(int(sizes[i]), kConstantBufferUsage);
                buffers[i].object = buffer;
            }
            buffer->Upload(0, int(sizes[i]), data + offsets[i]);
        }
        if (buffer != nullptr)
            Api().BindUniformBufferBase(bindPoints[i], buffer->GetBuffer());
    }
}

void ComputeGLES::BindComputeResources(const ComputeTextureBindGLES* textures, unsigned textureCount,
                                       const ComputeBufferBindGLES* readBuffers, unsigned readCount,
                                       const ComputeBufferBindGLES* randomWrites, unsigned randomWriteCount)
{
    for (unsigned i = 0; i < textureCount; ++i)
    {
        const TextureRecordGLES* record = textures[i].texture != 0 ? FindTextureRecordGLES(textures[i].texture) : nullptr;
        if (record == nullptr)
            continue;
        PendIfWritten(kBarrierTextureFetch, record->writeStamp);
        const int dim = textures[i].dimension;
        const int target = dim == kTexDimCUBE ? 4 : dim == kTexDim3D ? 3 : 2;
        m_Device.BindComputeTextureUnit(textures[i].unit, record->texture, target, textures[i].samplerConfiguration);
    }
    for (unsigned i = 0; i < readCount; ++i)
        BindStorageBuffer(readBuffers[i].buffer, readBuffers[i].bindPoint, readBuffers[i].counterBindPoint, false,
                          true, false);
    for (unsigned i = 0; i < randomWriteCount; ++i)
    {
        const ComputeBufferBindGLES& w = randomWrites[i];
        if (w.bindPoint < 0)
            BindImageUnit(w.texture, w.bindPoint & 0x7FFFFFFF);
        else
            BindStorageBuffer(w.buffer, w.bindPoint, w.counterBindPoint, false, false, true);
    }
}

void ComputeGLES::DispatchComputeProgram(ComputeProgramGLES* program, unsigned x, unsigned y, unsigned z)
{
    if (program == nullptr)
        return;
    ApiLayerGLES& api = Api();
    api.UseProgram(program->program >= 0 ? GLuint(program->program) : 0);
    m_Allowed = kDispatchAllowedBarriers;
    FlushPendingBarriers();
    api.gl.DispatchCompute(x, y, z);
}

void ComputeGLES::DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount)
{
    if (!m_Device.BeforeDrawCall())
        return;
    Api().DrawArrays(topology, 0, vertexCount, instanceCount);
}

void ComputeGLES::DrawNullGeometryIndirect(GfxPrimitiveType topology, ComputeBufferID id, uint32_t offset)
{
    ComputeBufferGLES* buffer = Find(id);
    if (buffer == nullptr)
        return;
    m_Allowed = kIndirectDrawAllowedBarriers;
    if (!m_Device.BeforeDrawCall())
        return;
    ApiLayerGLES& api = Api();
    api.BindDrawIndirectBuffer(buffer->data->GetBuffer());
    api.gl.DrawArraysIndirect(api.GetEnums().topology[topology], reinterpret_cast<const void*>(uintptr_t(offset)));
}

void ComputeGLES::Clear()
{
    for (auto& entry : m_Buffers)
    {
        GetBufferManagerGLES().Release(entry.second.data);
        GetBufferManagerGLES().Release(entry.second.counter);
    }
    m_Buffers.clear();
    ClearRandomWriteTargets();
}
