#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Image/BlitterBitmap.h"
#include <algorithm>

bool IsCompressedTextureFormat(TextureFormat f)
{
    return (f >= kTexFormatDXT1 && f <= kTexFormatDXT5) || (f >= kTexFormatPVRTC_RGB2 && f <= kTexFormatATC_RGBA8) ||
           (f >= kTexFormatEAC_R && f <= kTexFormatASTC_RGBA_12x12);
}

bool IsAnyCompressedTextureFormat(TextureFormat f)
{
    return IsCompressedTextureFormat(f);
}

bool IsFloat32TextureFormat(TextureFormat f)
{
    return f == kTexFormatARGBFloat || f == kTexFormatRFloat || f == kTexFormatRGFloat || f == kTexFormatRGBAFloat;
}

bool HasAlphaTextureFormat(TextureFormat f)
{
    switch (f)
    {
    case 1: case 2: case 4: case 5: case 6: case 9: case 11: case 12: case 13: case 14: case 17: case 20:
    case 31: case 33: case 36: case 46: case 47:
        return true;
    default: return f >= kTexFormatASTC_RGBA_4x4 && f <= kTexFormatASTC_RGBA_12x12;
    }
}

bool IsValidTextureFormat(TextureFormat f)
{
    return (f >= 1 && f <= 22) || (f >= 30 && f <= 36) || (f >= 41 && f <= 59);
}

bool IsValidImageViewFormat(TextureFormat f)
{
    return (f >= 1 && f <= 8) || (f >= 13 && f <= 21) || f == kTexFormatABGR32;
}

int GetBytesFromTextureFormat(TextureFormat f)
{
    if (int(f) == 23)
        return 12; // unnamed, but sized
    switch (f)
    {
    case kTexFormatAlpha8: return 1;
    case kTexFormatARGB4444: case kTexFormatRGB565: case kTexFormatR16: case kTexFormatRGBA4444:
    case kTexFormatRHalf: case kTexFormatYUY2:
        return 2;
    case kTexFormatRGB24: case kTexFormatBGR24: return 3;
    case kTexFormatRGBA32: case kTexFormatARGB32: case kTexFormatBGRA32: case kTexFormatRGHalf:
    case kTexFormatRFloat: case kTexFormatABGR32:
        return 4;
    case kTexFormatRGBAHalf: case kTexFormatRGFloat: return 8;
    case kTexFormatARGBFloat: case kTexFormatRGBAFloat: return 16;
    default: return 0;
    }
}

int GetTextureFormatBlockAlignment(TextureFormat f)
{
    if ((f >= kTexFormatDXT1 && f <= kTexFormatDXT5) || (f >= kTexFormatETC_RGB4 && f <= kTexFormatATC_RGBA8) ||
        (f >= kTexFormatEAC_R && f <= kTexFormatETC2_RGBA8))
        return 4;
    return 1;
}

int GetMinimumDecompressionSize(TextureFormat f)
{
    if (f == kTexFormatPVRTC_RGB2 || f == kTexFormatPVRTC_RGBA2)
        return 16;
    if (f == kTexFormatPVRTC_RGB4 || f == kTexFormatPVRTC_RGBA4)
        return 8;
    return GetTextureFormatBlockAlignment(f);
}

int GetRowBytesFromWidthAndFormat(int width, TextureFormat format)
{
    return width * GetBytesFromTextureFormat(format);
}

int GetPixelPaddingBytes(TextureFormat format)
{
    return IsCompressedTextureFormat(format) ? 0 : GetBytesFromTextureFormat(format);
}

int GetImageBufferPadding()
{
    return 16;
}

namespace
{
int AstcBlock(TextureFormat f)
{
    static const int kSides[6] = {4, 5, 6, 8, 10, 12};
    const int index = f >= kTexFormatASTC_RGBA_4x4 ? f - kTexFormatASTC_RGBA_4x4 : f - kTexFormatASTC_RGB_4x4;
    return kSides[index];
}
} // namespace

uint32_t CalculateImageSize(int w, int h, TextureFormat f)
{
    const uint32_t uw = uint32_t(std::max(w, 0)), uh = uint32_t(std::max(h, 0));
    const uint32_t blocks = ((uw + 3) / 4) * ((uh + 3) / 4);
    switch (f)
    {
    case kTexFormatDXT1: case kTexFormatATC_RGB4: return blocks * 8;
    case kTexFormatDXT3: case kTexFormatDXT5: case kTexFormatATC_RGBA8: return blocks * 16;
    case kTexFormatYUY2: return uw * uh * 2;
    case kTexFormatPVRTC_RGB2: case kTexFormatPVRTC_RGBA2: return (std::max(uw, 16u) * 2 * std::max(uh, 8u) + 7) / 8;
    case kTexFormatPVRTC_RGB4: case kTexFormatPVRTC_RGBA4: return (std::max(uw, 8u) * 4 * std::max(uh, 8u) + 7) / 8;
    case kTexFormatETC_RGB4: case kTexFormatEAC_R: case kTexFormatEAC_R_SIGNED: case kTexFormatETC2_RGB:
    case kTexFormatETC2_RGBA1:
        return (std::max(uw, 4u) * 4 * std::max(uh, 4u) + 7) / 8;
    case kTexFormatEAC_RG: case kTexFormatEAC_RG_SIGNED: case kTexFormatETC2_RGBA8:
        return (std::max(uw, 4u) * 8 * std::max(uh, 4u) + 7) / 8;
    default: break;
    }
    if (f >= kTexFormatASTC_RGB_4x4 && f <= kTexFormatASTC_RGBA_12x12)
    {
        const uint32_t n = uint32_t(AstcBlock(f));
        return ((uw + n - 1) / n) * ((uh + n - 1) / n) * 16;
    }
    return uh * uw * uint32_t(GetBytesFromTextureFormat(f));
}

uint32_t CalculateImageMipMapSize(int width, int height, TextureFormat format, int levelCount)
{
    if (width == 0 || height == 0 || levelCount < 1)
        return 0;
    uint32_t total = 0;
    for (int level = 0; level < levelCount; ++level)
    {
        const int shift = std::min(level, 31);
        total += CalculateImageSize(std::max(width >> shift, 1), std::max(height >> shift, 1), format);
    }
    return total;
}

uint32_t CalculateImageSizeWithMipMaps(int width, int height, TextureFormat format)
{
    return CalculateImageMipMapSize(width, height, format, CalculateMipMapCount(width, height, 1));
}

int CalculateMipMapCount(int width, int height, int depth)
{
    const uint32_t largest = uint32_t(std::max(std::max(width, height), std::max(depth, 0)));
    int count = 0;
    for (uint32_t v = largest; v != 0; v >>= 1)
        ++count;
    return count;
}

int GetRenderTextureFormatBytes(RenderTextureFormat f)
{
    static const int kBytes[kRTFormatCount] = {4, 4, 8, 4, 2, 2, 2, 4, 4, 8, 8, 16, 8, 4, 4, 2, 1, 16, 8, 4, 4, 4};
    return f >= 0 && f < kRTFormatCount ? kBytes[f] : 0;
}

int GetDepthBufferFormatBytes(int depthFormat)
{
    return depthFormat == kDepthFormat16 ? 2 : depthFormat == kDepthFormat24 ? 4 : 0;
}

bool IsDepthRenderTextureFormat(RenderTextureFormat f)
{
    return f == kRTFormatDepth || f == kRTFormatShadowMap;
}

bool IsHalfOrDepthRenderTextureFormat(RenderTextureFormat f)
{
    return f == kRTFormatARGBHalf || f == kRTFormatRGHalf || f == kRTFormatRHalf || IsDepthRenderTextureFormat(f);
}

PixelFormatDescriptor GetBlitterLayout(TextureFormat f)
{
    const uint32_t I = kPixelLayoutInteger, H = kPixelLayoutHalf, F = kPixelLayoutFloat;
    switch (f)
    {
    case kTexFormatAlpha8: return PixelFormatDescriptor::Luminance(8, 0, 0xFF);
    case kTexFormatARGB4444: return PixelFormatDescriptor(16, 0x0F00, 0x00F0, 0x000F, 0xF000, I);
    case kTexFormatRGB24: return PixelFormatDescriptor(24, 0xFF, 0xFF00, 0xFF0000, 0, I);
    case kTexFormatRGBA32: return PixelFormatDescriptor(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u, I);
    case kTexFormatARGB32: return PixelFormatDescriptor(32, 0xFF00, 0xFF0000, 0xFF000000u, 0xFF, I);
    // Float layouts name channel slots: ARGBFloat holds alpha first.
    case kTexFormatARGBFloat: return PixelFormatDescriptor(128, 2, 4, 8, 1, F);
    case kTexFormatRGB565: return PixelFormatDescriptor(16, 0xF800, 0x07E0, 0x001F, 0, I);
    case kTexFormatBGR24: return PixelFormatDescriptor(24, 0xFF0000, 0xFF00, 0xFF, 0, I);
    case kTexFormatRGBA4444: return PixelFormatDescriptor(16, 0xF000, 0x0F00, 0x00F0, 0x000F, I);
    case kTexFormatBGRA32: return PixelFormatDescriptor(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, I);
    case kTexFormatRHalf: return PixelFormatDescriptor(16, 1, 0, 0, 0, H);
    case kTexFormatRGHalf: return PixelFormatDescriptor(32, 1, 2, 0, 0, H);
    case kTexFormatRGBAHalf: return PixelFormatDescriptor(64, 1, 2, 4, 8, H);
    case kTexFormatRFloat: return PixelFormatDescriptor(32, 1, 0, 0, 0, F);
    case kTexFormatRGFloat: return PixelFormatDescriptor(64, 1, 2, 0, 0, F);
    case kTexFormatRGBAFloat: return PixelFormatDescriptor(128, 1, 2, 4, 8, F);
    case kTexFormatYUY2: return PixelFormatDescriptor(16, 0xFF00, 0x00FF, 0, 0, I);
    case kTexFormatABGR32: return PixelFormatDescriptor(32, 0xFF000000u, 0xFF0000, 0xFF00, 0xFF, I);
    default: return PixelFormatDescriptor();
    }
}
