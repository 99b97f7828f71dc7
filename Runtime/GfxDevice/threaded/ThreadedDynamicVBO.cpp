#include "Runtime/GfxDevice/threaded/ThreadedDynamicVBO.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/GfxStreamIO.h"
#include "Runtime/GfxDevice/threaded/ProxyRealObjects.h"

ThreadedDynamicVBO::ThreadedDynamicVBO(GfxDeviceClient& client)
    : m_Client(client), m_Vertices(kMemTempAlloc), m_Indices(kMemTempAlloc), m_VertexCount(0), m_IndexCount(0),
      m_Stride(0), m_PrimitiveMode(kPrimitiveTriangles), m_ChunkOpen(false), m_PendingDraw(false)
{
}

ThreadedDynamicVBO::~ThreadedDynamicVBO()
{
    FreeStaging();
}

DynamicVBO* ThreadedDynamicVBO::RealBuffer() const
{
    GfxThreadableDevice* device = m_Client.GetRealDevice();
    return device != nullptr ? &device->GetDynamicVBO() : nullptr;
}

void ThreadedDynamicVBO::FreeStaging()
{
    m_Vertices.clear();
    m_Indices.clear();
}

bool ThreadedDynamicVBO::GetChunk(uint32_t stride, uint32_t maxVertices, uint32_t maxIndices,
                                  GfxPrimitiveType topology, void** outVertices, uint16_t** outIndices)
{
    if (!m_Client.IsStreaming())
    {
        DynamicVBO* real = RealBuffer();
        if (real == nullptr)
        {
            *outVertices = nullptr;
            return false;
        }
        return real->GetChunk(stride, maxVertices, maxIndices, topology, outVertices, outIndices);
    }
    m_ChunkOpen = true;
    m_Stride = stride;
    m_PrimitiveMode = topology;
    m_Vertices.resize_uninitialized(size_t(stride) * maxVertices);
    *outVertices = m_Vertices.data();
    if (maxIndices != 0)
    {
        m_Indices.resize_uninitialized(maxIndices);
        if (outIndices != nullptr)
            *outIndices = m_Indices.data();
    }
    return true;
}

void ThreadedDynamicVBO::ReleaseChunk(uint32_t vertexCount, uint32_t indexCount)
{
    if (!m_Client.IsStreaming())
    {
        if (DynamicVBO* real = RealBuffer())
            real->ReleaseChunk(vertexCount, indexCount);
        return;
    }
    m_VertexCount = vertexCount;
    m_IndexCount = indexCount;
    const bool wasOpen = m_ChunkOpen;
    m_ChunkOpen = false;
    m_PendingDraw = false;
    if (!wasOpen)
        ErrorString("ReleaseChunk without a chunk taken");
    else if (m_Stride != 0 && (size_t(vertexCount) > m_Vertices.size() / m_Stride || indexCount > m_Indices.size()))
        // Sending more than was staged would read past the staging memory.
        ErrorString("ReleaseChunk with more vertices or indices than the chunk has room for; nothing is drawn");
    else if (vertexCount != 0 && (m_Indices.empty() || indexCount != 0))
    {
        m_PendingDraw = true;
        CommandStreamBuffer& stream = *m_Client.GetCurrentStream();
        WriteStreamValue<uint32_t>(stream, kGfxCmd_DynamicVBOChunk);
        WriteStreamValue<uint32_t>(stream, m_Stride);
        WriteStreamValue<uint32_t>(stream, vertexCount);
        WriteStreamValue<uint32_t>(stream, indexCount);
        WriteStreamValue<uint32_t>(stream, uint32_t(m_PrimitiveMode));
        m_Client.WriteDataBlock(m_Vertices.data(), vertexCount * m_Stride, false);
        if (indexCount != 0)
            m_Client.WriteDataBlock(m_Indices.data(), indexCount * 2, false);
    }
    FreeStaging();
}

void ThreadedDynamicVBO::DrawChunk(const ChannelAssigns& channels, VertexDeclaration* declaration)
{
    if (!m_Client.IsStreaming())
    {
        if (DynamicVBO* real = RealBuffer())
            real->DrawChunk(channels, RealOf(declaration));
        return;
    }
    if (!m_PendingDraw)
        return;
    m_Client.BeforeDrawCall();
    CommandStreamBuffer& stream = *m_Client.GetCurrentStream();
    WriteStreamValue<uint32_t>(stream, kGfxCmd_DynamicVBODrawChunk);
    WriteStreamValue<ChannelAssigns>(stream, channels);
    WriteStreamValue<VertexDeclaration*>(stream, declaration);
    stream.SubmitWrite();
}
