// Batch vertex transforms: the vector-unit kernels beside the portable loops on the layouts
// dynamic batching meets most (position, normal, colour, uv; with a tangent), and the sprite
// transform beside a plain loop of the same output.
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/BatchVertexTransform.h"

namespace
{
const uint32_t kVertexCount = 300; // the most a batched mesh may have

Matrix4x4f BenchMatrix()
{
    Matrix4x4f m = Matrix4x4f::identity;
    const float values[16] = {0.8f, 0.6f, 0, 0, -0.6f, 0.8f, 0, 0, 0, 0, 1, 0, 10, -5, 2.5f, 1};
    std::memcpy(m.GetPtr(), values, sizeof(values));
    return m;
}

// Position, normal, colour and uv0 (36 bytes), with a tangent behind them when asked (52).
void RunMesh(benchmark::State& state, bool kernels, bool tangent)
{
    const uint32_t stride = tangent ? 52 : 36;
    std::vector<float> source(kVertexCount * stride / 4);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = float(i % 97) * 0.125f;
    std::vector<uint8_t> out(kVertexCount * stride);
    const Matrix4x4f matrix = BenchMatrix();
    TransformVerticesRequest request;
    request.destination = out.data();
    request.matrix = &matrix;
    request.vertexCount = kVertexCount;
    request.source = reinterpret_cast<const uint8_t*>(source.data());
    request.normalOffset = 12;
    request.tangentOffset = tangent ? 36 : -1;
    request.stride = stride;
    request.extra = request.source + 24;
    request.extraStride = stride;
    request.extraBytes = 12;
    for (auto _ : state)
    {
        if (kernels)
            TransformVerticesForBatch(request);
        else
            TransformVerticesStrided(request);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}

void BM_MeshKernels(benchmark::State& state)
{
    RunMesh(state, true, false);
}
void BM_MeshPortable(benchmark::State& state)
{
    RunMesh(state, false, false);
}
void BM_MeshTangentKernels(benchmark::State& state)
{
    RunMesh(state, true, true);
}
void BM_MeshTangentPortable(benchmark::State& state)
{
    RunMesh(state, false, true);
}

struct SpriteSource
{
    float x, y, z, u, v;
};

void BM_SpriteKernel(benchmark::State& state)
{
    std::vector<SpriteSource> source(kVertexCount, SpriteSource{1, 2, 3, 0.5f, 0.25f});
    std::vector<uint8_t> out(kVertexCount * 24);
    const Matrix4x4f matrix = BenchMatrix();
    for (auto _ : state)
    {
        TransformSpriteVerticesForBatch(out.data(), matrix, source.size() * sizeof(SpriteSource), source.data(),
                                        ColorRGBA32(255, 128, 0, 255), false, false);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}

void BM_SpritePlainLoop(benchmark::State& state)
{
    std::vector<SpriteSource> source(kVertexCount, SpriteSource{1, 2, 3, 0.5f, 0.25f});
    std::vector<uint8_t> out(kVertexCount * 24);
    const Matrix4x4f matrix = BenchMatrix();
    const ColorRGBA32 color(255, 128, 0, 255);
    for (auto _ : state)
    {
        uint8_t* dst = out.data();
        for (const SpriteSource& vertex : source)
        {
            const Vector3f position = matrix.MultiplyPoint3(Vector3f(vertex.x, vertex.y, vertex.z));
            std::memcpy(dst, &position, 12);
            std::memcpy(dst + 12, &color, 4);
            std::memcpy(dst + 16, &vertex.u, 8);
            dst += 24;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
} // namespace

BENCHMARK(BM_MeshKernels)->Name("BatchTransform/position+normal+3/kernels");
BENCHMARK(BM_MeshPortable)->Name("BatchTransform/position+normal+3/portable");
BENCHMARK(BM_MeshTangentKernels)->Name("BatchTransform/position+normal+3+tangent/kernels");
BENCHMARK(BM_MeshTangentPortable)->Name("BatchTransform/position+normal+3+tangent/portable");
BENCHMARK(BM_SpriteKernel)->Name("BatchTransform/sprite/kernel");
BENCHMARK(BM_SpritePlainLoop)->Name("BatchTransform/sprite/plain-loop");
