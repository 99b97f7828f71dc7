#include "Runtime/Graphics/Image/PixelAccess.h"
#include <algorithm>
#include <cstring>
#include "Runtime/Graphics/Image/BlitterBitmap.h"

namespace
{
struct MaskLayout
{
    int bytes;
    uint32_t masks[4]; // r, g, b, a of the pixel read as a little-endian word
};

bool GetMaskLayout(TextureFormat f, MaskLayout& out)
{
    switch (f)
    {
    case kTexFormatAlpha8: out = {1, {0, 0, 0, 0xFF}}; return true;
    case kTexFormatARGB4444: out = {2, {0x0F00, 0x00F0, 0x000F, 0xF000}}; return true;
    case kTexFormatRGB24: out = {3, {0xFF, 0xFF00, 0xFF0000, 0}}; return true;
    case kTexFormatRGBA32: out = {4, {0xFF, 0xFF00, 0xFF0000, 0xFF000000u}}; return true;
    case kTexFormatARGB32: out = {4, {0xFF00, 0xFF0000, 0xFF000000u, 0xFF}}; return true;
    case kTexFormatRGB565: out = {2, {0xF800, 0x07E0, 0x001F, 0}}; return true;
    case kTexFormatBGR24: out = {3, {0xFF0000, 0xFF00, 0xFF, 0}}; return true;
    case kTexFormatRGBA4444: out = {2, {0xF000, 0x0F00, 0x00F0, 0x000F}}; return true;
    case kTexFormatBGRA32: out = {4, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}}; return true;
    case kTexFormatYUY2: out = {2, {0xFF00, 0x00FF, 0, 0}}; return true;
    case kTexFormatABGR32: out = {4, {0xFF000000u, 0xFF0000, 0xFF00, 0xFF}}; return true;
    default: return false;
    }
}

int Shift(uint32_t mask)
{
    int s = 0;
    while (mask != 0 && (mask & 1u) == 0)
    {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Unlike the blitter's rounding, keeps the sign of zeros and underflows and marks NaNs quiet.
uint16_t ToHalfKeepingSign(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    const uint16_t sign = uint16_t((bits >> 16) & 0x8000);
    const int exponent = int((bits >> 23) & 0xFF) - 127 + 15;
    const uint32_t mantissa = bits & 0x7FFFFF;
    if (((bits >> 23) & 0xFF) == 0xFF)
        return uint16_t(sign | 0x7C00 | (mantissa != 0 ? 0x200 : 0));
    if (exponent >= 31)
        return uint16_t(sign | 0x7C00);
    if (exponent <= 0)
    {
        if (exponent < -10)
            return sign;
        const uint32_t full = mantissa | 0x800000;
        return uint16_t(sign | ((full + (1u << (13 - exponent))) >> (14 - exponent)));
    }
    const uint32_t rounded = (uint32_t(exponent) << 10 | (mantissa >> 13)) + ((mantissa >> 12) & 1);
    return uint16_t(sign | rounded);
}

// Float formats: channel count and the memory order of r, g, b, a (-1 absent).
bool GetFloatLayout(TextureFormat f, int& channels, bool& half, int order[4])
{
    const int rgba[4] = {0, 1, 2, 3};
    const int argb[4] = {1, 2, 3, 0};
    switch (f)
    {
    case kTexFormatRHalf: channels = 1; half = true; break;
    case kTexFormatRGHalf: channels = 2; half = true; break;
    case kTexFormatRGBAHalf: channels = 4; half = true; break;
    case kTexFormatRFloat: channels = 1; half = false; break;
    case kTexFormatRGFloat: channels = 2; half = false; break;
    case kTexFormatRGBAFloat: channels = 4; half = false; break;
    case kTexFormatARGBFloat: channels = 4; half = false; std::memcpy(order, argb, sizeof(argb)); return true;
    default: return false;
    }
    std::memcpy(order, rgba, sizeof(rgba));
    return true;
}
} // namespace

void ReadPixelRGBA(TextureFormat format, const uint8_t* pixel, float rgba[4])
{
    rgba[0] = rgba[1] = rgba[2] = 0.0f;
    rgba[3] = 1.0f;
    MaskLayout layout;
    if (GetMaskLayout(format, layout))
    {
        uint32_t word = 0;
        for (int i = 0; i < layout.bytes; ++i)
            word |= uint32_t(pixel[i]) << (8 * i);
        for (int c = 0; c < 4; ++c)
        {
            const uint32_t mask = layout.masks[c];
            if (mask != 0)
                rgba[c] = float((word & mask) >> Shift(mask)) / float(mask >> Shift(mask));
        }
        return;
    }
    int channels = 0, order[4];
    bool half = false;
    if (!GetFloatLayout(format, channels, half, order))
        return;
    for (int c = 0; c < channels; ++c)
    {
        const int slot = order[c];
        if (half)
        {
            uint16_t h;
            std::memcpy(&h, pixel + 2 * slot, 2);
            rgba[c] = HalfToFloat(h);
        }
        else
            std::memcpy(&rgba[c], pixel + 4 * slot, 4);
    }
}

void WritePixelRGBA(TextureFormat format, uint8_t* pixel, const float rgba[4])
{
    MaskLayout layout;
    if (GetMaskLayout(format, layout))
    {
        uint32_t word = 0;
        for (int c = 0; c < 4; ++c)
        {
            const uint32_t mask = layout.masks[c];
            if (mask == 0)
                continue;
            const uint32_t maximum = mask >> Shift(mask);
            const float v = std::clamp(rgba[c], 0.0f, 1.0f);
            word |= (uint32_t(v * float(maximum) + 0.5f) << Shift(mask)) & mask;
        }
        for (int i = 0; i < layout.bytes; ++i)
            pixel[i] = uint8_t(word >> (8 * i));
        return;
    }
    int channels = 0, order[4];
    bool half = false;
    if (!GetFloatLayout(format, channels, half, order))
        return;
    for (int c = 0; c < channels; ++c)
    {
        const int slot = order[c];
        if (half)
        {
            const uint16_t h = ToHalfKeepingSign(rgba[c]);
            std::memcpy(pixel + 2 * slot, &h, 2);
        }
        else
            std::memcpy(pixel + 4 * slot, &rgba[c], 4);
    }
}
