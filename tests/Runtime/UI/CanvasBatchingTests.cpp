#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>
#include "Runtime/UI/CanvasBatching.h"

namespace CanvasBatchingTestsFile
{
namespace
{
using namespace UI;

const CanvasVertex kQuad[4] = {};

CanvasElement Element(int index, int material, const Rectf& rect, int vertexCount = 4)
{
    CanvasElement element;
    element.material = material;
    element.texture = material * 10;
    element.primaryIndex = index;
    element.rect = rect;
    element.vertices = kQuad;
    element.vertexCount = vertexCount;
    return element;
}

// The materials of the sorted elements as letters, and the batches they make.
struct Sorted
{
    std::string order;
    int batches;
};

Sorted SortAndGroup(const std::vector<CanvasElement>& elements)
{
    std::vector<CanvasElement> out(elements.size());
    const int n = SortElementsByDepth(elements.data(), int(elements.size()), out.data());
    Sorted result;
    for (int i = 0; i < n; ++i)
        result.order += out[size_t(i)].nestedCanvas ? '*' : char('A' + out[size_t(i)].material - 1);
    dynamic_array<CanvasBatch> batches;
    GroupElementsIntoBatches(out.data(), n, batches);
    result.batches = int(batches.size());
    return result;
}

struct DepthCase
{
    const char* name;
    std::vector<CanvasElement> elements;
    const char* order;
    int batches;
};

TEST(CanvasBatching, TheDepthSortMovesOnlyWhatCoversNothing)
{
    const Rectf first(0, 0, 10, 10), overlapsFirst(5, 5, 10, 10);
    const DepthCase cases[] = {
        {"second A overlaps neither",
         {Element(0, 1, first), Element(1, 2, overlapsFirst), Element(2, 1, Rectf(100, 100, 10, 10))}, "AAB", 2},
        {"second A overlaps B",
         {Element(0, 1, first), Element(1, 2, overlapsFirst), Element(2, 1, Rectf(12, 12, 5, 5))}, "ABA", 3},
        // The layer's key is its newest member: overlapping any member puts an element after all.
        {"second A overlaps only the first A",
         {Element(0, 1, first), Element(1, 2, Rectf(50, 50, 10, 10)), Element(2, 1, Rectf(1, 1, 2, 2))}, "ABA", 3},
        {"nothing overlaps: nothing moves",
         {Element(0, 1, first), Element(1, 2, Rectf(50, 50, 10, 10)), Element(2, 1, Rectf(100, 0, 2, 2))}, "ABA", 3},
        {"touching edges overlap",
         {Element(0, 1, first), Element(1, 2, Rectf(10, 0, 10, 10)), Element(2, 1, Rectf(20, 0, 10, 10))}, "ABA", 3},
        {"no vertices or no material is left out",
         {Element(0, 1, first), Element(1, 0, first), Element(2, 2, first, 0), Element(3, 1, first)}, "AA", 1},
    };
    for (const DepthCase& c : cases)
    {
        const Sorted sorted = SortAndGroup(c.elements);
        EXPECT_EQ(sorted.order, c.order) << c.name;
        EXPECT_EQ(sorted.batches, c.batches) << c.name;
    }
}

TEST(CanvasBatching, ALongMixedRunKeepsItsStackingOrder)
{
    // Twelve elements alternating two materials, each overlapping the one before it: a mixed
    // layer stops at 8 elements, and nothing may move past what it covers.
    std::vector<CanvasElement> elements;
    std::string expected;
    for (int i = 0; i < 12; ++i)
    {
        elements.push_back(Element(i, 1 + i % 2, Rectf(float(i) * 5, 0, 8, 8)));
        expected += char('A' + i % 2);
    }
    const Sorted sorted = SortAndGroup(elements);
    EXPECT_EQ(sorted.order, expected);
    EXPECT_EQ(sorted.batches, 12);
}

TEST(CanvasBatching, ANestedCanvasIsABatchOfItsOwnThatCoversEverything)
{
    CanvasElement nested;
    nested.nestedCanvas = 1;
    nested.primaryIndex = 1;
    nested.rect = Rectf(0, 0, 1000, 1000);
    std::vector<CanvasElement> elements = {Element(0, 1, Rectf(0, 0, 1, 1)), nested,
                                           Element(2, 1, Rectf(500, 500, 1, 1))};
    const Sorted sorted = SortAndGroup(elements);
    EXPECT_EQ(sorted.order, "A*A");
    EXPECT_EQ(sorted.batches, 3);
}

// The depth sort as it first was: every element weighs every earlier layer, from the top.
namespace reference
{
constexpr int kMixedLayerLimit = 8;

struct DepthLayer
{
    std::vector<int32_t> indices;
    int32_t depthKey = 0;
    Rectf rect;
    bool mixed = false;
};

struct IndexDepth
{
    int32_t index;
    int32_t depth;
};

// Touching edges overlap.
bool Overlaps(const Rectf& a, const Rectf& b)
{
    return !(a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y || b.y + b.height < a.y);
}

Rectf Union(const Rectf& a, const Rectf& b)
{
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width), top = std::max(a.y + a.height, b.y + b.height);
    return Rectf(x, y, right - x, top - y);
}

bool SameMaterialAndTexture(const CanvasElement& a, const CanvasElement& b)
{
    return a.material == b.material && a.texture == b.texture;
}

int32_t GetLayerOverlapKey(const DepthLayer& layer, const CanvasElement* elements, int32_t i)
{
    if (layer.depthKey > i)
        return -1;
    const CanvasElement& element = elements[i];
    if (!Overlaps(element.rect, layer.rect))
        return -1;
    if (!layer.mixed)
    {
        const int32_t first = layer.indices.front();
        if (first == i || (SameMaterialAndTexture(elements[first], element) && !element.nestedCanvas))
            return -1;
    }
    for (int32_t member : layer.indices)
        if (Overlaps(element.rect, elements[member].rect))
            return layer.depthKey;
    return -1;
}

int32_t ComputeElementDepth(const std::vector<DepthLayer>& layers, const CanvasElement* elements, int32_t i)
{
    const CanvasElement& element = elements[i];
    if (!element.nestedCanvas && (element.vertexCount <= 0 || element.vertices == nullptr || element.material == 0))
        return -1;
    for (size_t n = layers.size(); n-- > 0;)
    {
        if (n + 1 == layers.size() && !layers[n].mixed)
            continue;
        const int32_t key = GetLayerOverlapKey(layers[n], elements, i);
        if (key >= 0)
            return key + 1;
    }
    return 0;
}
int ReferenceSortElementsByDepth(const CanvasElement* elements, int count, CanvasElement* out)
{
    dynamic_array<IndexDepth> pairs(kMemTempAlloc);
    pairs.resize_uninitialized(size_t(count));
    for (int k = 0; k < count; ++k)
        pairs[size_t(k)] = IndexDepth{k, 0};
    std::vector<DepthLayer> layers;
    int i = 0;
    while (i < count)
    {
        const int32_t depth = ComputeElementDepth(layers, elements, i);
        pairs[size_t(i)].depth = depth;
        if (depth == -1)
        {
            ++i;
            continue;
        }
        layers.emplace_back();
        DepthLayer& layer = layers.back();
        layer.indices.push_back(i);
        layer.depthKey = elements[i].primaryIndex;
        layer.rect = elements[i].rect;
        if (elements[i].nestedCanvas)
        {
            // A nested canvas overlaps everything.
            layer.rect = Rectf(-1.7014117e38f, -1.7014117e38f, 3.4028235e38f, 3.4028235e38f);
            ++i;
            continue;
        }
        int tried = 0;
        for (int j = i + 1; j < count; ++j)
        {
            if (tried > 0 && layer.mixed && int(layer.indices.size()) >= kMixedLayerLimit)
                break;
            if (!SameMaterialAndTexture(elements[j], elements[i]) || elements[j].nestedCanvas)
            {
                if (int(layer.indices.size()) > kMixedLayerLimit - 1)
                    break;
                layer.mixed = true;
            }
            const int32_t depthJ = ComputeElementDepth(layers, elements, j);
            pairs[size_t(j)].depth = depthJ;
            if (depthJ != -1)
            {
                layer.indices.push_back(j);
                layer.depthKey = std::max(layer.depthKey, elements[j].primaryIndex);
                layer.rect = Union(layer.rect, elements[j].rect);
            }
            ++tried;
        }
        i += tried + 1;
    }
    std::sort(pairs.begin(), pairs.end(), [](const IndexDepth& a, const IndexDepth& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
    });
    int written = 0;
    for (const IndexDepth& pair : pairs)
        if (pair.depth != -1)
            out[written++] = elements[pair.index];
    return written;
}
} // namespace reference

// Layouts of every kind the sort meets, made at random: clusters and a grid with touching
// edges, sizes zero and negative, elements left out, nested canvases and rectangles that do
// not compare; the sort gives the same order, and so the same batches, as the first one.
TEST(CanvasBatching, TheDepthSortOrdersRandomLayoutsAsTheFullWalkDoes)
{
    uint32_t seed = 2024;
    const auto draw = [&seed](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    for (int layout = 0; layout < 300; ++layout)
    {
        const int count = int(draw(400));
        const float spread = float(10 + draw(2000));
        std::vector<CanvasElement> elements;
        for (int i = 0; i < count; ++i)
        {
            const float x = float(draw(uint32_t(spread))), y = float(draw(uint32_t(spread)));
            Rectf rect = Rectf(x, y, float(draw(60)), float(draw(60)));
            if (layout % 3 == 0)
                rect = Rectf(float(i % 20) * 10.0f, float(i / 20) * 10.0f, 10, 10);
            const uint32_t kind = draw(100);
            if (kind == 0)
                rect.width = -rect.width;
            if (kind == 1)
                rect.x = std::numeric_limits<float>::quiet_NaN();
            if (kind == 2)
                rect = Rectf(-1e30f, -1e30f, 2e30f, 2e30f);
            CanvasElement element = Element(i, 1 + int(draw(3)), rect, kind == 3 ? 0 : 4);
            if (kind == 4)
                element.material = 0;
            if (kind == 5)
                element.nestedCanvas = 1;
            // Primary indices mostly rise, sometimes step back (children drawn before parents).
            element.primaryIndex = i - int(draw(4) == 0 ? draw(5) : 0);
            elements.push_back(element);
        }
        std::vector<CanvasElement> fast(elements.size()), full(elements.size());
        const int n = SortElementsByDepth(elements.data(), count, fast.data());
        ASSERT_EQ(n, reference::ReferenceSortElementsByDepth(elements.data(), count, full.data())) << layout;
        for (int k = 0; k < n; ++k)
        {
            ASSERT_EQ(fast[size_t(k)].primaryIndex, full[size_t(k)].primaryIndex) << layout << " at " << k;
            ASSERT_EQ(fast[size_t(k)].material, full[size_t(k)].material) << layout << " at " << k;
            ASSERT_EQ(fast[size_t(k)].nestedCanvas, full[size_t(k)].nestedCanvas) << layout << " at " << k;
            ASSERT_EQ(std::memcmp(&fast[size_t(k)].rect, &full[size_t(k)].rect, sizeof(Rectf)), 0) << layout << " at " << k;
        }
        dynamic_array<CanvasBatch> fastBatches, fullBatches;
        GroupElementsIntoBatches(fast.data(), n, fastBatches);
        GroupElementsIntoBatches(full.data(), n, fullBatches);
        ASSERT_EQ(fastBatches.size(), fullBatches.size()) << layout;
        for (size_t b = 0; b < fastBatches.size(); ++b)
        {
            EXPECT_EQ(fastBatches[b].firstElement - fast.data(), fullBatches[b].firstElement - full.data()) << layout;
            EXPECT_EQ(fastBatches[b].elementCount, fullBatches[b].elementCount) << layout;
            EXPECT_EQ(fastBatches[b].vertexCount, fullBatches[b].vertexCount) << layout;
            EXPECT_EQ(fastBatches[b].drawable, fullBatches[b].drawable) << layout;
        }
    }
}

struct SplitCase
{
    std::vector<int> batchVertices;
    std::vector<CanvasMeshRange> ranges;
};

TEST(CanvasBatching, MeshesSplitAtTheBatchThatReachesTheVertexLimit)
{
    const SplitCase cases[] = {
        {{65531, 4}, {{0, 0, 2}}},
        {{65532, 4}, {{0, 0, 1}, {1, 1, 1}}},
        {{100, 65536}, {{0, 0, 1}, {1, 1, 1}}},
        {{65536, 4}, {{0, 0, 0}, {1, 0, 1}, {2, 1, 1}}},
        {{}, {}},
    };
    for (const SplitCase& c : cases)
    {
        std::vector<CanvasBatch> batches;
        for (int vertices : c.batchVertices)
        {
            CanvasBatch batch;
            batch.vertexCount = vertices;
            batches.push_back(batch);
        }
        dynamic_array<CanvasMeshRange> ranges;
        SplitBatchesIntoMeshes(batches.data(), int(batches.size()), ranges);
        ASSERT_EQ(ranges.size(), c.ranges.size());
        for (size_t i = 0; i < ranges.size(); ++i)
        {
            EXPECT_EQ(ranges[i].mesh, c.ranges[i].mesh) << i;
            EXPECT_EQ(ranges[i].firstBatch, c.ranges[i].firstBatch) << i;
            EXPECT_EQ(ranges[i].batchCount, c.ranges[i].batchCount) << i;
        }
    }
}

TEST(CanvasBatching, VertexColoursClampAndFollowTheColourSpace)
{
    const ColorRGBAf bright = CanvasColorMultiplier(ColorRGBAf(2, 1, 0.5f, 1), 1.0f, 1.0f, false);
    EXPECT_EQ(MultiplyCanvasVertexColor(ColorRGBA32(200, 255, 255, 255), bright, false), ColorRGBA32(255, 255, 128, 255));
    const ColorRGBAf negative = CanvasColorMultiplier(ColorRGBAf(-1, 1, 1, 1), 1.0f, 1.0f, false);
    EXPECT_EQ(MultiplyCanvasVertexColor(ColorRGBA32(255, 255, 255, 255), negative, false).r, 0);
    // Linear: 255 stays 255, mid values darken.
    const ColorRGBAf white = CanvasColorMultiplier(ColorRGBAf(1, 1, 1, 1), 1.0f, 1.0f, true);
    const ColorRGBA32 linear = MultiplyCanvasVertexColor(ColorRGBA32(255, 128, 0, 128), white, true);
    EXPECT_EQ(linear.r, 255);
    EXPECT_LT(linear.g, 64);
    EXPECT_EQ(linear.b, 0);
    EXPECT_EQ(linear.a, 128) << "alpha is never linearised";
    // Group alpha and canvas alpha both scale alpha.
    const ColorRGBAf faded = CanvasColorMultiplier(ColorRGBAf(1, 1, 1, 1), 0.5f, 0.5f, false);
    EXPECT_NEAR(faded.a, 0.25f, 0.005f);
}
} // namespace
} // namespace CanvasBatchingTestsFile
