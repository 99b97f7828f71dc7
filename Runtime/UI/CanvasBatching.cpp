#include "Runtime/UI/CanvasBatching.h"
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace UI
{
namespace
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

// The layers before the last, by the cells of a grid that their members' rectangles touch
// (edges included), so that an element weighs only the layers near it instead of every earlier
// one: a layer answers only for an element that overlaps one of its members. A member whose
// rectangle spans too many cells or does not compare (NaN, infinite) makes its layer one that
// every element weighs; an element whose own rectangle is such weighs every layer.
class LayerGrid
{
public:
    // Cells about as wide as the elements' larger side on average.
    explicit LayerGrid(const CanvasElement* elements, int count)
    {
        double sum = 0.0;
        int sized = 0;
        for (int k = 0; k < count; ++k)
        {
            const double side = std::max(std::fabs(double(elements[k].rect.width)), std::fabs(double(elements[k].rect.height)));
            if (std::isfinite(side) && side > 0.0 && std::isfinite(double(elements[k].rect.x)) &&
                std::isfinite(double(elements[k].rect.y)))
            {
                sum += side;
                ++sized;
            }
        }
        m_Cell = sized > 0 ? sum / sized : 0.0;
        if (!std::isfinite(m_Cell) || m_Cell <= 0.0)
            m_Cell = 0.0;
    }

    void Add(int32_t layer, const Rectf& rect)
    {
        CellRange range;
        if (!Cells(rect, range))
        {
            if (m_Always.empty() || m_Always.back() != layer)
                m_Always.push_back(layer);
            return;
        }
        for (int64_t y = range.y0; y <= range.y1; ++y)
            for (int64_t x = range.x0; x <= range.x1; ++x)
            {
                std::vector<int32_t>& cell = m_Cells[Key(x, y)];
                if (cell.empty() || cell.back() != layer)
                    cell.push_back(layer);
            }
    }

    // Calls weigh(layer) for the layers whose rectangles may overlap rect, highest first and
    // each once, until it answers true; false when rect is one the grid cannot answer for.
    template <class Weigh>
    bool WeighFromTop(const Rectf& rect, Weigh&& weigh) const
    {
        CellRange range;
        if (!Cells(rect, range))
            return false;
        struct Cursor
        {
            const std::vector<int32_t>* list;
            size_t left;
        };
        Cursor cursors[kMaxCellsPerRect + 1];
        int cursorCount = 0;
        if (!m_Always.empty())
            cursors[cursorCount++] = Cursor{&m_Always, m_Always.size()};
        for (int64_t y = range.y0; y <= range.y1; ++y)
            for (int64_t x = range.x0; x <= range.x1; ++x)
            {
                auto found = m_Cells.find(Key(x, y));
                if (found != m_Cells.end())
                    cursors[cursorCount++] = Cursor{&found->second, found->second.size()};
            }
        for (;;)
        {
            int32_t top = -1;
            for (int c = 0; c < cursorCount; ++c)
                if (cursors[c].left > 0)
                    top = std::max(top, (*cursors[c].list)[cursors[c].left - 1]);
            if (top < 0)
                return true;
            for (int c = 0; c < cursorCount; ++c)
                if (cursors[c].left > 0 && (*cursors[c].list)[cursors[c].left - 1] == top)
                    --cursors[c].left;
            if (weigh(top))
                return true;
        }
    }

private:
    static constexpr int kMaxCellsPerRect = 64;
    struct CellRange
    {
        int64_t x0, x1, y0, y1;
    };

    static uint64_t Key(int64_t x, int64_t y) { return uint64_t(uint32_t(int32_t(x))) << 32 | uint32_t(int32_t(y)); }

    // The cells covering the rectangle's span on each axis (whichever way its size points).
    bool Cells(const Rectf& rect, CellRange& range) const
    {
        if (m_Cell <= 0.0)
            return false;
        const double x0 = std::min(double(rect.x), double(rect.x) + double(rect.width));
        const double x1 = std::max(double(rect.x), double(rect.x) + double(rect.width));
        const double y0 = std::min(double(rect.y), double(rect.y) + double(rect.height));
        const double y1 = std::max(double(rect.y), double(rect.y) + double(rect.height));
        const double limit = 1e9;
        const double cx0 = std::floor(x0 / m_Cell), cx1 = std::floor(x1 / m_Cell);
        const double cy0 = std::floor(y0 / m_Cell), cy1 = std::floor(y1 / m_Cell);
        // NaN fails every comparison and lands here too.
        if (!(cx0 >= -limit && cx1 <= limit && cy0 >= -limit && cy1 <= limit))
            return false;
        if ((cx1 - cx0 + 1.0) * (cy1 - cy0 + 1.0) > double(kMaxCellsPerRect))
            return false;
        range = CellRange{int64_t(cx0), int64_t(cx1), int64_t(cy0), int64_t(cy1)};
        return true;
    }

    double m_Cell = 0.0;
    std::unordered_map<uint64_t, std::vector<int32_t>> m_Cells;
    std::vector<int32_t> m_Always;
};

// The depth of element i: one above the highest layer it overlaps (the last layer counts only
// while it mixes materials), 0 over none, -1 for an element that is not drawn.
int32_t ComputeElementDepth(const std::vector<DepthLayer>& layers, const LayerGrid& grid, const CanvasElement* elements,
                            int32_t i)
{
    const CanvasElement& element = elements[i];
    if (!element.nestedCanvas && (element.vertexCount <= 0 || element.vertices == nullptr || element.material == 0))
        return -1;
    if (layers.empty())
        return 0;
    if (layers.back().mixed)
    {
        const int32_t key = GetLayerOverlapKey(layers.back(), elements, i);
        if (key >= 0)
            return key + 1;
    }
    int32_t depth = 0;
    const bool weighed = grid.WeighFromTop(element.rect, [&](int32_t n) {
        const int32_t key = GetLayerOverlapKey(layers[size_t(n)], elements, i);
        if (key < 0)
            return false;
        depth = key + 1;
        return true;
    });
    if (weighed)
        return depth;
    for (size_t n = layers.size() - 1; n-- > 0;)
    {
        const int32_t key = GetLayerOverlapKey(layers[n], elements, i);
        if (key >= 0)
            return key + 1;
    }
    return 0;
}
} // namespace

int SortElementsByDepth(const CanvasElement* elements, int count, CanvasElement* out)
{
    dynamic_array<IndexDepth> pairs(kMemTempAlloc);
    pairs.resize_uninitialized(size_t(count));
    for (int k = 0; k < count; ++k)
        pairs[size_t(k)] = IndexDepth{k, 0};
    std::vector<DepthLayer> layers;
    LayerGrid grid(elements, count);
    int i = 0;
    while (i < count)
    {
        const int32_t depth = ComputeElementDepth(layers, grid, elements, i);
        pairs[size_t(i)].depth = depth;
        if (depth == -1)
        {
            ++i;
            continue;
        }
        // The last layer is done growing: from now on the grid answers for it.
        if (!layers.empty())
            for (int32_t member : layers.back().indices)
                grid.Add(int32_t(layers.size() - 1), elements[member].rect);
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
            const int32_t depthJ = ComputeElementDepth(layers, grid, elements, j);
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

void GroupElementsIntoBatches(const CanvasElement* sorted, int count, dynamic_array<CanvasBatch>& batches)
{
    int e = 0;
    while (e < count)
    {
        CanvasBatch batch;
        batch.firstElement = sorted + e;
        if (sorted[e].nestedCanvas)
        {
            batch.elementCount = 1;
            batches.push_back(batch);
            ++e;
            continue;
        }
        int end = e;
        while (end < count && !sorted[end].nestedCanvas && SameMaterialAndTexture(sorted[end], sorted[e]))
            batch.vertexCount += sorted[end++].vertexCount;
        batch.elementCount = end - e;
        batch.drawable = 1;
        batches.push_back(batch);
        e = end;
    }
}

void SplitBatchesIntoMeshes(const CanvasBatch* batches, int batchCount, dynamic_array<CanvasMeshRange>& ranges)
{
    int mesh = 0, start = 0;
    int64_t sum = 0;
    for (int k = 0; k < batchCount; ++k)
    {
        sum += batches[k].vertexCount;
        if (sum >= kCanvasMeshVertexLimit)
        {
            ranges.push_back(CanvasMeshRange{mesh, start, k - start});
            ++mesh;
            start = k;
            sum = batches[k].vertexCount;
        }
    }
    if (batchCount > 0)
        ranges.push_back(CanvasMeshRange{mesh, start, batchCount - start});
}

float LinearizeCanvasColorChannel(float c, bool linear)
{
    if (!linear)
        return c;
    if (c <= 0.04045f)
        return c / 12.92f;
    if (c < 1.0f)
        return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.2f);
}

ColorRGBAf CanvasColorMultiplier(const ColorRGBAf& elementColor, float elementAlpha, float canvasAlpha, bool linear)
{
    // Only the low 8 bits of the rounded alpha count.
    const uint8_t alphaByte = uint8_t(int(canvasAlpha * 255.0f + 0.5f) & 0xff);
    const float canvas = float(alphaByte) / 255.0f;
    return ColorRGBAf(LinearizeCanvasColorChannel(elementColor.r, linear),
                      LinearizeCanvasColorChannel(elementColor.g, linear),
                      LinearizeCanvasColorChannel(elementColor.b, linear), elementColor.a * canvas * elementAlpha);
}

const CanvasByteColors& GetCanvasByteColors(bool linear)
{
    struct Tables
    {
        CanvasByteColors gamma, linear;
        Tables()
        {
            for (int i = 0; i < 256; ++i)
            {
                const float c = float(i) / 255.0f;
                gamma.color[i] = gamma.alpha[i] = linear.alpha[i] = c;
                linear.color[i] = LinearizeCanvasColorChannel(c, true);
            }
        }
    };
    static const Tables tables;
    return linear ? tables.linear : tables.gamma;
}

ColorRGBA32 MultiplyCanvasVertexColor(ColorRGBA32 vertexColor, const ColorRGBAf& multiplier, bool linear)
{
    return MultiplyCanvasVertexColor(vertexColor, multiplier, GetCanvasByteColors(linear));
}
} // namespace UI
