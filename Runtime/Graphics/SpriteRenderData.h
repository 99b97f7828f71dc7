#pragma once
// The geometry a sprite is drawn with: vertices in sprite units around the pivot, a 16-bit
// triangle list, the texture, and the transform from vertex positions to texture pixels.
#include <cstdint>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"

class Texture2D;

struct SpriteVertex
{
    Vector3f pos;
    // Filled at run time from pos and the render data's uvTransform; not stored.
    Vector2f uv;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// Settings bits 0 and 1 equal to 1: the sprite is not rectangle-packed, so its texture
// rectangle and offset mean nothing.
constexpr uint32_t kSpritePackingMask = 3;
constexpr uint32_t kSpriteTightPacking = 1;

struct SpriteRenderData
{
    static const char* GetTypeString() { return "SpriteRenderData"; }

    PPtr<Texture2D> texture;
    dynamic_array<SpriteVertex> vertices;
    dynamic_array<uint16_t> indices;
    Rectf textureRect;
    Vector2f textureRectOffset;
    uint32_t settingsRaw = 0;
    // (x scale, x offset, y scale, y offset) from vertex position to texture pixel.
    Vector4f uvTransform = Vector4f(1.0f, 0.0f, 1.0f, 0.0f);
    bool uvDirty = true;

    bool IsRectanglePacked() const { return (settingsRaw & kSpritePackingMask) != kSpriteTightPacking; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};
