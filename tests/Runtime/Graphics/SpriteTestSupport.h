#pragma once
// Sprites over RGBA32 textures drawn in code, on the texture fixture's recording device.
#include <cstdint>
#include <functional>
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"

class SpriteTest : public TextureTest
{
protected:
    Sprite& NewSprite() { return NewTexture<Sprite>(); }
    // A width x height RGBA32 texture (rows bottom up) whose pixel (x, y) has alpha alpha(x, y).
    Texture2D& NewAlphaTexture(int width, int height, const std::function<uint8_t(int, int)>& alpha);
    // The sprite shows the texture: rectangle, pivot offset and scale as given.
    static void Show(Sprite& sprite, Texture2D& texture, const Rectf& rect, const Vector2f& offset = Vector2f(),
                     float pixelsToUnits = 100.0f);
};
