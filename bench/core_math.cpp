// Matrix products and vertex transforms: the NEON kernels (through SIMDe on x86) beside their
// plain-loop references, and the core's strided point transform.
#include <benchmark/benchmark.h>
#include <cstring>
#include <random>
#include <vector>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Simd/MatrixKernels.h"
#include "Runtime/Core/Math/Simd/VertexKernels.h"

namespace
{
std::vector<float> RandomFloats(size_t count, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> d(-10.0f, 10.0f);
    std::vector<float> v(count);
    for (float& f : v)
        f = d(rng);
    return v;
}

Matrix4x4f BenchMatrix()
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, 2, 3), Normalize(Quaternionf(0.2f, 0.5f, -0.3f, 0.8f)), Vector3f(1.5f, 0.5f, 2.0f));
    return m;
}

typedef void (*MultiplyKernel)(const float*, const float*, float*);

template <MultiplyKernel Kernel> void BM_MultiplyMatrices4x4(benchmark::State& state)
{
    const std::vector<float> a = RandomFloats(16, 1), b = RandomFloats(16, 2);
    float out[16];
    for (auto _ : state)
    {
        Kernel(a.data(), b.data(), out);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_TEMPLATE(BM_MultiplyMatrices4x4, MultiplyMatrices4x4)->Name("MultiplyMatrices4x4/neon");
BENCHMARK_TEMPLATE(BM_MultiplyMatrices4x4, MultiplyMatrices4x4Scalar)->Name("MultiplyMatrices4x4/scalar");

typedef void (*ArrayKernel)(const float*, const float*, const float*, float*, size_t);

template <ArrayKernel Kernel> void BM_MultiplyMatrixArrayWithBase4x4(benchmark::State& state)
{
    const size_t count = size_t(state.range(0));
    const std::vector<float> base = RandomFloats(16, 3), a = RandomFloats(16 * count, 4),
                             b = RandomFloats(16 * count, 5);
    std::vector<float> out(16 * count);
    for (auto _ : state)
    {
        Kernel(base.data(), a.data(), b.data(), out.data(), count);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(count));
}
BENCHMARK_TEMPLATE(BM_MultiplyMatrixArrayWithBase4x4, MultiplyMatrixArrayWithBase4x4)
    ->Name("MultiplyMatrixArrayWithBase4x4/neon")
    ->Arg(64);
BENCHMARK_TEMPLATE(BM_MultiplyMatrixArrayWithBase4x4, MultiplyMatrixArrayWithBase4x4Scalar)
    ->Name("MultiplyMatrixArrayWithBase4x4/scalar")
    ->Arg(64);

void BM_TransformPoints3x4(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::vector<float> in = RandomFloats(3 * size_t(count), 6);
    std::vector<Vector3f> out(static_cast<size_t>(count));
    const Matrix4x4f m = BenchMatrix();
    for (auto _ : state)
    {
        TransformPoints3x4(m, reinterpret_cast<const Vector3f*>(in.data()), sizeof(Vector3f), out.data(),
                           sizeof(Vector3f), count);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TransformPoints3x4)->Name("TransformPoints3x4")->Arg(1000);

// Position-only member (k = 0) over vertices of a 32-byte stride, as in an interleaved mesh.
void TransformVerticesBench(benchmark::State& state, const TransformVerticesFunc* table, int member)
{
    const int count = int(state.range(0));
    const int stride = 32;
    const std::vector<float> source = RandomFloats(size_t(count) * stride / 4, 7);
    const std::vector<float> extra = RandomFloats(size_t(count) * stride / 4, 8);
    std::vector<uint8_t> out(size_t(count) * 64);
    const Matrix4x4f m = BenchMatrix();
    const uint8_t* start = reinterpret_cast<const uint8_t*>(source.data());
    for (auto _ : state)
    {
        table[member](start, start + size_t(count) * stride, extra.data(), m.GetPtr(), out.data(), stride,
                      extra.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_TransformVerticesPosition(benchmark::State& state)
{
    TransformVerticesBench(state, TransformVertices, 0);
}
void BM_TransformVerticesPositionScalar(benchmark::State& state)
{
    TransformVerticesBench(state, TransformVerticesScalar, 0);
}
void BM_TransformVerticesPositionNormal(benchmark::State& state)
{
    TransformVerticesBench(state, TransformVertices, 6 + 2);
}
void BM_TransformVerticesPositionNormalScalar(benchmark::State& state)
{
    TransformVerticesBench(state, TransformVerticesScalar, 6 + 2);
}
BENCHMARK(BM_TransformVerticesPosition)->Name("TransformVertices/position/neon")->Arg(1000);
BENCHMARK(BM_TransformVerticesPositionScalar)->Name("TransformVertices/position/scalar")->Arg(1000);
BENCHMARK(BM_TransformVerticesPositionNormal)->Name("TransformVertices/position+normal+2/neon")->Arg(1000);
BENCHMARK(BM_TransformVerticesPositionNormalScalar)
    ->Name("TransformVertices/position+normal+2/scalar")
    ->Arg(1000);

typedef void (*SpriteKernel)(const void*, const void*, const float*, void*, uint32_t);

template <SpriteKernel Kernel> void BM_TransformSpriteVertices(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::vector<float> source = RandomFloats(size_t(count) * 5, 9);
    std::vector<uint8_t> out(size_t(count) * 24);
    const Matrix4x4f m = BenchMatrix();
    for (auto _ : state)
    {
        Kernel(source.data(), source.data() + source.size(), m.GetPtr(), out.data(), 0xFFFFFFFFu);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK_TEMPLATE(BM_TransformSpriteVertices, TransformSpriteVertices)
    ->Name("TransformSpriteVertices/neon")
    ->Arg(1000);
BENCHMARK_TEMPLATE(BM_TransformSpriteVertices, TransformSpriteVerticesScalar)
    ->Name("TransformSpriteVertices/scalar")
    ->Arg(1000);
} // namespace
