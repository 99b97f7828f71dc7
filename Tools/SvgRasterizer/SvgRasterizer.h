#pragma once
// The game's art is drawn as SVG and rasterised when the data is built (librsvg over cairo),
// antialiased, into the pictures the sprites show.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The largest side a picture may be drawn at.
constexpr int kMaxSvgPictureSide = 4096;

// Draws the SVG text into a width x height RGBA picture: straight alpha, rows bottom first as
// textures hold them, the drawing fitted and placed as its viewBox and preserveAspectRatio
// ask, clear where it draws nothing. False with "<fileName>: <reason>" when the text is no
// SVG librsvg draws or a side is not from 1 to kMaxSvgPictureSide; rgba is then empty.
// References to other files or URLs are not followed.
bool RasterizeSvg(const char* text, size_t size, const std::string& fileName, int width, int height,
                  std::vector<uint8_t>& rgba, std::string& error);

// The same for the SVG file at path, named by its path; "<path>: cannot be read" when it
// cannot be read.
bool RasterizeSvgFile(const std::string& path, int width, int height, std::vector<uint8_t>& rgba, std::string& error);

// A key colour a drawing is made in and the colour to paint it in instead, both 0xRRGGBB:
// one drawing serves every kit it is painted for.
struct SvgKeyColor
{
    uint32_t key = 0;
    uint32_t color = 0;
};

// Replaces, in one pass, every "#rrggbb" of the text that is a key by its colour (a colour that
// is itself a key is not painted again). False with "<fileName>: ..." and the text unchanged
// when a key is given twice or is nowhere in the text: a paint that shows nothing is a mistake.
bool PaintSvgKeyColors(std::string& text, const std::vector<SvgKeyColor>& keys, const std::string& fileName,
                       std::string& error);

// RasterizeSvgFile of the file painted with the keys.
bool RasterizeSvgFile(const std::string& path, const std::vector<SvgKeyColor>& keys, int width, int height,
                      std::vector<uint8_t>& rgba, std::string& error);
