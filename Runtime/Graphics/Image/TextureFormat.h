#pragma once
// The two pixel-format enumerations the whole engine shares, and the size rules and format
// classes that turn a format and dimensions into bytes.
#include <cstdint>

enum TextureFormat : int32_t
{
    kTexFormatNone = 0,
    kTexFormatAlpha8 = 1,
    kTexFormatARGB4444 = 2,
    kTexFormatRGB24 = 3,
    kTexFormatRGBA32 = 4,
    kTexFormatARGB32 = 5,
    kTexFormatARGBFloat = 6,
    kTexFormatRGB565 = 7,
    kTexFormatBGR24 = 8,
    kTexFormatR16 = 9,
    kTexFormatDXT1 = 10,
    kTexFormatDXT3 = 11,
    kTexFormatDXT5 = 12,
    kTexFormatRGBA4444 = 13,
    kTexFormatBGRA32 = 14,
    kTexFormatRHalf = 15,
    kTexFormatRGHalf = 16,
    kTexFormatRGBAHalf = 17,
    kTexFormatRFloat = 18,
    kTexFormatRGFloat = 19,
    kTexFormatRGBAFloat = 20,
    kTexFormatYUY2 = 21,
    kTexFormatPVRTC_RGB2 = 30,
    kTexFormatPVRTC_RGBA2 = 31,
    kTexFormatPVRTC_RGB4 = 32,
    kTexFormatPVRTC_RGBA4 = 33,
    kTexFormatETC_RGB4 = 34,
    kTexFormatATC_RGB4 = 35,
    kTexFormatATC_RGBA8 = 36,
    kTexFormatEAC_R = 41,
    kTexFormatEAC_R_SIGNED = 42,
    kTexFormatEAC_RG = 43,
    kTexFormatEAC_RG_SIGNED = 44,
    kTexFormatETC2_RGB = 45,
    kTexFormatETC2_RGBA1 = 46,
    kTexFormatETC2_RGBA8 = 47,
    kTexFormatASTC_RGB_4x4 = 48,
    kTexFormatASTC_RGB_5x5 = 49,
    kTexFormatASTC_RGB_6x6 = 50,
    kTexFormatASTC_RGB_8x8 = 51,
    kTexFormatASTC_RGB_10x10 = 52,
    kTexFormatASTC_RGB_12x12 = 53,
    kTexFormatASTC_RGBA_4x4 = 54,
    kTexFormatASTC_RGBA_5x5 = 55,
    kTexFormatASTC_RGBA_6x6 = 56,
    kTexFormatASTC_RGBA_8x8 = 57,
    kTexFormatASTC_RGBA_10x10 = 58,
    kTexFormatASTC_RGBA_12x12 = 59,
    // Only inside image code, never stored.
    kTexFormatABGR32 = 1000,
};

enum RenderTextureFormat : int32_t
{
    kRTFormatARGB32 = 0,
    kRTFormatDepth = 1,
    kRTFormatARGBHalf = 2,
    kRTFormatShadowMap = 3,
    kRTFormatRGB565 = 4,
    kRTFormatARGB4444 = 5,
    kRTFormatARGB1555 = 6,
    kRTFormatDefault = 7,
    kRTFormatARGB2101010 = 8,
    kRTFormatDefaultHDR = 9,
    kRTFormatReserved10 = 10,
    kRTFormatARGBFloat = 11,
    kRTFormatRGFloat = 12,
    kRTFormatRGHalf = 13,
    kRTFormatRFloat = 14,
    kRTFormatRHalf = 15,
    kRTFormatR8 = 16,
    kRTFormatARGBInt = 17,
    kRTFormatRGInt = 18,
    kRTFormatRInt = 19,
    kRTFormatBGRA32 = 20,
    kRTFormatReserved21 = 21,
    kRTFormatCount = 22,
};

// Depth buffers are sized by this index.
enum DepthBufferFormat : int32_t
{
    kDepthFormatNone = 0,
    kDepthFormat16 = 1,
    kDepthFormat24 = 2, // with stencil
};

struct PixelFormatDescriptor;
// The blitter's description of a format's pixels; the all-zero layout for formats without one.
PixelFormatDescriptor GetBlitterLayout(TextureFormat format);

bool IsCompressedTextureFormat(TextureFormat format);
bool IsAnyCompressedTextureFormat(TextureFormat format);
bool IsFloat32TextureFormat(TextureFormat format);
bool HasAlphaTextureFormat(TextureFormat format);
bool IsValidTextureFormat(TextureFormat format);
// Formats an image view with pixel data accepts.
bool IsValidImageViewFormat(TextureFormat format);
// Bytes of one pixel; 0 for block-compressed and unknown formats.
int GetBytesFromTextureFormat(TextureFormat format);
// Compressed sizes align to this many pixels per side (4 for the 4x4 block formats).
int GetTextureFormatBlockAlignment(TextureFormat format);
// Smallest side a compressed level decodes to (16 and 8 for PVRTC; 1 for ASTC).
int GetMinimumDecompressionSize(TextureFormat format);
int GetRowBytesFromWidthAndFormat(int width, TextureFormat format);
// Slack after the images of shared texture data: 0 for compressed formats, else one pixel.
int GetPixelPaddingBytes(TextureFormat format);
// Slack in bytes an owned image allocates after its pixels.
int GetImageBufferPadding();

uint32_t CalculateImageSize(int width, int height, TextureFormat format);
uint32_t CalculateImageMipMapSize(int width, int height, TextureFormat format, int levelCount);
uint32_t CalculateImageSizeWithMipMaps(int width, int height, TextureFormat format);
int CalculateMipMapCount(int width, int height, int depth);

int GetRenderTextureFormatBytes(RenderTextureFormat format);
int GetDepthBufferFormatBytes(int depthFormat);
bool IsDepthRenderTextureFormat(RenderTextureFormat format);
// Formats that need point filtering unless the device can filter them.
bool IsHalfOrDepthRenderTextureFormat(RenderTextureFormat format);
