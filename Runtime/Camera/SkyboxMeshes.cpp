#include "Runtime/Camera/SkyboxMeshes.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

namespace
{
// Position, colour and texture coordinate 0.
constexpr uint32_t kSkyboxChannelMask = 13;

struct CubeVertex
{
    float position[3];
    ColorRGBA32 color;
    float uv[2];
};
static_assert(sizeof(CubeVertex) == kSkyboxCubeVertexSize, "cube vertex layout");

struct SphereVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector3f uv;
};
static_assert(sizeof(SphereVertex) == kSkyboxSphereVertexSize, "sphere vertex layout");

// Corners a, b, c, d of each face, +z, -z, +x, -x, +y, -y; triangles (a, b, c) and (a, c, d).
constexpr float kFaceCorners[6][4][3] = {
    {{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}},     {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}},
    {{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}},     {{-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}},
    {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}},     {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}},
};
constexpr float kCornerUV[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
constexpr int kFaceTriangleCorners[6] = {0, 1, 2, 0, 2, 3};

VertexBuffer* gCubeBuffer = nullptr;
VertexBuffer* gSphereBuffer = nullptr;
uint32_t gSphereVertexCount = 0;
MeshVertexFormat* gCubeFormat = nullptr;
MeshVertexFormat* gSphereFormat = nullptr;
bool gShutdownRegistered = false;

void ReleaseAtShutdown()
{
    ReleaseSkyboxMeshes();
}

void RegisterRelease()
{
    if (gShutdownRegistered)
        return;
    gShutdownRegistered = GetGlobalCallbacks().playerShutdown.Register(ReleaseAtShutdown);
}

Vector3f Normalised(const Vector3f& v)
{
    const float length = std::sqrt((v.x * v.x + v.y * v.y) + v.z * v.z);
    return Vector3f(v.x / length, v.y / length, v.z / length);
}

Vector3f Middle(const Vector3f& a, const Vector3f& b)
{
    return Normalised(a * 0.5f + b * 0.5f);
}

void Emit(std::vector<Vector3f>& out, const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

std::vector<Vector3f> Subdivide(const std::vector<Vector3f>& in)
{
    std::vector<Vector3f> out;
    out.reserve(in.size() * 4);
    for (size_t i = 0; i + 2 < in.size(); i += 3)
    {
        const Vector3f& a = in[i];
        const Vector3f& b = in[i + 1];
        const Vector3f& c = in[i + 2];
        const Vector3f ab = Middle(a, b), bc = Middle(b, c), ca = Middle(c, a);
        Emit(out, a, ab, ca);
        Emit(out, ab, b, bc);
        Emit(out, bc, ca, ab);
        Emit(out, c, ca, bc);
    }
    return out;
}

// Splits the triangles near the horizon in three, keeping the edge closest to horizontal whole.
std::vector<Vector3f> SplitNearHorizon(const std::vector<Vector3f>& in, float threshold)
{
    std::vector<Vector3f> out;
    out.reserve(in.size() * 3);
    for (size_t i = 0; i + 2 < in.size(); i += 3)
    {
        const Vector3f& p0 = in[i];
        const Vector3f& p1 = in[i + 1];
        const Vector3f& p2 = in[i + 2];
        const float highest = std::max(std::max(std::fabs(p0.y), std::fabs(p1.y)), std::fabs(p2.y));
        if (highest > threshold)
        {
            Emit(out, p0, p1, p2);
            continue;
        }
        const float e01 = std::fabs(p1.y - p0.y), e12 = std::fabs(p1.y - p2.y), e20 = std::fabs(p2.y - p0.y);
        Vector3f a = p0, b = p1, c = p2;
        if (e01 < e12 && e01 < e20)
        {
            a = p1;
            b = p2;
            c = p0;
        }
        else if (e12 < e20 && e12 < e01)
        {
            a = p2;
            b = p0;
            c = p1;
        }
        const Vector3f ab = Middle(a, b), bc = Middle(b, c);
        Emit(out, b, bc, ab);
        if (SqrMagnitude(ab - c) > SqrMagnitude(bc - a))
        {
            Emit(out, bc, c, a);
            Emit(out, ab, bc, a);
        }
        else
        {
            Emit(out, ab, bc, c);
            Emit(out, ab, c, a);
        }
    }
    return out;
}

std::vector<Vector3f> BuildSphere()
{
    const Vector3f top(0, 1, 0), bottom(0, -1, 0), px(1, 0, 0), nx(-1, 0, 0), pz(0, 0, 1), nz(0, 0, -1);
    std::vector<Vector3f> triangles;
    Emit(triangles, top, nz, px);
    Emit(triangles, top, px, pz);
    Emit(triangles, top, pz, nx);
    Emit(triangles, top, nx, nz);
    Emit(triangles, bottom, px, nz);
    Emit(triangles, bottom, pz, px);
    Emit(triangles, bottom, nx, pz);
    Emit(triangles, bottom, nz, nx);
    for (Vector3f& v : triangles)
        v = Normalised(v);
    for (int pass = 0; pass < 3; ++pass)
        triangles = Subdivide(triangles);
    for (int k = 0; k < 2; ++k)
        triangles = SplitNearHorizon(triangles, std::pow(0.5f, float(k + 1)));
    return triangles;
}

VertexBuffer* Upload(const void* data, size_t size)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr)
        return nullptr;
    VertexBuffer* buffer = device->CreateVertexBuffer();
    if (buffer == nullptr)
        return nullptr;
    device->UpdateVertexBuffer(buffer, kGfxBufferUsageStatic, 1, size, data);
    RegisterRelease();
    return buffer;
}
} // namespace

uint32_t BuildSkyboxSpherePositions(Vector3f* out, uint32_t capacity)
{
    const std::vector<Vector3f> triangles = BuildSphere();
    if (out != nullptr)
        for (uint32_t i = 0; i < capacity && i < triangles.size(); ++i)
            out[i] = triangles[i];
    return uint32_t(triangles.size());
}

VertexBuffer* GetSkyboxCubeBuffer()
{
    if (gCubeBuffer != nullptr)
        return gCubeBuffer;
    CubeVertex vertices[kSkyboxCubeVertexCount];
    for (int face = 0; face < 6; ++face)
        for (int k = 0; k < 6; ++k)
        {
            const int corner = kFaceTriangleCorners[k];
            CubeVertex& vertex = vertices[face * 6 + k];
            std::memcpy(vertex.position, kFaceCorners[face][corner], sizeof(vertex.position));
            vertex.color = ColorRGBA32(255, 255, 255, 255);
            vertex.uv[0] = kCornerUV[corner][0];
            vertex.uv[1] = kCornerUV[corner][1];
        }
    gCubeBuffer = Upload(vertices, sizeof(vertices));
    return gCubeBuffer;
}

MeshVertexFormat* GetSkyboxCubeVertexFormat()
{
    if (gCubeFormat == nullptr)
        gCubeFormat = GetMeshVertexFormatManager().GetFormatForChannelMask(kSkyboxChannelMask);
    return gCubeFormat;
}

VertexBuffer* GetSkyboxSphereBuffer()
{
    if (gSphereBuffer != nullptr)
        return gSphereBuffer;
    const std::vector<Vector3f> triangles = BuildSphere();
    std::vector<SphereVertex> vertices(triangles.size());
    for (size_t i = 0; i < triangles.size(); ++i)
        vertices[i] = SphereVertex{triangles[i], ColorRGBA32(255, 255, 255, 255), triangles[i]};
    gSphereBuffer = Upload(vertices.data(), vertices.size() * sizeof(SphereVertex));
    gSphereVertexCount = gSphereBuffer != nullptr ? uint32_t(vertices.size()) : 0;
    return gSphereBuffer;
}

uint32_t GetSkyboxSphereVertexCount()
{
    return gSphereVertexCount;
}

MeshVertexFormat* GetSkyboxSphereVertexFormat()
{
    if (gSphereFormat == nullptr)
    {
        VertexChannelsLayout layout = GetSkyboxCubeVertexFormat()->GetLayout();
        layout.channels[kShaderChannelTexCoord0].dimension = 3;
        gSphereFormat = GetMeshVertexFormatManager().GetOrCreateFormat(layout);
    }
    return gSphereFormat;
}

void ReleaseSkyboxMeshes()
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr)
        return;
    if (gCubeBuffer != nullptr)
        device->DeleteVertexBuffer(gCubeBuffer);
    if (gSphereBuffer != nullptr)
        device->DeleteVertexBuffer(gSphereBuffer);
    gCubeBuffer = nullptr;
    gSphereBuffer = nullptr;
    gSphereVertexCount = 0;
}
