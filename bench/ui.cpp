// Canvas batching: BuildCanvasBatches over 2,000 quads in runs of two materials (sort, batch
// runs, fill one mesh), beside a hand-written loop that transforms the same vertices into one
// array with quad indices; and the batching alone over 2,000 to 8,000 quads that touch or that
// stand apart, whose time per quad should not grow with their number.
#include <benchmark/benchmark.h>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "Runtime/UI/CanvasBatchedMesh.h"

namespace
{
constexpr int kQuads = 2000;
constexpr int kRun = 10;

struct Scene
{
    std::vector<UI::CanvasVertex> vertices;
    std::vector<UI::CanvasElement> elements;

    // A grid of quads 10 wide at a pitch of 10 (they touch their neighbours, so the depth sort
    // has overlaps to weigh) or more (they stand apart).
    explicit Scene(int quads = kQuads, float pitch = 10.0f) : vertices(size_t(quads) * 4)
    {
        for (int q = 0; q < quads; ++q)
        {
            const float x = float(q % 50) * pitch, y = float(q / 50) * pitch;
            for (int v = 0; v < 4; ++v)
            {
                UI::CanvasVertex& vertex = vertices[size_t(q * 4 + v)];
                vertex.position = Vector3f(x + (v == 1 || v == 2 ? 10.0f : 0.0f), y + (v >= 2 ? 10.0f : 0.0f), 0);
                vertex.normal = Vector3f(0, 0, -1);
                vertex.color = ColorRGBA32(255, 200, 100, 255);
                vertex.tangent[0] = 1;
                vertex.tangent[3] = -1;
            }
            UI::CanvasElement element;
            element.material = 1 + (q / kRun) % 2;
            element.primaryIndex = q;
            element.matrix = Matrix4x4f::identity;
            element.matrix.Get(0, 3) = 5.0f;
            element.rect = Rectf(x + 5.0f, y, 10, 10);
            element.vertices = &vertices[size_t(q * 4)];
            element.vertexCount = 4;
            elements.push_back(element);
        }
    }
};

void BM_BuildCanvasBatches(benchmark::State& state)
{
    RegisterGraphicsLibrary();
    Object::InitializeAllClasses();
    Scene scene;
    UI::BatchedMeshMap meshes;
    for (auto _ : state)
    {
        UI::BuildCanvasBatches(scene.elements.data(), kQuads, 1.0f, meshes);
        benchmark::DoNotOptimize(meshes);
    }
    state.counters["batches"] = UI::CountBatches(meshes);
    UI::ClearBatchedMeshes(meshes);
}
BENCHMARK(BM_BuildCanvasBatches)->Unit(benchmark::kMicrosecond);

void BM_CanvasBatchesByLayout(benchmark::State& state)
{
    RegisterGraphicsLibrary();
    Object::InitializeAllClasses();
    const int quads = int(state.range(0));
    Scene scene(quads, state.range(1) != 0 ? 20.0f : 10.0f);
    UI::BatchedMeshMap meshes;
    for (auto _ : state)
    {
        UI::BuildCanvasBatches(scene.elements.data(), quads, 1.0f, meshes);
        benchmark::DoNotOptimize(meshes);
    }
    state.counters["ns/quad"] =
        benchmark::Counter(double(quads), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    UI::ClearBatchedMeshes(meshes);
}
BENCHMARK(BM_CanvasBatchesByLayout)
    ->ArgsProduct({{2000, 4000, 8000}, {0, 1}})
    ->ArgNames({"quads", "apart"})
    ->Unit(benchmark::kMicrosecond);

void BM_HandWrittenQuadLoop(benchmark::State& state)
{
    Scene scene;
    std::vector<UI::CanvasVertex> out(size_t(kQuads) * 4);
    std::vector<uint16_t> indices(size_t(kQuads) * 6);
    for (auto _ : state)
    {
        size_t w = 0;
        for (const UI::CanvasElement& element : scene.elements)
        {
            const Matrix4x4f& m = element.matrix;
            for (int v = 0; v < element.vertexCount; ++v, ++w)
            {
                const UI::CanvasVertex& s = element.vertices[v];
                UI::CanvasVertex& d = out[w];
                d = s;
                d.position = Vector3f(m.Get(0, 0) * s.position.x + m.Get(0, 1) * s.position.y + m.Get(0, 2) * s.position.z + m.Get(0, 3),
                                      m.Get(1, 0) * s.position.x + m.Get(1, 1) * s.position.y + m.Get(1, 2) * s.position.z + m.Get(1, 3),
                                      m.Get(2, 0) * s.position.x + m.Get(2, 1) * s.position.y + m.Get(2, 2) * s.position.z + m.Get(2, 3));
            }
        }
        for (size_t q = 0, i = 0; q < w; q += 4, i += 6)
        {
            const uint16_t b = uint16_t(q);
            indices[i] = b, indices[i + 1] = uint16_t(b + 1), indices[i + 2] = uint16_t(b + 2);
            indices[i + 3] = uint16_t(b + 2), indices[i + 4] = uint16_t(b + 3), indices[i + 5] = b;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(indices.data());
    }
}
BENCHMARK(BM_HandWrittenQuadLoop)->Unit(benchmark::kMicrosecond);
} // namespace
