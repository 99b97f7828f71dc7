// Immediate mode of the device base: vertices pushed one at a time into the device's own
// vertex buffer or the dynamic VBO, drawn in batches of at most 768 vertices.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ImmediateModeState.h"

namespace
{
// The sphere is a dodecahedron: at this multiple of its circumradius its faces touch the sphere
// of radius `size`.
const float kSphereRadiusScale = 1.258408f;

// Unit directions of the dodecahedron's corners, three per triangle, each face fanned from a
// corner and wound outwards.
const std::vector<Vector3f>& GetSphereTriangleDirections()
{
    static const std::vector<Vector3f> directions = [] {
        const float phi = 1.618034f;
        const float inverse = 0.618034f;
        std::vector<Vector3f> corners;
        for (int i = 0; i < 8; ++i)
            corners.push_back(Vector3f(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f));
        for (int i = 0; i < 4; ++i)
        {
            const float a = i & 1 ? inverse : -inverse;
            const float b = i & 2 ? phi : -phi;
            corners.push_back(Vector3f(0.0f, a, b));
            corners.push_back(Vector3f(a, b, 0.0f));
            corners.push_back(Vector3f(b, 0.0f, a));
        }
        for (Vector3f& corner : corners)
            corner = Normalize(corner);
        std::vector<Vector3f> result;
        for (int i = 0; i < 4; ++i)
        {
            const float a = i & 1 ? 1.0f : -1.0f;
            const float b = i & 2 ? phi : -phi;
            for (const Vector3f& axis : {Vector3f(0.0f, b, a), Vector3f(b, a, 0.0f), Vector3f(a, 0.0f, b)})
            {
                // The five corners nearest the face's normal, in order around it.
                const Vector3f normal = Normalize(axis);
                const Vector3f u = Normalize(Cross(normal, std::fabs(normal.x) < 0.9f ? Vector3f(1, 0, 0)
                                                                                       : Vector3f(0, 1, 0)));
                const Vector3f w = Cross(normal, u);
                std::vector<std::pair<float, Vector3f>> face;
                for (const Vector3f& corner : corners)
                {
                    if (Dot(corner, normal) > 0.7f)
                        face.push_back({std::atan2(Dot(corner, w), Dot(corner, u)), corner});
                }
                std::sort(face.begin(), face.end(),
                          [](const std::pair<float, Vector3f>& l, const std::pair<float, Vector3f>& r) {
                              return l.first < r.first;
                          });
                for (size_t k = 1; k + 1 < face.size(); ++k)
                {
                    result.push_back(face[0].second);
                    result.push_back(face[k].second);
                    result.push_back(face[k + 1].second);
                }
            }
        }
        return result;
    }();
    return directions;
}

void SetChannel(ChannelInfo& channel, int offset, int dimension)
{
    channel.stream = 0;
    channel.offset = uint8_t(offset);
    channel.format = kChannelFormatFloat;
    channel.dimension = uint8_t(dimension);
}

} // namespace

ImmediateModeState::ImmediateModeState(bool useDynamic) : useDynamicVBO(useDynamic)
{
    defaultChannels.Bind(kShaderChannelVertex, 0);
    defaultChannels.Bind(kShaderChannelNormal, 2);
    defaultChannels.Bind(kShaderChannelColor, 1);
    defaultChannels.Bind(kShaderChannelTexCoord0, 4);
    defaultChannels.Bind(kShaderChannelTexCoord1, 5);
    defaultChannels.Bind(kShaderChannelTexCoord2, 6);
    defaultChannels.Bind(kShaderChannelTexCoord3, 7);
    channels = defaultChannels;
    SetChannel(format.channels[kShaderChannelVertex], 0, 3);
    SetChannel(format.channels[kShaderChannelNormal], 12, 3);
    SetChannel(format.channels[kShaderChannelColor], 24, 4);
    for (int unit = 0; unit < 4; ++unit)
        SetChannel(format.channels[kShaderChannelTexCoord0 + unit], 40 + 12 * unit, 3);
    ResetCurrentVertex();
    saved = current;
}

void ImmediateModeState::ResetCurrentVertex()
{
    std::memset(&current, 0, sizeof(current));
    for (float& component : current.color)
        component = 1.0f;
}

void FillImmediateQuadIndices(uint16_t* indices, int quadCount)
{
    for (int c = 0; c < quadCount; ++c)
    {
        const uint16_t first = uint16_t(4 * c);
        uint16_t* quad = indices + 6 * c;
        quad[0] = uint16_t(first + 1);
        quad[1] = uint16_t(first + 2);
        quad[2] = first;
        quad[3] = uint16_t(first + 2);
        quad[4] = uint16_t(first + 3);
        quad[5] = first;
    }
}

void GfxDevice::ImmediateBegin(GfxPrimitiveType type, const ChannelAssigns* channels)
{
    ImmediateModeState& state = *m_Immediate;
    if (state.writePointer != nullptr)
        return;
    if (!state.useDynamicVBO && state.vertexBuffer == nullptr)
    {
        state.vertexBuffer = CreateVertexBuffer();
        if (state.vertexBuffer != nullptr)
            UpdateVertexBuffer(state.vertexBuffer, kGfxBufferUsageDynamic, 1, ImmediateModeState::kBufferBytes,
                               nullptr);
    }
    state.channels = channels != nullptr ? *channels : state.defaultChannels;
    state.type = type;
    state.vertexCount = 0;
    void* target = nullptr;
    if (state.useDynamicVBO)
    {
        if (!GetDynamicVBO().GetChunk(sizeof(ImmediateVertexData), ImmediateModeState::kMaxVertices, 0, type, &target,
                                      nullptr))
            target = nullptr;
    }
    else if (state.vertexBuffer != nullptr && state.vertexBuffer->GetBufferSize() >= ImmediateModeState::kBufferBytes)
    {
        target = BeginWriteVertices(state.vertexBuffer, 0, ImmediateModeState::kBufferBytes);
    }
    // Without a target the batch stays closed: its vertices and its end are ignored.
    state.writePointer = static_cast<uint8_t*>(target);
    state.ResetCurrentVertex();
}

void GfxDevice::ImmediateVertex(float x, float y, float z)
{
    ImmediateModeState& state = *m_Immediate;
    if (state.writePointer == nullptr)
        return;
    state.current.position[0] = x;
    state.current.position[1] = y;
    state.current.position[2] = z;
    std::memcpy(state.writePointer, &state.current, sizeof(ImmediateVertexData));
    state.writePointer += sizeof(ImmediateVertexData);
    ++state.vertexCount;
    if (state.type == kPrimitiveTriangleStrip && state.vertexCount == ImmediateModeState::kMaxVertices - 1)
        state.saved = state.current;
    if (state.vertexCount < ImmediateModeState::kMaxVertices)
        return;

    // The batch is full: draw it and go on in a new one, strips continuing where they were.
    const GfxPrimitiveType type = state.type;
    const ChannelAssigns channels = state.channels;
    const ImmediateVertexData last = state.current;
    ImmediateEnd();
    ImmediateBegin(type, &channels);
    // The attributes set before the split hold for the vertices after it.
    state.current = last;
    if (state.writePointer == nullptr)
        return;
    if (type == kPrimitiveTriangleStrip)
    {
        std::memcpy(state.writePointer, &state.saved, sizeof(ImmediateVertexData));
        std::memcpy(state.writePointer + sizeof(ImmediateVertexData), &last, sizeof(ImmediateVertexData));
        state.writePointer += 2 * sizeof(ImmediateVertexData);
        state.vertexCount = 2;
    }
    else if (type == kPrimitiveLineStrip)
    {
        std::memcpy(state.writePointer, &last, sizeof(ImmediateVertexData));
        state.writePointer += sizeof(ImmediateVertexData);
        state.vertexCount = 1;
    }
}

void GfxDevice::ImmediateNormal(float x, float y, float z)
{
    float* normal = m_Immediate->current.normal;
    normal[0] = x;
    normal[1] = y;
    normal[2] = z;
}

void GfxDevice::ImmediateColor(float r, float g, float b, float a)
{
    float* color = m_Immediate->current.color;
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
}

void GfxDevice::ImmediateTexCoordAll(float x, float y, float z)
{
    for (float* texCoord : m_Immediate->current.texCoords)
    {
        texCoord[0] = x;
        texCoord[1] = y;
        texCoord[2] = z;
    }
}

void GfxDevice::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (unit < 0 || unit > 3)
        return;
    float* texCoord = m_Immediate->current.texCoords[unit];
    texCoord[0] = x;
    texCoord[1] = y;
    texCoord[2] = z;
}

void GfxDevice::ImmediateEnd()
{
    ImmediateModeState& state = *m_Immediate;
    if (state.writePointer == nullptr)
        return;
    const uint32_t count = state.vertexCount;
    state.writePointer = nullptr;
    state.vertexCount = 0;
    const int primitives = GetPrimitiveCount(int(count), state.type, false);
    VertexDeclaration* declaration =
        GetVertexDeclaration(RestrictChannelsLayout(state.format, state.channels.GetSourceMap()));

    if (state.useDynamicVBO)
    {
        DynamicVBO& vbo = GetDynamicVBO();
        vbo.ReleaseChunk(count, 0);
        if (primitives > 0)
            vbo.DrawChunk(state.channels, declaration);
        return;
    }

    EndWriteVertices(state.vertexBuffer, count * sizeof(ImmediateVertexData));
    if (primitives <= 0)
        return;
    VertexStreamSource stream;
    stream.buffer = state.vertexBuffer;
    stream.stride = sizeof(ImmediateVertexData);
    DrawBuffersRange range;
    range.vertexCount = count;
    if (state.type == kPrimitiveQuads && !GetGraphicsCaps().hasNativeQuads)
    {
        if (state.quadIndexBuffer == nullptr)
        {
            state.quadIndexBuffer = CreateIndexBuffer();
            if (state.quadIndexBuffer == nullptr)
                return;
            uint16_t indices[ImmediateModeState::kQuadIndexCount];
            FillImmediateQuadIndices(indices, ImmediateModeState::kMaxQuads);
            UpdateIndexBuffer(state.quadIndexBuffer, kGfxBufferUsageStatic, sizeof(indices), indices);
        }
        range.topology = kPrimitiveTriangles;
        range.indexCount = count / 4 * 6;
        DrawBuffers(state.quadIndexBuffer, &stream, 1, &range, 1, declaration, state.channels);
        return;
    }
    range.topology = state.type;
    DrawBuffers(nullptr, &stream, 1, &range, 1, declaration, state.channels);
}

void GfxDevice::ImmediateShape(float x, float y, float z, float size, ImmediateShapeType shape)
{
    if (shape == kImmediateShapeCube)
    {
        // Each face: its axis, its side, and two axes spanning it.
        static const int kFaces[6][4] = {{0, 1, 1, 2}, {0, -1, 2, 1}, {1, 1, 2, 0},
                                         {1, -1, 0, 2}, {2, 1, 0, 1}, {2, -1, 1, 0}};
        static const float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const float center[3] = {x, y, z};
        ImmediateBegin(kPrimitiveQuads, nullptr);
        ImmediateNormal(0.0f, 0.0f, 0.0f);
        for (const int* face : kFaces)
        {
            for (const float* corner : kCorners)
            {
                float p[3];
                p[face[0]] = center[face[0]] + float(face[1]) * size;
                p[face[2]] = center[face[2]] + corner[0] * size;
                p[face[3]] = center[face[3]] + corner[1] * size;
                ImmediateVertex(p[0], p[1], p[2]);
            }
        }
        ImmediateEnd();
        return;
    }
    if (shape == kImmediateShapeSphere)
    {
        const float radius = kSphereRadiusScale * size;
        ImmediateBegin(kPrimitiveTriangles, nullptr);
        ImmediateNormal(0.0f, 0.0f, 0.0f);
        for (const Vector3f& d : GetSphereTriangleDirections())
            ImmediateVertex(x + d.x * radius, y + d.y * radius, z + d.z * radius);
        ImmediateEnd();
        return;
    }
    ErrorString("Unknown ImmediateShape");
}
