// Arbitrary bytes as a texture page recipe of the shipped resources. Invariants: reading never
// crashes; a refused file names the file and says why; an accepted page holds what the sprite
// loader needs: 1 to the most sprites, each named with a key before a ".", no key twice, a
// cell in range, a grid of cells that fits the widest texture a page may take, and paint only
// on drawn sprites, each key colour once.
#include <cstdint>
#include <set>
#include <string>
#include "Tools/PlayerDataBuilder/TexturePageSource.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char name[] = "Resources/TexturePages/fuzz.json";
    ContentTexturePage page;
    std::string error;
    if (!ReadContentTexturePage(reinterpret_cast<const char*>(data), size, name, page, error))
    {
        FuzzCheck(error.rfind(name, 0) == 0 && error.size() > sizeof(name), "a refusal names the file");
        return 0;
    }
    FuzzCheck(page.cell >= 1 && page.cell <= 256, "a cell is in range");
    FuzzCheck(!page.sprites.empty() && page.sprites.size() <= kMaxPageSprites, "a page holds 1 to the most sprites");
    int columns = 0;
    int rows = 0;
    TexturePageGrid(page.sprites.size(), columns, rows);
    FuzzCheck(columns >= rows && size_t(columns) * size_t(rows) >= page.sprites.size(), "every sprite has a cell");
    FuzzCheck(columns * (page.cell + 2) <= kMaxPageTextureSide, "the grid fits the widest texture");
    std::set<std::string> keys;
    for (const ContentPageSprite& sprite : page.sprites)
    {
        const size_t dot = sprite.name.find('.');
        FuzzCheck(dot != std::string::npos && dot > 0, "a name has a key before a \".\"");
        FuzzCheck(keys.insert(sprite.name.substr(0, dot)).second, "no key twice");
        FuzzCheck(sprite.paint.empty() || !sprite.svg.empty(), "only a drawn sprite is painted");
        for (size_t i = 0; i < sprite.paint.size(); ++i)
            for (size_t j = i + 1; j < sprite.paint.size(); ++j)
                FuzzCheck(sprite.paint[i].key != sprite.paint[j].key, "no key colour painted twice");
    }
    return 0;
}
