#include <algorithm>
#include <cstring>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Image/CompressedTextureDecoding.h"

namespace
{
// A colour of a block word as 5-5-5-4 bit red, green, blue, alpha.
struct PVRTCColor
{
    int r, g, b, a;
};

struct PVRTCWord
{
    uint32_t modulation;
    uint32_t color;
};

PVRTCColor UnpackColorA(uint32_t c)
{
    if (c & 0x8000)
        return {int((c >> 10) & 0x1F), int((c >> 5) & 0x1F), int((c & 0x1E) | ((c & 0x1E) >> 4)), 0xF};
    return {int(((c & 0xF00) >> 7) | ((c & 0xF00) >> 11)), int(((c & 0xF0) >> 3) | ((c & 0xF0) >> 7)),
            int(((c & 0xE) << 1) | ((c & 0xE) >> 2)), int((c & 0x7000) >> 11)};
}

PVRTCColor UnpackColorB(uint32_t c)
{
    if (c & 0x8000)
        return {int((c >> 10) & 0x1F), int((c >> 5) & 0x1F), int(c & 0x1F), 0xF};
    return {int(((c & 0xF00) >> 7) | ((c & 0xF00) >> 11)), int(((c & 0xF0) >> 3) | ((c & 0xF0) >> 7)),
            int(((c & 0xF) << 1) | ((c & 0xF) >> 3)), int((c & 0x7000) >> 11)};
}

// Interleaves the low bits of both coordinates (y in even bits); the rest of the longer
// side goes on top.
uint32_t TwiddleIndex(uint32_t gridWidth, uint32_t gridHeight, uint32_t x, uint32_t y)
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

const int kWeights[4] = {0, 3, 5, 8};

struct Decoder
{
    const uint8_t* data;
    uint32_t gridWidth, gridHeight;
    uint32_t blockWidth; // 8 for 2 bits per pixel, 4 for 4
    uint32_t paddedWidth, paddedHeight;

    PVRTCWord Word(uint32_t bx, uint32_t by) const
    {
        const uint8_t* p = data + size_t(TwiddleIndex(gridWidth, gridHeight, bx, by)) * 8;
        PVRTCWord w;
        w.modulation = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        w.color = uint32_t(p[4]) | uint32_t(p[5]) << 8 | uint32_t(p[6]) << 16 | uint32_t(p[7]) << 24;
        return w;
    }

    // The stored 2-bit value of a texel of a 2-bit word in interpolated mode (texel on the checkerboard).
    static uint32_t Stored2Bit(uint32_t modulation, uint32_t x, uint32_t y, int mode)
    {
        // The low bit of the first texel, and of the centre texel in the one-direction modes,
        // carry the mode; each value then copies its other bit.
        uint32_t bits = modulation;
        if (mode != 1)
            bits = (bits & ~(1u << 20)) | ((bits >> 21) & 1) << 20;
        bits = (bits & ~1u) | ((bits >> 1) & 1);
        const uint32_t k = y * 4 + x / 2;
        return (bits >> (2 * k)) & 3;
    }

    // Interpolation mode of a 2-bit word: 0 direct, 1 both directions, 2 horizontal, 3 vertical.
    static int Mode2Bit(const PVRTCWord& w)
    {
        if ((w.color & 1) == 0)
            return 0;
        if ((w.modulation & 1) == 0)
            return 1;
        return (w.modulation & (1u << 20)) ? 3 : 2;
    }

    // Weight at absolute texel (x, y), wrapping over the padded image.
    int Weight2Bit(int x, int y, bool neighbour) const
    {
        const uint32_t ux = uint32_t(x) & (paddedWidth - 1), uy = uint32_t(y) & (paddedHeight - 1);
        const PVRTCWord w = Word(ux / 8, uy / 4);
        const uint32_t lx = ux % 8, ly = uy % 4;
        const int mode = Mode2Bit(w);
        if (mode == 0)
            return ((w.modulation >> (ly * 8 + lx)) & 1) ? 8 : 0;
        if (((lx ^ ly) & 1) == 0)
            return kWeights[Stored2Bit(w.modulation, lx, ly, mode)];
        if (neighbour)
            return -1; // not reached: neighbours of an off-board texel are on the board
        const int left = Weight2Bit(x - 1, y, true), right = Weight2Bit(x + 1, y, true);
        const int up = Weight2Bit(x, y - 1, true), down = Weight2Bit(x, y + 1, true);
        if (mode == 1)
            return (left + right + up + down + 2) / 4;
        if (mode == 2)
            return (left + right + 1) / 2;
        return (up + down + 1) / 2;
    }

    int Weight4Bit(uint32_t x, uint32_t y, bool& transparent) const
    {
        const PVRTCWord w = Word(x / 4, y / 4);
        const uint32_t value = (w.modulation >> (2 * ((y % 4) * 4 + x % 4))) & 3;
        if (w.color & 1)
        {
            transparent = value == 2;
            return value == 0 ? 0 : value == 3 ? 8 : 4;
        }
        return kWeights[value];
    }
};

int Expand(int sum, int bits, bool twoBit)
{
    // Scaled by 32 (2 bits per pixel) or 16 (4 bits); bit replication to 8 bits.
    if (bits == 5)
        return twoBit ? (sum >> 7) + (sum >> 2) : (sum >> 6) + (sum >> 1);
    return twoBit ? (sum >> 5) + (sum >> 1) : (sum >> 4) + sum;
}

void DecodePVRTC(const uint8_t* source, int width, int height, bool twoBit, int rowLength, uint8_t* destination)
{
    Decoder d;
    d.data = source;
    d.blockWidth = twoBit ? 8 : 4;
    d.gridWidth = std::max(uint32_t(width) / d.blockWidth, 2u);
    d.gridHeight = std::max(uint32_t(height) / 4, 2u);
    d.paddedWidth = d.gridWidth * d.blockWidth;
    d.paddedHeight = d.gridHeight * 4;
    const uint32_t W = d.blockWidth;
    uint32_t lastKey[4] = {~0u, ~0u, ~0u, ~0u};
    PVRTCColor a[4] = {}, b[4] = {};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint32_t sx = (uint32_t(x) - W / 2) & (d.paddedWidth - 1);
            const uint32_t sy = (uint32_t(y) - 2) & (d.paddedHeight - 1);
            const uint32_t left = sx / W, right = (left + 1) & (d.gridWidth - 1);
            const uint32_t top = sy / 4, bottom = (top + 1) & (d.gridHeight - 1);
            const uint32_t key[4] = {left, right, top, bottom};
            if (!std::equal(key, key + 4, lastKey))
            {
                const PVRTCWord words[4] = {d.Word(left, top), d.Word(right, top), d.Word(left, bottom),
                                            d.Word(right, bottom)};
                for (int i = 0; i < 4; ++i)
                {
                    a[i] = UnpackColorA(words[i].color & 0xFFFF);
                    b[i] = UnpackColorB(words[i].color >> 16);
                }
                std::copy(key, key + 4, lastKey);
            }
            const int u = int(sx % W), v = int(sy % 4), iw = int(W);
            const int wp = (iw - u) * (4 - v), wq = u * (4 - v), wr = (iw - u) * v, ws = u * v;
            auto mix = [&](const PVRTCColor* c, int PVRTCColor::*channel) {
                return c[0].*channel * wp + c[1].*channel * wq + c[2].*channel * wr + c[3].*channel * ws;
            };
            const int ca[4] = {Expand(mix(a, &PVRTCColor::r), 5, twoBit), Expand(mix(a, &PVRTCColor::g), 5, twoBit),
                               Expand(mix(a, &PVRTCColor::b), 5, twoBit), Expand(mix(a, &PVRTCColor::a), 4, twoBit)};
            const int cb[4] = {Expand(mix(b, &PVRTCColor::r), 5, twoBit), Expand(mix(b, &PVRTCColor::g), 5, twoBit),
                               Expand(mix(b, &PVRTCColor::b), 5, twoBit), Expand(mix(b, &PVRTCColor::a), 4, twoBit)};
            bool transparent = false;
            const int w = twoBit ? d.Weight2Bit(x, y, false) : d.Weight4Bit(uint32_t(x), uint32_t(y), transparent);
            uint8_t* out = destination + (size_t(y) * rowLength + x) * 4;
            for (int c = 0; c < 4; ++c)
                out[c] = uint8_t((ca[c] * 8 + w * (cb[c] - ca[c])) >> 3);
            if (transparent)
                out[3] = 0;
        }
}

bool IsPowerOfTwo(int v)
{
    return v > 0 && (v & (v - 1)) == 0;
}
} // namespace

size_t GetPVRTCOrETC2DataSize(TextureFormat format, int width, int height)
{
    if (width < 0 || height < 0)
        return 0;
    const size_t blocksX = size_t(width + 3) / 4, blocksY = size_t(height + 3) / 4;
    switch (format)
    {
    case kTexFormatPVRTC_RGB2: case kTexFormatPVRTC_RGBA2:
        return size_t(std::max(width / 8, 2)) * size_t(std::max(height / 4, 2)) * 8;
    case kTexFormatPVRTC_RGB4: case kTexFormatPVRTC_RGBA4:
        return size_t(std::max(width / 4, 2)) * size_t(std::max(height / 4, 2)) * 8;
    case kTexFormatETC2_RGB: case kTexFormatETC2_RGBA1: return blocksX * blocksY * 8;
    case kTexFormatETC2_RGBA8: return blocksX * blocksY * 16;
    default: return 0;
    }
}

bool DecompressPVRTCOrETC2(TextureFormat format, int width, int height, const void* source, size_t sourceSize,
                           int rowLength, int rows, void* destination, size_t destinationSize)
{
    const bool pvrtc = format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4;
    const bool etc2 = format >= kTexFormatETC2_RGB && format <= kTexFormatETC2_RGBA8;
    if (!pvrtc && !etc2)
        return false;
    if (width <= 0 || height <= 0)
        return true; // nothing to decode
    if (pvrtc && (!IsPowerOfTwo(width) || !IsPowerOfTwo(height)))
    {
        ErrorString("PVRTC texture size must be a power of two");
        return false;
    }
    // The rows and columns the decoder writes: PVRTC the whole image, ETC2 clipped to the room.
    const int writtenRows = pvrtc ? height : std::min(rows, (height + 3) / 4 * 4);
    const int writtenColumns = pvrtc ? width : std::min(rowLength, (width + 3) / 4 * 4);
    const size_t needed = writtenRows <= 0 || writtenColumns <= 0
                              ? 0
                              : (size_t(writtenRows - 1) * size_t(rowLength) + size_t(writtenColumns)) * 4;
    if (source == nullptr || sourceSize < GetPVRTCOrETC2DataSize(format, width, height) ||
        (pvrtc && rowLength < width) || (needed != 0 && (destination == nullptr || destinationSize < needed)))
    {
        ErrorString("Compressed texture data or its destination is too small for the texture size");
        return false;
    }
    uint8_t* dst = static_cast<uint8_t*>(destination);
    const uint8_t* src = static_cast<const uint8_t*>(source);
    switch (format)
    {
    case kTexFormatETC2_RGB: DecodeETC2RGB(dst, src, width, height, rowLength, rows); break;
    case kTexFormatETC2_RGBA1: DecodeETC2RGBA1(dst, src, width, height, rowLength, rows); break;
    case kTexFormatETC2_RGBA8: DecodeETC2RGBA8(dst, src, width, height, rowLength, rows); break;
    default:
        DecodePVRTC(src, width, height, format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2, rowLength, dst);
        break;
    }
    return true;
}
