#include "tests/Runtime/GfxDevice/BatchTestMesh.h"
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Math/Matrix4x4.h"

TestMesh::TestMesh(uint32_t vertexCount, uint32_t channels, uint32_t secondStreamChannels)
{
    static const uint8_t kFormats[kShaderChannelCount][2] = {
        {kChannelFormatFloat, 3}, {kChannelFormatFloat, 3}, {kChannelFormatUNorm8, 4},
        {kChannelFormatFloat, 2}, {kChannelFormatFloat, 2}, {kChannelFormatFloat, 2},
        {kChannelFormatFloat, 2}, {kChannelFormatFloat, 4}};
    view.vertexCount = vertexCount;
    uint32_t offset = 0;
    for (int stream = 0; stream < 2; ++stream)
    {
        const uint32_t mask = stream == 0 ? channels & ~secondStreamChannels : secondStreamChannels;
        VertexStreamInfo& info = view.streams[stream];
        info.channelMask = mask;
        for (int c = 0; c < kShaderChannelCount; ++c)
        {
            if ((mask & (1u << c)) == 0)
                continue;
            ChannelInfo& channel = view.layout.channels[c];
            channel.stream = uint8_t(stream);
            channel.offset = info.stride;
            channel.format = kFormats[c][0];
            channel.dimension = kFormats[c][1];
            info.stride = uint8_t(info.stride + GetChannelByteSize(channel));
        }
        info.offset = (offset + 15) / 16 * 16;
        offset = info.offset + info.stride * vertexCount;
    }
    bytes.resize(offset);
    view.data = bytes.data();
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        Write(kShaderChannelVertex, v, {float(v), 10.0f + v, 20.0f + v});
        Write(kShaderChannelNormal, v, {0, 0, 1});
        Write(kShaderChannelTexCoord0, v, {v * 0.5f, 0.5f});
        Write(kShaderChannelTangent, v, {1, 0, 0, -1});
        if (uint8_t* color = Pointer(kShaderChannelColor, v))
        {
            const uint8_t rgba[4] = {uint8_t(v), 1, 2, 3};
            std::memcpy(color, rgba, 4);
        }
    }
}

uint8_t* TestMesh::Pointer(int channel, uint32_t vertex)
{
    return const_cast<uint8_t*>(view.GetChannelPointer(channel, vertex));
}

void TestMesh::Write(int channel, uint32_t vertex, std::initializer_list<float> values)
{
    if (uint8_t* p = Pointer(channel, vertex))
        std::memcpy(p, values.begin(), values.size() * sizeof(float));
}

Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetIdentity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

TestBatchMesh::TestBatchMesh(uint32_t vertexCount, uint32_t channels, GfxPrimitiveType topology,
                             std::vector<uint16_t> meshIndices)
    : vertices(vertexCount, channels), indices(std::move(meshIndices)), vertexBuffer(&ownBuffer),
      shared(ORVEX_NEW(ThreadSharedObject, kMemVertexData)())
{
    BatchSubMesh subMesh;
    subMesh.topology = topology;
    subMesh.indexCount = uint32_t(indices.size());
    subMesh.vertexCount = vertexCount;
    subMeshes.push_back(subMesh);
}

TestBatchMesh::~TestBatchMesh()
{
    shared->Release(kMemVertexData);
}

DrawBuffersRange TestBatchMesh::GetSubMeshForDrawing(int subMesh, int substitution) const
{
    substitutions.push_back(substitution);
    const BatchSubMesh& info = subMeshes[subMesh];
    DrawBuffersRange range;
    range.topology = info.topology;
    range.firstIndexByte = info.firstIndex * 2;
    range.indexCount = info.indexCount;
    range.firstVertex = info.firstVertex;
    range.vertexCount = info.vertexCount;
    return range;
}

bool TestBatchMesh::GetMeshBuffers(BatchMeshBuffers& out, uint32_t, const BatchMesh*)
{
    if (!buffersAvailable)
        return false;
    out = BatchMeshBuffers();
    out.streams[0].buffer = vertexBuffer;
    out.streams[0].stride = vertices.view.streams[0].stride;
    out.streamCount = 1;
    shared->AddRef();
    out.sharedData = shared;
    return true;
}
