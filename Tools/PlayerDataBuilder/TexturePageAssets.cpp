#include "Tools/PlayerDataBuilder/TexturePageAssets.h"
#include <cstdint>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tools/PlayerDataBuilder/TexturePageSource.h"
#include "Tools/TextureAssetWriter/SpriteAssetWriter.h"
#include "Tools/TextureAssetWriter/TextureAssetWriter.h"

void MakeTexturePageAssets(const std::string& pageName, const ContentTexturePage& page, Texture2D*& texture,
                           std::vector<Sprite*>& sprites)
{
    texture = nullptr;
    sprites.clear();
    const int framed = page.cell + 2;
    const int width = framed * int(page.sprites.size());
    std::vector<uint8_t> pixels(size_t(width) * size_t(framed) * 4);
    for (int y = 0; y < framed; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                pixels[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(c)] = page.sprites[size_t(x / framed)].color[c];
    texture = CreateTexture2DAsset(pageName.c_str(), width, framed, kTexFormatRGBA32, pixels.data(), false);
    if (texture == nullptr)
        return;
    for (size_t i = 0; i < page.sprites.size(); ++i)
    {
        const Rectf cell(float(int(i) * framed + 1), 1.0f, float(page.cell), float(page.cell));
        Sprite* sprite = CreateSpriteAsset(page.sprites[i].name.c_str(), *texture, cell, Vector2f(0.5f, 0.5f),
                                           float(page.cell));
        if (sprite == nullptr)
        {
            for (Sprite* made : sprites)
                DestroySingleObject(made);
            sprites.clear();
            DestroySingleObject(texture);
            texture = nullptr;
            return;
        }
        sprites.push_back(sprite);
    }
}
