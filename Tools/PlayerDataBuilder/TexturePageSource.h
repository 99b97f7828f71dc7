#pragma once
// A texture page the builder draws for the game's sprite loader: a resource file under
// "Resources/TexturePages/" holding {"page": {"cell": n, "sprites": [{"name", "color"}...]}},
// each sprite a square of cell pixels in one colour. Every name has a "." and the part before
// its first "." (the key the loader finds it by) is unique within the page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ContentPageSprite
{
    std::string name;
    uint8_t color[4] = {255, 255, 255, 255};
};

struct ContentTexturePage
{
    // The side of each sprite in pixels, 1 to 256; each sprite is one unit across.
    int cell = 8;
    std::vector<ContentPageSprite> sprites;
};

// The most sprites of a page: they sit in one row of the page's texture.
constexpr size_t kMaxPageSprites = 64;

// False with the file name, the place in it and the reason on malformed text, a missing or
// empty sprite list, a cell out of range, a name without "." or a key given twice.
bool ReadContentTexturePage(const char* text, size_t size, const std::string& fileName, ContentTexturePage& page,
                            std::string& error);
