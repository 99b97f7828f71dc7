#pragma once
// Helpers of the device suite: the log lines of a test, and a null device whose buffers are
// memory, so the base operations that write through buffers can be watched.
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "tests/TestSupport/LogCapture.h"

// Sets the capability record for one test and puts it back afterwards.
class ScopedGraphicsCaps
{
public:
    ScopedGraphicsCaps() : m_Saved(GetGraphicsCaps()) {}
    ~ScopedGraphicsCaps() { GetGraphicsCaps() = m_Saved; }
    ScopedGraphicsCaps(const ScopedGraphicsCaps&) = delete;
    ScopedGraphicsCaps& operator=(const ScopedGraphicsCaps&) = delete;
    GraphicsCaps* operator->() { return &GetGraphicsCaps(); }

private:
    GraphicsCaps m_Saved;
};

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

// A device-made vertex declaration: the layout it was asked for.
class RecordedDeclaration
{
public:
    VertexChannelsLayout layout;
};

class BufferTestDevice : public GfxDeviceNull
{
public:
    // One DrawBuffers call with the bytes its buffers held at that moment.
    struct Draw
    {
        IndexBuffer* indexBuffer = nullptr;
        std::vector<VertexStreamSource> streams;
        std::vector<DrawBuffersRange> ranges;
        VertexDeclaration* declaration = nullptr;
        uint32_t sourceChannels = 0;
        std::vector<uint8_t> vertexBytes; // of stream 0
        std::vector<uint8_t> indexBytes;

        // The 16-bit indices of the first range.
        std::vector<uint16_t> Indices() const;
        // The bytes of vertex `index` of stream 0, `size` of them from `offset` within the vertex.
        const uint8_t* Vertex(uint32_t index) const;
        float Float(uint32_t vertex, uint32_t byteOffset) const;
    };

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
    VertexDeclaration* GetVertexDeclaration(const VertexChannelsLayout& layout) override;
    void SetWorldMatrix(const Matrix4x4f& matrix) override;

    int CountCalls(const std::string& name) const;
    const RecordedDeclaration* FindDeclaration(const VertexDeclaration* declaration) const;

    std::vector<Call> calls;
    std::vector<Draw> draws;
    std::vector<Matrix4x4f> worldMatrices;
    std::map<std::string, std::unique_ptr<RecordedDeclaration>> declarations;
    std::vector<DrawBuffersRange> drawnRanges;
    std::vector<uint16_t> drawnIndices;
    bool failIndexLock = false;
    bool failIndexResize = false;
    bool failVertexLock = false;
    int liveBuffers = 0;
};
