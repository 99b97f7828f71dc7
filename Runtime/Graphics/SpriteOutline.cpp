#include "Runtime/Graphics/SpriteOutline.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Geometry/SpriteMeshGenerator.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"

namespace
{
constexpr unsigned kMaxOutlineExtrusion = 32;
// Offset the generator moves traced vertices outwards by, and its shape-enclosing mode.
constexpr float kOutlineVertexOffset = 1.0f;
constexpr int kOutlineMode = OutlinePath::kShapeEnclosing;
} // namespace

SpritePixelBounds GetSpriteRectPixelBounds(int width, int height, const Rectf& rect)
{
    SpritePixelBounds b;
    const double xmin = std::floor(double(rect.x)), ymin = std::floor(double(rect.y));
    const double xmax = std::ceil(double(rect.x) + double(rect.width));
    const double ymax = std::ceil(double(rect.y) + double(rect.height));
    // Values no int holds (or not numbers) cannot lie inside any texture.
    const auto fits = [](double v) { return v >= -2147483648.0 && v <= 2147483647.0; };
    if (!fits(xmin) || !fits(ymin) || !fits(xmax) || !fits(ymax))
    {
        b.invalid = true;
        return b;
    }
    b.xmin = int(xmin);
    b.ymin = int(ymin);
    b.xmax = int(xmax);
    b.ymax = int(ymax);
    b.invalid = b.xmin < 0 || b.ymin < 0 || int64_t(b.xmax) > int64_t(width) + 1 ||
                int64_t(b.ymax) > int64_t(height) + 1;
    b.xmax = std::min(b.xmax, width);
    b.ymax = std::min(b.ymax, height);
    return b;
}

float SpriteOutlineTolerance(float detail)
{
    return detail >= 0.0f ? 1.0f - std::min(detail, 1.0f) : detail;
}

unsigned SpriteOutlineExtrusion(unsigned extrude)
{
    return extrude == 0 ? 1u : std::min(extrude, kMaxOutlineExtrusion);
}

void GenerateSpriteShape(const PPtr<Texture2D>& textureReference, float pixelsToUnits, const Rectf& rect,
                         const Vector2f& offset, float detail, unsigned alphaTolerance, bool holeDetection,
                         unsigned extrude, SpriteOutlinePaths& paths)
{
    const Texture2D* texture = textureReference.Get();
    if (texture == nullptr)
        return;
    // A zero or non-finite scale would turn every point into infinities or NaN.
    if (!(pixelsToUnits != 0.0f) || !std::isfinite(pixelsToUnits))
        return;
    const int width = texture->GetDataWidth(), height = texture->GetDataHeight();
    const SpritePixelBounds bounds = GetSpriteRectPixelBounds(width, height, rect);
    if (bounds.invalid)
        return;
    const int w = bounds.xmax - bounds.xmin, h = bounds.ymax - bounds.ymin;
    if (w <= 0 || h <= 0 || width <= 0 || height <= 0)
        return;

    // Compressed levels decode in whole blocks: rows of at least one block, the buffer rounded
    // up to whole blocks, as the pixel read asks for.
    size_t stride = size_t(width), capacity = size_t(width) * size_t(height);
    if (texture->HasPixelData() && IsAnyCompressedTextureFormat(texture->GetTextureFormat()))
    {
        const size_t block = size_t(std::max(GetMinimumDecompressionSize(texture->GetTextureFormat()), 1));
        const auto roundUp = [block](size_t v) { return (std::max(v, block) + block - 1) / block * block; };
        stride = std::max(size_t(width), block);
        capacity = roundUp(size_t(width)) * roundUp(size_t(height));
    }
    dynamic_array<ColorRGBA32> full(kMemTempAlloc);
    dynamic_array<uint8_t> crop(kMemTempAlloc);
    if (capacity > 0x7FFFFFFF || !full.resize_uninitialized(capacity) ||
        !crop.resize_uninitialized(size_t(w) * size_t(h) * 4) ||
        !texture->GetPixels32(0, full.data(), int(capacity)))
    {
        ErrorString("Sprite outline generation failed - could not read texture pixel data. Did you forget to make "
                    "the texture readable?");
        return;
    }
    for (int r = 0; r < h; ++r)
        std::memcpy(&crop[size_t(r) * size_t(w) * 4], &full[size_t(bounds.ymin + r) * stride + size_t(bounds.xmin)],
                    size_t(w) * 4);
    full = dynamic_array<ColorRGBA32>(kMemTempAlloc);

    SpriteMeshGenerator generator;
    generator.Generate(crop.data(), w, h, SpriteOutlineTolerance(detail), alphaTolerance, holeDetection,
                       SpriteOutlineExtrusion(extrude), kOutlineVertexOffset, kOutlineMode);

    const float px = float(w) * 0.5f + offset.x - (rect.x - float(bounds.xmin));
    const float py = float(h) * 0.5f + offset.y - (rect.y - float(bounds.ymin));
    const int count = generator.GetPathCount();
    paths.resize(size_t(count));
    OutlinePath traced;
    for (int i = 0; i < count; ++i)
    {
        dynamic_array<Vector2f> points;
        if (generator.GetPath(i, traced))
        {
            const OutlineVertices& vertices = traced.GetVertices();
            points.reserve(vertices.size());
            for (const OutlineVertex& v : vertices)
                points.push_back(Vector2f((v.x - px) / pixelsToUnits, (v.y - py) / pixelsToUnits));
        }
        paths[size_t(i)] = std::move(points);
    }
}
