// Immediate mode, dynamic geometry and program creation of the threaded client.
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClientWrite.h"
#include "Runtime/GfxDevice/threaded/ThreadedDynamicVBO.h"

DynamicVBO* GfxDeviceClient::CreateDynamicVBO()
{
    return new ThreadedDynamicVBO(*this);
}

void GfxDeviceClient::EndDynamicBatching(TransformType transformType)
{
    GfxDeviceStats& stats = GetFrameStats();
    const GfxDeviceStats::BatchStats before = stats.GetDynamicBatching();
    GfxDevice::EndDynamicBatching(transformType);
    const GfxDeviceStats::BatchStats& after = stats.GetDynamicBatching();
    if (after.batches != before.batches)
        AddBatchedDrawCallStats(after.primitives - before.primitives, after.vertices - before.vertices,
                                after.objects - before.objects);
}

void GfxDeviceClient::ImmediateVertex(float x, float y, float z)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(ImmediateVertex(x, y, z));
        return;
    }
    WriteCommand(kGfxCmd_ImmediateVertex);
    Write(x);
    Write(y);
    Write(z);
    Submit();
}

void GfxDeviceClient::ImmediateNormal(float x, float y, float z)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(ImmediateNormal(x, y, z));
        return;
    }
    WriteCommand(kGfxCmd_ImmediateNormal);
    Write(x);
    Write(y);
    Write(z);
}

void GfxDeviceClient::ImmediateColor(float r, float g, float b, float a)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(ImmediateColor(r, g, b, a));
        return;
    }
    WriteCommand(kGfxCmd_ImmediateColor);
    Write(r);
    Write(g);
    Write(b);
    Write(a);
}

void GfxDeviceClient::ImmediateTexCoordAll(float x, float y, float z)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(ImmediateTexCoordAll(x, y, z));
        return;
    }
    WriteCommand(kGfxCmd_ImmediateTexCoordAll);
    Write(x);
    Write(y);
    Write(z);
}

void GfxDeviceClient::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(ImmediateTexCoord(unit, x, y, z));
        return;
    }
    WriteCommand(kGfxCmd_ImmediateTexCoord);
    Write<int32_t>(unit);
    Write(x);
    Write(y);
    Write(z);
}

void GfxDeviceClient::ImmediateBegin(GfxPrimitiveType type, const ChannelAssigns* channels)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(ImmediateBegin(type, channels));
        return;
    }
    WriteCommand(kGfxCmd_ImmediateBegin);
    Write<uint32_t>(uint32_t(type));
    Write<uint32_t>(channels != nullptr ? 1u : 0u);
    if (channels != nullptr)
        Write(*channels);
    Submit();
}

void GfxDeviceClient::ImmediateEnd()
{
    BeforeDrawCall();
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(ImmediateEnd());
        return;
    }
    WriteCommand(kGfxCmd_ImmediateEnd);
    Submit();
}

GpuProgram* GfxDeviceClient::CreateGpuProgram(const char* source, CreateGpuProgramOutput& output)
{
    if (!BeginAnsweredCommand(kGfxCmd_CreateGpuProgram))
        return m_RealDevice != nullptr ? m_RealDevice->CreateGpuProgram(source, output) : nullptr;
    GpuProgram* result = nullptr;
    Write(source);
    Write(&output);
    Write(&result);
    EndAnsweredCommand();
    return result;
}
