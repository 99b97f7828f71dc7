#include "tests/Runtime/GfxDevice/GfxTestSupport.h"
#include <cstring>
#include "Runtime/Core/Logging/LogCallbacks.h"

BufferTestDevice::~BufferTestDevice()
{
    WaitAllBufferFillJobs();
    ReleaseBaseResources();
}

IndexBuffer* BufferTestDevice::CreateIndexBuffer()
{
    calls.push_back({"CreateIndexBuffer", 0, 0});
    ++liveBuffers;
    MemoryIndexBuffer* buffer = new MemoryIndexBuffer;
    LinkIndexBuffer(buffer);
    return buffer;
}

void BufferTestDevice::UpdateIndexBuffer(IndexBuffer* buffer, GfxBufferUsage usage, size_t size, const void* data)
{
    calls.push_back({"UpdateIndexBuffer", size, size_t(usage)});
    if (!failIndexResize)
        static_cast<MemoryIndexBuffer*>(buffer)->Resize(size);
    if (data != nullptr && !failIndexResize)
        std::memcpy(static_cast<MemoryIndexBuffer*>(buffer)->bytes.data(), data, size);
}

void* BufferTestDevice::BeginWriteIndices(IndexBuffer* buffer, size_t offset, size_t size)
{
    calls.push_back({"BeginWriteIndices", offset, size});
    if (failIndexLock)
        return nullptr;
    return static_cast<MemoryIndexBuffer*>(buffer)->bytes.data() + offset;
}

void BufferTestDevice::EndWriteIndices(IndexBuffer*, size_t bytesWritten)
{
    calls.push_back({"EndWriteIndices", bytesWritten, 0});
}

void BufferTestDevice::DeleteIndexBuffer(IndexBuffer* buffer)
{
    calls.push_back({"DeleteIndexBuffer", 0, 0});
    if (buffer == nullptr)
        return;
    --liveBuffers;
    UnlinkIndexBuffer(buffer);
    delete buffer;
}

VertexBuffer* BufferTestDevice::CreateVertexBuffer()
{
    calls.push_back({"CreateVertexBuffer", 0, 0});
    ++liveBuffers;
    MemoryVertexBuffer* buffer = new MemoryVertexBuffer;
    LinkVertexBuffer(buffer);
    return buffer;
}

void BufferTestDevice::UpdateVertexBuffer(VertexBuffer* buffer, GfxBufferUsage, int, size_t size, const void*)
{
    calls.push_back({"UpdateVertexBuffer", size, 0});
    static_cast<MemoryVertexBuffer*>(buffer)->Resize(size);
}

void* BufferTestDevice::BeginWriteVertices(VertexBuffer* buffer, size_t offset, size_t size)
{
    calls.push_back({"BeginWriteVertices", offset, size});
    if (failVertexLock)
        return nullptr;
    return static_cast<MemoryVertexBuffer*>(buffer)->bytes.data() + offset;
}

void BufferTestDevice::EndWriteVertices(VertexBuffer*, size_t bytesWritten)
{
    calls.push_back({"EndWriteVertices", bytesWritten, 0});
}

void BufferTestDevice::DeleteVertexBuffer(VertexBuffer* buffer)
{
    calls.push_back({"DeleteVertexBuffer", 0, 0});
    if (buffer == nullptr)
        return;
    --liveBuffers;
    UnlinkVertexBuffer(buffer);
    delete buffer;
}

void BufferTestDevice::DrawCustomIndexed(const uint16_t* indices, uint32_t indexCount,
                                         const VertexStreamSource* streams, int streamCount,
                                         GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount,
                                         VertexDeclaration* declaration, const ChannelAssigns& channels)
{
    GfxDevice::DrawCustomIndexed(indices, indexCount, streams, streamCount, topology, firstVertex, vertexCount,
                                 declaration, channels);
}

void BufferTestDevice::DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                                   const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                                   const ChannelAssigns& channels)
{
    calls.push_back({"DrawBuffers", size_t(rangeCount), 0});
    drawnRanges.assign(ranges, ranges + rangeCount);
    if (indexBuffer != nullptr && rangeCount > 0)
    {
        const MemoryIndexBuffer* memory = static_cast<const MemoryIndexBuffer*>(indexBuffer);
        drawnIndices.resize(ranges[0].indexCount);
        std::memcpy(drawnIndices.data(), memory->bytes.data(), ranges[0].indexCount * 2);
    }
    GfxDeviceNull::DrawBuffers(indexBuffer, streams, streamCount, ranges, rangeCount, declaration, channels);
}
