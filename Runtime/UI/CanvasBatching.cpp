#include "Runtime/UI/CanvasBatching.h"
#include <algorithm>
#include <cmath>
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
} // namespace

int SortElementsByDepth(const CanvasElement* elements, int count, CanvasElement* out)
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
