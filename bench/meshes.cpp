// Meshes: setting the channels of 65,535 vertices and uploading them through the OpenGL ES
// device (llvmpipe through headless EGL), beside the same interleaved layout filled by hand and
// sent with glBufferData; and decompressing a compressed mesh, beside a plain loop that unpacks
// the same bit vectors into arrays.
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/opengles/GLHeadersGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/ShellGLHooksGLES.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"

namespace
{
constexpr uint32_t kVertexCount = 65535;

struct MeshSource
{
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uv;
    MeshSource()
    {
        for (uint32_t i = 0; i < kVertexCount; ++i)
        {
            const float a = float(i) * 0.001f;
            positions.push_back(Vector3f(std::cos(a), std::sin(a), float(i % 256) / 256.0f));
            normals.push_back(Vector3f(std::cos(a), 0, std::sin(a)));
            uv.push_back(Vector2f(float(i % 256) / 256.0f, float(i / 256) / 256.0f));
        }
    }
};

GfxDeviceGLES* CreateBenchDevice()
{
    RegisterGraphicsLibrary();
    Object::InitializeAllClasses();
    SetHeadlessBackBufferSizeGLES(64, 64);
    GfxDeviceGLES* device = CreateGfxDeviceGLES(5);
    if (device != nullptr)
        SetActiveGraphicsDevice(device);
    return device;
}

void DestroyBenchDevice(GfxDeviceGLES* device)
{
    SetActiveGraphicsDevice(nullptr);
    ORVEX_DELETE(device, kMemGfxDevice);
}

Mesh* NewMesh()
{
    return static_cast<Mesh*>(Object::Produce(ClassID(Mesh), 0, kMemBaseObject, ObjectCreationMode::Default));
}

void BM_MeshSetAndUpload(benchmark::State& state)
{
    GfxDeviceGLES* device = CreateBenchDevice();
    if (device == nullptr)
    {
        state.SkipWithError("no OpenGL ES device");
        return;
    }
    const MeshSource source;
    Mesh* mesh = NewMesh();
    for (auto _ : state)
    {
        mesh->SetVertices(source.positions.data(), kVertexCount);
        mesh->SetNormals(source.normals.data(), kVertexCount);
        mesh->SetUv2D(0, source.uv.data(), kVertexCount);
        mesh->UploadBuffers();
        device->FinishRendering();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
    DestroySingleObject(mesh);
    DestroyBenchDevice(device);
}
BENCHMARK(BM_MeshSetAndUpload)->Name("SetAndUpload65535/mesh")->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_HandFilledUpload(benchmark::State& state)
{
    // The device only opens the context and loads the entry points; the rest is plain GL.
    GfxDeviceGLES* device = CreateBenchDevice();
    if (device == nullptr)
    {
        state.SkipWithError("no OpenGL ES device");
        return;
    }
    {
        const MeshSource source;
        const GLFunctionsGLES& gl = device->GetApi().gl;
        GLuint buffer = 0;
        gl.GenBuffers(1, &buffer);
        struct Vertex
        {
            Vector3f position, normal;
            Vector2f uv;
        };
        std::vector<Vertex> vertices(kVertexCount);
        for (auto _ : state)
        {
            for (uint32_t i = 0; i < kVertexCount; ++i)
                vertices[i] = Vertex{source.positions[i], source.normals[i], source.uv[i]};
            gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
            gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                          GL_STATIC_DRAW);
            device->FinishRendering();
        }
        gl.DeleteBuffers(1, &buffer);
        state.SetItemsProcessed(state.iterations() * kVertexCount);
    }
    DestroyBenchDevice(device);
}
BENCHMARK(BM_HandFilledUpload)->Name("SetAndUpload65535/handFilledBufferData")->Unit(benchmark::kMicrosecond)->UseRealTime();

// A compressed mesh of 65,535 vertices with positions, normals and uvs.
struct CompressedSource
{
    GfxDeviceNull device;
    CompressedMesh compressed;
    CompressedSource()
    {
        RegisterGraphicsLibrary();
        Object::InitializeAllClasses();
        SetActiveGraphicsDevice(&device);
        const MeshSource source;
        Mesh* mesh = NewMesh();
        mesh->SetVertices(source.positions.data(), kVertexCount);
        mesh->SetNormals(source.normals.data(), kVertexCount);
        mesh->SetUv2D(0, source.uv.data(), kVertexCount);
        CompressedMesh::Compress(compressed, *mesh, GetMeshCompressionSettings(1));
        DestroySingleObject(mesh);
    }
    ~CompressedSource() { SetActiveGraphicsDevice(nullptr); }
};

void BM_Decompress(benchmark::State& state)
{
    CompressedSource source;
    Mesh* mesh = NewMesh();
    for (auto _ : state)
        benchmark::DoNotOptimize(CompressedMesh::Decompress(source.compressed, *mesh));
    state.SetItemsProcessed(state.iterations() * kVertexCount);
    DestroySingleObject(mesh);
}
BENCHMARK(BM_Decompress)->Name("Decompress65535/mesh")->Unit(benchmark::kMicrosecond);

// The same bit vectors unpacked into plain arrays, normals rebuilt the same way.
void BM_PlainUnpack(benchmark::State& state)
{
    CompressedSource source;
    const CompressedMesh& c = source.compressed;
    std::vector<float> positions(size_t(kVertexCount) * 3), normals(size_t(kVertexCount) * 3),
        uv(size_t(kVertexCount) * 2), planar(size_t(kVertexCount) * 2);
    std::vector<uint32_t> signs(kVertexCount);
    for (auto _ : state)
    {
        PackedBitVector::UnpackFloats(c.m_Vertices, positions.data(), 3, 12, 0, -1);
        PackedBitVector::UnpackFloats(c.m_UV, uv.data(), 2, 8, 0, -1);
        PackedBitVector::UnpackFloats(c.m_Normals, planar.data(), 2, 8, 0, -1);
        PackedBitVector::UnpackInts(c.m_NormalSigns, signs.data());
        for (uint32_t i = 0; i < kVertexCount; ++i)
        {
            const float x = planar[2 * i], y = planar[2 * i + 1];
            const float z = std::sqrt(std::max(0.0f, 1.0f - x * x - y * y));
            normals[3 * i] = x;
            normals[3 * i + 1] = y;
            normals[3 * i + 2] = signs[i] != 0 ? z : -z;
        }
        benchmark::DoNotOptimize(normals.data());
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_PlainUnpack)->Name("Decompress65535/plainUnpack")->Unit(benchmark::kMicrosecond);
} // namespace
