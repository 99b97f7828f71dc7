#include "Runtime/UI/CanvasBatching.h"
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace UI
{
namespace
{
constexpr int kMixedLayerLimit = 8;

// A layer's members are consecutive in one list shared by all layers: members join only the
// newest layer.
struct DepthLayer
{
    int32_t firstMember = 0;
    int32_t memberCount = 0;
    int32_t depthKey = 0;
    Rectf rect;
    bool mixed = false;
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

// A member of a layer with its rectangle beside it, so that weighing a layer reads its members'
// rectangles one after another.
struct LayerMember
{
    int32_t index;
    Rectf rect;
};

int32_t GetLayerOverlapKey(const DepthLayer& layer, const LayerMember* members, const CanvasElement* elements,
                           int32_t i)
{
    if (layer.depthKey > i)
        return -1;
    const CanvasElement& element = elements[i];
    if (!Overlaps(element.rect, layer.rect))
        return -1;
    const LayerMember* first = members + layer.firstMember;
    if (!layer.mixed)
    {
        if (first->index == i || (SameMaterialAndTexture(elements[first->index], element) && !element.nestedCanvas))
            return -1;
    }
    for (const LayerMember* member = first; member != first + layer.memberCount; ++member)
        if (Overlaps(element.rect, member->rect))
            return layer.depthKey;
    return -1;
}

// A rectangle's extent on each axis, whichever way its size points.
struct Span
{
    double x0, x1, y0, y1;
};

Span SpanOf(const Rectf& rect)
{
    const double right = double(rect.x) + double(rect.width), top = double(rect.y) + double(rect.height);
    return Span{std::min(double(rect.x), right), std::max(double(rect.x), right), std::min(double(rect.y), top),
                std::max(double(rect.y), top)};
}

// The layers before the last, by the cells of a grid that their members' rectangles touch
// (edges included), so that an element weighs only the layers near it instead of every earlier
// one: a layer answers only for an element that overlaps one of its members. A member whose
// rectangle spans too many cells or does not compare (NaN, infinite) makes its layer one that
// every element weighs; an element whose own rectangle is such weighs every layer. Each cell
// is a list, newest layer first, in one pool.
class LayerGrid
{
public:
    // Over the box of the elements' rectangles, in cells about as wide as their larger side on
    // average, and at most a few cells per element.
    LayerGrid(const CanvasElement* elements, int count)
    {
        double sum = 0.0;
        int sized = 0;
        double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;
        for (int k = 0; k < count; ++k)
        {
            const Span span = SpanOf(elements[k].rect);
            const double side = std::max(span.x1 - span.x0, span.y1 - span.y0);
            if (!(std::isfinite(span.x0) && std::isfinite(span.x1) && std::isfinite(span.y0) &&
                  std::isfinite(span.y1)) ||
                side > 1e7)
                continue;
            left = sized > 0 ? std::min(left, span.x0) : span.x0;
            right = sized > 0 ? std::max(right, span.x1) : span.x1;
            bottom = sized > 0 ? std::min(bottom, span.y0) : span.y0;
            top = sized > 0 ? std::max(top, span.y1) : span.y1;
            sum += side;
            ++sized;
        }
        if (sized == 0)
            return;
        double cell = sum / sized;
        const double width = right - left, height = top - bottom;
        const double most = 4.0 * double(sized) + 16.0;
        if (!(cell > 0.0))
            cell = std::max(width, height) > 0.0 ? std::max(width, height) : 1.0;
        while ((std::floor(width / cell) + 1.0) * (std::floor(height / cell) + 1.0) > most)
            cell *= 2.0;
        m_Cell = cell;
        m_Left = left;
        m_Bottom = bottom;
        m_Columns = int64_t(std::floor(width / cell)) + 1;
        m_Rows = int64_t(std::floor(height / cell)) + 1;
        m_Heads.assign(size_t(m_Columns * m_Rows), -1);
        m_Entries.reserve(size_t(count) * 2);
    }

    void Add(int32_t layer, const Rectf& rect)
    {
        CellRange range;
        if (!Cells(rect, range))
        {
            Push(m_Always, layer);
            return;
        }
        for (int64_t y = range.y0; y <= range.y1; ++y)
            for (int64_t x = range.x0; x <= range.x1; ++x)
                Push(m_Heads[size_t(y * m_Columns + x)], layer);
    }

    // Calls weigh(layer) for the layers whose members may overlap rect, highest first and each
    // once, until it answers true; false when rect is one the grid cannot answer for.
    template <class Weigh>
    bool WeighFromTop(const Rectf& rect, Weigh&& weigh) const
    {
        CellRange range;
        if (!Cells(rect, range))
            return false;
        int32_t cursors[kMaxCellsPerRect + 1];
        int cursorCount = 0;
        if (m_Always >= 0)
            cursors[cursorCount++] = m_Always;
        for (int64_t y = range.y0; y <= range.y1; ++y)
            for (int64_t x = range.x0; x <= range.x1; ++x)
                if (const int32_t head = m_Heads[size_t(y * m_Columns + x)]; head >= 0)
                    cursors[cursorCount++] = head;
        for (;;)
        {
            int32_t top = -1;
            for (int c = 0; c < cursorCount; ++c)
                if (cursors[c] >= 0)
                    top = std::max(top, m_Entries[size_t(cursors[c])].layer);
            if (top < 0)
                return true;
            for (int c = 0; c < cursorCount; ++c)
                if (cursors[c] >= 0 && m_Entries[size_t(cursors[c])].layer == top)
                    cursors[c] = m_Entries[size_t(cursors[c])].next;
            if (weigh(top))
                return true;
        }
    }

private:
    static constexpr int kMaxCellsPerRect = 64;
    struct Entry
    {
        int32_t layer;
        int32_t next;
    };
    struct CellRange
    {
        int64_t x0, x1, y0, y1;
    };

    void Push(int32_t& head, int32_t layer)
    {
        if (head >= 0 && m_Entries[size_t(head)].layer == layer)
            return;
        m_Entries.push_back(Entry{layer, head});
        head = int32_t(m_Entries.size() - 1);
    }

    // The cells covering the rectangle's span on each axis.
    bool Cells(const Rectf& rect, CellRange& range) const
    {
        if (m_Heads.empty())
            return false;
        const Span span = SpanOf(rect);
        const double cx0 = std::floor((span.x0 - m_Left) / m_Cell), cx1 = std::floor((span.x1 - m_Left) / m_Cell);
        const double cy0 = std::floor((span.y0 - m_Bottom) / m_Cell), cy1 = std::floor((span.y1 - m_Bottom) / m_Cell);
        // Outside the box (only rectangles left out of it are), or NaN, which fails every test.
        if (!(cx0 >= 0.0 && cy0 >= 0.0 && cx1 < double(m_Columns) && cy1 < double(m_Rows)))
            return false;
        if ((cx1 - cx0 + 1.0) * (cy1 - cy0 + 1.0) > double(kMaxCellsPerRect))
            return false;
        range = CellRange{int64_t(cx0), int64_t(cx1), int64_t(cy0), int64_t(cy1)};
        return true;
    }

    double m_Cell = 0.0;
    double m_Left = 0.0;
    double m_Bottom = 0.0;
    int64_t m_Columns = 0;
    int64_t m_Rows = 0;
    std::vector<int32_t> m_Heads;
    std::vector<Entry> m_Entries;
    int32_t m_Always = -1;
};

// What the depth sort keeps while it walks the elements. The newest layers are weighed one by
// one, newest first: most elements that overlap anything overlap one of them. Only an element
// that overlaps none of them turns to the grid, which takes the older layers when first needed.
struct DepthSortState
{
    static constexpr int32_t kRecentLayers = 16;

    DepthSortState(const CanvasElement* elements, int count) : elements(elements), count(count)
    {
        layers.reserve(size_t(count));
        members.reserve(size_t(count));
    }

    // Layers [0, end) are in the grid.
    const LayerGrid& GridUpTo(int32_t end)
    {
        if (!grid)
            grid.emplace(elements, count);
        for (; gridLayers < end; ++gridLayers)
        {
            const DepthLayer& layer = layers[size_t(gridLayers)];
            for (int32_t m = layer.firstMember; m < layer.firstMember + layer.memberCount; ++m)
                grid->Add(gridLayers, members[size_t(m)].rect);
        }
        return *grid;
    }

    const CanvasElement* elements;
    int count;
    std::vector<DepthLayer> layers;
    std::vector<LayerMember> members;
    std::optional<LayerGrid> grid;
    int32_t gridLayers = 0;
};

// The depth of element i: one above the highest layer it overlaps (the last layer counts only
// while it mixes materials), 0 over none, -1 for an element that is not drawn.
int32_t ComputeElementDepth(DepthSortState& state, int32_t i)
{
    const CanvasElement* elements = state.elements;
    const CanvasElement& element = elements[i];
    if (!element.nestedCanvas && (element.vertexCount <= 0 || element.vertices == nullptr || element.material == 0))
        return -1;
    const std::vector<DepthLayer>& layers = state.layers;
    const int32_t layerCount = int32_t(layers.size());
    if (layerCount == 0)
        return 0;
    const LayerMember* members = state.members.data();
    const int32_t older = std::max(0, layerCount - 1 - DepthSortState::kRecentLayers);
    for (int32_t n = layers.back().mixed ? layerCount - 1 : layerCount - 2; n >= older; --n)
    {
        // Most layers are ruled out by their key or rectangle alone.
        const DepthLayer& layer = layers[size_t(n)];
        if (layer.depthKey > i || !Overlaps(element.rect, layer.rect))
            continue;
        const int32_t key = GetLayerOverlapKey(layer, members, elements, i);
        if (key >= 0)
            return key + 1;
    }
    if (older == 0)
        return 0;
    int32_t depth = 0;
    const bool weighed = state.GridUpTo(older).WeighFromTop(element.rect, [&](int32_t n) {
        const int32_t key = GetLayerOverlapKey(layers[size_t(n)], members, elements, i);
        if (key < 0)
            return false;
        depth = key + 1;
        return true;
    });
    if (weighed)
        return depth;
    for (int32_t n = older; n-- > 0;)
    {
        const int32_t key = GetLayerOverlapKey(layers[size_t(n)], members, elements, i);
        if (key >= 0)
            return key + 1;
    }
    return 0;
}
} // namespace

int SortElementsByDepth(const CanvasElement* elements, int count, CanvasElement* out)
{
    if (count <= 0)
        return 0;
    dynamic_array<int32_t> depths(kMemTempAlloc);
    depths.resize_uninitialized(size_t(count));
    DepthSortState state(elements, count);
    std::vector<DepthLayer>& layers = state.layers;
    std::vector<LayerMember>& members = state.members;
    int i = 0;
    while (i < count)
    {
        const int32_t depth = ComputeElementDepth(state, i);
        depths[size_t(i)] = depth;
        if (depth == -1)
        {
            ++i;
            continue;
        }
        layers.emplace_back();
        DepthLayer& layer = layers.back();
        layer.firstMember = int32_t(members.size());
        layer.memberCount = 1;
        members.push_back(LayerMember{i, elements[i].rect});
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
            if (tried > 0 && layer.mixed && layer.memberCount >= kMixedLayerLimit)
                break;
            if (!SameMaterialAndTexture(elements[j], elements[i]) || elements[j].nestedCanvas)
            {
                if (layer.memberCount > kMixedLayerLimit - 1)
                    break;
                layer.mixed = true;
            }
            const int32_t depthJ = ComputeElementDepth(state, j);
            depths[size_t(j)] = depthJ;
            if (depthJ != -1)
            {
                members.push_back(LayerMember{j, elements[j].rect});
                ++layer.memberCount;
                layer.depthKey = std::max(layer.depthKey, elements[j].primaryIndex);
                layer.rect = Union(layer.rect, elements[j].rect);
            }
            ++tried;
        }
        i += tried + 1;
    }
    // Ascending by depth, then by index. A depth is one above a layer's key that is at most the
    // element's own index, so depths run from 0 to count and a counting sort orders them.
    dynamic_array<int32_t> starts(kMemTempAlloc);
    starts.resize(size_t(count) + 2, 0);
    int placed = 0;
    for (int k = 0; k < count; ++k)
        if (depths[size_t(k)] >= 0)
        {
            ++starts[size_t(depths[size_t(k)]) + 1];
            ++placed;
        }
    for (size_t d = 1; d < starts.size(); ++d)
        starts[d] += starts[d - 1];
    for (int k = 0; k < count; ++k)
        if (depths[size_t(k)] >= 0)
            out[starts[size_t(depths[size_t(k)])]++] = elements[k];
    return placed;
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
