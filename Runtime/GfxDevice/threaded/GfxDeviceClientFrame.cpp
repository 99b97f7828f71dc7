// The threaded client's frames, presents, fences, device ownership, read-backs and statistics.
#include <cstdio>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsDeviceHookLists.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClientWrite.h"
#include "Runtime/GfxDevice/threaded/GfxStreamIO.h"

bool GfxDeviceClient::IsReadyForFrame() const
{
    if (m_Threaded)
        return true;
    return m_RealDevice == nullptr || m_RealDevice->IsReadyForFrame();
}

void GfxDeviceClient::BeginFrame()
{
    m_InsideFrameClient = true;
    SetInsideFrame(true);
    if (m_Streaming)
    {
        // The main thread runs at most one frame ahead of the render thread.
        if (m_PresentPending)
        {
            if (m_Worker != nullptr)
                m_Worker->WaitForPresent();
            m_PresentPending = false;
        }
        WriteCommand(kGfxCmd_BeginFrame);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->BeginFrame();
    if (m_RealDevice != nullptr)
        m_CachedDeviceValue = m_RealDevice->QueryDeviceValue();
}

int32_t GfxDeviceClient::QueryDeviceValue() const
{
    return m_CachedDeviceValue;
}

void GfxDeviceClient::EndFrame()
{
    if (!m_InsideFrameClient)
        return;
    m_InsideFrameClient = false;
    SetInsideFrame(false);
    if (m_Streaming)
        WriteCommand(kGfxCmd_EndFrame);
    else if (m_RealDevice != nullptr)
        m_RealDevice->EndFrame();
}

void GfxDeviceClient::PresentFrame()
{
    PresentFrameForTarget(nullptr);
}

void GfxDeviceClient::PresentFrameForTarget(const GfxPresentTarget* target)
{
    m_BackBufferColorRecord->contents = kSurfaceContentsNone;
    m_BackBufferDepthRecord->contents = kSurfaceContentsNone;
    if (!m_Streaming)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->PresentFrame();
        return;
    }
    const bool previous = m_PresentPending;
    m_PresentPending = true;
    ++m_PresentsIssued;
    WriteCommand(kGfxCmd_PresentFrame);
    // Only the first present of a frame asks to be told when it is done.
    uint32_t flags = previous ? 0u : kGfxPresentSignal;
    if (target != nullptr)
        flags |= kGfxPresentHasTarget;
    Write<uint32_t>(flags);
    Write<uint32_t>(m_PresentsIssued);
    if (target != nullptr)
        Write(*target);
    Submit();
}

bool GfxDeviceClient::IsValidState()
{
    return m_RealDevice == nullptr || m_RealDevice->IsValidState();
}

bool GfxDeviceClient::HandleInvalidState()
{
    if (m_RealDevice == nullptr || m_RealDevice->IsValidState())
        return true;
    // Render textures do not survive a lost device.
    ReloadGraphicsResources(kReloadRenderTextures);
    const bool wasInsideFrame = m_InsideFrameClient;
    if (wasInsideFrame)
        EndFrame();
    AcquireThreadOwnership();
    const bool handled = m_RealDevice->HandleInvalidState();
    ReleaseThreadOwnership();
    if (handled && wasInsideFrame)
        BeginFrame();
    return handled;
}

void GfxDeviceClient::FinishRendering()
{
    if (!BeginAnsweredCommand(kGfxCmd_FinishRendering))
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->FinishRendering();
        return;
    }
    EndAnsweredCommand();
}

uint32_t GfxDeviceClient::InsertCPUFence()
{
    if (!m_Threaded)
        return 0;
    WriteCommand(kGfxCmd_InsertCPUFence);
    Submit();
    return ++m_FencesIssued;
}

uint32_t GfxDeviceClient::GetNextCPUFence()
{
    return m_Threaded ? m_FencesIssued + 1 : 0;
}

void GfxDeviceClient::WaitOnCPUFence(uint32_t fence)
{
    if (!m_Threaded)
        return;
    if (int32_t(fence - m_FencesIssued) > 0)
    {
        ErrorString("CPU fence is invalid or very old!");
        return;
    }
    if (m_Worker != nullptr)
        m_Worker->WaitForFence(fence);
}

void GfxDeviceClient::AcquireThreadOwnership()
{
    if (!m_Threaded)
        return;
    if (++m_OwnershipCount != 1)
        return;
    if (m_Worker != nullptr && m_RealDevice != nullptr)
    {
        // Everything written before runs first, then the render thread lets the device go.
        WriteStreamValue<uint32_t>(*m_MainStream, kGfxCmd_ReleaseThreadOwnership);
        m_MainStream->SubmitWrite();
        m_Worker->WaitForReply();
        m_RealDevice->AcquireThreadOwnership();
        SetRealGraphicsDevice(m_RealDevice);
    }
    m_Streaming = m_Recording;
}

void GfxDeviceClient::ReleaseThreadOwnership()
{
    if (!m_Threaded || m_OwnershipCount == 0)
        return;
    if (--m_OwnershipCount != 0)
        return;
    m_Streaming = true;
    if (m_Worker != nullptr && m_RealDevice != nullptr)
    {
        m_RealDevice->ReleaseThreadOwnership();
        WriteStreamValue<uint32_t>(*m_MainStream, kGfxCmd_AcquireThreadOwnership);
        m_MainStream->SubmitWrite();
        m_Worker->WaitForReply();
    }
}

bool GfxDeviceClient::CaptureScreenshot(const RectInt& rect, uint8_t* rgba32)
{
    if (!BeginAnsweredCommand(kGfxCmd_CaptureScreenshot))
        return m_RealDevice != nullptr && m_RealDevice->CaptureScreenshot(rect, rgba32);
    bool result = false;
    Write(rect);
    Write(rgba32);
    Write(&result);
    EndAnsweredCommand();
    return result;
}

bool GfxDeviceClient::ReadbackImage(ImageReference& image, const RectInt& rect, int destX, int destY)
{
    if (!BeginAnsweredCommand(kGfxCmd_ReadbackImage))
        return m_RealDevice != nullptr && m_RealDevice->ReadbackImage(image, rect, destX, destY);
    bool result = false;
    Write(&image);
    Write(rect);
    Write<int32_t>(destX);
    Write<int32_t>(destY);
    Write(&result);
    EndAnsweredCommand();
    return result;
}

void GfxDeviceClient::RestoreRenderTargetsAfterPlugin(int eventID)
{
    if (!BeginAnsweredCommand(kGfxCmd_RestoreRenderTargetsAfterPlugin))
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->RestoreRenderTargetsAfterPlugin(eventID);
        return;
    }
    Write<int32_t>(eventID);
    EndAnsweredCommand();
}

void GfxDeviceClient::WriteIntCommand(uint32_t identifier, int value, void (GfxDevice::*operation)(int))
{
    if (m_Streaming)
    {
        WriteCommand(identifier);
        Write<int32_t>(value);
    }
    else if (m_RealDevice != nullptr)
        (m_RealDevice->*operation)(value);
}

void GfxDeviceClient::SendPluginEvent(int eventID)
{
    WriteIntCommand(kGfxCmd_SendPluginEvent, eventID, &GfxDevice::SendPluginEvent);
}

void GfxDeviceClient::DeviceEventHook(int value)
{
    WriteIntCommand(kGfxCmd_DeviceEventHook, value, &GfxDevice::DeviceEventHook);
}

void GfxDeviceClient::ForwardToDeviceModuleA(int value)
{
    WriteIntCommand(kGfxCmd_ForwardToDeviceModuleA, value, &GfxDevice::ForwardToDeviceModuleA);
}

void GfxDeviceClient::ForwardToDeviceModuleB(int value)
{
    WriteIntCommand(kGfxCmd_ForwardToDeviceModuleB, value, &GfxDevice::ForwardToDeviceModuleB);
}

void GfxDeviceClient::ForwardToDeviceModuleC(int value)
{
    WriteIntCommand(kGfxCmd_ForwardToDeviceModuleC, value, &GfxDevice::ForwardToDeviceModuleC);
}

bool GfxDeviceClient::SetActiveDisplay(int display)
{
    if (!m_Streaming)
        return m_RealDevice != nullptr && m_RealDevice->SetActiveDisplay(display);
    WriteCommand(kGfxCmd_SetActiveDisplay);
    Write<int32_t>(display);
    Submit();
    return false;
}

// Statistics: the main thread keeps its own; the render thread's come back by snapshot.

void GfxDeviceClient::ResetStats()
{
    GfxDevice::ResetStats();
    if (m_Streaming)
        WriteCommand(kGfxCmd_ResetStats);
    else if (m_RealDevice != nullptr)
        m_RealDevice->ResetStats();
}

void GfxDeviceClient::BeginFrameStats()
{
    m_BackBufferColorRecord->contents = kSurfaceContentsNone;
    m_BackBufferDepthRecord->contents = kSurfaceContentsNone;
    GfxDevice::BeginFrameStats();
    if (m_Streaming)
    {
        if (m_MainStream != nullptr)
            m_MainStream->ResetWriterWaitTime();
        WriteCommand(kGfxCmd_BeginFrameStats);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->BeginFrameStats();
}

void GfxDeviceClient::EndFrameStats()
{
    GfxDevice::EndFrameStats();
    if (m_Streaming)
    {
        // Time spent waiting for ring space is not the main thread's work.
        if (m_MainStream != nullptr)
            GetFrameStats().AddMainThreadTime(-float(m_MainStream->GetWriterWaitTime()));
        WriteCommand(kGfxCmd_EndFrameStats);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->EndFrameStats();
}

void GfxDeviceClient::SaveStats()
{
    GfxDevice::SaveStats();
    if (m_Streaming)
        WriteCommand(kGfxCmd_SaveStats);
    else if (m_RealDevice != nullptr)
        m_RealDevice->SaveStats();
}

void GfxDeviceClient::RestoreStats()
{
    GfxDevice::RestoreStats();
    if (m_Streaming)
        WriteCommand(kGfxCmd_RestoreStats);
    else if (m_RealDevice != nullptr)
        m_RealDevice->RestoreStats();
}

void GfxDeviceClient::SynchronizeStats()
{
    if (!m_Threaded)
    {
        if (m_RealDevice != nullptr)
            GetFrameStats() = m_RealDevice->GetFrameStats();
        return;
    }
    if (m_Worker != nullptr)
        m_Worker->CopyStatsSnapshot(GetFrameStats());
    WriteStreamValue<uint32_t>(*m_MainStream, kGfxCmd_SynchronizeStats);
    m_MainStream->SubmitWrite();
}

void GfxDeviceClient::AddDrawCallStats(int primitives, int vertices, int drawItems)
{
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_AddDrawCallStats);
        Write<int32_t>(primitives);
        Write<int32_t>(vertices);
        Write<int32_t>(drawItems);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->AddDrawCallStats(primitives, vertices, drawItems);
}

void GfxDeviceClient::AddBatchedDrawCallStats(int primitives, int vertices, int objects)
{
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_AddBatchedDrawCallStats);
        Write<int32_t>(primitives);
        Write<int32_t>(vertices);
        Write<int32_t>(objects);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->AddBatchedDrawCallStats(primitives, vertices, objects);
}

void GfxDeviceClient::IncrementPassCount()
{
    if (m_Streaming)
        WriteCommand(kGfxCmd_IncrementPassCount);
    else if (m_RealDevice != nullptr)
        m_RealDevice->IncrementPassCount();
}

void GfxDeviceClient::ReleaseSharedMeshData(ThreadSharedObject* data)
{
    if (data == nullptr)
        return;
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_ReleaseSharedMeshData);
        Write(data);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->ReleaseSharedMeshData(data);
    else
        GfxDevice::ReleaseSharedMeshData(data);
}

void GfxDeviceClient::ReleaseSharedTextureData(ThreadSharedObject* data)
{
    if (data == nullptr)
        return;
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_ReleaseSharedTextureData);
        Write(data);
    }
    else if (m_RealDevice != nullptr)
        m_RealDevice->ReleaseSharedTextureData(data);
    else
        GfxDevice::ReleaseSharedTextureData(data);
}
