#include "Runtime/IMGUI/GUITextureMesh.h"
#include <cmath>
#include <cstring>
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/ShaderChannel.h"

namespace
{
float RoundHalfUp(float value)
{
    return std::floor(value + 0.5f);
}

GUITextureVertex Vertex(float x, float y, ColorRGBA32 color, float u, float v)
{
    return GUITextureVertex{x, y, 0.0f, color, u, v};
}

constexpr uint32_t kChannelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
} // namespace

void BuildGUITextureMesh(const Rectf& rect, int textureWidth, int textureHeight, int left, int right, int top,
                         int bottom, ColorRGBA32 color, bool alwaysGrid, GUITextureMesh& mesh)
{
    const float x0 = RoundHalfUp(rect.x), x1 = RoundHalfUp(rect.x + rect.width);
    const float y0 = RoundHalfUp(rect.y), y1 = RoundHalfUp(rect.y + rect.height);
    if (!alwaysGrid && left == 0 && right == 0 && top == 0 && bottom == 0)
    {
        mesh.vertices[0] = Vertex(x0, y0, color, 0, 0);
        mesh.vertices[1] = Vertex(x1, y0, color, 1, 0);
        mesh.vertices[2] = Vertex(x0, y1, color, 0, 1);
        mesh.vertices[3] = Vertex(x1, y1, color, 1, 1);
        const uint16_t quad[kGUITextureQuadIndexCount] = {0, 2, 3, 0, 3, 1};
        std::memcpy(mesh.indices, quad, sizeof(quad));
        mesh.vertexCount = kGUITextureQuadVertexCount;
        mesh.indexCount = kGUITextureQuadIndexCount;
        return;
    }
    // A texture without size leaves the inner texture coordinates at the edges.
    const float w = textureWidth > 0 ? float(textureWidth) : 1.0f;
    const float h = textureHeight > 0 ? float(textureHeight) : 1.0f;
    const float xs[4] = {x0, x0 + float(left), x1 - float(right), x1};
    const float us[4] = {0.0f, float(left) / w, 1.0f - float(right) / w, 1.0f};
    const float ys[4] = {y0, y0 + float(bottom), y1 - float(top), y1};
    const float vs[4] = {0.0f, float(bottom) / h, 1.0f - float(top) / h, 1.0f};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            mesh.vertices[row * 4 + column] = Vertex(xs[column], ys[row], color, us[column], vs[row]);
    int index = 0;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            const uint16_t corner = uint16_t(row * 4 + column);
            const uint16_t quad[6] = {corner, uint16_t(corner + 4), uint16_t(corner + 5),
                                      corner, uint16_t(corner + 5), uint16_t(corner + 1)};
            std::memcpy(mesh.indices + index, quad, sizeof(quad));
            index += 6;
        }
    mesh.vertexCount = kGUITextureGridVertexCount;
    mesh.indexCount = kGUITextureGridIndexCount;
}

bool DrawGUITextureMeshChunk(const GUITextureMesh& mesh, const ChannelAssigns& channels)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr || mesh.vertexCount == 0)
        return false;
    MeshVertexFormat* format = GetMeshVertexFormatManager().GetFormatForChannelMask(kChannelMask);
    VertexDeclaration* declaration = format != nullptr ? format->GetVertexDeclaration(kChannelMask, nullptr) : nullptr;
    DynamicVBO& vbo = device->GetDynamicVBO();
    void* vertices = nullptr;
    uint16_t* indices = nullptr;
    if (!vbo.GetChunk(sizeof(GUITextureVertex), uint32_t(mesh.vertexCount), uint32_t(mesh.indexCount),
                      kPrimitiveTriangles, &vertices, &indices))
        return false;
    std::memcpy(vertices, mesh.vertices, sizeof(GUITextureVertex) * size_t(mesh.vertexCount));
    std::memcpy(indices, mesh.indices, sizeof(uint16_t) * size_t(mesh.indexCount));
    vbo.ReleaseChunk(uint32_t(mesh.vertexCount), uint32_t(mesh.indexCount));
    vbo.DrawChunk(channels, declaration);
    return true;
}
