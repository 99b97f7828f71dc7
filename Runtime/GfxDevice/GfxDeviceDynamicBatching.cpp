// Dynamic batching in the device base: small meshes written into one dynamic VBO chunk, moved
// into world space on the way, and drawn with one call.
#include <cstring>
#include "Platform/Posix/TickClock.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/BatchVertexTransform.h"
#include "Runtime/GfxDevice/DynamicBatchState.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/VertexDataView.h"

namespace
{
const uint32_t kMaxBatchVertices = 0xFFFF;

const uint32_t kExtraChannels[] = {kShaderChannelColor, kShaderChannelTexCoord0, kShaderChannelTexCoord1,
                                   kShaderChannelTexCoord2, kShaderChannelTexCoord3};

// The indices a mesh of indexCount indices adds to the batch.
uint32_t BatchIndexCount(const DynamicBatchState& batch, uint32_t indexCount)
{
    switch (batch.topology)
    {
    case kPrimitiveQuads: return indexCount / 4 * 6;
    case kPrimitiveTriangleStrip: return indexCount + (batch.indexCount != 0 ? 2 : 0) + (indexCount & 1);
    default: return indexCount;
    }
}

// Copies the indices shifted by `shift` behind the batch's, as the batch's topology needs.
void AppendIndices(DynamicBatchState& batch, const uint16_t* indices, uint32_t indexCount, int shift)
{
    uint16_t* out = batch.indexWrite + batch.indexCount;
    uint16_t* const begin = out;
    if (batch.topology == kPrimitiveQuads)
    {
        for (uint32_t q = 0; q + 4 <= indexCount; q += 4)
        {
            const uint16_t a = uint16_t(indices[q] + shift);
            const uint16_t b = uint16_t(indices[q + 1] + shift);
            const uint16_t c = uint16_t(indices[q + 2] + shift);
            const uint16_t d = uint16_t(indices[q + 3] + shift);
            *out++ = a;
            *out++ = b;
            *out++ = c;
            *out++ = a;
            *out++ = c;
            *out++ = d;
        }
    }
    else
    {
        // Strips join the previous one through two degenerate triangles, and keep an even
        // length so the next one keeps its winding.
        if (batch.topology == kPrimitiveTriangleStrip && batch.indexCount != 0)
        {
            *out++ = batch.lastIndex;
            *out++ = uint16_t(indices[0] + shift);
        }
        for (uint32_t i = 0; i < indexCount; ++i)
            *out++ = uint16_t(indices[i] + shift);
        if (batch.topology == kPrimitiveTriangleStrip && (indexCount & 1) != 0)
        {
            *out = out[-1];
            ++out;
        }
    }
    if (out != begin)
        batch.lastIndex = out[-1];
    batch.indexCount += uint32_t(out - begin);
}

// Room for the vertices and indices, and every index within the mesh's vertex range.
bool BatchHasRoom(const DynamicBatchState& batch, uint32_t vertexCount, uint32_t indexCount)
{
    return batch.vertexCount + vertexCount <= batch.vertexCapacity &&
           batch.indexCount + BatchIndexCount(batch, indexCount) <= batch.indexCapacity;
}

bool IndicesWithinRange(const uint16_t* indices, uint32_t indexCount, uint32_t firstVertex, uint32_t vertexCount)
{
    for (uint32_t i = 0; i < indexCount; ++i)
    {
        if (indices[i] < firstVertex || indices[i] >= firstVertex + vertexCount)
            return false;
    }
    return true;
}

bool IsFloatChannel(const ChannelInfo& channel, int dimension)
{
    return channel.format == kChannelFormatFloat && channel.dimension == dimension;
}

// The vertex-transform request that copies the mesh's channels of the mask into the batch
// layout; false when the mesh's layout cannot give them.
bool BuildTransformRequest(const VertexDataView& vertices, uint32_t mask, uint32_t stride, uint32_t firstVertex,
                           TransformVerticesRequest& request)
{
    const ChannelInfo* channels = vertices.layout.channels;
    const ChannelInfo& position = channels[kShaderChannelVertex];
    if (!IsFloatChannel(position, 3))
        return false;
    const uint8_t* source = vertices.GetChannelPointer(kShaderChannelVertex, firstVertex);
    if (source == nullptr)
        return false;
    request.source = source;
    request.stride = vertices.GetChannelStride(kShaderChannelVertex);
    uint32_t packed = 12;

    const int sameStreamChannels[2] = {kShaderChannelNormal, kShaderChannelTangent};
    int* offsets[2] = {&request.normalOffset, &request.tangentOffset};
    for (int k = 0; k < 2; ++k)
    {
        const int channel = sameStreamChannels[k];
        if ((mask & (1u << channel)) == 0)
            continue;
        const ChannelInfo& info = channels[channel];
        if (!IsFloatChannel(info, channel == kShaderChannelNormal ? 3 : 4) || info.stream != position.stream ||
            info.offset < position.offset)
            return false;
        *offsets[k] = info.offset - position.offset;
        packed += channel == kShaderChannelNormal ? 12 : 16;
    }

    // The further channels must follow one another in one stream, as the batch packs them.
    const ChannelInfo* previous = nullptr;
    for (uint32_t channel : kExtraChannels)
    {
        if ((mask & (1u << channel)) == 0)
            continue;
        const ChannelInfo& info = channels[channel];
        if (!info.IsValid())
            return false;
        if (previous == nullptr)
        {
            request.extra = vertices.GetChannelPointer(int(channel), firstVertex);
            request.extraStride = vertices.GetChannelStride(int(channel));
        }
        else if (info.stream != previous->stream || info.offset != previous->offset + GetChannelByteSize(*previous))
        {
            return false;
        }
        request.extraBytes += uint32_t(GetChannelByteSize(info));
        previous = &info;
    }
    packed += request.extraBytes;
    // Every mesh of a batch must pack to the batch's own vertex size.
    return packed == stride;
}
} // namespace

void GfxDevice::BeginDynamicBatching(const ChannelAssigns& channels, uint32_t channelMask, uint32_t stride,
                                     VertexDeclaration* declaration, uint32_t maxVertices, uint32_t maxIndices,
                                     GfxPrimitiveType topology)
{
    DynamicBatchState& batch = *m_Batch;
    if (batch.open)
    {
        ErrorString("BeginDynamicBatching inside a dynamic batch: batches do not nest");
        return;
    }
    batch = DynamicBatchState();
    batch.open = true;
    batch.channels = channels;
    batch.channelMask = channelMask | (1u << kShaderChannelVertex);
    batch.stride = stride;
    batch.declaration = declaration;
    batch.topology = topology;
    batch.vertexCapacity = maxVertices;
    batch.indexCapacity = topology == kPrimitiveQuads ? maxIndices / 4 * 6 : maxIndices;
    batch.startTicks = TickClockNow();
    if (maxVertices == 0 || maxVertices > kMaxBatchVertices || batch.indexCapacity == 0)
        return;
    void* vertices = nullptr;
    uint16_t* indices = nullptr;
    const GfxPrimitiveType chunkTopology = topology == kPrimitiveQuads ? kPrimitiveTriangles : topology;
    batch.hasChunk =
        GetDynamicVBO().GetChunk(stride, maxVertices, batch.indexCapacity, chunkTopology, &vertices, &indices);
    batch.hasChunk = batch.hasChunk && vertices != nullptr && indices != nullptr;
    batch.vertexWrite = static_cast<uint8_t*>(vertices);
    batch.indexWrite = indices;
}

int GfxDevice::DynamicBatchMesh(const Matrix4x4f& matrix, const VertexDataView& vertices, uint32_t firstVertex,
                                uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount, uint32_t flags)
{
    DynamicBatchState& batch = *m_Batch;
    // Without its chunk the batch takes nothing: the caller draws the mesh on its own.
    if (!batch.hasChunk || vertexCount == 0 || indexCount == 0 || indices == nullptr)
        return batch.meshCount;
    if (size_t(firstVertex) + vertexCount > vertices.vertexCount || !BatchHasRoom(batch, vertexCount, indexCount) ||
        !IndicesWithinRange(indices, indexCount, firstVertex, vertexCount))
        return batch.meshCount;
    TransformVerticesRequest request;
    if (!BuildTransformRequest(vertices, batch.channelMask, batch.stride, firstVertex, request))
        return batch.meshCount;

    AppendIndices(batch, indices, indexCount, int(batch.vertexCount) - int(firstVertex));
    request.destination = batch.vertexWrite + size_t(batch.vertexCount) * batch.stride;
    request.matrix = &matrix;
    request.vertexCount = vertexCount;
    request.flags = flags;
    TransformVerticesForBatch(request);
    batch.vertexCount += vertexCount;
    return ++batch.meshCount;
}

int GfxDevice::DynamicBatchSprite(const Matrix4x4f& matrix, const SpriteBatchVertex* vertices,
                                  uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount,
                                  ColorRGBA32 color)
{
    DynamicBatchState& batch = *m_Batch;
    const bool withNormal = (batch.channelMask & (1u << kShaderChannelNormal)) != 0;
    const bool withTangent = (batch.channelMask & (1u << kShaderChannelTangent)) != 0;
    if (!batch.hasChunk || vertices == nullptr || indices == nullptr || vertexCount == 0 || indexCount == 0 ||
        batch.stride != GetSpriteBatchVertexSize(withNormal, withTangent) ||
        !BatchHasRoom(batch, vertexCount, indexCount) || !IndicesWithinRange(indices, indexCount, 0, vertexCount))
        return batch.meshCount;

    AppendIndices(batch, indices, indexCount, int(batch.vertexCount));
    static_assert(sizeof(SpriteBatchVertex) == 20, "sprite source vertices are position and uv");
    TransformSpriteVerticesForBatch(batch.vertexWrite + size_t(batch.vertexCount) * batch.stride, matrix,
                                    size_t(vertexCount) * sizeof(SpriteBatchVertex), vertices, color, withNormal,
                                    withTangent);
    batch.vertexCount += vertexCount;
    return ++batch.meshCount;
}

int GfxDevice::DynamicBatchSubmeshIndices(const void* vertices, uint32_t vertexCount, const uint16_t* indices,
                                          uint32_t indexCount)
{
    DynamicBatchState& batch = *m_Batch;
    if (!batch.hasChunk || vertices == nullptr || indices == nullptr || vertexCount == 0 || indexCount == 0 ||
        !BatchHasRoom(batch, vertexCount, indexCount) || !IndicesWithinRange(indices, indexCount, 0, vertexCount))
        return batch.meshCount;
    AppendIndices(batch, indices, indexCount, int(batch.vertexCount));
    std::memcpy(batch.vertexWrite + size_t(batch.vertexCount) * batch.stride, vertices,
                size_t(vertexCount) * batch.stride);
    batch.vertexCount += vertexCount;
    return ++batch.meshCount;
}

void GfxDevice::EndDynamicBatching(TransformType transformType)
{
    DynamicBatchState& batch = *m_Batch;
    if (!batch.open)
        return;
    batch.open = false;
    if (!batch.hasChunk)
        return;
    batch.hasChunk = false;
    DynamicVBO& vbo = GetDynamicVBO();
    vbo.ReleaseChunk(batch.vertexCount, batch.indexCount);
    SetWorldMatrixAndType(Matrix4x4f::identity, transformType);
    vbo.DrawChunk(batch.channels, batch.declaration);

    GfxDeviceStats& stats = GetFrameStats();
    stats.AddBatchingTime(TickClockNow() - batch.startTicks);
    if (batch.meshCount > 0)
    {
        // Quads were written as triangles: count what is drawn.
        const GfxPrimitiveType drawn = batch.topology == kPrimitiveQuads ? kPrimitiveTriangles : batch.topology;
        stats.AddDynamicBatch(GetPrimitiveCount(int(batch.indexCount), drawn, true), int(batch.vertexCount),
                              batch.meshCount);
    }
}
