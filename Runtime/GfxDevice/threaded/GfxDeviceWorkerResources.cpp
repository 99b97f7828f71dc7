// The worker's side of the resource commands: buffers, declarations, skinning, render
// surfaces and targets, textures, draws and buffer fills.
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/GfxDevice/threaded/ClientDeviceRecords.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/GfxStreamIO.h"
#include "Runtime/GfxDevice/threaded/ProxyRealObjects.h"
#include "Runtime/GfxDevice/threaded/ThreadedBuffers.h"
#include "Runtime/GfxDevice/threaded/ThreadedVertexDeclaration.h"

#define READ(Type) ReadStreamValue<Type>(stream)

namespace
{
template <class Proxy>
void FreeProxy(Proxy* proxy)
{
    ORVEX_DELETE(proxy, kMemGfxThread);
}

// Checks an end-write range against the real buffer's size.
struct FillCopy
{
    GfxBufferFillRequest request;
    void* writePointer;
};

bool WriteRangeFits(const GfxBuffer* buffer, uint32_t offset, uint32_t size, const char* message)
{
    const size_t bufferSize = buffer->GetBufferSize();
    if (offset > bufferSize || size > bufferSize || size_t(offset) + size > bufferSize)
    {
        ErrorString(message);
        return false;
    }
    return true;
}

const char* ReadName(CommandStreamBuffer& stream)
{
    const uint32_t length = ReadStreamValue<uint32_t>(stream);
    const char* name = static_cast<const char*>(ReadStreamBytes(stream, length));
    // A name without its terminator is not passed on.
    return length != 0 && name[length - 1] == '\0' ? name : "";
}
} // namespace

bool GfxDeviceWorker::PerformResources(Execution& execution, CommandStreamBuffer& stream, uint32_t identifier)
{
    GfxThreadableDevice& device = *m_Device;
    switch (identifier)
    {
    case kGfxCmd_CreateIndexBuffer:
        READ(ThreadedIndexBuffer*)->real = device.CreateIndexBuffer();
        return true;
    case kGfxCmd_CreateVertexBuffer:
        READ(ThreadedVertexBuffer*)->real = device.CreateVertexBuffer();
        return true;
    case kGfxCmd_UpdateIndexBuffer:
    case kGfxCmd_UpdateVertexBuffer: {
        GfxBuffer* proxy = READ(GfxBuffer*);
        const int32_t usage = READ(int32_t);
        const int32_t streamCount = READ(int32_t);
        const uint32_t size = READ(uint32_t);
        const uint32_t flags = READ(uint32_t);
        const bool hasData = READ(uint32_t) != 0;
        const void* data = hasData ? ReadDataBlock(execution, stream, size, (flags & kGfxUploadByPointer) != 0) : nullptr;
        if (identifier == kGfxCmd_UpdateIndexBuffer)
        {
            if (IndexBuffer* real = static_cast<ThreadedIndexBuffer*>(proxy)->real)
                device.UpdateIndexBuffer(real, GfxBufferUsage(usage), size, data);
        }
        else if (VertexBuffer* real = static_cast<ThreadedVertexBuffer*>(proxy)->real)
            device.UpdateVertexBuffer(real, GfxBufferUsage(usage), streamCount, size, data);
        FreeTempData(execution);
        return true;
    }
    case kGfxCmd_EndWriteIndices: {
        ThreadedIndexBuffer* proxy = READ(ThreadedIndexBuffer*);
        const uint32_t offset = READ(uint32_t);
        const uint32_t size = READ(uint32_t);
        const void* data = ReadDataBlock(execution, stream, size, false);
        if (IndexBuffer* real = proxy->real)
            if (WriteRangeFits(real, offset, size, "Illegal offset/size in BeginWriteIndices()"))
                if (void* target = device.BeginWriteIndices(real, offset, size))
                {
                    std::memcpy(target, data, size);
                    device.EndWriteIndices(real, size);
                }
        FreeTempData(execution);
        return true;
    }
    case kGfxCmd_EndWriteVertices: {
        ThreadedVertexBuffer* proxy = READ(ThreadedVertexBuffer*);
        const uint32_t offset = READ(uint32_t);
        const uint32_t size = READ(uint32_t);
        const void* data = ReadDataBlock(execution, stream, size, false);
        if (VertexBuffer* real = proxy->real)
            if (WriteRangeFits(real, offset, size, "Illegal offset/size in BeginWriteVertices()"))
                if (void* target = device.BeginWriteVertices(real, offset, size))
                {
                    std::memcpy(target, data, size);
                    device.EndWriteVertices(real, size);
                }
        FreeTempData(execution);
        return true;
    }
    case kGfxCmd_DeleteIndexBuffer: {
        ThreadedIndexBuffer* proxy = READ(ThreadedIndexBuffer*);
        if (proxy->real != nullptr)
            device.DeleteIndexBuffer(proxy->real);
        FreeProxy(proxy);
        return true;
    }
    case kGfxCmd_DeleteVertexBuffer: {
        ThreadedVertexBuffer* proxy = READ(ThreadedVertexBuffer*);
        if (proxy->real != nullptr)
            device.DeleteVertexBuffer(proxy->real);
        FreeProxy(proxy);
        return true;
    }
    case kGfxCmd_GetVertexDeclaration: {
        ThreadedVertexDeclaration* declaration = READ(ThreadedVertexDeclaration*);
        declaration->real = device.GetVertexDeclaration(READ(VertexChannelsLayout));
        return true;
    }
    case kGfxCmd_SetIndexBufferName: {
        IndexBuffer* proxy = READ(IndexBuffer*);
        device.SetIndexBufferName(RealOf(proxy), ReadName(stream));
        return true;
    }
    case kGfxCmd_SetVertexBufferName: {
        VertexBuffer* proxy = READ(VertexBuffer*);
        device.SetVertexBufferName(RealOf(proxy), ReadName(stream));
        return true;
    }
    case kGfxCmd_SetTextureName: {
        const int32_t texture = READ(int32_t);
        device.SetTextureName(texture, ReadName(stream));
        return true;
    }
    case kGfxCmd_SetRenderSurfaceName: {
        RenderSurfaceBase* record = READ(RenderSurfaceBase*);
        device.SetRenderSurfaceName(record != nullptr ? RealSurfaceOrBackBuffer(&device, record, record->colorSurface) : nullptr,
                                    ReadName(stream));
        return true;
    }
    case kGfxCmd_SetGpuProgramName: {
        GpuProgram* program = READ(GpuProgram*);
        device.SetGpuProgramName(program, ReadName(stream));
        return true;
    }
    case kGfxCmd_CreateGPUSkinPoseBuffer:
        READ(ThreadedGPUSkinPoseBuffer*)->real = device.CreateGPUSkinPoseBuffer();
        return true;
    case kGfxCmd_DeleteGPUSkinPoseBuffer: {
        ThreadedGPUSkinPoseBuffer* proxy = READ(ThreadedGPUSkinPoseBuffer*);
        if (proxy->real != nullptr)
            device.DeleteGPUSkinPoseBuffer(proxy->real);
        FreeProxy(proxy);
        return true;
    }
    case kGfxCmd_UpdateSkinPoseBuffer: {
        ThreadedGPUSkinPoseBuffer* proxy = READ(ThreadedGPUSkinPoseBuffer*);
        const int32_t boneCount = READ(int32_t);
        const void* bones = ReadDataBlock(execution, stream, uint32_t(boneCount) * 64, false);
        if (proxy->real != nullptr)
            device.UpdateSkinPoseBuffer(proxy->real, static_cast<const Matrix4x4f*>(bones), boneCount);
        FreeTempData(execution);
        return true;
    }
    case kGfxCmd_SkinOnGPU: {
        VertexBuffer* source = READ(VertexBuffer*);
        const uint32_t stride = READ(uint32_t);
        VertexBuffer* skin = READ(VertexBuffer*);
        GPUSkinPoseBuffer* pose = READ(GPUSkinPoseBuffer*);
        VertexBuffer* destination = READ(VertexBuffer*);
        const int32_t vertexCount = READ(int32_t);
        const int32_t bonesPerVertex = READ(int32_t);
        const uint32_t channelMask = READ(uint32_t);
        const bool flush = READ(uint32_t) != 0;
        device.SkinOnGPU(VertexStreamSource{RealOf(source), stride}, RealOf(skin), RealOf(pose), RealOf(destination),
                         vertexCount, bonesPerVertex, channelMask, flush);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_CreateRenderColorSurface:
    case kGfxCmd_CreateRenderDepthSurface: {
        ClientDeviceRenderSurface* record = READ(ClientDeviceRenderSurface*);
        const int32_t texture = READ(int32_t);
        const RenderSurfaceDesc desc = READ(RenderSurfaceDesc);
        const int32_t dim = READ(int32_t);
        const int32_t format = READ(int32_t);
        const uint32_t flags = READ(uint32_t);
        record->real = identifier == kGfxCmd_CreateRenderColorSurface
                           ? device.CreateRenderColorSurface(texture, desc, TextureDimension(dim),
                                                             RenderTextureFormat(format), flags)
                           : device.CreateRenderDepthSurface(texture, desc, TextureDimension(dim), format, flags);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_DestroyRenderSurface: {
        ClientDeviceRenderSurface* record = READ(ClientDeviceRenderSurface*);
        if (record->real != nullptr)
            device.DestroyRenderSurface(record->real);
        delete record;
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_DiscardContents: {
        RenderSurfaceBase* record = READ(RenderSurfaceBase*);
        device.DiscardContents(RealSurfaceOrBackBuffer(&device, record, record->colorSurface));
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_SetRenderTargets: {
        GfxRenderTargetSetup setup = READ(GfxRenderTargetSetup);
        const int count = setup.colorCount < 0 ? 0 : setup.colorCount > kMaxSupportedRenderTargets ? kMaxSupportedRenderTargets : setup.colorCount;
        for (int i = 0; i < count; ++i)
            setup.color[i] = RealSurfaceOrBackBuffer(&device, setup.color[i], true);
        setup.depth = RealSurfaceOrBackBuffer(&device, setup.depth, false);
        device.SetRenderTargets(setup);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_ResolveColorSurface: {
        RenderSurfaceBase* source = READ(RenderSurfaceBase*);
        RenderSurfaceBase* destination = READ(RenderSurfaceBase*);
        device.ResolveColorSurface(RealSurfaceOrBackBuffer(&device, source, true), RealSurfaceOrBackBuffer(&device, destination, true));
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_ResolveDepthIntoTexture: {
        RenderSurfaceBase* color = READ(RenderSurfaceBase*);
        RenderSurfaceBase* depth = READ(RenderSurfaceBase*);
        device.ResolveDepthIntoTexture(RealSurfaceOrBackBuffer(&device, color, true), RealSurfaceOrBackBuffer(&device, depth, false));
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_SetSurfaceLoadStoreHint: {
        RenderSurfaceBase* record = READ(RenderSurfaceBase*);
        const bool load = READ(uint32_t) != 0;
        const bool store = READ(uint32_t) != 0;
        if (record != nullptr)
            device.SetSurfaceLoadStoreHint(RealSurfaceOrBackBuffer(&device, record, record->colorSurface), load, store);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_GrabIntoRenderTexture: {
        RenderSurfaceBase* color = READ(RenderSurfaceBase*);
        RenderSurfaceBase* depth = READ(RenderSurfaceBase*);
        const RectInt rect = READ(RectInt);
        device.GrabIntoRenderTexture(RealOf(color), RealOf(depth), rect);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_UploadTexture2D: {
        uint32_t w[10];
        for (uint32_t& word : w)
            word = READ(uint32_t);
        const void* data = ReadDataBlock(execution, stream, w[2], (w[7] & kGfxUploadByPointer) != 0);
        device.UploadTexture2D(TextureID(w[0]), TextureDimension(w[1]), static_cast<const uint8_t*>(data), int(w[2]),
                               int(w[3]), int(w[4]), TextureFormat(w[5]), int(w[6]), w[7], int(w[8]));
        stream.ReleaseRead();
        FreeTempData(execution);
        return true;
    }
    case kGfxCmd_UploadTextureSubData2D: {
        uint32_t w[9];
        for (uint32_t& word : w)
            word = READ(uint32_t);
        const void* data = ReadDataBlock(execution, stream, w[1], false);
        device.UploadTextureSubData2D(TextureID(w[0]), static_cast<const uint8_t*>(data), int(w[1]), int(w[2]),
                                      int(w[3]), int(w[4]), int(w[5]), int(w[6]), TextureFormat(w[7]), int(w[8]));
        stream.ReleaseRead();
        FreeTempData(execution);
        return true;
    }
    case kGfxCmd_UploadTextureCube: {
        uint32_t w[8];
        for (uint32_t& word : w)
            word = READ(uint32_t);
        const void* data = ReadDataBlock(execution, stream, w[1], (w[6] & kGfxUploadByPointer) != 0);
        device.UploadTextureCube(TextureID(w[0]), static_cast<const uint8_t*>(data), int(w[1]), int(w[2]), int(w[3]),
                                 TextureFormat(w[4]), int(w[5]), w[6], int(w[7]));
        stream.ReleaseRead();
        FreeTempData(execution);
        return true;
    }
    case kGfxCmd_UploadTexture3D: {
        uint32_t w[8];
        for (uint32_t& word : w)
            word = READ(uint32_t);
        const void* data = ReadDataBlock(execution, stream, w[1], (w[7] & kGfxUploadByPointer) != 0);
        device.UploadTexture3D(TextureID(w[0]), static_cast<const uint8_t*>(data), int(w[1]), int(w[2]), int(w[3]),
                               int(w[4]), TextureFormat(w[5]), int(w[6]), w[7]);
        stream.ReleaseRead();
        FreeTempData(execution);
        return true;
    }
    case kGfxCmd_DeleteTexture:
        device.DeleteTexture(READ(int32_t));
        stream.ReleaseRead();
        return true;
    case kGfxCmd_QueryTexture: {
        const TextureID texture = READ(int32_t);
        uint32_t arguments[5];
        for (uint32_t& word : arguments)
            word = READ(uint32_t);
        GfxTextureQueryResult* result = READ(GfxTextureQueryResult*);
        *result = device.QueryTexture(texture, arguments);
        stream.ReleaseRead();
        m_ReplySemaphore.Signal();
        return true;
    }
    case kGfxCmd_UploadTextureData: {
        const TextureID texture = READ(int32_t);
        uint32_t arguments[3];
        for (uint32_t& word : arguments)
            word = READ(uint32_t);
        const uint32_t size = READ(uint32_t);
        const uint32_t flags = READ(uint32_t);
        const void* data =
            size != 0 ? ReadDataBlock(execution, stream, size, (flags & kGfxUploadByPointer) != 0) : nullptr;
        device.UploadTextureData(texture, arguments, static_cast<const uint8_t*>(data), size, flags);
        stream.ReleaseRead();
        FreeTempData(execution);
        return true;
    }
    }
    return false;
}

bool GfxDeviceWorker::PerformDrawing(Execution&, CommandStreamBuffer& stream, uint32_t identifier)
{
    GfxThreadableDevice& device = *m_Device;
    switch (identifier)
    {
    case kGfxCmd_DrawBuffers: {
        IndexBuffer* indexBuffer = READ(IndexBuffer*);
        const uint32_t streamCount = READ(uint32_t);
        const uint32_t rangeCount = READ(uint32_t);
        VertexDeclaration* declaration = READ(VertexDeclaration*);
        const ChannelAssigns channels = READ(ChannelAssigns);
        VertexStreamSource streams[16];
        for (uint32_t i = 0; i < streamCount && i < 16; ++i)
        {
            VertexBuffer* buffer = READ(VertexBuffer*);
            streams[i] = VertexStreamSource{RealOf(buffer), READ(uint32_t)};
        }
        const DrawBuffersRange* ranges =
            rangeCount != 0 ? static_cast<const DrawBuffersRange*>(
                                  ReadStreamBytes(stream, uint32_t(sizeof(DrawBuffersRange)) * rangeCount))
                            : nullptr;
        device.DrawBuffers(RealOf(indexBuffer), streams, int(streamCount), ranges, int(rangeCount),
                           RealOf(declaration), channels);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_ScheduleBufferFillJobs: {
        BufferFillJobFunc* job = READ(BufferFillJobFunc*);
        const uint32_t count = READ(uint32_t);
        for (uint32_t i = 0; i < count; ++i)
        {
            const GfxBufferFillRequest request = READ(GfxBufferFillRequest);
            ScheduleBufferFills(job, &request, 1);
        }
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_WaitBufferFillJob:
        WaitBufferFill(READ(uint32_t));
        return true;
    case kGfxCmd_WaitAllBufferFillJobs:
        WaitAllBufferFills();
        stream.ReleaseRead();
        return true;
    case kGfxCmd_AddDrawCallStats: {
        const int32_t primitives = READ(int32_t);
        const int32_t vertices = READ(int32_t);
        const int32_t items = READ(int32_t);
        device.AddDrawCallStats(primitives, vertices, items);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_AddBatchedDrawCallStats: {
        const int32_t primitives = READ(int32_t);
        const int32_t vertices = READ(int32_t);
        const int32_t objects = READ(int32_t);
        device.AddBatchedDrawCallStats(primitives, vertices, objects);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_IncrementPassCount:
        device.IncrementPassCount();
        return true;
    case kGfxCmd_ReleaseSharedMeshData:
        device.ReleaseSharedMeshData(READ(ThreadSharedObject*));
        return true;
    case kGfxCmd_ReleaseSharedTextureData:
        device.ReleaseSharedTextureData(READ(ThreadSharedObject*));
        return true;
    }
    return false;
}

// Buffer fills: each runs on the real device under an ID of the real device, with a copy of
// the request that lives until the fill is waited for (the job reads it while it runs).

void GfxDeviceWorker::ScheduleBufferFills(BufferFillJobFunc* job, const GfxBufferFillRequest* requests, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const uint32_t clientID = requests[i].jobID;
        // A fill still registered under the same ID would be lost: finish it first.
        WaitBufferFill(clientID);
        FillCopy* fill = static_cast<FillCopy*>(ORVEX_MALLOC_ALIGNED(kMemGfxThread, sizeof(FillCopy), 16));
        GfxBufferFillRequest* copy = &fill->request;
        *copy = requests[i];
        copy->buffer = RealOf(requests[i].buffer);
        copy->jobID = m_Device->AllocateBufferFillJobID();
        // The job finds its write pointer through the request: the slot is the worker's own.
        fill->writePointer = nullptr;
        copy->writePointer = &fill->writePointer;
        m_FillJobs.push_back(FillJob{clientID, copy->jobID, copy});
        if (copy->buffer == nullptr || copy->jobID == 0)
        {
            if (copy->jobData != nullptr)
                job(copy);
            continue;
        }
        m_Device->ScheduleBufferFillJobs(job, copy, 1);
    }
}

void GfxDeviceWorker::WaitBufferFill(uint32_t clientJobID)
{
    for (size_t i = 0; i < m_FillJobs.size(); ++i)
    {
        if (m_FillJobs[i].clientID != clientJobID)
            continue;
        FillJob fill = m_FillJobs[i];
        if (fill.request->buffer != nullptr && fill.realID != 0)
            m_Device->WaitBufferFillJob(fill.realID);
        ORVEX_FREE(kMemGfxThread, fill.request);
        m_FillJobs.erase(m_FillJobs.begin() + long(i));
        return;
    }
}

void GfxDeviceWorker::WaitAllBufferFills()
{
    m_Device->WaitAllBufferFillJobs();
    for (FillJob& fill : m_FillJobs)
        ORVEX_FREE(kMemGfxThread, fill.request);
    m_FillJobs.clear();
}
