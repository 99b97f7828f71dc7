#include "Platform/ProceduralTextureKit/KitCompressed4.h"
#include <algorithm>

namespace ptk
{
namespace
{
// Position of a block in the interleaved order: low coordinate bits alternate (y in the
// even bits); what the longer side has beyond the shorter goes on top.
uint32_t BlockIndex(uint32_t gridWidth, uint32_t gridHeight, uint32_t x, uint32_t y)
{
    const uint32_t smaller = std::min(gridWidth, gridHeight);
    uint32_t index = 0, bit = 0;
    for (uint32_t m = 1; m < smaller; m <<= 1, ++bit)
    {
        index |= ((y >> bit) & 1) << (2 * bit);
        index |= ((x >> bit) & 1) << (2 * bit + 1);
    }
    const uint32_t rest = gridWidth > gridHeight ? x >> bit : y >> bit;
    return index | rest << (2 * bit);
}

int Quantize(int value, int bits)
{
    const int top = (1 << bits) - 1;
    return (value * top + 127) / 255;
}

// The two end colours of a block, both the mean: opaque (5-5-4 / 5-5-5 bits, top bit set) or
// translucent (3-bit alpha, 4-4-3 / 4-4-4 bits). Bit 0 of the first colour stays 0: the
// modulation values are then plain weights, and a zero modulation word picks the first colour.
uint32_t EncodeColours(int r, int g, int b, int a)
{
    if (a >= 0xF8)
    {
        const uint32_t colourA = 0x8000u | uint32_t(Quantize(r, 5)) << 10 | uint32_t(Quantize(g, 5)) << 5 |
                                 uint32_t(Quantize(b, 4)) << 1;
        const uint32_t colourB = 0x8000u | uint32_t(Quantize(r, 5)) << 10 | uint32_t(Quantize(g, 5)) << 5 |
                                 uint32_t(Quantize(b, 5));
        return colourA | colourB << 16;
    }
    const uint32_t alpha = uint32_t(Quantize(a, 3)) << 12;
    const uint32_t colourA = alpha | uint32_t(Quantize(r, 4)) << 8 | uint32_t(Quantize(g, 4)) << 4 |
                             uint32_t(Quantize(b, 3)) << 1;
    const uint32_t colourB = alpha | uint32_t(Quantize(r, 4)) << 8 | uint32_t(Quantize(g, 4)) << 4 |
                             uint32_t(Quantize(b, 4));
    return colourA | colourB << 16;
}
} // namespace

size_t Compressed4Size(int width, int height)
{
    return size_t(std::max(width, 8)) * size_t(std::max(height, 8)) / 2;
}

void EncodeCompressed4(const uint8_t* rgba, int width, int height, uint8_t* out)
{
    const uint32_t gridWidth = uint32_t(std::max(width, 8) / 4), gridHeight = uint32_t(std::max(height, 8) / 4);
    for (uint32_t by = 0; by < gridHeight; ++by)
        for (uint32_t bx = 0; bx < gridWidth; ++bx)
        {
            int sum[4] = {0, 0, 0, 0};
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                {
                    // Padding repeats the image's edge.
                    const int px = std::min(int(bx) * 4 + x, width - 1), py = std::min(int(by) * 4 + y, height - 1);
                    const uint8_t* p = rgba + (size_t(py) * size_t(width) + size_t(px)) * 4;
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
                }
            const uint32_t colours = EncodeColours((sum[0] + 8) / 16, (sum[1] + 8) / 16, (sum[2] + 8) / 16, (sum[3] + 8) / 16);
            uint8_t* word = out + size_t(BlockIndex(gridWidth, gridHeight, bx, by)) * 8;
            for (int i = 0; i < 4; ++i)
            {
                word[i] = 0;
                word[4 + i] = uint8_t(colours >> (8 * i));
            }
        }
}
} // namespace ptk
