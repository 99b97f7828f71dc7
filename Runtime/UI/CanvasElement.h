#pragma once
// What a canvas batches: one record per registered element renderer (or nested canvas), in
// the space of the top canvas of its tree, and the runs of them that draw as one submesh.
#include <cstdint>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector3.h"

namespace UI
{
// The layout of an element renderer's vertices and of the batched mesh: 60 bytes.
struct CanvasVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    float uv0[2];
    float uv1[2];
    float tangent[4];
};
static_assert(sizeof(CanvasVertex) == 60, "the canvas vertex is 60 bytes");

enum CanvasElementKind : int32_t
{
    kCanvasElementNormal = 0,
    kCanvasElementMaskBegin = 1,
    kCanvasElementMaskEnd = 2,
};

struct CanvasElement
{
    int32_t material = 0;
    int32_t texture = 0;
    // The element of the renderer's first registration; -1 when it no longer exists.
    int32_t primaryIndex = 0;
    Matrix4x4f matrix;
    Vector3f localMin;
    Vector3f localMax;
    // The local bounds carried into top-canvas space.
    Rectf rect;
    ColorRGBAf color = ColorRGBAf(1, 1, 1, 1);
    float alpha = 1.0f;
    const CanvasVertex* vertices = nullptr;
    int32_t vertexCount = 0;
    int32_t kind = kCanvasElementNormal;
    // A nested canvas's placeholder: no material, texture or vertices.
    uint8_t nestedCanvas = 0;
};

struct CanvasBatch
{
    int32_t vertexCount = 0;
    const CanvasElement* firstElement = nullptr;
    int32_t elementCount = 0;
    uint8_t drawable = 0;
};

// One mesh holds fewer vertices than this.
constexpr int kCanvasMeshVertexLimit = 65536;
} // namespace UI
