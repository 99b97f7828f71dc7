#pragma once
// Outlines of a sprite's opaque pixels: the sprite's rectangle is cropped out of its texture,
// traced by the geometry's sprite mesh generator and converted to sprite units around the pivot.
#include <cstdint>
#include "Runtime/Graphics/Sprite.h"

struct SpritePixelBounds
{
    int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    bool invalid = false;
};

// The whole pixels a rectangle covers in a texture of width x height. One pixel past the
// texture is tolerated (and clamped away); more makes the bounds invalid.
SpritePixelBounds GetSpriteRectPixelBounds(int width, int height, const Rectf& rect);

// The detail setting as the generator's simplification: 1 - min(detail, 1); a negative detail
// stays negative (the generator then chooses from the traced area).
float SpriteOutlineTolerance(float detail);
// The extrusion the generator gets: at least 1, at most 32.
unsigned SpriteOutlineExtrusion(unsigned extrude);

// Fills paths with the outlines (resized to the number traced). Leaves paths untouched when the
// texture is missing, the rectangle does not fit it, or pixelsToUnits gives no finite scale;
// a texture whose pixels cannot be read is logged.
void GenerateSpriteShape(const PPtr<Texture2D>& texture, float pixelsToUnits, const Rectf& rect,
                         const Vector2f& offset, float detail, unsigned alphaTolerance, bool holeDetection,
                         unsigned extrude, SpriteOutlinePaths& paths);
