// The worker's side of frames, presents, fences, synchronous requests, statistics, device
// ownership, display lists and compute.
#include <vector>
#include "Platform/Posix/Atomic.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/threaded/ClientDeviceRecords.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/GfxStreamIO.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"

#define READ(Type) ReadStreamValue<Type>(stream)

bool GfxDeviceWorker::PerformFrame(Execution& execution, CommandStreamBuffer& stream, uint32_t identifier)
{
    GfxThreadableDevice& device = *m_Device;
    switch (identifier)
    {
    case kGfxCmd_BeginFrame:
        device.BeginFrame();
        return true;
    case kGfxCmd_EndFrame:
        device.EndFrame();
        return true;
    case kGfxCmd_PresentFrame: {
        const uint32_t flags = READ(uint32_t);
        const uint32_t presentNumber = READ(uint32_t);
        if ((flags & kGfxPresentHasTarget) != 0)
        {
            const GfxPresentTarget target = READ(GfxPresentTarget);
            device.PresentFrameForTarget(&target);
        }
        else
            device.PresentFrame();
        if ((flags & kGfxPresentSignal) != 0)
            m_PresentSemaphore.Signal();
        m_LastPresented.store(int32_t(presentNumber), std::memory_order_release);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_FinishRendering:
        device.FinishRendering();
        m_ReplySemaphore.Signal();
        return true;
    case kGfxCmd_InsertCPUFence:
        stream.ReleaseRead();
        m_FencesPassed.fetch_add(1, std::memory_order_release);
        m_FenceSemaphore.Signal();
        return true;
    case kGfxCmd_CaptureScreenshot: {
        const RectInt rect = READ(RectInt);
        uint8_t* pixels = READ(uint8_t*);
        bool* result = READ(bool*);
        *result = device.CaptureScreenshot(rect, pixels);
        stream.ReleaseRead();
        m_ReplySemaphore.Signal();
        return true;
    }
    case kGfxCmd_ReadbackImage: {
        ImageReference* image = READ(ImageReference*);
        const RectInt rect = READ(RectInt);
        const int32_t x = READ(int32_t);
        const int32_t y = READ(int32_t);
        bool* result = READ(bool*);
        *result = device.ReadbackImage(*image, rect, x, y);
        m_ReplySemaphore.Signal();
        return true;
    }
    case kGfxCmd_RestoreRenderTargetsAfterPlugin:
        device.RestoreRenderTargetsAfterPlugin(READ(int32_t));
        m_ReplySemaphore.Signal();
        return true;
    case kGfxCmd_SetActiveDisplay:
        device.SetActiveDisplay(READ(int32_t));
        return true;
    case kGfxCmd_SendPluginEvent:
        device.SendPluginEvent(READ(int32_t));
        return true;
    case kGfxCmd_DeviceEventHook:
        device.DeviceEventHook(READ(int32_t));
        return true;
    case kGfxCmd_ForwardToDeviceModuleA:
        device.ForwardToDeviceModuleA(READ(int32_t));
        return true;
    case kGfxCmd_ForwardToDeviceModuleB:
        device.ForwardToDeviceModuleB(READ(int32_t));
        return true;
    case kGfxCmd_ForwardToDeviceModuleC:
        device.ForwardToDeviceModuleC(READ(int32_t));
        return true;
    case kGfxCmd_ResetStats:
        device.ResetStats();
        return true;
    case kGfxCmd_BeginFrameStats:
        device.GetFrameStats().BeginFrame();
        m_MainStream->ResetReaderWaitTime();
        return true;
    case kGfxCmd_EndFrameStats:
        device.GetFrameStats().EndFrameRenderThread();
        // Waiting for commands is not the render thread's work.
        device.GetFrameStats().AddRenderThreadTime(-float(m_MainStream->GetReaderWaitTime()));
        return true;
    case kGfxCmd_SaveStats:
        device.SaveStats();
        return true;
    case kGfxCmd_RestoreStats:
        device.RestoreStats();
        return true;
    case kGfxCmd_SynchronizeStats: {
        Mutex::AutoLock lock(m_StatsMutex);
        m_StatsSnapshot = device.GetFrameStats();
        return true;
    }
    case kGfxCmd_Quit:
        m_Quit.store(true, std::memory_order_release);
        m_ReplySemaphore.Signal();
        return true;
    case kGfxCmd_AcquireThreadOwnership:
        device.AcquireThreadOwnership();
        SetRealGraphicsDevice(m_Device);
        m_OwnsDevice = true;
        m_ReplySemaphore.Signal();
        return true;
    case kGfxCmd_ReleaseThreadOwnership:
        device.ReleaseThreadOwnership();
        m_OwnsDevice = false;
        m_ReplySemaphore.Signal();
        return true;
    case kGfxCmd_CallDisplayList: {
        ThreadedDisplayList* list = READ(ThreadedDisplayList*);
        list->ReadPatchValues(stream);
        PushDisplayList(execution, list);
        return true;
    }
    case kGfxCmd_DisplayListEnd:
        PopDisplayList(execution);
        return true;
    }
    return false;
}

bool GfxDeviceWorker::PerformCompute(Execution& execution, CommandStreamBuffer& stream, uint32_t identifier)
{
    GfxThreadableDevice& device = *m_Device;
    switch (identifier)
    {
    case kGfxCmd_SetComputeBufferData: {
        const uint32_t id = READ(uint32_t);
        const uint32_t size = READ(uint32_t);
        const void* data = ReadLargeBlock(execution, stream, size);
        device.SetComputeBufferData(id, data, size);
        FreeTempData(execution);
        return true;
    }
    case kGfxCmd_GetComputeBufferData: {
        const uint32_t id = READ(uint32_t);
        const uint32_t size = READ(uint32_t);
        void* destination = READ(void*);
        device.GetComputeBufferData(id, destination, size);
        stream.ReleaseRead();
        m_ReplySemaphore.Signal();
        return true;
    }
    case kGfxCmd_CopyComputeBufferCount: {
        const uint32_t source = READ(uint32_t);
        const uint32_t destination = READ(uint32_t);
        const uint32_t offset = READ(uint32_t);
        device.CopyComputeBufferCount(source, destination, offset);
        return true;
    }
    case kGfxCmd_SetRandomWriteTargetTexture: {
        const int32_t index = READ(int32_t);
        device.SetRandomWriteTargetTexture(index, READ(int32_t));
        return true;
    }
    case kGfxCmd_SetRandomWriteTargetBuffer: {
        const int32_t index = READ(int32_t);
        device.SetRandomWriteTargetBuffer(index, READ(uint32_t));
        return true;
    }
    case kGfxCmd_ClearRandomWriteTargets:
        device.ClearRandomWriteTargets();
        return true;
    case kGfxCmd_CreateComputeProgram: {
        ClientComputeProgram* record = READ(ClientComputeProgram*);
        const uint32_t size = READ(uint32_t);
        const void* code = ReadLargeBlock(execution, stream, size);
        record->real = device.CreateComputeProgram(static_cast<const uint8_t*>(code), size);
        FreeTempData(execution);
        return true;
    }
    case kGfxCmd_DestroyComputeProgram: {
        ClientComputeProgram* record = READ(ClientComputeProgram*);
        device.DestroyComputeProgram(record->real);
        ORVEX_DELETE(record, kMemGfxThread);
        return true;
    }
    case kGfxCmd_ResolveComputeProgramResources:
        device.ResolveComputeProgramResources(READ(ClientComputeProgram*)->real);
        return true;
    case kGfxCmd_CreateComputeConstantBuffers: {
        const uint32_t count = READ(uint32_t);
        std::vector<ClientConstantBuffer*> records(count);
        std::vector<uint32_t> sizes(count);
        std::vector<ConstantBufferHandle> real(count);
        for (uint32_t i = 0; i < count; ++i)
        {
            records[i] = READ(ClientConstantBuffer*);
            sizes[i] = records[i]->size;
        }
        device.CreateComputeConstantBuffers(count, sizes.data(), real.data());
        for (uint32_t i = 0; i < count; ++i)
            records[i]->real = real[i];
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_DestroyComputeConstantBuffers: {
        const uint32_t count = READ(uint32_t);
        std::vector<ClientConstantBuffer*> records(count);
        std::vector<ConstantBufferHandle> real(count);
        for (uint32_t i = 0; i < count; ++i)
        {
            records[i] = READ(ClientConstantBuffer*);
            real[i] = records[i] != nullptr ? records[i]->real : ConstantBufferHandle();
        }
        device.DestroyComputeConstantBuffers(count, real.data());
        for (ClientConstantBuffer* record : records)
            ORVEX_DELETE(record, kMemGfxThread);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_CreateComputeBuffer: {
        const uint32_t id = READ(uint32_t);
        const uint32_t count = READ(uint32_t);
        const uint32_t stride = READ(uint32_t);
        device.CreateComputeBuffer(id, count, stride, READ(uint32_t));
        return true;
    }
    case kGfxCmd_DestroyComputeBuffer:
        device.DestroyComputeBuffer(READ(uint32_t));
        return true;
    case kGfxCmd_UpdateComputeConstantBuffers: {
        const uint32_t count = READ(uint32_t);
        const uint32_t dirtyMask = READ(uint32_t);
        std::vector<ConstantBufferHandle> real(count);
        std::vector<uint32_t> sizes(count);
        std::vector<uint32_t> offsets(count);
        std::vector<int> bindPoints(count);
        for (uint32_t i = 0; i < count; ++i)
        {
            ClientConstantBuffer* record = READ(ClientConstantBuffer*);
            real[i] = record != nullptr ? record->real : ConstantBufferHandle();
            sizes[i] = READ(uint32_t);
            offsets[i] = READ(uint32_t);
            bindPoints[i] = READ(int32_t);
        }
        const uint32_t dataSize = READ(uint32_t);
        const void* data = ReadLargeBlock(execution, stream, dataSize);
        device.UpdateComputeConstantBuffers(count, real.data(), dirtyMask, static_cast<const uint8_t*>(data),
                                            sizes.data(), offsets.data(), bindPoints.data());
        FreeTempData(execution);
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_BindComputeResources: {
        std::vector<int32_t> lists[3][2];
        for (std::vector<int32_t>* list : {lists[0], lists[1], lists[2]})
        {
            const uint32_t count = READ(uint32_t);
            for (uint32_t i = 0; i < count; ++i)
            {
                list[0].push_back(READ(int32_t));
                list[1].push_back(READ(int32_t));
            }
        }
        std::vector<ComputeBufferID> buffers(lists[1][0].begin(), lists[1][0].end());
        std::vector<ComputeBufferID> targets(lists[2][0].begin(), lists[2][0].end());
        device.BindComputeResources(unsigned(lists[0][0].size()), lists[0][0].data(), lists[0][1].data(),
                                    unsigned(buffers.size()), buffers.data(), lists[1][1].data(),
                                    unsigned(targets.size()), targets.data(), lists[2][1].data());
        stream.ReleaseRead();
        return true;
    }
    case kGfxCmd_DispatchComputeProgram: {
        ClientComputeProgram* record = READ(ClientComputeProgram*);
        const uint32_t x = READ(uint32_t);
        const uint32_t y = READ(uint32_t);
        const uint32_t z = READ(uint32_t);
        device.DispatchComputeProgram(record != nullptr ? record->real : ComputeProgramHandle(), x, y, z);
        return true;
    }
    case kGfxCmd_DrawNullGeometry: {
        const int32_t topology = READ(int32_t);
        const int32_t vertexCount = READ(int32_t);
        device.DrawNullGeometry(GfxPrimitiveType(topology), vertexCount, READ(int32_t));
        return true;
    }
    case kGfxCmd_DrawNullGeometryIndirect: {
        const int32_t topology = READ(int32_t);
        const uint32_t buffer = READ(uint32_t);
        device.DrawNullGeometryIndirect(GfxPrimitiveType(topology), buffer, READ(uint32_t));
        return true;
    }
    }
    return false;
}
