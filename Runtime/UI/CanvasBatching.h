#pragma once
// The pure steps of turning a canvas's elements into batched meshes: the depth sort that lets
// non-overlapping elements of one material move together without changing what covers what,
// the runs that become batches, the split into meshes under the vertex limit and the colour
// rules of the vertices written.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/UI/CanvasElement.h"

namespace UI
{
// Writes the placed elements of elements[0..count) to out (room for count) in drawing order;
// answers how many were written. Elements without vertices or material are left out.
int SortElementsByDepth(const CanvasElement* elements, int count, CanvasElement* out);

// Appends one batch per run of sorted[0..count) with one material and texture; a nested
// canvas's placeholder is a batch of its own that draws nothing.
void GroupElementsIntoBatches(const CanvasElement* sorted, int count, dynamic_array<CanvasBatch>& batches);

// Batches [firstBatch, firstBatch + batchCount) fill mesh record `mesh`.
struct CanvasMeshRange
{
    int mesh;
    int firstBatch;
    int batchCount;
};
// A new mesh starts at the batch whose vertices bring the running sum to the limit; the first
// range may be empty when the first batch alone reaches it.
void SplitBatchesIntoMeshes(const CanvasBatch* batches, int batchCount, dynamic_array<CanvasMeshRange>& ranges);

// The element's colour (red, green and blue linearised in linear space) times the canvas
// colour (1, 1, 1, alpha byte / 255), its alpha times the element's group alpha again.
ColorRGBAf CanvasColorMultiplier(const ColorRGBAf& elementColor, float elementAlpha, float canvasAlpha, bool linear);
// A vertex colour times the multiplier, back to bytes (clamped to 0..1).
ColorRGBA32 MultiplyCanvasVertexColor(ColorRGBA32 vertexColor, const ColorRGBAf& multiplier, bool linear);
float LinearizeCanvasColorChannel(float c, bool linear);

// Vertex colour bytes as the floats the multiplication starts from: byte / 255 for alpha, and
// for red, green and blue linearised in linear space. Made once per colour space.
struct CanvasByteColors
{
    float color[256];
    float alpha[256];
};
const CanvasByteColors& GetCanvasByteColors(bool linear);

// NaN and negatives give 0, above 1 gives 255.
inline uint8_t CanvasColorToByte(float c)
{
    if (!(c > 0.0f))
        return 0;
    return uint8_t((c < 1.0f ? c : 1.0f) * 255.0f + 0.5f);
}

inline ColorRGBA32 MultiplyCanvasVertexColor(ColorRGBA32 vertexColor, const ColorRGBAf& multiplier,
                                             const CanvasByteColors& bytes)
{
    return ColorRGBA32(CanvasColorToByte(bytes.color[vertexColor.r] * multiplier.r),
                       CanvasColorToByte(bytes.color[vertexColor.g] * multiplier.g),
                       CanvasColorToByte(bytes.color[vertexColor.b] * multiplier.b),
                       CanvasColorToByte(bytes.alpha[vertexColor.a] * multiplier.a));
}
} // namespace UI
