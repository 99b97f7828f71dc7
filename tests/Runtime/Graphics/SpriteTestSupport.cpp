#include "tests/Runtime/Graphics/SpriteTestSupport.h"
#include "Runtime/Graphics/SharedTextureData.h"

Texture2D& SpriteTest::NewAlphaTexture(int width, int height, const std::function<uint8_t(int, int)>& alpha)
{
    Texture2D& texture = NewTexture<Texture2D>();
    EXPECT_TRUE(texture.InitTexture(width, height, kTexFormatRGBA32, 0));
    uint8_t* pixels = const_cast<uint8_t*>(texture.GetPixelData()->GetData());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* pixel = pixels + (size_t(y) * width + x) * 4;
            pixel[0] = uint8_t(x);
            pixel[1] = uint8_t(y);
            pixel[2] = 7;
            pixel[3] = alpha(x, y);
        }
    return texture;
}

void SpriteTest::Show(Sprite& sprite, Texture2D& texture, const Rectf& rect, const Vector2f& offset,
                      float pixelsToUnits)
{
    sprite.SetRect(rect);
    sprite.SetOffset(offset);
    sprite.SetPixelsToUnits(pixelsToUnits);
    sprite.GetRenderDataForEdit().texture = PPtr<Texture2D>(&texture);
}
