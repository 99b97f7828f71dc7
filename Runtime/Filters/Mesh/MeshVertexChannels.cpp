// Setting, reading, re-laying-out and recomputing a mesh's vertex channels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
void LogOutOfBounds(const char* name, const Object* mesh)
{
    char message[200];
    std::snprintf(message, sizeof(message),
                  "Mesh.%s is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.",
                  name);
    ErrorStringObject(message, mesh);
}

Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.00001f ? v / length : Vector3f(0, 0, 0);
}
} // namespace

void Mesh::GetStreamMasks(uint32_t out[kMaxVertexStreams]) const
{
    if (!m_SharedData->m_Skin.empty() || !m_Shapes.channels.empty())
    {
        std::copy(kSkinnedStreamMasks, kSkinnedStreamMasks + kMaxVertexStreams, out);
        return;
    }
    GetVertexData().GetStreamMasks(out);
    out[0] = kAllVertexChannelsMask & ~(out[1] | out[2] | out[3]);
}

bool Mesh::ResizeVertices(uint32_t count, uint32_t channels, uint32_t reformat,
                          const VertexChannelFormat16 formats[kShaderChannelCount],
                          const uint32_t streamMasks[kMaxVertexStreams])
{
    const uint32_t present = GetAvailableChannels();
    const uint32_t added = (channels & ~present) | (reformat & channels);
    const uint32_t removed = present & ~channels;
    if (count == GetVertexCount() && added == 0 && removed == 0)
        return true;
    DetachSharedData();
    const uint32_t colorBit = 1u << kShaderChannelColor;
    if ((present & colorBit) != 0 && (added & colorBit) != 0 &&
        ChannelFormatOf(formats[kShaderChannelColor]) != kChannelFormatUNorm8)
        RestoreStoredColorOrder();
    const bool resized = GetVertexData().Resize(count, added, removed, streamMasks, formats);
    if (!m_SharedData->m_Skin.empty())
        m_SharedData->m_Skin.resize(count);
    m_VertexDataDirty = true;
    return resized;
}

bool Mesh::ResizeVerticesDefault(uint32_t count, uint32_t channels, uint32_t reformat,
                                 const VertexChannelFormat16* formats)
{
    uint32_t masks[kMaxVertexStreams];
    GetStreamMasks(masks);
    // Channels new to every stream go where the mesh's rule puts them.
    const uint32_t placed = masks[0] | masks[1] | masks[2] | masks[3];
    masks[0] |= channels & ~placed;
    return ResizeVertices(count, channels, reformat, formats != nullptr ? formats : kDefaultChannelFormats, masks);
}

void Mesh::SetChannelFormat(int channel, int format, int dimension)
{
    VertexChannelFormat16 formats[kShaderChannelCount];
    GetVertexData().GetChannelFormats(formats);
    formats[channel] = MakeChannelFormat(format, dimension);
    ResizeVerticesDefault(GetVertexCount(), GetAvailableChannels() | (1u << channel), 1u << channel, formats);
}

VertexChannelPointer Mesh::GetChannelPointerChecked(int channel, int format, int minimumDimension) const
{
    const VertexData& vertices = GetVertexData();
    if (channel < 0 || channel >= kShaderChannelCount || !vertices.HasChannel(channel))
        return {nullptr, 0};
    const ChannelInfo& info = vertices.GetChannel(channel);
    if (info.format != format || info.dimension < minimumDimension)
        return {nullptr, 0};
    const VertexChannelPointer p = vertices.GetChannelPointer(channel);
    return p.pointer != nullptr ? p : VertexChannelPointer{nullptr, 0};
}

// Makes the channel `format` x `dimension` (keeping the other channels) and copies the values.
bool Mesh::SetChannelData(int channel, int format, int dimension, const void* values, uint32_t count,
                          const char* outOfBoundsName)
{
    if (count != GetVertexCount())
    {
        LogOutOfBounds(outOfBoundsName, this);
        return false;
    }
    DetachSharedData();
    const ChannelInfo& info = GetVertexData().GetChannel(channel);
    const bool matches = GetVertexData().HasChannel(channel) && info.format == format && info.dimension == dimension;
    if (!matches)
    {
        VertexChannelFormat16 formats[kShaderChannelCount];
        GetVertexData().GetChannelFormats(formats);
        formats[channel] = MakeChannelFormat(format, dimension);
        ResizeVerticesDefault(count, GetAvailableChannels() | (1u << channel), 1u << channel, formats);
    }
    const VertexChannelPointer p = GetVertexData().GetChannelPointer(channel);
    if (p.pointer == nullptr)
        return count == 0;
    const size_t size = size_t(GetChannelFormatSize(format)) * size_t(dimension);
    const uint8_t* source = static_cast<const uint8_t*>(values);
    uint8_t* destination = p.pointer;
    for (uint32_t i = 0; i < count; ++i, destination += p.stride, source += size)
        std::memcpy(destination, source, size);
    return true;
}

void Mesh::RemoveChannel(int channel)
{
    if (!GetVertexData().HasChannel(channel))
        return;
    ResizeVerticesDefault(GetVertexCount(), GetAvailableChannels() & ~(1u << channel));
}

void Mesh::SetVertices(const Vector3f* positions, uint32_t count)
{
    if (count > kMeshMaxVertexCount)
    {
        ErrorStringObject("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.", this);
        return;
    }
    const uint32_t oldCount = GetVertexCount();
    if (count < oldCount)
    {
        const dynamic_array<uint8_t>& bytes = GetIndexBuffer();
        const uint16_t* indices = reinterpret_cast<const uint16_t*>(bytes.data());
        for (size_t i = 0; i < bytes.size() / 2; ++i)
        {
            if (indices[i] >= count)
            {
                ErrorStringObject("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                                  "referenced by the triangles array.",
                                  this);
                return;
            }
        }
    }
    DetachSharedData();
    const uint32_t positionBit = 1u << kShaderChannelVertex;
    if (count != oldCount)
    {
        const uint32_t others = GetAvailableChannels() & ~positionBit;
        const bool hadData = HasVertexData();
        ResizeVerticesDefault(count, GetAvailableChannels() | positionBit, 0);
        if (hadData && oldCount != 0 && count > oldCount && others != 0)
            GetVertexData().FillDefaults(oldCount, count - oldCount, others);
    }
    const ChannelInfo& info = GetVertexData().GetChannel(kShaderChannelVertex);
    if (!GetVertexData().HasChannel(kShaderChannelVertex) || info.format != kChannelFormatFloat || info.dimension != 3)
        SetChannelFormat(kShaderChannelVertex, kChannelFormatFloat, 3);
    const VertexChannelPointer p = GetVertexData().GetChannelPointer(kShaderChannelVertex);
    if (p.pointer != nullptr)
    {
        uint8_t* destination = p.pointer;
        for (uint32_t i = 0; i < count; ++i, destination += p.stride)
            std::memcpy(destination, &positions[i], sizeof(Vector3f));
    }
    SetChannelsDirty(positionBit, false);
    if (count != oldCount)
    {
        RecalculateBounds();
        NotifyBoundsChanged();
    }
}

// Normals and tangents: set from a full array, removed by a null or empty one.
void Mesh::SetFloatChannelOrRemove(int channel, int dimension, const void* values, uint32_t count, const char* name)
{
    if (values != nullptr && count != 0)
    {
        if (!SetChannelData(channel, kChannelFormatFloat, dimension, values, count, name))
            return;
    }
    else
    {
        DetachSharedData();
        RemoveChannel(channel);
    }
    m_VertexDataDirty = true;
    NotifyUsers(0);
}

void Mesh::SetNormals(const Vector3f* normals, uint32_t count)
{
    SetFloatChannelOrRemove(kShaderChannelNormal, 3, normals, count, "normals");
}

void Mesh::SetTangents(const Vector4f* tangents, uint32_t count)
{
    SetFloatChannelOrRemove(kShaderChannelTangent, 4, tangents, count, "tangents");
}

void Mesh::SetUv(int index, const float* values, int components, uint32_t count)
{
    if (index < 0 || index >= 4 || components < 1 || components > 4)
        return;
    const int channel = kShaderChannelTexCoord0 + index;
    if (values != nullptr && count != 0)
    {
        if (!SetChannelData(channel, kChannelFormatFloat, components, values, count, index == 1 ? "uv2" : "uv"))
            return;
    }
    else
    {
        DetachSharedData();
        RemoveChannel(channel);
    }
    SetChannelsDirty(1u << channel, false);
}

void Mesh::SetUv2D(int index, const Vector2f* values, uint32_t count)
{
    SetUv(index, reinterpret_cast<const float*>(values), 2, count);
}

void Mesh::SetColors32(const ColorRGBA32* colors, uint32_t count)
{
    if (colors == nullptr || count == 0)
    {
        DetachSharedData();
        RemoveChannel(kShaderChannelColor);
        m_VertexDataDirty = true;
        NotifyUsers(0);
        m_ColorInDeviceOrder = false;
        return;
    }
    if (!SetChannelData(kShaderChannelColor, kChannelFormatUNorm8, 4, colors, count, "colors"))
        return;
    // The colours are copied as they are: on this platform both orders hold the same bytes.
    m_ColorInDeviceOrder = GetGraphicsCaps().vertexColorOrder != 0;
    m_VertexDataDirty = true;
    NotifyUsers(0);
}

void Mesh::SetColors(const ColorRGBAf* colors, uint32_t count)
{
    if (colors == nullptr || count == 0)
    {
        SetColors32(nullptr, 0);
        return;
    }
    if (count != GetVertexCount())
    {
        LogOutOfBounds("colors", this);
        return;
    }
    DetachSharedData();
    SetChannelFormat(kShaderChannelColor, kChannelFormatFloat, 4);
    m_ColorInDeviceOrder = false;
    SetChannelData(kShaderChannelColor, kChannelFormatFloat, 4, colors, count, "colors");
    m_VertexDataDirty = true;
    NotifyUsers(0);
}

void Mesh::GetVertices(Vector3f* output) const
{
    VertexData view;
    view.InitSingleChannelView(output, GetVertexCount(), kShaderChannelVertex, MakeChannelFormat(kChannelFormatFloat, 3));
    CopyVertexChannels(GetVertexCount(), 1u << kShaderChannelVertex, GetVertexData(), view);
}

void Mesh::GetColors(ColorRGBAf* output) const
{
    const VertexData& vertices = GetVertexData();
    if (!vertices.HasChannel(kShaderChannelColor))
        return;
    const ChannelInfo& info = vertices.GetChannel(kShaderChannelColor);
    if (info.format == kChannelFormatUNorm8)
    {
        const VertexChannelPointer p = vertices.GetChannelPointer(kShaderChannelColor);
        if (p.pointer == nullptr)
            return;
        const uint8_t* bytes = p.pointer;
        for (uint32_t i = 0; i < GetVertexCount(); ++i, bytes += p.stride)
        {
            const int n = std::min<int>(info.dimension, 4);
            float rgba[4] = {0, 0, 0, 0};
            for (int c = 0; c < n; ++c)
                rgba[c] = bytes[c] / 255.0f;
            output[i] = ColorRGBAf(rgba[0], rgba[1], rgba[2], rgba[3]);
        }
        return;
    }
    VertexData view;
    view.InitSingleChannelView(output, GetVertexCount(), kShaderChannelColor, MakeChannelFormat(kChannelFormatFloat, 4));
    CopyVertexChannels(GetVertexCount(), 1u << kShaderChannelColor, vertices, view);
}

void Mesh::GetUv(int index, float* output, int components) const
{
    if (index < 0 || index >= 4 || components < 1 || components > 4)
        return;
    const int channel = kShaderChannelTexCoord0 + index;
    VertexData view;
    view.InitSingleChannelView(output, GetVertexCount(), channel, MakeChannelFormat(kChannelFormatFloat, components));
    CopyVertexChannels(GetVertexCount(), 1u << channel, GetVertexData(), view);
}

void Mesh::ConvertUnsupportedChannelFormats()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    VertexChannelFormat16 formats[kShaderChannelCount];
    GetVertexData().GetChannelFormats(formats);
    uint32_t reformat = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (!GetVertexData().HasChannel(channel))
            continue;
        const int format = ChannelFormatOf(formats[channel]);
        if ((format == kChannelFormatFloat16 && !caps.hasHalfFloatVertexChannels) ||
            (format == kChannelFormatSNorm8 && !caps.hasSNorm8VertexChannels))
        {
            const int dimension = channel == kShaderChannelNormal ? 3 : ChannelDimensionOf(formats[channel]);
            formats[channel] = MakeChannelFormat(kChannelFormatFloat, dimension);
            reformat |= 1u << channel;
        }
    }
    if (reformat != 0)
        ResizeVerticesDefault(GetVertexCount(), GetAvailableChannels(), reformat, formats);
    ApplyDeviceColorOrder();
}

void Mesh::ApplyDeviceColorOrder()
{
    if (!GetVertexData().HasChannel(kShaderChannelColor))
        return;
    if (GetVertexData().GetChannel(kShaderChannelColor).format != kChannelFormatUNorm8)
    {
        m_ColorInDeviceOrder = false;
        return;
    }
    // Both orders hold the same bytes on this platform: only the flag changes.
    m_ColorInDeviceOrder = GetGraphicsCaps().vertexColorOrder != 0;
}

void Mesh::RestoreStoredColorOrder()
{
    m_ColorInDeviceOrder = false;
}

void Mesh::RecalculateNormals()
{
    DetachSharedData();
    const uint32_t count = GetVertexCount();
    if (count != 0)
    {
        const uint32_t needed = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal);
        VertexChannelFormat16 formats[kShaderChannelCount];
        GetVertexData().GetChannelFormats(formats);
        uint32_t reformat = 0;
        for (int channel = 0; channel < 2; ++channel)
        {
            const ChannelInfo& info = GetVertexData().GetChannel(channel);
            if (!GetVertexData().HasChannel(channel) || info.format != kChannelFormatFloat || info.dimension != 3)
            {
                formats[channel] = kDefaultChannelFormats[channel];
                reformat |= 1u << channel;
            }
        }
        if (reformat != 0)
            ResizeVerticesDefault(count, GetAvailableChannels() | needed, reformat, formats);
        const VertexChannelPointer positions = GetVertexData().GetChannelPointer(kShaderChannelVertex);
        const VertexChannelPointer normals = GetVertexData().GetChannelPointer(kShaderChannelNormal);
        if (positions.pointer != nullptr && normals.pointer != nullptr)
        {
            auto position = [&](uint32_t i) -> const Vector3f& {
                return *reinterpret_cast<const Vector3f*>(positions.pointer + size_t(i) * positions.stride);
            };
            auto normal = [&](uint32_t i) -> Vector3f& {
                return *reinterpret_cast<Vector3f*>(normals.pointer + size_t(i) * normals.stride);
            };
            dynamic_array<uint32_t> triangles(kMemTempAlloc);
            GetAllTriangles(triangles);
            for (uint32_t i = 0; i < count; ++i)
                normal(i) = Vector3f(0, 0, 0);
            for (size_t t = 0; t + 2 < triangles.size(); t += 3)
            {
                const uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
                if (a >= count || b >= count || c >= count)
                    continue;
                const Vector3f n = Cross(position(b) - position(a), position(c) - position(a));
                normal(a) = normal(a) + n;
                normal(b) = normal(b) + n;
                normal(c) = normal(c) + n;
            }
            for (uint32_t i = 0; i < count; ++i)
            {
                const float squared = SqrMagnitude(normal(i));
                if (squared > 0.0f)
                    normal(i) = normal(i) / std::sqrt(squared);
            }
        }
    }
    m_VertexDataDirty = true;
    NotifyUsers(0);
}

void Mesh::CopyTransformed(Mesh& destination, const Mesh& source, const Matrix4x4f& matrix)
{
    destination.DetachSharedData();
    const VertexData& from = source.GetVertexData();
    VertexChannelFormat16 formats[kShaderChannelCount];
    uint32_t masks[kMaxVertexStreams];
    from.GetChannelFormats(formats);
    from.GetStreamMasks(masks);
    const uint32_t channels = from.GetChannelMask();
    if (&destination != &source)
    {
        VertexData empty;
        destination.GetVertexData().Swap(empty);
        destination.GetVertexData().Resize(from.GetVertexCount(), channels, 0, masks, formats);
    }
    VertexData& to = destination.GetVertexData();
    const uint32_t count = std::min(from.GetVertexCount(), to.GetVertexCount());

    const VertexChannelPointer sourcePositions = source.GetChannelPointerChecked(kShaderChannelVertex, kChannelFormatFloat, 3);
    const VertexChannelPointer positions = destination.GetChannelPointerChecked(kShaderChannelVertex, kChannelFormatFloat, 3);
    if (sourcePositions.pointer != nullptr && positions.pointer != nullptr)
        for (uint32_t i = 0; i < count; ++i)
        {
            const Vector3f p = *reinterpret_cast<const Vector3f*>(sourcePositions.pointer + size_t(i) * sourcePositions.stride);
            *reinterpret_cast<Vector3f*>(positions.pointer + size_t(i) * positions.stride) = matrix.MultiplyPoint3(p);
        }
    Matrix3x3f linear;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            linear.Get(row, column) = matrix.Get(row, column);
    Matrix3x3f normalMatrix = linear;
    normalMatrix.InvertTranspose();
    const VertexChannelPointer sourceNormals = source.GetChannelPointerChecked(kShaderChannelNormal, kChannelFormatFloat, 3);
    const VertexChannelPointer normals = destination.GetChannelPointerChecked(kShaderChannelNormal, kChannelFormatFloat, 3);
    if (sourceNormals.pointer != nullptr && normals.pointer != nullptr)
        for (uint32_t i = 0; i < count; ++i)
        {
            const Vector3f n = *reinterpret_cast<const Vector3f*>(sourceNormals.pointer + size_t(i) * sourceNormals.stride);
            *reinterpret_cast<Vector3f*>(normals.pointer + size_t(i) * normals.stride) =
                NormalizeOrZero(normalMatrix.MultiplyVector3(n));
        }
    const VertexChannelPointer sourceTangents = source.GetChannelPointerChecked(kShaderChannelTangent, kChannelFormatFloat, 4);
    const VertexChannelPointer tangents = destination.GetChannelPointerChecked(kShaderChannelTangent, kChannelFormatFloat, 4);
    if (sourceTangents.pointer != nullptr && tangents.pointer != nullptr)
        for (uint32_t i = 0; i < count; ++i)
        {
            const float* t = reinterpret_cast<const float*>(sourceTangents.pointer + size_t(i) * sourceTangents.stride);
            const Vector3f moved = NormalizeOrZero(linear.MultiplyVector3(Vector3f(t[0], t[1], t[2])));
            float* out = reinterpret_cast<float*>(tangents.pointer + size_t(i) * tangents.stride);
            const float w = t[3];
            out[0] = moved.x;
            out[1] = moved.y;
            out[2] = moved.z;
            out[3] = w;
        }
    if (&destination.GetSharedData() != &source.GetSharedData())
    {
        destination.m_SharedData->m_IndexBuffer = source.m_SharedData->m_IndexBuffer;
        destination.m_SharedData->m_Skin = source.m_SharedData->m_Skin;
    }
    if (&destination != &source)
    {
        destination.m_SubMeshes = source.m_SubMeshes;
        CopyVertexChannels(count, 0x7C, from, to);
    }
    destination.m_ColorInDeviceOrder = source.m_ColorInDeviceOrder;
    destination.m_LocalAABB = source.m_LocalAABB;
    destination.m_CollisionMeshStale = true;
    destination.SetChannelsDirty(channels, true);
    destination.ClearSkinCaches();
}
