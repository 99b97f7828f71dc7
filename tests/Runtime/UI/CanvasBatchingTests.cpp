#include <gtest/gtest.h>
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
