// The threaded client's programs: shaders with their prepared values, property blocks,
// fixed-function texture combiners, and compute.
#include <cstdio>
#include <cstring>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/GfxShaderAccess.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClientWrite.h"
#include "Runtime/GfxDevice/threaded/GfxStreamIO.h"

namespace
{
const GfxShaderAccess* RequireShaderAccess(const char* operation)
{
    const GfxShaderAccess* access = GetGfxShaderAccess();
    if (access == nullptr)
    {
        char message[160];
        std::snprintf(message, sizeof(message), "%s needs the shader system, which is not registered", operation);
        LogMessageOnce(message, kLogModeError);
    }
    return access;
}

// Patches of a value buffer written at base in the recording, into the context's lists.
void AddProgramPatches(GfxRecordingContext& context, const GpuProgramParametersPatches& patches, uint32_t base)
{
    for (const GpuProgramParametersPatches::Patch& patch : patches.floats)
        context.AddPatch(kPatchFloats, patch.nameID, patch.source, base + uint32_t(patch.offset));
    for (const GpuProgramParametersPatches::Patch& patch : patches.vectors)
        context.AddPatch(kPatchVectors, patch.nameID, patch.source, base + uint32_t(patch.offset));
    // A matrix value follows its count word.
    for (const GpuProgramParametersPatches::Patch& patch : patches.matrices)
        context.AddPatch(kPatchMatrices, patch.nameID, patch.source, base + uint32_t(patch.offset) + 4);
    for (const GpuProgramParametersPatches::Patch& patch : patches.buffers)
        context.AddPatch(kPatchIntegers, patch.nameID, patch.source, base + uint32_t(patch.offset));
    for (const GpuProgramParametersPatches::Patch& patch : patches.textures)
    {
        // A texture that was not found has nothing to read again.
        if (patch.source == nullptr)
            context.uncacheable = true;
        else
            context.AddPatch(kPatchTextures, patch.nameID, patch.source, base + uint32_t(patch.offset));
    }
}
} // namespace

void GfxDeviceClient::SetShadersMainThread(Veltrace::SubProgram* const programs[kShaderTypeCount],
                                           const Veltrace::PropertySheet* properties)
{
    GpuProgram* gpuPrograms[kShaderTypeCount] = {};
    GpuProgramParameters* params[kShaderTypeCount] = {};
    bool any = false;
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
        any = any || programs[stage] != nullptr;
    const GfxShaderAccess* access = any ? RequireShaderAccess("Setting shaders") : nullptr;
    if (any && access == nullptr)
        return;

    GfxRecordingContext& context = *m_CurrentContext;
    for (bool& active : context.shaderActive)
        active = false;
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        if (programs[stage] == nullptr)
            continue;
        gpuPrograms[stage] = access->getGpuProgram(programs[stage]);
        params[stage] = access->getParameters(programs[stage]);
        if (params[stage] != nullptr && params[stage]->GetState() != GpuProgramParameters::kStateReady)
            params[stage]->MakeReady();
        if (gpuPrograms[stage] == nullptr)
            continue;
        const int type = gpuPrograms[stage]->GetImplType();
        context.shaderActive[stage] = type == stage;
        // A combined vertex and fragment program serves both stages.
        if (type == 6)
            context.shaderActive[kShaderVertex] = context.shaderActive[kShaderFragment] = true;
    }
    context.shadersSet = true;

    uint32_t sizes[kShaderTypeCount] = {};
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
        if (params[stage] != nullptr && gpuPrograms[stage] != nullptr)
            sizes[stage] = uint32_t(params[stage]->GetValuesSize());

    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_SetShadersMainThread);
        for (GpuProgram* program : gpuPrograms)
            Write(program);
        for (GpuProgramParameters* param : params)
            Write(param);
        for (uint32_t size : sizes)
            Write<uint32_t>(size);
        for (int stage = 0; stage < kShaderTypeCount; ++stage)
        {
            if (sizes[stage] == 0)
                continue;
            const uint32_t base = m_Recording ? RecordingOffset() : 0;
            uint8_t* values = static_cast<uint8_t*>(m_CurrentStream->GetWriteDataPointer(sizes[stage], 4));
            if (m_Recording)
            {
                GpuProgramParametersPatches patches;
                access->prepareValues(*params[stage], properties, values, &patches);
                AddProgramPatches(context, patches, base);
            }
            else
                access->prepareValues(*params[stage], properties, values, nullptr);
        }
        return;
    }
    if (m_RealDevice == nullptr)
        return;
    if (!m_RealDevice->AcceptsPreparedProgramValues())
    {
        m_RealDevice->SetShadersMainThread(programs, properties);
        return;
    }
    uint8_t* buffers[kShaderTypeCount] = {};
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        if (sizes[stage] == 0)
            continue;
        buffers[stage] = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemTempAlloc, sizes[stage], 16));
        access->prepareValues(*params[stage], properties, buffers[stage], nullptr);
    }
    const uint8_t* values[kShaderTypeCount];
    const GpuProgramParameters* constParams[kShaderTypeCount];
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        values[stage] = buffers[stage];
        constParams[stage] = params[stage];
    }
    m_RealDevice->SetShadersThreadable(gpuPrograms, constParams, values);
    for (uint8_t* buffer : buffers)
        if (buffer != nullptr)
            ORVEX_FREE(kMemTempAlloc, buffer);
}

bool GfxDeviceClient::IsShaderActive(ShaderType stage) const
{
    return stage >= 0 && stage < kShaderTypeCount && m_CurrentContext->shaderActive[stage];
}

void GfxDeviceClient::DestroySubProgram(Veltrace::SubProgram* subProgram)
{
    m_CurrentContext->uncacheable = true;
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_DestroySubProgram);
        Write(subProgram);
    }
    else
        CLIENT_REAL_CALL(DestroySubProgram(subProgram));
}

void GfxDeviceClient::SetShaderProperties(const ShaderPropertyBlock& properties)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(SetShaderProperties(properties));
        return;
    }
    const GfxShaderAccess* access = RequireShaderAccess("Setting shader properties");
    if (access == nullptr)
        return;
    const void* descriptors = nullptr;
    uint32_t descriptorCount = 0;
    const float* values = nullptr;
    const uint32_t valueCount = access->describePropertyBlock(properties, &descriptors, &descriptorCount, &values);
    WriteCommand(kGfxCmd_SetShaderProperties);
    Write<uint32_t>(descriptorCount);
    Write<uint32_t>(valueCount);
    if (descriptorCount != 0)
        WriteStreamBytes(*m_CurrentStream, descriptors, descriptorCount * 16);
    if (valueCount != 0)
        WriteStreamBytes(*m_CurrentStream, values, valueCount * 4);
}

// Fixed-function texture combiners.

TextureCombinersHandle GfxDeviceClient::CreateTextureCombiners(int count, const Veltrace::TextureBinding* bindings,
                                                              const Veltrace::PropertySheet* properties)
{
    const GfxShaderAccess* access = RequireShaderAccess("Texture combiners");
    // No stages is valid: a pass with programs has none and still needs its record.
    if (access == nullptr || count < 0 || (count > 0 && bindings == nullptr))
        return TextureCombinersHandle();
    if (access->getTextureUnitCount != nullptr && count > access->getTextureUnitCount())
        return TextureCombinersHandle();
    for (int i = 0; i < count; ++i)
        if (!access->checkCombinerTexture(bindings, i, properties))
            return TextureCombinersHandle();

    m_CurrentContext->uncacheable = true;
    ClientDeviceTextureCombiners* record = static_cast<ClientDeviceTextureCombiners*>(
        ORVEX_MALLOC_ALIGNED(kMemGfxThread, sizeof(ClientDeviceTextureCombiners), 16));
    new (record) ClientDeviceTextureCombiners;
    record->count = count;
    record->environments =
        count > 0 ? static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemGfxThread, size_t(count) * kTextureEnvironmentSize, 16))
                  : nullptr;
    if (count > 0)
        std::memcpy(record->environments, bindings, size_t(count) * kTextureEnvironmentSize);
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_CreateTextureCombiners);
        Write(record);
        Write<int32_t>(count);
        Write<uint32_t>(0);
    }
    else if (m_RealDevice != nullptr)
        record->real = m_RealDevice->CreateTextureCombiners(count, bindings, properties);
    TextureCombinersHandle handle;
    handle.object = record;
    return handle;
}

void FreeClientTextureCombiners(ClientDeviceTextureCombiners* record)
{
    ORVEX_FREE(kMemGfxThread, record->environments);
    record->~ClientDeviceTextureCombiners();
    ORVEX_FREE(kMemGfxThread, record);
}

void GfxDeviceClient::DeleteTextureCombiners(TextureCombinersHandle& combiners)
{
    ClientDeviceTextureCombiners* record = static_cast<ClientDeviceTextureCombiners*>(combiners.object);
    combiners = TextureCombinersHandle();
    if (record == nullptr)
        return;
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_DeleteTextureCombiners);
        Write(record);
        return;
    }
    if (record->real.object != nullptr)
        CLIENT_REAL_CALL(DeleteTextureCombiners(record->real));
    FreeClientTextureCombiners(record);
}

void GfxDeviceClient::SetTextureCombiners(TextureCombinersHandle combiners, const Veltrace::PropertySheet* properties)
{
    ClientDeviceTextureCombiners* record = static_cast<ClientDeviceTextureCombiners*>(combiners.object);
    const GfxShaderAccess* access = record != nullptr ? RequireShaderAccess("Texture combiners") : nullptr;
    if (access == nullptr)
        return;
    const int count = record->count;
    std::vector<uint8_t> block((size_t(count) * 28 + 15) & ~size_t(15));
    std::vector<Vector4f> colors(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        GfxTextureBinding binding;
        uint8_t description[16] = {};
        access->evaluateCombinerStage(record->environments + size_t(i) * kTextureEnvironmentSize, properties, binding,
                                      description, colors[size_t(i)]);
        std::memcpy(block.data() + size_t(i) * 12, &binding, 12);
        std::memcpy(block.data() + size_t(count) * 12 + size_t(i) * 16, description, 16);
    }
    // The stages' values are read now; a recording cannot read them again.
    m_CurrentContext->uncacheable = true;
    if (!m_Streaming)
    {
        if (m_RealDevice != nullptr && record->real.object != nullptr)
            m_RealDevice->SetTextureCombinersThreadable(record->real,
                                                        reinterpret_cast<const GfxTextureBinding*>(block.data()),
                                                        colors.data());
        return;
    }
    WriteCommand(kGfxCmd_SetTextureCombiners);
    Write(record);
    uint8_t* target = static_cast<uint8_t*>(m_CurrentStream->GetWriteDataPointer(uint32_t(block.size()), 16));
    std::memcpy(target, block.data(), block.size());
    WriteStreamBytes(*m_CurrentStream, colors.data(), uint32_t(colors.size() * sizeof(Vector4f)));
    Submit();
}

// Compute.

void GfxDeviceClient::SetComputeBufferData(ComputeBufferID id, const void* data, size_t size)
{
    m_CurrentContext->uncacheable = true;
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(SetComputeBufferData(id, data, size));
        return;
    }
    WriteCommand(kGfxCmd_SetComputeBufferData);
    Write<uint32_t>(id);
    Write<uint32_t>(uint32_t(size));
    m_CurrentStream->WriteLargeData(data, uint32_t(size), 4, kGfxLargeDataPieceSize);
}

void GfxDeviceClient::GetComputeBufferData(ComputeBufferID id, void* destination, size_t size)
{
    if (!BeginAnsweredCommand(kGfxCmd_GetComputeBufferData))
    {
        CLIENT_REAL_CALL(GetComputeBufferData(id, destination, size));
        return;
    }
    Write<uint32_t>(id);
    Write<uint32_t>(uint32_t(size));
    Write(destination);
    EndAnsweredCommand();
}

void GfxDeviceClient::CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID destination, uint32_t offset)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(CopyComputeBufferCount(source, destination, offset));
        return;
    }
    WriteCommand(kGfxCmd_CopyComputeBufferCount);
    Write<uint32_t>(source);
    Write<uint32_t>(destination);
    Write<uint32_t>(offset);
}

void GfxDeviceClient::SetRandomWriteTargetTexture(int index, TextureID texture)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(SetRandomWriteTargetTexture(index, texture));
        return;
    }
    WriteCommand(kGfxCmd_SetRandomWriteTargetTexture);
    Write<int32_t>(index);
    Write<int32_t>(texture);
}

void GfxDeviceClient::SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(SetRandomWriteTargetBuffer(index, buffer));
        return;
    }
    WriteCommand(kGfxCmd_SetRandomWriteTargetBuffer);
    Write<int32_t>(index);
    Write<uint32_t>(buffer);
}

void GfxDeviceClient::ClearRandomWriteTargets()
{
    if (m_Streaming)
        WriteCommand(kGfxCmd_ClearRandomWriteTargets);
    else
        CLIENT_REAL_CALL(ClearRandomWriteTargets());
}

ComputeProgramHandle GfxDeviceClient::CreateComputeProgram(const uint8_t* code, size_t size)
{
    m_CurrentContext->uncacheable = true;
    ClientComputeProgram* record = ORVEX_NEW(ClientComputeProgram, kMemGfxThread)();
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_CreateComputeProgram);
        Write(record);
        Write<uint32_t>(uint32_t(size));
        m_CurrentStream->WriteLargeData(code, uint32_t(size), 4, kGfxLargeDataPieceSize);
    }
    else if (m_RealDevice != nullptr)
        record->real = m_RealDevice->CreateComputeProgram(code, size);
    ComputeProgramHandle handle;
    handle.object = record;
    return handle;
}

void GfxDeviceClient::DestroyComputeProgram(ComputeProgramHandle& program)
{
    ClientComputeProgram* record = static_cast<ClientComputeProgram*>(program.object);
    program = ComputeProgramHandle();
    if (record == nullptr)
        return;
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_DestroyComputeProgram);
        Write(record);
        return;
    }
    CLIENT_REAL_CALL(DestroyComputeProgram(record->real));
    ORVEX_DELETE(record, kMemGfxThread);
}

void GfxDeviceClient::ResolveComputeProgramResources(ComputeProgramHandle program)
{
    ClientComputeProgram* record = static_cast<ClientComputeProgram*>(program.object);
    if (record == nullptr)
        return;
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_ResolveComputeProgramResources);
        Write(record);
    }
    else
        CLIENT_REAL_CALL(ResolveComputeProgramResources(record->real));
}

void GfxDeviceClient::CreateComputeConstantBuffers(unsigned count, const uint32_t* sizes,
                                                   ConstantBufferHandle* outBuffers)
{
    if (outBuffers == nullptr || sizes == nullptr)
        return;
    std::vector<ClientConstantBuffer*> records(count);
    for (unsigned i = 0; i < count; ++i)
    {
        records[i] = ORVEX_NEW(ClientConstantBuffer, kMemGfxThread)();
        records[i]->size = sizes[i];
        outBuffers[i].object = records[i];
    }
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_CreateComputeConstantBuffers);
        Write<uint32_t>(count);
        for (ClientConstantBuffer* record : records)
            Write(record);
        Submit();
        return;
    }
    if (m_RealDevice == nullptr)
        return;
    std::vector<ConstantBufferHandle> real(count);
    m_RealDevice->CreateComputeConstantBuffers(count, sizes, real.data());
    for (unsigned i = 0; i < count; ++i)
        records[i]->real = real[i];
}

void GfxDeviceClient::DestroyComputeConstantBuffers(unsigned count, ConstantBufferHandle* buffers)
{
    if (buffers == nullptr)
        return;
    std::vector<ClientConstantBuffer*> records(count);
    for (unsigned i = 0; i < count; ++i)
    {
        records[i] = static_cast<ClientConstantBuffer*>(buffers[i].object);
        buffers[i] = ConstantBufferHandle();
    }
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_DestroyComputeConstantBuffers);
        Write<uint32_t>(count);
        for (ClientConstantBuffer* record : records)
            Write(record);
        Submit();
        return;
    }
    std::vector<ConstantBufferHandle> real(count);
    for (unsigned i = 0; i < count; ++i)
        real[i] = records[i] != nullptr ? records[i]->real : ConstantBufferHandle();
    CLIENT_REAL_CALL(DestroyComputeConstantBuffers(count, real.data()));
    for (ClientConstantBuffer* record : records)
        ORVEX_DELETE(record, kMemGfxThread);
}

void GfxDeviceClient::CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, uint32_t flags)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(CreateComputeBuffer(id, count, stride, flags));
        return;
    }
    WriteCommand(kGfxCmd_CreateComputeBuffer);
    Write<uint32_t>(id);
    Write<uint32_t>(uint32_t(count));
    Write<uint32_t>(uint32_t(stride));
    Write<uint32_t>(flags);
}

void GfxDeviceClient::DestroyComputeBuffer(ComputeBufferID id)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(DestroyComputeBuffer(id));
        return;
    }
    WriteCommand(kGfxCmd_DestroyComputeBuffer);
    Write<uint32_t>(id);
}

void GfxDeviceClient::UpdateComputeConstantBuffers(unsigned count, ConstantBufferHandle* buffers, uint32_t dirtyMask,
                                                   const uint8_t* data, const uint32_t* sizes,
                                                   const uint32_t* offsets, const int* bindPoints)
{
    if (buffers == nullptr || sizes == nullptr || offsets == nullptr || bindPoints == nullptr)
        return;
    if (!m_Streaming)
    {
        if (m_RealDevice == nullptr)
            return;
        std::vector<ConstantBufferHandle> real(count);
        for (unsigned i = 0; i < count; ++i)
            real[i] = buffers[i].object != nullptr ? static_cast<ClientConstantBuffer*>(buffers[i].object)->real
                                                   : ConstantBufferHandle();
        m_RealDevice->UpdateComputeConstantBuffers(count, real.data(), dirtyMask, data, sizes, offsets, bindPoints);
        return;
    }
    uint32_t dataSize = 0;
    for (unsigned i = 0; i < count; ++i)
        if (offsets[i] + sizes[i] > dataSize)
            dataSize = offsets[i] + sizes[i];
    WriteCommand(kGfxCmd_UpdateComputeConstantBuffers);
    Write<uint32_t>(count);
    Write<uint32_t>(dirtyMask);
    for (unsigned i = 0; i < count; ++i)
    {
        Write(buffers[i].object);
        Write<uint32_t>(sizes[i]);
        Write<uint32_t>(offsets[i]);
        Write<int32_t>(bindPoints[i]);
    }
    Write<uint32_t>(dataSize);
    m_CurrentStream->WriteLargeData(data, dataSize, 4, kGfxLargeDataPieceSize);
}

void GfxDeviceClient::BindComputeResources(unsigned textureCount, const TextureID* textures,
                                           const int* textureBindPoints, unsigned bufferCount,
                                           const ComputeBufferID* buffers, const int* bufferBindPoints,
                                           unsigned randomWriteCount, const ComputeBufferID* randomWriteTargets,
                                           const int* randomWriteBindPoints)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(BindComputeResources(textureCount, textures, textureBindPoints, bufferCount, buffers,
                                              bufferBindPoints, randomWriteCount, randomWriteTargets,
                                              randomWriteBindPoints));
        return;
    }
    WriteCommand(kGfxCmd_BindComputeResources);
    Write<uint32_t>(textureCount);
    for (unsigned i = 0; i < textureCount; ++i)
    {
        Write<int32_t>(textures[i]);
        Write<int32_t>(textureBindPoints[i]);
    }
    Write<uint32_t>(bufferCount);
    for (unsigned i = 0; i < bufferCount; ++i)
    {
        Write<uint32_t>(buffers[i]);
        Write<int32_t>(bufferBindPoints[i]);
    }
    Write<uint32_t>(randomWriteCount);
    for (unsigned i = 0; i < randomWriteCount; ++i)
    {
        Write<uint32_t>(randomWriteTargets[i]);
        Write<int32_t>(randomWriteBindPoints[i]);
    }
}

void GfxDeviceClient::DispatchComputeProgram(ComputeProgramHandle program, unsigned x, unsigned y, unsigned z)
{
    ClientComputeProgram* record = static_cast<ClientComputeProgram*>(program.object);
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(DispatchComputeProgram(record != nullptr ? record->real : ComputeProgramHandle(), x, y, z));
        return;
    }
    WriteCommand(kGfxCmd_DispatchComputeProgram);
    Write(record);
    Write<uint32_t>(x);
    Write<uint32_t>(y);
    Write<uint32_t>(z);
}

void GfxDeviceClient::DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(DrawNullGeometry(topology, vertexCount, instanceCount));
        return;
    }
    WriteCommand(kGfxCmd_DrawNullGeometry);
    Write<int32_t>(topology);
    Write<int32_t>(vertexCount);
    Write<int32_t>(instanceCount);
}

void GfxDeviceClient::DrawNullGeometryIndirect(GfxPrimitiveType topology, ComputeBufferID buffer, uint32_t offset)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(DrawNullGeometryIndirect(topology, buffer, offset));
        return;
    }
    WriteCommand(kGfxCmd_DrawNullGeometryIndirect);
    Write<int32_t>(topology);
    Write<uint32_t>(buffer);
    Write<uint32_t>(offset);
}
