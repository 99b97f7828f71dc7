#pragma once
// A texture page the builder draws for the game's sprite loader: a resource file under
// "Resources/TexturePages/" holding {"page": {"cell": n, "sprites": [{"name", "color"}...]}},
// each sprite a square of cell pixels in one colour, or drawn from {"name", "svg"} (an SVG file
// named from the content folder), its key colours painted as an optional "paint" asks
// ({"#rrggbb key": "#rrggbb colour"...}), laid out row by row in a grid. Every name has a "." and the
// part before its first "." (the key the loader finds it by) is unique within the page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "Tools/SvgRasterizer/SvgRasterizer.h"

struct ContentPageSprite
{
    std::string name;
    uint8_t color[4] = {255, 255, 255, 255};
    // The SVG drawing it shows instead of its colour, and the picture drawn from it (cell x
    // cell RGBA, rows bottom first), which whoever reads the files fills.
    std::string svg;
    std::vector<SvgKeyColor> paint;
    std::vector<uint8_t> pixels;
};

struct ContentTexturePage
{
    // The side of each sprite in pixels, 1 to 256; each sprite is one unit across.
    int cell = 8;
    std::vector<ContentPageSprite> sprites;
};

// The most sprites of a page, and the widest texture it may take: the sprites sit in a square
// grid of cells, each framed by a pixel, which must fit a texture every device can hold.
constexpr size_t kMaxPageSprites = 4096;
constexpr int kMaxPageTextureSide = 2048;

// Columns and rows of the grid a page of count sprites takes: as near a square as it gets.
void TexturePageGrid(size_t count, int& columns, int& rows);

// False with the file name, the place in it and the reason on malformed text, a missing or
// empty sprite list, a cell out of range, a name without "." or a key given twice, a paint
// without a drawing or of anything but "#rrggbb" colours, or a grid
// of framed cells wider than the most a texture may take.
bool ReadContentTexturePage(const char* text, size_t size, const std::string& fileName, ContentTexturePage& page,
                            std::string& error);
