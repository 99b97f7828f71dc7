// A mesh's device buffers: lazy uploads of what changed, the triangle-list copies of strip and
// quad submeshes, and the buffers a draw binds.
#include <algorithm>
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexDataView.h"

int GetDefaultStreamKind(int channel)
{
    return (channel == kShaderChannelNormal || channel == kShaderChannelTangent) ? kDefaultStreamNormalTangent
                                                                                 : kDefaultStreamZeroAndOnes;
}

void AddDefaultStreamsForMissingChannels(MeshBuffers& buffers, uint32_t vertexCount, uint32_t requested,
                                         uint32_t available)
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    const uint32_t missing = requested & ~available & GetGraphicsCaps().alwaysBoundChannels;
    if (missing == 0 || device == nullptr)
        return;
    bool added[kDefaultStreamCount] = {false, false};
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((missing & (1u << channel)) == 0)
            continue;
        const int kind = GetDefaultStreamKind(channel);
        if (added[kind] || buffers.streamCount >= MeshBuffers::kMaxStreams)
            continue;
        added[kind] = true;
        buffers.streams[buffers.streamCount++] = device->GetDefaultVertexBuffer(DefaultVertexStream(kind), vertexCount);
    }
}

void AppendTriangleListCopies(dynamic_array<SubMesh>& subMeshes, dynamic_array<uint16_t>& indices)
{
    for (SubMesh& sub : subMeshes)
    {
        const size_t start = sub.firstByte / 2;
        const uint32_t count = sub.indexCount;
        if (start + count > indices.size())
            continue;
        if (sub.topology == kMeshTopologyTriangleStrip && count > 2)
        {
            const size_t before = indices.size();
            for (uint32_t k = 0; k + 2 < count; ++k)
            {
                const uint16_t a = indices[start + k], b = indices[start + k + 1], c = indices[start + k + 2];
                if (a == b || a == c || b == c)
                    continue;
                const uint16_t triangle[3] = {(k & 1) ? b : a, (k & 1) ? a : b, c};
                for (uint16_t v : triangle)
                    indices.push_back(v);
            }
            sub.triangulatedFirstByte = uint32_t(2 * before);
            sub.triangulatedIndexCount = uint32_t(indices.size() - before);
        }
        else if (sub.topology == kMeshTopologyQuads && count > 3)
        {
            const size_t before = indices.size();
            for (uint32_t q = 0; q + 4 <= count; q += 4)
            {
                const uint16_t a = indices[start + q], b = indices[start + q + 1], c = indices[start + q + 2],
                               d = indices[start + q + 3];
                const uint16_t quad[6] = {a, b, c, a, c, d};
                for (uint16_t v : quad)
                    indices.push_back(v);
            }
            sub.triangulatedFirstByte = uint32_t(2 * before);
            sub.triangulatedIndexCount = (count / 4) * 6;
        }
    }
}

void Mesh::UploadBuffers()
{
    if (!m_VertexDataDirty && !m_IndexDataDirty)
        return;
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (device == nullptr)
        return;
    SharedMeshData* shared = AcquireSharedData();
    const GfxBufferUsage usage = m_Dynamic ? kGfxBufferUsageDynamic : kGfxBufferUsageStatic;
    if (m_VertexDataDirty)
    {
        const VertexData& vertices = shared->m_VertexData;
        ReleaseSkinBuffers();
        for (int s = 0; s < kMaxVertexStreams; ++s)
        {
            const VertexStreamInfo& stream = vertices.GetStream(s);
            if (stream.channelMask != 0 && vertices.GetVertexCount() >= 1 && vertices.GetDataPtr() != nullptr)
            {
                if (m_VertexBuffers[s].buffer == nullptr)
                    m_VertexBuffers[s].buffer = device->CreateVertexBuffer();
                device->UpdateVertexBuffer(m_VertexBuffers[s].buffer, usage, 1,
                                           size_t(vertices.GetVertexCount()) * stream.stride,
                                           vertices.GetDataPtr() + stream.offset);
                device->SetVertexBufferName(m_VertexBuffers[s].buffer, GetName());
                m_VertexBuffers[s].stride = stream.stride;
            }
            else
                ReleaseVertexBuffer(s);
        }
        m_VertexFormat = GetMeshVertexFormatManager().GetOrCreateFormat(vertices.GetLayout());
    }
    if (m_IndexDataDirty)
    {
        const dynamic_array<uint8_t>& bytes = shared->m_IndexBuffer;
        if (bytes.size() < 2)
            ReleaseIndexBuffer();
        else
        {
            if (m_IndexBufferObject == nullptr)
                m_IndexBufferObject = device->CreateIndexBuffer();
            const bool needsCopies = std::any_of(m_SubMeshes.begin(), m_SubMeshes.end(), [](const SubMesh& sub) {
                return sub.topology == kMeshTopologyQuads || sub.topology == kMeshTopologyTriangleStrip;
            });
            if (needsCopies)
            {
                dynamic_array<uint16_t> indices(kMemTempAlloc);
                indices.resize_uninitialized(bytes.size() / 2);
                std::copy(shared->GetIndices(), shared->GetIndices() + indices.size(), indices.data());
                AppendTriangleListCopies(m_SubMeshes, indices);
                device->UpdateIndexBuffer(m_IndexBufferObject, usage, indices.size() * 2, indices.data());
            }
            else
                device->UpdateIndexBuffer(m_IndexBufferObject, usage, (bytes.size() / 2) * 2, bytes.data());
            device->SetIndexBufferName(m_IndexBufferObject, GetName());
        }
    }
    device->ReleaseSharedMeshData(shared);
    m_VertexDataDirty = false;
    m_IndexDataDirty = false;
    ReleaseSkinBuffers();
}

bool Mesh::GetMeshBuffers(MeshBuffers& buffers, uint32_t requestedChannels, const Mesh* additionalStreams, int mode)
{
    if (m_IsReadable || m_KeepVertices)
        UploadBuffers();
    if (m_VertexFormat == nullptr || GetVertexCount() == 0)
    {
        buffers = MeshBuffers();
        return false;
    }
    uint32_t available = GetAvailableChannels();
    if (mode != 1)
    {
        buffers.indexBuffer = m_IndexBufferObject;
        buffers.streamCount = 0;
    }
    for (int s = 0; s < kMaxVertexStreams && buffers.streamCount < MeshBuffers::kMaxStreams; ++s)
    {
        if (m_VertexBuffers[s].buffer == nullptr)
            break;
        buffers.streams[buffers.streamCount++] = m_VertexBuffers[s];
    }
    const MeshVertexFormat* additionalFormat = nullptr;
    if (additionalStreams != nullptr)
    {
        const uint32_t before = buffers.streamCount;
        for (int s = 0; s < kMaxVertexStreams && buffers.streamCount < MeshBuffers::kMaxStreams; ++s)
        {
            if (additionalStreams->m_VertexBuffers[s].buffer == nullptr)
                break;
            buffers.streams[buffers.streamCount++] = additionalStreams->m_VertexBuffers[s];
        }
        if (buffers.streamCount > before)
        {
            available |= additionalStreams->GetAvailableChannels();
            additionalFormat = additionalStreams->m_VertexFormat;
        }
    }
    if (mode == 0)
    {
        AddDefaultStreamsForMissingChannels(buffers, GetVertexCount(), requestedChannels, available);
        buffers.vertexDecl = m_VertexFormat->GetVertexDeclaration(requestedChannels, additionalFormat);
    }
    return buffers.indexBuffer != nullptr || buffers.streamCount > 0;
}

void Mesh::ReleaseVertexBuffer(int slot)
{
    VertexStreamSource& entry = m_VertexBuffers[slot];
    if (entry.buffer != nullptr)
    {
        if (GfxDevice* device = ActiveGraphicsDeviceUnchecked())
            device->DeleteVertexBuffer(entry.buffer);
        entry.buffer = nullptr;
    }
    entry.stride = 0;
}

void Mesh::ReleaseIndexBuffer()
{
    if (m_IndexBufferObject == nullptr)
        return;
    if (GfxDevice* device = ActiveGraphicsDeviceUnchecked())
        device->DeleteIndexBuffer(m_IndexBufferObject);
    m_IndexBufferObject = nullptr;
}

void Mesh::ReleaseBuffers()
{
    ReleaseIndexBuffer();
    for (int s = 0; s < kMaxVertexStreams; ++s)
        ReleaseVertexBuffer(s);
}

void Mesh::ReleaseSkinBuffers()
{
    for (VertexBuffer*& buffer : m_SkinBuffers)
    {
        if (buffer == nullptr)
            continue;
        if (GfxDevice* device = ActiveGraphicsDeviceUnchecked())
            device->DeleteVertexBuffer(buffer);
        buffer = nullptr;
    }
}

void Mesh::GetVertexBufferInfo(VertexDataView& out) const
{
    out = GetVertexData().MakeView();
}
