#include "Runtime/ParticleSystem/Renderer/ParticleMeshDrawing.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/ShaderChannel.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleRandom.h"
#include "Runtime/ParticleSystem/Renderer/ParticleRenderArrays.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"

namespace
{
// The stream a particle's mesh choice is drawn from.
constexpr uint32_t kMeshChoiceSeedOffset = 0xBC524E5Fu;

// Read through stride-0 iterators for channels a mesh lacks; never written.
float s_ZeroFloats[4] = {0, 0, 0, 0};
ColorRGBA32 s_OpaqueWhite(255, 255, 255, 255);

template <class T> StrideIterator<T> ConstantReader(void* value)
{
    return StrideIterator<T>{static_cast<uint8_t*>(value), 0};
}

bool Uses(uint32_t mask, int channel)
{
    return (mask & (1u << channel)) != 0;
}

Vector3f Rotate(const Matrix4x4f& m, const Vector3f& v)
{
    return m.MultiplyVector3(v);
}
} // namespace

int GetParticleMeshRecords(const ParticleSystemRenderer& renderer, uint32_t shaderChannels,
                           ParticleMeshRecord records[kMaxParticleMeshes])
{
    int count = 0;
    for (int slot = 0; slot < kMaxParticleMeshes; ++slot)
    {
        Mesh* mesh = renderer.GetCachedMesh(slot);
        const dynamic_array<uint16_t>& indices = renderer.GetCachedMeshIndices(slot);
        if (mesh == nullptr || indices.empty() || !mesh->HasVertexData())
            break;
        ParticleMeshRecord& record = records[count];
        record = ParticleMeshRecord();
        record.position = mesh->GetChannelIterator<Vector3f>(kShaderChannelVertex, kChannelFormatFloat, 3);
        // Positions are what a mesh particle is made of; a mesh without them ends the list.
        if (record.position.IsNull())
            break;
        record.vertexCount = mesh->GetVertexCount();
        record.indices = indices.data();
        record.indexCount = uint32_t(indices.size());
        record.normal = mesh->GetChannelIterator<Vector3f>(kShaderChannelNormal, kChannelFormatFloat, 3);
        if (record.normal.IsNull())
            record.normal = ConstantReader<Vector3f>(s_ZeroFloats);
        record.tangent = mesh->GetChannelIterator<Vector4f>(kShaderChannelTangent, kChannelFormatFloat, 4);
        if (record.tangent.IsNull())
            record.tangent = ConstantReader<Vector4f>(s_ZeroFloats);
        record.color = mesh->GetChannelIterator<ColorRGBA32>(kShaderChannelColor, kChannelFormatUNorm8, 4);
        if (record.color.IsNull())
            record.color = ConstantReader<ColorRGBA32>(&s_OpaqueWhite);
        for (int set = 0; set < kMaxParticleMeshTexCoordSets; ++set)
        {
            const int channel = kShaderChannelTexCoord0 + set;
            record.texCoords[set] = ConstantReader<float>(s_ZeroFloats);
            if (!Uses(shaderChannels, channel))
                continue;
            const int width = mesh->GetVertexData().GetChannel(channel).dimension;
            StrideIterator<float> reader = mesh->GetChannelIterator<float>(channel, kChannelFormatFloat, 1);
            if (reader.IsNull() || width <= 0)
                continue;
            record.texCoords[set] = reader;
            record.texCoordWidth[set] = std::min(width, 4);
        }
        ++count;
    }
    return count;
}

ParticleMeshLayout ComputeParticleMeshLayout(const ParticleMeshRecord* records, int recordCount,
                                             uint32_t shaderChannels)
{
    ParticleMeshLayout out;
    out.tangents = Uses(shaderChannels, kShaderChannelTangent);
    out.normals = out.tangents || Uses(shaderChannels, kShaderChannelNormal);
    for (int r = 0; r < recordCount; ++r)
        for (int set = 0; set < kMaxParticleMeshTexCoordSets; ++set)
            if (records[r].texCoordWidth[set] > 0)
            {
                out.texCoordSets = std::max(out.texCoordSets, set + 1);
                out.texCoordWidth = std::max(out.texCoordWidth, records[r].texCoordWidth[set]);
            }
    uint32_t offset = 0;
    auto add = [&](int channel, int format, int dimension, uint32_t bytes) {
        out.layout.channels[channel] = ChannelInfo{0, uint8_t(offset), uint8_t(format), uint8_t(dimension)};
        out.channelMask |= 1u << channel;
        offset += bytes;
    };
    add(kShaderChannelVertex, kChannelFormatFloat, 3, 12);
    if (out.normals)
        add(kShaderChannelNormal, kChannelFormatFloat, 3, 12);
    add(kShaderChannelColor, kChannelFormatUNorm8, 4, 4);
    for (int set = 0; set < out.texCoordSets; ++set)
        add(kShaderChannelTexCoord0 + set, kChannelFormatFloat, out.texCoordWidth, uint32_t(4 * out.texCoordWidth));
    if (out.tangents)
        add(kShaderChannelTangent, kChannelFormatFloat, 4, 16);
    out.stride = offset;
    return out;
}

int ChooseParticleMesh(uint32_t randomSeed, int recordCount)
{
    const float r = ParticleStreamFloat(randomSeed, kMeshChoiceSeedOffset);
    for (int k = 0; k < recordCount - 1; ++k)
        if (r <= float(k + 1) / float(recordCount))
            return k;
    return recordCount - 1;
}

size_t CountParticleMeshBatch(const ParticleMeshRecord* records, const uint8_t* choice, size_t first, size_t end,
                              uint32_t& vertexCount, uint32_t& indexCount)
{
    vertexCount = 0;
    indexCount = 0;
    size_t i = first;
    for (; i < end; ++i)
    {
        const ParticleMeshRecord& record = records[choice[i]];
        if (i != first && (indexCount >= kMaxParticleMeshBatchIndices ||
                           vertexCount + record.vertexCount > kMaxParticleMeshBatchVertices))
            break;
        vertexCount += record.vertexCount;
        indexCount += record.indexCount;
    }
    return i - first;
}

size_t WriteMeshParticleVertices(const ParticleMeshRecord& record, ColorRGBA32 color,
                                 const ParticleMeshLayout& layout, const Matrix4x4f& scaledTransform,
                                 const Matrix4x4f& rotation, uint8_t* output)
{
    const ChannelInfo* channels = layout.layout.channels;
    const uint32_t normalOffset = channels[kShaderChannelNormal].offset;
    const uint32_t colorOffset = channels[kShaderChannelColor].offset;
    const uint32_t tangentOffset = channels[kShaderChannelTangent].offset;
    const uint32_t texOffset = channels[kShaderChannelTexCoord0].offset;
    for (uint32_t v = 0; v < record.vertexCount; ++v)
    {
        uint8_t* out = output + size_t(v) * layout.stride;
        const Vector3f position = scaledTransform.MultiplyPoint3(record.position[v]);
        std::memcpy(out, &position, sizeof position);
        if (layout.normals)
        {
            const Vector3f normal = Rotate(rotation, record.normal[v]);
            std::memcpy(out + normalOffset, &normal, sizeof normal);
        }
        const ColorRGBA32 meshColor = record.color[v];
        const ColorRGBA32 mixed(uint8_t(((meshColor.r + 1) * color.r) >> 8), uint8_t(((meshColor.g + 1) * color.g) >> 8),
                                uint8_t(((meshColor.b + 1) * color.b) >> 8), uint8_t(((meshColor.a + 1) * color.a) >> 8));
        std::memcpy(out + colorOffset, &mixed, sizeof mixed);
        float* tex = reinterpret_cast<float*>(out + texOffset);
        for (int set = 0; set < layout.texCoordSets; ++set)
        {
            const int width = record.texCoordWidth[set];
            const float* values = &record.texCoords[set][v];
            float padded[4] = {0, 0, 0, 0};
            for (int c = 0; c < width && c < layout.texCoordWidth; ++c)
                padded[c] = values[c];
            std::memcpy(tex, padded, sizeof(float) * size_t(layout.texCoordWidth));
            tex += layout.texCoordWidth;
        }
        if (layout.tangents)
        {
            const Vector4f t = record.tangent[v];
            const Vector3f turned = Rotate(rotation, Vector3f(t.x, t.y, t.z));
            const float tangent[4] = {turned.x, turned.y, turned.z, t.w};
            std::memcpy(out + tangentOffset, tangent, sizeof tangent);
        }
    }
    return size_t(record.vertexCount) * layout.stride;
}

void DrawMeshParticles(const ParticleSystemRenderer& renderer, const ChannelAssigns& channels,
                       const ParticleArrays& particles, const ParticleRenderArrays& renderArrays, size_t count,
                       const Matrix4x4f& view, const Matrix4x4f& particleToWorld)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr || count == 0)
        return;
    const uint32_t shaderChannels = channels.GetSourceMap();
    ParticleMeshRecord records[kMaxParticleMeshes];
    const int recordCount = GetParticleMeshRecords(renderer, shaderChannels, records);
    if (recordCount == 0)
        return;
    const ParticleMeshLayout layout = ComputeParticleMeshLayout(records, recordCount, shaderChannels);
    MeshVertexFormat* format = GetMeshVertexFormatManager().GetOrCreateFormat(layout.layout);
    if (format == nullptr)
        return;
    VertexDeclaration* declaration = format->GetVertexDeclaration(layout.channelMask, nullptr);

    dynamic_array<uint8_t> choice(kMemTempAlloc);
    choice.resize_uninitialized(count);
    for (size_t i = 0; i < count; ++i)
        choice[i] = uint8_t(ChooseParticleMesh(particles.randomSeed[i], recordCount));

    const bool hasAxis = particles.UsesAxisOfRotation();
    DynamicVBO& vbo = device->GetDynamicVBO();
    for (size_t first = 0; first < count;)
    {
        uint32_t vertexCount = 0, indexCount = 0;
        const size_t n = CountParticleMeshBatch(records, choice.data(), first, count, vertexCount, indexCount);
        void* vertices = nullptr;
        uint16_t* indices = nullptr;
        if (!vbo.GetChunk(layout.stride, vertexCount, indexCount, kPrimitiveTriangles, &vertices, &indices))
            return;
        uint8_t* out = static_cast<uint8_t*>(vertices);
        uint32_t written = 0;
        for (size_t i = first; i < first + n; ++i)
        {
            const ParticleMeshRecord& record = records[choice[i]];
            Vector3f axis = hasAxis ? particles.axisOfRotation[i] : Vector3f(0, 1, 0);
            const float length = Magnitude(axis);
            axis = length > 0.00001f ? axis / length : Vector3f(0, 1, 0);
            const float half = 0.5f * particles.rotation[i];
            const float s = std::sin(half);
            const Quaternionf q(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
            Matrix4x4f rotation;
            rotation.SetTR(particles.position[i], q);
            Matrix4x4f scaled = rotation;
            const float size = renderArrays.sizes[i];
            for (int column = 0; column < 3; ++column)
                for (int row = 0; row < 3; ++row)
                    scaled.Get(row, column) *= size;
            out += WriteMeshParticleVertices(record, renderArrays.colors[i], layout, scaled, rotation, out);
            for (uint32_t k = 0; k < record.indexCount; ++k)
                *indices++ = uint16_t(record.indices[k] + written);
            written += record.vertexCount;
        }
        vbo.ReleaseChunk(vertexCount, indexCount);
        device->SetViewMatrix(view);
        device->SetWorldMatrix(particleToWorld);
        vbo.DrawChunk(channels, declaration);
        first += n;
    }
}
