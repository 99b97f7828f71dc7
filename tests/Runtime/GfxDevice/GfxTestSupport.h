#pragma once
// Helpers of the device suite: the log lines of a test, and a null device whose buffers are
// memory, so the base operations that write through buffers can be watched.
#include <string>
#include <vector>
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "tests/TestSupport/LogCapture.h"

class MemoryIndexBuffer : public IndexBuffer
{
public:
    std::vector<uint8_t> bytes;
    void Resize(size_t size)
    {
        bytes.resize(size);
        m_BufferSize = size;
    }
};

class MemoryVertexBuffer : public VertexBuffer
{
public:
    std::vector<uint8_t> bytes;
    void Resize(size_t size)
    {
        bytes.resize(size);
        m_BufferSize = size;
    }
};

class BufferTestDevice : public GfxDeviceNull
{
public:
    struct Call
    {
        std::string name;
        size_t a;
        size_t b;
    };

    ~BufferTestDevice() override;

    IndexBuffer* CreateIndexBuffer() override;
    void UpdateIndexBuffer(IndexBuffer* buffer, GfxBufferUsage usage, size_t size, const void* data) override;
    void* BeginWriteIndices(IndexBuffer* buffer, size_t offset, size_t size) override;
    void EndWriteIndices(IndexBuffer* buffer, size_t bytesWritten) override;
    void DeleteIndexBuffer(IndexBuffer* buffer) override;
    VertexBuffer* CreateVertexBuffer() override;
    void UpdateVertexBuffer(VertexBuffer* buffer, GfxBufferUsage usage, int streamCount, size_t size,
                            const void* data) override;
    void* BeginWriteVertices(VertexBuffer* buffer, size_t offset, size_t size) override;
    void EndWriteVertices(VertexBuffer* buffer, size_t bytesWritten) override;
    void DeleteVertexBuffer(VertexBuffer* buffer) override;
    // The base form: through the custom index buffer.
    void DrawCustomIndexed(const uint16_t* indices, uint32_t indexCount, const VertexStreamSource* streams,
                           int streamCount, GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount,
                           VertexDeclaration* declaration, const ChannelAssigns& channels) override;
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     const ChannelAssigns& channels) override;

    std::vector<Call> calls;
    std::vector<DrawBuffersRange> drawnRanges;
    std::vector<uint16_t> drawnIndices;
    bool failIndexLock = false;
    bool failIndexResize = false;
    bool failVertexLock = false;
    int liveBuffers = 0;
};
