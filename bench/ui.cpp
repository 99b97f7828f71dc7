// Canvas batching: BuildCanvasBatches over 2,000 quads in runs of two materials (sort, batch
// runs, fill one mesh), beside a hand-written loop that depth-sorts the quads by the same rule
// and transforms the same vertices into one array with quad indices for each run; and the
// batching alone over 2,000 to 8,000 quads that touch or that stand apart, whose time per quad
// should not grow with their number.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <utility>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "Runtime/UI/CanvasBatchedMesh.h"
#include "Runtime/UI/CanvasBatching.h"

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

// The plain side of the depth sort: each element's depth from its overlaps with the layers
// before it (newest first, by the batching's rule), written straight from the rule with no
// index over the layers.
struct PlainLayer
{
    int first, count, depthKey;
    Rectf rect;
    bool mixed;
};

bool PlainOverlaps(const Rectf& a, const Rectf& b)
{
    return !(a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y || b.y + b.height < a.y);
}

int PlainDepth(const std::vector<PlainLayer>& layers, const std::vector<int>& members,
               const std::vector<UI::CanvasElement>& elements, int i)
{
    const UI::CanvasElement& e = elements[size_t(i)];
    if (e.vertexCount <= 0 || e.vertices == nullptr || e.material == 0)
        return -1;
    for (size_t n = layers.size(); n-- > 0;)
    {
        const PlainLayer& layer = layers[n];
        if ((n + 1 == layers.size() && !layer.mixed) || layer.depthKey > i || !PlainOverlaps(e.rect, layer.rect))
            continue;
        const UI::CanvasElement& first = elements[size_t(members[size_t(layer.first)])];
        if (!layer.mixed && (members[size_t(layer.first)] == i || (first.material == e.material && first.texture == e.texture)))
            continue;
        for (int m = layer.first; m < layer.first + layer.count; ++m)
            if (PlainOverlaps(e.rect, elements[size_t(members[size_t(m)])].rect))
                return layer.depthKey + 1;
    }
    return 0;
}

// Writes the drawing order of the elements to order; answers how many are drawn.
int PlainDepthSort(const std::vector<UI::CanvasElement>& elements, std::vector<PlainLayer>& layers,
                   std::vector<int>& members, std::vector<std::pair<int, int>>& pairs, std::vector<int>& order)
{
    const int count = int(elements.size());
    layers.clear();
    members.clear();
    pairs.resize(size_t(count));
    int i = 0;
    while (i < count)
    {
        const int depth = PlainDepth(layers, members, elements, i);
        pairs[size_t(i)] = {depth, i};
        if (depth == -1)
        {
            ++i;
            continue;
        }
        const UI::CanvasElement& head = elements[size_t(i)];
        layers.push_back(PlainLayer{int(members.size()), 1, head.primaryIndex, head.rect, false});
        members.push_back(i);
        PlainLayer& layer = layers.back();
        int tried = 0;
        for (int j = i + 1; j < count; ++j)
        {
            if (tried > 0 && layer.mixed && layer.count >= 8)
                break;
            const UI::CanvasElement& e = elements[size_t(j)];
            if (e.material != head.material || e.texture != head.texture)
            {
                if (layer.count > 7)
                    break;
                layer.mixed = true;
            }
            const int depthJ = PlainDepth(layers, members, elements, j);
            pairs[size_t(j)] = {depthJ, j};
            if (depthJ != -1)
            {
                members.push_back(j);
                ++layer.count;
                layer.depthKey = std::max(layer.depthKey, e.primaryIndex);
                const float x = std::min(layer.rect.x, e.rect.x), y = std::min(layer.rect.y, e.rect.y);
                const float right = std::max(layer.rect.x + layer.rect.width, e.rect.x + e.rect.width);
                const float top = std::max(layer.rect.y + layer.rect.height, e.rect.y + e.rect.height);
                layer.rect = Rectf(x, y, right - x, top - y);
            }
            ++tried;
        }
        i += tried + 1;
    }
    std::sort(pairs.begin(), pairs.end());
    order.clear();
    for (const std::pair<int, int>& pair : pairs)
        if (pair.first != -1)
            order.push_back(pair.second);
    return int(order.size());
}

// The hand-written side: the plain depth sort, then the sorted quads transformed into one
// array, with whole-quad indices for each run of one material and texture.
void BM_HandWrittenQuadLoop(benchmark::State& state)
{
    RegisterGraphicsLibrary();
    Object::InitializeAllClasses();
    Scene scene;
    std::vector<UI::CanvasVertex> out(size_t(kQuads) * 4);
    std::vector<uint16_t> indices(size_t(kQuads) * 6);
    std::vector<PlainLayer> layers;
    std::vector<int> members, order, runEnds;
    std::vector<std::pair<int, int>> pairs;
    members.reserve(kQuads);
    order.reserve(kQuads);
    runEnds.reserve(kQuads);

    // It orders the quads as the batching does, or it would not be doing the same work.
    {
        std::vector<UI::CanvasElement> sorted(static_cast<size_t>(kQuads));
        const int n = UI::SortElementsByDepth(scene.elements.data(), kQuads, sorted.data());
        bool same = PlainDepthSort(scene.elements, layers, members, pairs, order) == n;
        for (int k = 0; same && k < n; ++k)
            same = sorted[size_t(k)].vertices == scene.elements[size_t(order[size_t(k)])].vertices;
        if (!same)
        {
            state.SkipWithError("the plain depth sort orders the quads differently from the batching");
            return;
        }
    }

    for (auto _ : state)
    {
        const int n = PlainDepthSort(scene.elements, layers, members, pairs, order);
        size_t w = 0, i = 0;
        runEnds.clear();
        for (int k = 0; k < n; ++k)
        {
            const UI::CanvasElement& element = scene.elements[size_t(order[size_t(k)])];
            if (k > 0)
            {
                const UI::CanvasElement& previous = scene.elements[size_t(order[size_t(k - 1)])];
                if (previous.material != element.material || previous.texture != element.texture)
                    runEnds.push_back(i);
            }
            const Matrix4x4f& m = element.matrix;
            const size_t runFirst = w;
            for (int v = 0; v < element.vertexCount; ++v, ++w)
            {
                const UI::CanvasVertex& s = element.vertices[v];
                UI::CanvasVertex& d = out[w];
                d = s;
                d.position = Vector3f(m.Get(0, 0) * s.position.x + m.Get(0, 1) * s.position.y + m.Get(0, 2) * s.position.z + m.Get(0, 3),
                                      m.Get(1, 0) * s.position.x + m.Get(1, 1) * s.position.y + m.Get(1, 2) * s.position.z + m.Get(1, 3),
                                      m.Get(2, 0) * s.position.x + m.Get(2, 1) * s.position.y + m.Get(2, 2) * s.position.z + m.Get(2, 3));
            }
            for (size_t q = runFirst; q + 4 <= w; q += 4, i += 6)
            {
                const uint16_t b = uint16_t(q);
                indices[i] = b, indices[i + 1] = uint16_t(b + 1), indices[i + 2] = uint16_t(b + 2);
                indices[i + 3] = uint16_t(b + 2), indices[i + 4] = uint16_t(b + 3), indices[i + 5] = b;
            }
        }
        runEnds.push_back(i);
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(indices.data());
        benchmark::DoNotOptimize(runEnds.data());
    }
}
BENCHMARK(BM_HandWrittenQuadLoop)->Unit(benchmark::kMicrosecond);
} // namespace
