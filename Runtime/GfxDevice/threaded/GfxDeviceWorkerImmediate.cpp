// The worker's side of immediate mode, dynamic VBO chunks and program creation.
#include <cstring>
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/GfxStreamIO.h"
#include "Runtime/GfxDevice/threaded/ProxyRealObjects.h"

#define READ(Type) ReadStreamValue<Type>(stream)

bool GfxDeviceWorker::PerformImmediate(Execution& execution, CommandStreamBuffer& stream, uint32_t identifier)
{
    GfxThreadableDevice& device = *m_Device;
    switch (identifier)
    {
    case kGfxCmd_ImmediateVertex: {
        const float x = READ(float);
        const float y = READ(float);
        const float z = READ(float);
        device.ImmediateVertex(x, y, z);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_ImmediateNormal: {
        const float x = READ(float);
        const float y = READ(float);
        const float z = READ(float);
        device.ImmediateNormal(x, y, z);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_ImmediateColor: {
        const float r = READ(float);
        const float g = READ(float);
        const float b = READ(float);
        const float a = READ(float);
        device.ImmediateColor(r, g, b, a);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_ImmediateTexCoordAll: {
        const float x = READ(float);
        const float y = READ(float);
        const float z = READ(float);
        device.ImmediateTexCoordAll(x, y, z);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_ImmediateTexCoord: {
        const int32_t unit = READ(int32_t);
        const float x = READ(float);
        const float y = READ(float);
        const float z = READ(float);
        device.ImmediateTexCoord(unit, x, y, z);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_ImmediateBegin: {
        const GfxPrimitiveType type = GfxPrimitiveType(READ(uint32_t));
        const bool hasChannels = READ(uint32_t) != 0;
        if (hasChannels)
        {
            const ChannelAssigns channels = READ(ChannelAssigns);
            device.ImmediateBegin(type, &channels);
        }
        else
            device.ImmediateBegin(type, nullptr);
        return true;
    }
    case kGfxCmd_ImmediateEnd:
        device.ImmediateEnd();
        stream.ReleaseRead();
        return true;
    case kGfxCmd_DynamicVBOChunk: {
        const uint32_t stride = READ(uint32_t);
        const uint32_t vertexCount = READ(uint32_t);
        const uint32_t indexCount = READ(uint32_t);
        const GfxPrimitiveType mode = GfxPrimitiveType(READ(uint32_t));
        DynamicVBO& vbo = device.GetDynamicVBO();
        void* vertices = nullptr;
        uint16_t* indices = nullptr;
        const bool gotChunk =
            vbo.GetChunk(stride, vertexCount, indexCount, mode, &vertices, indexCount != 0 ? &indices : nullptr) &&
            vertices != nullptr && (indexCount == 0 || indices != nullptr);
        // Without a chunk the blocks are still read, so the stream stays in step.
        const uint32_t vertexBytes = vertexCount * stride;
        const void* vertexData = ReadDataBlock(execution, stream, vertexBytes, false);
        if (gotChunk)
            std::memcpy(vertices, vertexData, vertexBytes);
        FreeTempData(execution);
        if (indexCount != 0)
        {
            const void* indexData = ReadDataBlock(execution, stream, indexCount * 2, false);
            if (gotChunk)
                std::memcpy(indices, indexData, indexCount * 2);
            FreeTempData(execution);
        }
        if (gotChunk)
            vbo.ReleaseChunk(vertexCount, indexCount);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_DynamicVBODrawChunk: {
        const ChannelAssigns channels = READ(ChannelAssigns);
        VertexDeclaration* declaration = READ(VertexDeclaration*);
        device.GetDynamicVBO().DrawChunk(channels, RealOf(declaration));
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_CreateGpuProgram: {
        const char* source = READ(const char*);
        CreateGpuProgramOutput* output = READ(CreateGpuProgramOutput*);
        GpuProgram** result = READ(GpuProgram**);
        *result = device.CreateGpuProgram(source, *output);
        stream.ReleaseRead();
        m_ReplySemaphore.Signal();
        return true;
    }
    }
    return false;
}
