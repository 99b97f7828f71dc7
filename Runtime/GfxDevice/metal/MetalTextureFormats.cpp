#include "Runtime/GfxDevice/metal/MetalTextureFormats.h"
#include <algorithm>
#include <cstring>

using namespace MetalTexFormat;

namespace
{
MetalTextureFormatInfo Same(MTLPixelFormat pixel, int format)
{
    return {pixel, format};
}

MTLPixelFormat Srgb(bool sRGB, MTLPixelFormat linear, MTLPixelFormat srgb)
{
    return sRGB ? srgb : linear;
}

bool IsPvrtc(int format)
{
    return format >= kPVRTC_RGB2 && format <= kPVRTC_RGBA4;
}
} // namespace

MetalTextureFormatInfo TranslateTextureFormatMetal(int f, bool s)
{
    switch (f)
    {
    case kAlpha8: return Same(MTLPixelFormatA8Unorm, f);
    case kARGB4444: return {MTLPixelFormatABGR4Unorm, kRGBA4444};
    case kRGBA4444: return Same(MTLPixelFormatABGR4Unorm, f);
    case kRGB24:
    case kARGB32:
    case kBGR24: return {Srgb(s, MTLPixelFormatRGBA8Unorm, MTLPixelFormatRGBA8Unorm_sRGB), kRGBA32};
    case kRGBA32: return Same(Srgb(s, MTLPixelFormatRGBA8Unorm, MTLPixelFormatRGBA8Unorm_sRGB), f);
    case kARGBFloat:
    case kRGBAFloat: return Same(MTLPixelFormatRGBA32Float, f);
    case kRGB565: return Same(MTLPixelFormatB5G6R5Unorm, f);
    case kR16: return Same(MTLPixelFormatR16Unorm, f);
    case kBGRA32: return Same(Srgb(s, MTLPixelFormatBGRA8Unorm, MTLPixelFormatBGRA8Unorm_sRGB), f);
    case kRHalf: return Same(MTLPixelFormatR16Float, f);
    case kRGHalf: return Same(MTLPixelFormatRG16Float, f);
    case kRGBAHalf: return Same(MTLPixelFormatRGBA16Float, f);
    case kRFloat: return Same(MTLPixelFormatR32Float, f);
    case kRGFloat: return Same(MTLPixelFormatRG32Float, f);
    case kPVRTC_RGB2: return Same(Srgb(s, MTLPixelFormatPVRTC_RGB_2BPP, MTLPixelFormatPVRTC_RGB_2BPP_sRGB), f);
    case kPVRTC_RGBA2: return Same(Srgb(s, MTLPixelFormatPVRTC_RGBA_2BPP, MTLPixelFormatPVRTC_RGBA_2BPP_sRGB), f);
    case kPVRTC_RGB4: return Same(Srgb(s, MTLPixelFormatPVRTC_RGB_4BPP, MTLPixelFormatPVRTC_RGB_4BPP_sRGB), f);
    case kPVRTC_RGBA4: return Same(Srgb(s, MTLPixelFormatPVRTC_RGBA_4BPP, MTLPixelFormatPVRTC_RGBA_4BPP_sRGB), f);
    case kEAC_R: return Same(MTLPixelFormatEAC_R11Unorm, f);
    case kEAC_R_SIGNED: return Same(MTLPixelFormatEAC_R11Snorm, f);
    case kEAC_RG: return Same(MTLPixelFormatEAC_RG11Unorm, f);
    case kEAC_RG_SIGNED: return Same(MTLPixelFormatEAC_RG11Snorm, f);
    case kETC2_RGB: return Same(Srgb(s, MTLPixelFormatETC2_RGB8, MTLPixelFormatETC2_RGB8_sRGB), f);
    case kETC2_RGBA1: return Same(Srgb(s, MTLPixelFormatETC2_RGB8A1, MTLPixelFormatETC2_RGB8A1_sRGB), f);
    case kETC2_RGBA8: return Same(Srgb(s, MTLPixelFormatEAC_RGBA8, MTLPixelFormatEAC_RGBA8_sRGB), f);
    default: return {MTLPixelFormatInvalid, f};
    }
}

int MetalTextureMinSize(int f, bool cube)
{
    if (cube && (f == kPVRTC_RGB4 || f == kPVRTC_RGBA4))
        return 16;
    if (f == kPVRTC_RGB2 || f == kPVRTC_RGBA2)
        return 16;
    if (f == kPVRTC_RGB4 || f == kPVRTC_RGBA4)
        return 8;
    if ((f >= kDXT1 && f <= kDXT5) || (f >= kETC_RGB4 && f <= kETC2_RGBA8))
        return 4;
    return 1;
}

int MetalUploadLevelCount(int format, bool cube, int mipCount)
{
    int minLevels = 1;
    for (int size = MetalTextureMinSize(format, cube); size > 1; size >>= 1)
        ++minLevels;
    const int levels = mipCount - (minLevels - 1);
    return levels < 1 ? 1 : levels;
}

size_t TextureRowBytes(int f, int width)
{
    const size_t w = size_t(width < 1 ? 1 : width);
    switch (f)
    {
    case kAlpha8: return w;
    case kARGB4444:
    case kRGB565:
    case kR16:
    case kRGBA4444:
    case kRHalf: return w * 2;
    case kRGB24:
    case kBGR24: return w * 3;
    case kRGBA32:
    case kARGB32:
    case kBGRA32:
    case kRGHalf:
    case kRFloat: return w * 4;
    case kRGBAHalf:
    case kRGFloat: return w * 8;
    case kARGBFloat:
    case kRGBAFloat: return w * 16;
    // Block formats: a row of 4x4 blocks.
    case kDXT1:
    case kETC_RGB4:
    case kATC_RGB4:
    case kEAC_R:
    case kEAC_R_SIGNED:
    case kETC2_RGB:
    case kETC2_RGBA1: return (w + 3) / 4 * 8;
    case kDXT3:
    case kDXT5:
    case kATC_RGBA8:
    case kEAC_RG:
    case kEAC_RG_SIGNED:
    case kETC2_RGBA8: return (w + 3) / 4 * 16;
    default: return 0;
    }
}

size_t TextureImageBytes(int f, int width, int height)
{
    const size_t w = size_t(width < 1 ? 1 : width), h = size_t(height < 1 ? 1 : height);
    if (IsPvrtc(f))
    {
        // 8-byte blocks of 8x4 (2 bits a pixel) or 4x4 pixels, never below 16x8 or 8x8 pixels.
        const bool twoBit = f == kPVRTC_RGB2 || f == kPVRTC_RGBA2;
        const size_t blockWidth = twoBit ? 8 : 4;
        const size_t pw = std::max<size_t>(w, twoBit ? 16 : 8), ph = std::max<size_t>(h, 8);
        return (pw + blockWidth - 1) / blockWidth * ((ph + 3) / 4) * 8;
    }
    const size_t row = TextureRowBytes(f, int(w));
    const bool blocks = (f >= kDXT1 && f <= kDXT5) || (f >= kETC_RGB4 && f <= kETC2_RGBA8);
    return blocks ? row * ((h + 3) / 4) : row * h;
}

bool ConvertTextureImageMetal(int from, int to, int width, int height, const uint8_t* src, uint8_t* dst)
{
    const size_t count = size_t(width < 1 ? 1 : width) * size_t(height < 1 ? 1 : height);
    if (from == kARGB4444 && to == kRGBA4444)
    {
        for (size_t i = 0; i < count; ++i)
        {
            const uint16_t w = uint16_t(src[i * 2] | src[i * 2 + 1] << 8);
            const uint16_t r = (w >> 8) & 0xF, g = (w >> 4) & 0xF, b = w & 0xF, a = w >> 12;
            const uint16_t o = uint16_t(r << 12 | g << 8 | b << 4 | a);
            dst[i * 2] = uint8_t(o);
            dst[i * 2 + 1] = uint8_t(o >> 8);
        }
        return true;
    }
    if (to != kRGBA32)
        return false;
    for (size_t i = 0; i < count; ++i)
    {
        uint8_t* d = dst + i * 4;
        if (from == kRGB24)
            d[0] = src[i * 3], d[1] = src[i * 3 + 1], d[2] = src[i * 3 + 2], d[3] = 255;
        else if (from == kBGR24)
            d[0] = src[i * 3 + 2], d[1] = src[i * 3 + 1], d[2] = src[i * 3], d[3] = 255;
        else if (from == kARGB32)
            d[0] = src[i * 4 + 1], d[1] = src[i * 4 + 2], d[2] = src[i * 4 + 3], d[3] = src[i * 4];
        else
            return false;
    }
    return true;
}

MTLPixelFormat TranslateRenderTextureFormatMetal(int f, bool s)
{
    switch (f)
    {
    case 0: return Srgb(s, MTLPixelFormatBGRA8Unorm, MTLPixelFormatBGRA8Unorm_sRGB);
    case 2: return MTLPixelFormatRGBA16Float;
    case 4: return MTLPixelFormatB5G6R5Unorm;
    case 5: return MTLPixelFormatABGR4Unorm;
    case 6: return MTLPixelFormatA1BGR5Unorm;
    case 7: return Srgb(s, MTLPixelFormatRGBA8Unorm, MTLPixelFormatRGBA8Unorm_sRGB);
    case 8: return MTLPixelFormatRGB10A2Unorm;
    case 9: return MTLPixelFormatRG11B10Float;
    case 11: return MTLPixelFormatRGBA32Float;
    case 12: return MTLPixelFormatRG32Float;
    case 13: return MTLPixelFormatRG16Float;
    case 14: return MTLPixelFormatR32Float;
    case 15: return MTLPixelFormatR16Float;
    case 16: return Srgb(s, MTLPixelFormatR8Unorm, MTLPixelFormatR8Unorm_sRGB);
    case 17: return MTLPixelFormatRGBA32Uint;
    case 18: return MTLPixelFormatRG32Uint;
    case 19: return MTLPixelFormatR32Uint;
    case 20: return Srgb(s, MTLPixelFormatBGRA8Unorm, MTLPixelFormatBGRA8Unorm_sRGB);
    default: return MTLPixelFormatInvalid; // Depth, Shadowmap, 10, 21
    }
}

int ReadbackFormatMetal(MTLPixelFormat format)
{
    switch (format)
    {
    case MTLPixelFormatRGBA8Unorm:
    case MTLPixelFormatRGBA8Unorm_sRGB: return kRGBA32;
    case MTLPixelFormatRGBA16Float: return kRGBAHalf;
    case MTLPixelFormatRGBA32Float: return kRGBAFloat;
    default: return kBGRA32;
    }
}
