#pragma once
// Texture and render-texture formats on Metal: the pixel format each is stored in, the format its
// data is converted to when Metal cannot take it as it is, level sizes and the conversions.
#include <cstddef>
#include <cstdint>
#include "Platform/Metal/MetalTypes.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The texture format values the Metal device handles (the image library's TextureFormat numbering).
namespace MetalTexFormat
{
constexpr int kAlpha8 = 1, kARGB4444 = 2, kRGB24 = 3, kRGBA32 = 4, kARGB32 = 5, kARGBFloat = 6, kRGB565 = 7,
              kBGR24 = 8, kR16 = 9, kDXT1 = 10, kDXT3 = 11, kDXT5 = 12, kRGBA4444 = 13, kBGRA32 = 14, kRHalf = 15,
              kRGHalf = 16, kRGBAHalf = 17, kRFloat = 18, kRGFloat = 19, kRGBAFloat = 20, kPVRTC_RGB2 = 30,
              kPVRTC_RGBA2 = 31, kPVRTC_RGB4 = 32, kPVRTC_RGBA4 = 33, kETC_RGB4 = 34, kATC_RGB4 = 35,
              kATC_RGBA8 = 36, kEAC_R = 41, kEAC_R_SIGNED = 42, kEAC_RG = 43, kEAC_RG_SIGNED = 44, kETC2_RGB = 45,
              kETC2_RGBA1 = 46, kETC2_RGBA8 = 47;
} // namespace MetalTexFormat

struct MetalTextureFormatInfo
{
    MTLPixelFormat pixelFormat; // Invalid: Metal cannot hold the format
    int uploadFormat;           // the TextureFormat the data is uploaded in
};

MetalTextureFormatInfo TranslateTextureFormatMetal(int format, bool sRGB);
// Smallest level side the format is uploaded at; smaller levels are dropped.
int MetalTextureMinSize(int format, bool cube);
// Bytes of one image of the format.
size_t TextureImageBytes(int format, int width, int height);
size_t TextureRowBytes(int format, int width);
// Levels to upload of a mip chain: those not below the minimum size, at least 1.
int MetalUploadLevelCount(int format, bool cube, int mipCount);
// Converts one image between the formats the device converts (ARGB4444 to RGBA4444; RGB24,
// ARGB32 and BGR24 to RGBA32). False for any other pair.
bool ConvertTextureImageMetal(int sourceFormat, int destinationFormat, int width, int height, const uint8_t* source,
                              uint8_t* destination);

MTLPixelFormat TranslateRenderTextureFormatMetal(int format, bool sRGB);
// The texture format a pixel format is read back in.
int ReadbackFormatMetal(MTLPixelFormat format);
