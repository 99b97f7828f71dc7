#pragma once
// The device-independent dynamic VBO: one vertex and one index buffer of the owning device,
// written through its buffer operations. Quads, which devices do not draw, become triangle
// lists when the chunk is released.
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/DynamicVBO.h"

class GfxDevice;
class IndexBuffer;
class VertexBuffer;

class GenericDynamicVBO : public DynamicVBO
{
public:
    // Usage kGfxBufferUsageStream uses the buffers as rings (chunks follow one another and the
    // buffer is discarded when one would pass its end); any other usage sizes them to each chunk
    // and writes every chunk from the start.
    GenericDynamicVBO(GfxDevice& device, GfxBufferUsage usage, size_t initialVertexBytes, size_t initialIndexBytes);
    ~GenericDynamicVBO() override;

    bool GetChunk(uint32_t stride, uint32_t maxVertices, uint32_t maxIndices, GfxPrimitiveType topology,
                  void** outVertices, uint16_t** outIndices) override;
    void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawChunk(const ChannelAssigns& channels, VertexDeclaration* declaration) override;

    VertexBuffer* GetVertexBuffer() const { return m_VertexBuffer; }
    IndexBuffer* GetIndexBuffer() const { return m_IndexBuffer; }

private:
    bool EnsureVertexCapacity(size_t bytes);
    bool EnsureIndexCapacity(size_t bytes);
    bool PrepareVertexSpace(size_t bytes);
    bool PrepareIndexSpace(size_t bytes);
    void ConvertQuadsToTriangles();

    GfxDevice& m_Device;
    GfxBufferUsage m_Usage;
    IndexBuffer* m_IndexBuffer;
    VertexBuffer* m_VertexBuffer;
    uint32_t m_VertexOffset;
    uint32_t m_VertexChunkStart;
    uint32_t m_IndexOffset;
    uint32_t m_IndexChunkStart;
    uint32_t m_Stride;
    uint32_t m_MaxVertices;
    uint32_t m_MaxIndices;
    uint32_t m_VertexCount;
    uint32_t m_IndexCount;
    GfxPrimitiveType m_Topology;
    bool m_HasIndices;
    bool m_ChunkOpen;
    bool m_QuadsOnCPU;
    dynamic_array<uint16_t> m_QuadIndices;
};
