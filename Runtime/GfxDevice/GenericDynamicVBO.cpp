#include "Runtime/GfxDevice/GenericDynamicVBO.h"
#include "Runtime/Core/Math/NextPowerOfTwo.h"
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
// The size a buffer of `current` bytes is re-specified to for `wanted` bytes, or `current`.
size_t CapacityFor(GfxBufferUsage usage, size_t current, size_t wanted)
{
    if (usage == kGfxBufferUsageDynamic)
        return wanted != 0 ? wanted : current;
    return current < wanted ? NextPowerOfTwo(wanted) : current;
}
} // namespace

GenericDynamicVBO::GenericDynamicVBO(GfxDevice& device, GfxBufferUsage usage, size_t initialVertexBytes,
                                     size_t initialIndexBytes)
    : m_Device(device), m_Usage(usage), m_IndexBuffer(nullptr), m_VertexBuffer(nullptr), m_VertexOffset(0),
      m_VertexChunkStart(0), m_IndexOffset(0), m_IndexChunkStart(0), m_Stride(0), m_MaxVertices(0),
      m_MaxIndices(0), m_VertexCount(0), m_IndexCount(0), m_Topology(kPrimitiveTriangles), m_HasIndices(false),
      m_ChunkOpen(false), m_QuadsOnCPU(false), m_QuadIndices(kMemTempAlloc)
{
    m_IndexBuffer = m_Device.CreateIndexBuffer();
    EnsureIndexCapacity(initialIndexBytes);
    m_VertexBuffer = m_Device.CreateVertexBuffer();
    EnsureVertexCapacity(initialVertexBytes);
}

GenericDynamicVBO::~GenericDynamicVBO()
{
    if (m_IndexBuffer != nullptr)
        m_Device.DeleteIndexBuffer(m_IndexBuffer);
    if (m_VertexBuffer != nullptr)
        m_Device.DeleteVertexBuffer(m_VertexBuffer);
}

bool GenericDynamicVBO::EnsureVertexCapacity(size_t bytes)
{
    if (m_VertexBuffer == nullptr)
        return false;
    const size_t current = m_VertexBuffer->GetBufferSize();
    const size_t wanted = CapacityFor(m_Usage, current, bytes);
    if (wanted != current)
    {
        m_Device.UpdateVertexBuffer(m_VertexBuffer, m_Usage, 1, wanted, nullptr);
        m_VertexOffset = 0;
    }
    return m_VertexBuffer->GetBufferSize() >= bytes;
}

bool GenericDynamicVBO::EnsureIndexCapacity(size_t bytes)
{
    if (m_IndexBuffer == nullptr)
        return false;
    const size_t current = m_IndexBuffer->GetBufferSize();
    const size_t wanted = CapacityFor(m_Usage, current, bytes);
    if (wanted != current)
    {
        m_Device.UpdateIndexBuffer(m_IndexBuffer, m_Usage, wanted, nullptr);
        m_IndexOffset = 0;
    }
    return m_IndexBuffer->GetBufferSize() >= bytes;
}

bool GenericDynamicVBO::PrepareVertexSpace(size_t bytes)
{
    if (!EnsureVertexCapacity(bytes))
        return false;
    if (m_Usage != kGfxBufferUsageStream)
    {
        m_VertexOffset = 0;
        return true;
    }
    if (m_Stride != 0)
        m_VertexOffset = (m_VertexOffset + m_Stride - 1) / m_Stride * m_Stride;
    if (size_t(m_VertexOffset) + bytes >= m_VertexBuffer->GetBufferSize())
    {
        // Fresh storage: the GPU may still read what the ring held.
        m_Device.UpdateVertexBuffer(m_VertexBuffer, m_Usage, 1, m_VertexBuffer->GetBufferSize(), nullptr);
        m_VertexOffset = 0;
    }
    return true;
}

bool GenericDynamicVBO::PrepareIndexSpace(size_t bytes)
{
    if (bytes == 0)
        return true;
    if (!EnsureIndexCapacity(bytes))
        return false;
    if (m_Usage != kGfxBufferUsageStream)
    {
        m_IndexOffset = 0;
        return true;
    }
    if (size_t(m_IndexOffset) + bytes >= m_IndexBuffer->GetBufferSize())
    {
        m_Device.UpdateIndexBuffer(m_IndexBuffer, m_Usage, m_IndexBuffer->GetBufferSize(), nullptr);
        m_IndexOffset = 0;
    }
    return true;
}

bool GenericDynamicVBO::GetChunk(uint32_t stride, uint32_t maxVertices, uint32_t maxIndices,
                                 GfxPrimitiveType topology, void** outVertices, uint16_t** outIndices)
{
    *outVertices = nullptr;
    if (outIndices != nullptr)
        *outIndices = nullptr;
    // What was released before is overwritten from here on; it is no longer drawn.
    m_VertexCount = 0;
    m_IndexCount = 0;
    if (m_ChunkOpen || maxVertices == 0 || stride == 0)
        return false;
    if (maxIndices != 0 && outIndices == nullptr)
        return false;

    m_Stride = stride;
    m_Topology = topology;
    m_MaxVertices = maxVertices;
    m_MaxIndices = maxIndices;
    m_HasIndices = maxIndices != 0;
    m_QuadsOnCPU = topology == kPrimitiveQuads && !GetGraphicsCaps().hasNativeQuads;
    size_t indexBytes = size_t(maxIndices) * 2;
    const size_t vertexBytes = size_t(stride) * maxVertices;

    if (m_QuadsOnCPU && m_HasIndices)
    {
        // Quad indices stay on the CPU until they are turned into triangles at release.
        if (!m_QuadIndices.resize_uninitialized(maxIndices))
            return false;
        indexBytes = 0;
    }
    if (!PrepareVertexSpace(vertexBytes) || !PrepareIndexSpace(indexBytes))
    {
        m_QuadIndices.clear();
        return false;
    }
    void* vertices = m_Device.BeginWriteVertices(m_VertexBuffer, m_VertexOffset, vertexBytes);
    if (vertices == nullptr)
    {
        m_QuadIndices.clear();
        return false;
    }
    uint16_t* indices = nullptr;
    if (indexBytes != 0)
    {
        indices = static_cast<uint16_t*>(m_Device.BeginWriteIndices(m_IndexBuffer, m_IndexOffset, indexBytes));
        if (indices == nullptr)
        {
            m_Device.EndWriteVertices(m_VertexBuffer, 0);
            return false;
        }
    }
    else if (m_QuadsOnCPU && m_HasIndices)
    {
        indices = m_QuadIndices.data();
    }
    *outVertices = vertices;
    if (outIndices != nullptr)
        *outIndices = indices;
    m_ChunkOpen = true;
    return true;
}

void GenericDynamicVBO::ReleaseChunk(uint32_t vertexCount, uint32_t indexCount)
{
    if (!m_ChunkOpen)
        return;
    m_ChunkOpen = false;
    // Never more than the chunk had room for.
    m_VertexCount = vertexCount < m_MaxVertices ? vertexCount : m_MaxVertices;
    m_IndexCount = indexCount < m_MaxIndices ? indexCount : m_MaxIndices;

    const uint32_t vertexBytes = m_VertexCount * m_Stride;
    m_Device.EndWriteVertices(m_VertexBuffer, vertexBytes);
    m_VertexChunkStart = m_VertexOffset;
    m_VertexOffset += vertexBytes;

    if (m_QuadsOnCPU)
    {
        ConvertQuadsToTriangles();
    }
    else if (m_HasIndices)
    {
        const uint32_t indexBytes = m_IndexCount * 2;
        m_Device.EndWriteIndices(m_IndexBuffer, indexBytes);
        m_IndexChunkStart = m_IndexOffset;
        m_IndexOffset += indexBytes;
    }
}

void GenericDynamicVBO::ConvertQuadsToTriangles()
{
    const bool fromIndices = m_HasIndices;
    const uint32_t count = fromIndices ? m_IndexCount : m_VertexCount;
    const uint32_t quads = count / 4;
    const size_t bytes = size_t(quads) * 6 * 2;
    uint16_t* out = nullptr;
    if (quads != 0 && PrepareIndexSpace(bytes))
        out = static_cast<uint16_t*>(m_Device.BeginWriteIndices(m_IndexBuffer, m_IndexOffset, bytes));
    if (out == nullptr)
    {
        // Nothing to draw, or no room to draw it in.
        m_VertexCount = 0;
        m_IndexCount = 0;
        m_QuadIndices.clear();
        return;
    }
    const uint16_t* quadIndices = m_QuadIndices.data();
    for (uint32_t q = 0; q < quads; ++q)
    {
        uint16_t a, b, c, d;
        if (fromIndices)
        {
            a = quadIndices[4 * q];
            b = quadIndices[4 * q + 1];
            c = quadIndices[4 * q + 2];
            d = quadIndices[4 * q + 3];
        }
        else
        {
            a = uint16_t(4 * q);
            b = uint16_t(4 * q + 1);
            c = uint16_t(4 * q + 2);
            d = uint16_t(4 * q + 3);
        }
        uint16_t* triangle = out + 6 * q;
        triangle[0] = a;
        triangle[1] = b;
        triangle[2] = c;
        triangle[3] = a;
        triangle[4] = c;
        triangle[5] = d;
    }
    m_Device.EndWriteIndices(m_IndexBuffer, bytes);
    m_IndexChunkStart = m_IndexOffset;
    m_IndexOffset += uint32_t(bytes);
    m_Topology = kPrimitiveTriangles;
    m_HasIndices = true;
    m_IndexCount = quads * 6;
    m_QuadIndices.clear();
}

void GenericDynamicVBO::DrawChunk(const ChannelAssigns& channels, VertexDeclaration* declaration)
{
    if (m_ChunkOpen || m_VertexCount == 0 || (m_HasIndices && m_IndexCount == 0))
        return;
    DrawBuffersRange range;
    range.topology = m_Topology;
    range.vertexCount = m_VertexCount;
    if (m_HasIndices)
    {
        range.firstIndexByte = m_IndexChunkStart;
        range.indexCount = m_IndexCount;
        range.baseVertex = m_VertexChunkStart / m_Stride;
    }
    else
    {
        range.firstVertex = m_VertexChunkStart / m_Stride;
    }
    VertexStreamSource stream;
    stream.buffer = m_VertexBuffer;
    stream.stride = m_Stride;
    m_Device.DrawBuffers(m_HasIndices ? m_IndexBuffer : nullptr, &stream, 1, &range, 1, declaration, channels);
}
