#include <algorithm>
#include <cstring>
#include "Runtime/Graphics/Image/CompressedTextureDecoding.h"

namespace
{
const int kModifiers[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};
const int kDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
const int kAlphaModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11}, {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10}, {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},  {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},  {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

inline uint32_t Bits(uint64_t v, int low, int count)
{
    return uint32_t(v >> low) & ((1u << count) - 1);
}

inline uint8_t Clamp255(int v)
{
    return uint8_t(std::clamp(v, 0, 255));
}

inline int Extend4(uint32_t v)
{
    return int(v << 4 | v);
}
inline int Extend5(uint32_t v)
{
    return int(v << 3 | v >> 2);
}
inline int Extend6(uint32_t v)
{
    return int(v << 2 | v >> 4);
}
inline int Extend7(uint32_t v)
{
    return int(v << 1 | v >> 6);
}

// Texel index bits are stored column by column: texel (x, y) is number x * 4 + y.
inline int TexelIndex(uint64_t block, int x, int y)
{
    const int n = x * 4 + y;
    return int(Bits(block, 16 + n, 1) << 1 | Bits(block, n, 1));
}

struct Color
{
    int r, g, b;
};

void Put(uint8_t* colors, uint8_t* alpha, int texel, Color c, bool transparent)
{
    colors[texel * 3 + 0] = transparent ? 0 : Clamp255(c.r);
    colors[texel * 3 + 1] = transparent ? 0 : Clamp255(c.g);
    colors[texel * 3 + 2] = transparent ? 0 : Clamp255(c.b);
    if (alpha != nullptr)
        alpha[texel] = transparent ? 0 : 255;
}

Color Add(Color c, int d)
{
    return {c.r + d, c.g + d, c.b + d};
}

// Four paint colours chosen by the texel index (T and H modes).
void DecodePaint(uint64_t block, const Color paint[4], uint8_t* colors, uint8_t* alpha, bool punchThrough, bool opaque)
{
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const int index = TexelIndex(block, x, y);
            Put(colors, alpha, y * 4 + x, paint[index], punchThrough && !opaque && index == 2);
        }
}

void DecodeT(uint64_t block, uint8_t* colors, uint8_t* alpha, bool punchThrough, bool opaque)
{
    const Color c1{Extend4(Bits(block, 59, 2) << 2 | Bits(block, 56, 2)), Extend4(Bits(block, 52, 4)),
                   Extend4(Bits(block, 48, 4))};
    const Color c2{Extend4(Bits(block, 44, 4)), Extend4(Bits(block, 40, 4)), Extend4(Bits(block, 36, 4))};
    const int d = kDistances[Bits(block, 34, 2) << 1 | Bits(block, 32, 1)];
    const Color paint[4] = {c1, Add(c2, d), c2, Add(c2, -d)};
    DecodePaint(block, paint, colors, alpha, punchThrough, opaque);
}

void DecodeH(uint64_t block, uint8_t* colors, uint8_t* alpha, bool punchThrough, bool opaque)
{
    const uint32_t r1 = Bits(block, 59, 4), g1 = Bits(block, 56, 3) << 1 | Bits(block, 52, 1);
    const uint32_t b1 = Bits(block, 51, 1) << 3 | Bits(block, 47, 3);
    const uint32_t r2 = Bits(block, 43, 4), g2 = Bits(block, 39, 4), b2 = Bits(block, 35, 4);
    const uint32_t order = (r1 << 8 | g1 << 4 | b1) >= (r2 << 8 | g2 << 4 | b2) ? 1 : 0;
    const int d = kDistances[Bits(block, 34, 1) << 2 | Bits(block, 32, 1) << 1 | order];
    const Color c1{Extend4(r1), Extend4(g1), Extend4(b1)}, c2{Extend4(r2), Extend4(g2), Extend4(b2)};
    const Color paint[4] = {Add(c1, d), Add(c1, -d), Add(c2, d), Add(c2, -d)};
    DecodePaint(block, paint, colors, alpha, punchThrough, opaque);
}

void DecodePlanar(uint64_t block, uint8_t* colors, uint8_t* alpha)
{
    const int ro = Extend6(Bits(block, 57, 6)), go = Extend7(Bits(block, 56, 1) << 6 | Bits(block, 49, 6));
    const int bo = Extend6(Bits(block, 48, 1) << 5 | Bits(block, 43, 2) << 3 | Bits(block, 39, 3));
    const int rh = Extend6(Bits(block, 34, 5) << 1 | Bits(block, 32, 1)), gh = Extend7(Bits(block, 25, 7));
    const int bh = Extend6(Bits(block, 19, 6)), rv = Extend6(Bits(block, 13, 6));
    const int gv = Extend7(Bits(block, 6, 7)), bv = Extend6(Bits(block, 0, 6));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const Color c{(x * (rh - ro) + y * (rv - ro) + 4 * ro + 2) >> 2, (x * (gh - go) + y * (gv - go) + 4 * go + 2) >> 2,
                          (x * (bh - bo) + y * (bv - bo) + 4 * bo + 2) >> 2};
            Put(colors, alpha, y * 4 + x, c, false);
        }
}

void DecodeIndividualOrDifferential(uint64_t block, Color base1, Color base2, uint8_t* colors, uint8_t* alpha,
                                    bool punchThrough, bool opaque)
{
    const int table1 = int(Bits(block, 37, 3)), table2 = int(Bits(block, 34, 3));
    const bool flip = Bits(block, 32, 1) != 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const bool second = flip ? y >= 2 : x >= 2;
            const int* m = kModifiers[second ? table2 : table1];
            const int index = TexelIndex(block, x, y);
            // Without the opaque bit the small modifiers are 0 and index 2 is transparent.
            const bool clearSmall = punchThrough && !opaque;
            const int modifier = index == 0 ? (clearSmall ? 0 : m[0]) : index == 1 ? m[1] : index == 2 ? (clearSmall ? 0 : -m[0]) : -m[1];
            Put(colors, alpha, y * 4 + x, Add(second ? base2 : base1, modifier), clearSmall && index == 2);
        }
}

uint64_t ReadBigEndian64(const uint8_t* p)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = v << 8 | p[i];
    return v;
}

void DecodeAlphaBlock(uint64_t block, uint8_t alpha[16])
{
    const int base = int(Bits(block, 56, 8)), multiplier = int(Bits(block, 52, 4));
    const int* table = kAlphaModifiers[Bits(block, 48, 4)];
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
        {
            const int index = int(Bits(block, 45 - 3 * (x * 4 + y), 3));
            alpha[y * 4 + x] = Clamp255(base + table[index] * multiplier);
        }
}

enum class Etc2Kind
{
    RGB,
    RGBA1,
    RGBA8
};

void DecodeImage(Etc2Kind kind, uint8_t* dst, const uint8_t* src, int width, int height, int rowLength, int rows)
{
    const int blocksX = (width + 3) / 4, blocksY = (height + 3) / 4;
    const int blockBytes = kind == Etc2Kind::RGBA8 ? 16 : 8;
    uint8_t colors[16 * 3], alpha[16];
    for (int by = 0; by < blocksY; ++by)
        for (int bx = 0; bx < blocksX; ++bx)
        {
            const uint8_t* block = src + (size_t(by) * blocksX + bx) * blockBytes;
            std::memset(alpha, 255, sizeof(alpha));
            if (kind == Etc2Kind::RGBA8)
            {
                DecodeAlphaBlock(ReadBigEndian64(block), alpha);
                block += 8;
            }
            const uint64_t v = ReadBigEndian64(block);
            DecodeETC2Block(uint32_t(v >> 32), uint32_t(v), colors, kind == Etc2Kind::RGBA1 ? alpha : nullptr,
                            kind == Etc2Kind::RGBA1);
            const int maxJ = std::min(4, rows - 4 * by), maxI = std::min(4, rowLength - 4 * bx);
            for (int j = 0; j < maxJ; ++j)
                for (int i = 0; i < maxI; ++i)
                {
                    uint8_t* out = dst + (size_t(4 * by + j) * rowLength + 4 * bx + i) * 4;
                    const int t = j * 4 + i;
                    out[0] = colors[t * 3];
                    out[1] = colors[t * 3 + 1];
                    out[2] = colors[t * 3 + 2];
                    out[3] = alpha[t];
                }
        }
}
} // namespace

void DecodeETC2Block(uint32_t high, uint32_t low, uint8_t colors[16 * 3], uint8_t* alpha, bool punchThrough)
{
    const uint64_t block = uint64_t(high) << 32 | low;
    const bool diffOrOpaque = Bits(block, 33, 1) != 0;
    if (!punchThrough && !diffOrOpaque)
    {
        const Color c1{Extend4(Bits(block, 60, 4)), Extend4(Bits(block, 52, 4)), Extend4(Bits(block, 44, 4))};
        const Color c2{Extend4(Bits(block, 56, 4)), Extend4(Bits(block, 48, 4)), Extend4(Bits(block, 40, 4))};
        DecodeIndividualOrDifferential(block, c1, c2, colors, alpha, false, true);
        return;
    }
    const bool opaque = !punchThrough || diffOrOpaque;
    auto delta = [](uint32_t v) { return int(v & 3) - int(v & 4); };
    const int r = int(Bits(block, 59, 5)), g = int(Bits(block, 51, 5)), b = int(Bits(block, 43, 5));
    const int r2 = r + delta(Bits(block, 56, 3)), g2 = g + delta(Bits(block, 48, 3)), b2 = b + delta(Bits(block, 40, 3));
    if (r2 < 0 || r2 > 31)
        DecodeT(block, colors, alpha, punchThrough, opaque);
    else if (g2 < 0 || g2 > 31)
        DecodeH(block, colors, alpha, punchThrough, opaque);
    else if (b2 < 0 || b2 > 31)
        DecodePlanar(block, colors, alpha);
    else
        DecodeIndividualOrDifferential(block, {Extend5(uint32_t(r)), Extend5(uint32_t(g)), Extend5(uint32_t(b))},
                                       {Extend5(uint32_t(r2)), Extend5(uint32_t(g2)), Extend5(uint32_t(b2))}, colors,
                                       alpha, punchThrough, opaque);
}

void DecodeETC2RGB(uint8_t* dst, const uint8_t* src, int width, int height, int rowLength, int rows)
{
    DecodeImage(Etc2Kind::RGB, dst, src, width, height, rowLength, rows);
}

void DecodeETC2RGBA1(uint8_t* dst, const uint8_t* src, int width, int height, int rowLength, int rows)
{
    DecodeImage(Etc2Kind::RGBA1, dst, src, width, height, rowLength, rows);
}

void DecodeETC2RGBA8(uint8_t* dst, const uint8_t* src, int width, int height, int rowLength, int rows)
{
    DecodeImage(Etc2Kind::RGBA8, dst, src, width, height, rowLength, rows);
}
