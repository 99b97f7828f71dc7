// The worker's side of the state commands: each reads what the client wrote, in the same
// groups, and performs it on the real device.
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/ClientDeviceRecords.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/GfxShaderAccess.h"
#include "Runtime/GfxDevice/threaded/GfxStreamIO.h"
#include "Runtime/GfxDevice/threaded/ProxyRealObjects.h"

#define READ(Type) ReadStreamValue<Type>(stream)

bool GfxDeviceWorker::PerformState(Execution&, CommandStreamBuffer& stream, uint32_t identifier)
{
    GfxThreadableDevice& device = *m_Device;
    switch (identifier)
    {
    case kGfxCmd_InvalidateState:
        device.InvalidateState();
        return true;
    case kGfxCmd_StoreDeviceSettingA:
        device.StoreDeviceSettingA(READ(int32_t));
        return true;
    case kGfxCmd_Clear: {
        const uint32_t flags = READ(uint32_t);
        const ColorRGBAf color = READ(ColorRGBAf);
        const float depth = READ(float);
        const int32_t stencil = READ(int32_t);
        device.Clear(flags, color, depth, stencil);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_SetUserBackfaceMode:
        device.SetUserBackfaceMode(READ(uint32_t) != 0);
        return true;
    case kGfxCmd_SetForceCullMode:
        device.SetForceCullMode(CullMode(READ(int32_t)));
        return true;
    case kGfxCmd_SetInvertProjectionMatrix:
        device.SetInvertProjectionMatrix(READ(uint32_t) != 0);
        return true;
    case kGfxCmd_BlendBarrier:
        device.BlendBarrier();
        return true;
    case kGfxCmd_CreateBlendState: {
        ClientDeviceBlendState* record = READ(ClientDeviceBlendState*);
        record->real = device.CreateBlendState(record->sourceState);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_CreateDepthState: {
        ClientDeviceDepthState* record = READ(ClientDeviceDepthState*);
        record->real = device.CreateDepthState(record->sourceState);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_CreateStencilState: {
        ClientDeviceStencilState* record = READ(ClientDeviceStencilState*);
        record->real = device.CreateStencilState(record->sourceState);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_CreateRasterState: {
        ClientDeviceRasterState* record = READ(ClientDeviceRasterState*);
        record->real = device.CreateRasterState(record->sourceState);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_SetBlendState: {
        const ClientDeviceBlendState* record = READ(const ClientDeviceBlendState*);
        const float alphaRef = READ(float);
        device.SetBlendState(RealOf(record), alphaRef);
        return true;
    }
    case kGfxCmd_SetDepthState:
        device.SetDepthState(RealOf(READ(const ClientDeviceDepthState*)));
        return true;
    case kGfxCmd_SetStencilState: {
        const ClientDeviceStencilState* record = READ(const ClientDeviceStencilState*);
        const int32_t stencilRef = READ(int32_t);
        device.SetStencilState(RealOf(record), stencilRef);
        return true;
    }
    case kGfxCmd_SetStencilReference:
        device.SetStencilReference(READ(int32_t));
        return true;
    case kGfxCmd_SetRasterState:
        device.SetRasterState(RealOf(READ(const ClientDeviceRasterState*)));
        return true;
    case kGfxCmd_SetSRGBWrite:
        device.SetSRGBWrite(READ(uint32_t) != 0);
        return true;
    case kGfxCmd_SetWireframe:
        device.SetWireframe(READ(uint32_t) != 0);
        return true;
    case kGfxCmd_SetWorldMatrix:
        device.SetWorldMatrix(READ(Matrix4x4f));
        return true;
    case kGfxCmd_SetViewMatrix:
        device.SetViewMatrix(READ(Matrix4x4f));
        return true;
    case kGfxCmd_SetProjectionMatrix:
        device.SetProjectionMatrix(READ(Matrix4x4f));
        return true;
    case kGfxCmd_SetLODFade:
        device.SetLODFade(READ(float));
        return true;
    case kGfxCmd_SetLightmapScaleOffset:
        device.SetLightmapScaleOffset(READ(Vector4f));
        return true;
    case kGfxCmd_SetOddNegativeScale:
        device.SetOddNegativeScale(READ(uint32_t) != 0);
        return true;
    case kGfxCmd_SetFixedFunctionLighting: {
        const uint32_t flags = READ(uint32_t);
        const int32_t colorMaterial = READ(int32_t);
        device.SetFixedFunctionLighting((flags & 0xFF) != 0, (flags & 0xFF00) != 0, colorMaterial);
        return true;
    }
    case kGfxCmd_SetMaterial: {
        const ColorRGBAf ambient = READ(ColorRGBAf);
        const ColorRGBAf diffuse = READ(ColorRGBAf);
        const ColorRGBAf specular = READ(ColorRGBAf);
        const ColorRGBAf emissive = READ(ColorRGBAf);
        const float shininess = READ(float);
        device.SetMaterial(ambient, diffuse, specular, emissive, shininess);
        return true;
    }
    case kGfxCmd_SetColor:
        device.SetColor(READ(ColorRGBAf));
        return true;
    case kGfxCmd_SetViewport:
        device.SetViewport(READ(RectInt));
        return true;
    case kGfxCmd_SetScissorRect:
        device.SetScissorRect(READ(RectInt));
        return true;
    case kGfxCmd_DisableScissor:
        device.DisableScissor();
        return true;
    case kGfxCmd_SetTexture: {
        const int32_t stage = READ(int32_t);
        const int32_t unit = READ(int32_t);
        const int32_t sampler = READ(int32_t);
        const int32_t texture = READ(int32_t);
        const int32_t dim = READ(int32_t);
        const float mipBias = READ(float);
        device.SetTexture(ShaderType(stage), unit, sampler, texture, TextureDimension(dim), mipBias);
        return true;
    }
    case kGfxCmd_SetTextureParams: {
        const int32_t texture = READ(int32_t);
        const int32_t dim = READ(int32_t);
        const int32_t filter = READ(int32_t);
        const int32_t wrap = READ(int32_t);
        const int32_t aniso = READ(int32_t);
        const uint8_t hasMips = READ(uint8_t);
        const int32_t colorSpace = READ(int32_t);
        device.SetTextureParams(texture, TextureDimension(dim), filter, wrap, aniso, hasMips != 0, colorSpace);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_SetShaderProperties: {
        const uint32_t descriptorCount = READ(uint32_t);
        const uint32_t valueCount = READ(uint32_t);
        const void* descriptors = descriptorCount != 0 ? ReadStreamBytes(stream, descriptorCount * 16) : nullptr;
        const float* values =
            valueCount != 0 ? static_cast<const float*>(ReadStreamBytes(stream, valueCount * 4)) : nullptr;
        const GfxShaderAccess* access = GetGfxShaderAccess();
        if (access != nullptr && access->applyPropertyBlock != nullptr)
            access->applyPropertyBlock(device, descriptors, descriptorCount, values, valueCount);
        return true;
    }
    case kGfxCmd_SetShadersMainThread: {
        GpuProgram* programs[kShaderTypeCount];
        const GpuProgramParameters* params[kShaderTypeCount];
        uint32_t sizes[kShaderTypeCount];
        const uint8_t* values[kShaderTypeCount];
        for (GpuProgram*& program : programs)
            program = READ(GpuProgram*);
        for (const GpuProgramParameters*& param : params)
            param = READ(const GpuProgramParameters*);
        for (uint32_t& size : sizes)
            size = READ(uint32_t);
        for (int stage = 0; stage < kShaderTypeCount; ++stage)
            values[stage] = sizes[stage] != 0 ? static_cast<const uint8_t*>(ReadStreamBytes(stream, sizes[stage])) : nullptr;
        device.SetShadersThreadable(programs, params, values);
        return true;
    }
    case kGfxCmd_DestroySubProgram:
        device.DestroySubProgram(READ(Veltrace::SubProgram*));
        return true;
    case kGfxCmd_RegisterConstantBuffer: {
        const int32_t nameID = READ(int32_t);
        const int32_t size = READ(int32_t);
        device.RegisterConstantBuffer(nameID, size);
        return true;
    }
    case kGfxCmd_DisableLights:
        device.DisableLights(READ(int32_t));
        return true;
    case kGfxCmd_SetLight: {
        const int32_t light = READ(int32_t);
        device.SetLight(light, READ(GfxVertexLight));
        return true;
    }
    case kGfxCmd_SetAmbient:
        device.SetAmbient(READ(Vector4f));
        return true;
    case kGfxCmd_EnableFog:
        device.EnableFog(READ(GfxFogParams));
        return true;
    case kGfxCmd_DisableFog:
        device.DisableFog();
        return true;
    case kGfxCmd_SetGlobalDepthBias: {
        const float factor = READ(float);
        const float units = READ(float);
        device.SetGlobalDepthBias(factor, units);
        return true;
    }
    case kGfxCmd_CreateTextureCombiners: {
        ClientDeviceTextureCombiners* record = READ(ClientDeviceTextureCombiners*);
        const int32_t count = READ(int32_t);
        READ(uint32_t);
        record->real = device.CreateTextureCombiners(
            count, reinterpret_cast<const Veltrace::TextureBinding*>(record->environments), nullptr);
        return true;
    }
    case kGfxCmd_DeleteTextureCombiners: {
        ClientDeviceTextureCombiners* record = READ(ClientDeviceTextureCombiners*);
        if (record->real.object != nullptr)
            device.DeleteTextureCombiners(record->real);
        FreeClientTextureCombiners(record);
        return true;
    }
    case kGfxCmd_SetTextureCombiners: {
        ClientDeviceTextureCombiners* record = READ(ClientDeviceTextureCombiners*);
        const uint32_t count = uint32_t(record->count);
        const uint32_t blockSize = (count * 28 + 15) & ~15u;
        const GfxTextureBinding* bindings =
            static_cast<const GfxTextureBinding*>(stream.GetReadDataPointer(blockSize, 16));
        const Vector4f* colors = static_cast<const Vector4f*>(ReadStreamBytes(stream, count * 16));
        if (record->real.object != nullptr)
            device.SetTextureCombinersThreadable(record->real, bindings, colors);
        return true;
    }
    }
    return false;
}
