#include "Tools/PlayerDataBuilder/TexturePageAssets.h"
#include <algorithm>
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
    if (page.sprites.empty())
        return;
    const int framed = page.cell + 2;
    int columns = 0;
    int rows = 0;
    TexturePageGrid(page.sprites.size(), columns, rows);
    const int width = framed * columns;
    const int height = framed * rows;
    // Cells past the last sprite stay clear.
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0);
    const size_t cellPixels = size_t(page.cell) * size_t(page.cell) * 4;
    for (size_t i = 0; i < page.sprites.size(); ++i)
    {
        const ContentPageSprite& sprite = page.sprites[i];
        const bool drawn = sprite.pixels.size() == cellPixels;
        const int left = int(i % size_t(columns)) * framed;
        const int bottom = int(i / size_t(columns)) * framed;
        for (int y = 0; y < framed; ++y)
            for (int x = 0; x < framed; ++x)
            {
                // The frame repeats the picture's edge.
                const int u = std::clamp(x - 1, 0, page.cell - 1);
                const int v = std::clamp(y - 1, 0, page.cell - 1);
                const uint8_t* from =
                    drawn ? &sprite.pixels[(size_t(v) * size_t(page.cell) + size_t(u)) * 4] : sprite.color;
                std::copy(from, from + 4, &pixels[(size_t(bottom + y) * size_t(width) + size_t(left + x)) * 4]);
            }
    }
    texture = CreateTexture2DAsset(pageName.c_str(), width, height, kTexFormatRGBA32, pixels.data(), false);
    if (texture == nullptr)
        return;
    for (size_t i = 0; i < page.sprites.size(); ++i)
    {
        const Rectf cell(float(int(i % size_t(columns)) * framed + 1), float(int(i / size_t(columns)) * framed + 1),
                         float(page.cell), float(page.cell));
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
