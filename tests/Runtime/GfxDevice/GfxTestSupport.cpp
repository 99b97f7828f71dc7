#include "tests/Runtime/GfxDevice/GfxTestSupport.h"
#include <cstring>
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"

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

void BufferTestDevice::UpdateVertexBuffer(VertexBuffer* buffer, GfxBufferUsage usage, int, size_t size,
                                          const void* data)
{
    calls.push_back({"UpdateVertexBuffer", size, size_t(usage)});
    MemoryVertexBuffer* memory = static_cast<MemoryVertexBuffer*>(buffer);
    memory->Resize(size);
    if (data != nullptr)
        std::memcpy(memory->bytes.data(), data, size);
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
    Draw draw;
    draw.indexBuffer = indexBuffer;
    draw.streams.assign(streams, streams + streamCount);
    draw.ranges.assign(ranges, ranges + rangeCount);
    draw.declaration = declaration;
    draw.sourceChannels = channels.GetSourceMap();
    if (streamCount > 0 && streams[0].buffer != nullptr)
        draw.vertexBytes = static_cast<const MemoryVertexBuffer*>(streams[0].buffer)->bytes;
    if (indexBuffer != nullptr)
        draw.indexBytes = static_cast<const MemoryIndexBuffer*>(indexBuffer)->bytes;
    draws.push_back(draw);
    drawnRanges.assign(ranges, ranges + rangeCount);
    if (indexBuffer != nullptr && rangeCount > 0)
    {
        const MemoryIndexBuffer* memory = static_cast<const MemoryIndexBuffer*>(indexBuffer);
        drawnIndices.resize(ranges[0].indexCount);
        std::memcpy(drawnIndices.data(), memory->bytes.data(), ranges[0].indexCount * 2);
    }
    GfxDeviceNull::DrawBuffers(indexBuffer, streams, streamCount, ranges, rangeCount, declaration, channels);
}

VertexDeclaration* BufferTestDevice::GetVertexDeclaration(const VertexChannelsLayout& layout)
{
    std::string key(reinterpret_cast<const char*>(&layout), sizeof(layout));
    std::unique_ptr<RecordedDeclaration>& declaration = declarations[key];
    if (declaration == nullptr)
    {
        declaration.reset(new RecordedDeclaration);
        declaration->layout = layout;
    }
    return reinterpret_cast<VertexDeclaration*>(declaration.get());
}

void BufferTestDevice::SetWorldMatrix(const Matrix4x4f& matrix)
{
    worldMatrices.push_back(matrix);
    GfxDeviceNull::SetWorldMatrix(matrix);
}

int BufferTestDevice::CountCalls(const std::string& name) const
{
    int count = 0;
    for (const Call& call : calls)
        count += call.name == name ? 1 : 0;
    return count;
}

const RecordedDeclaration* BufferTestDevice::FindDeclaration(const VertexDeclaration* declaration) const
{
    for (const auto& entry : declarations)
    {
        if (reinterpret_cast<const VertexDeclaration*>(entry.second.get()) == declaration)
            return entry.second.get();
    }
    return nullptr;
}

std::vector<uint16_t> BufferTestDevice::Draw::Indices() const
{
    std::vector<uint16_t> result;
    if (ranges.empty() || indexBytes.empty())
        return result;
    const DrawBuffersRange& range = ranges[0];
    result.resize(range.indexCount);
    std::memcpy(result.data(), indexBytes.data() + range.firstIndexByte, size_t(range.indexCount) * 2);
    return result;
}

const uint8_t* BufferTestDevice::Draw::Vertex(uint32_t index) const
{
    return vertexBytes.data() + size_t(index) * streams[0].stride;
}

float BufferTestDevice::Draw::Float(uint32_t vertex, uint32_t byteOffset) const
{
    float value;
    std::memcpy(&value, Vertex(vertex) + byteOffset, sizeof(value));
    return value;
}
