#include "Platform/Metal/MetalPixelFormats.h"

namespace
{
const MTLPixelFormatInfo kFormats[MTLPixelFormatCount] = {
    {"Invalid", 0, 1, 1, 1, 1, false, false, false},
    {"A8Unorm", 1, 1, 1, 1, 1, false, false, true},
    {"R8Unorm", 1, 1, 1, 1, 1, false, false, true},
    {"R8Unorm_sRGB", 1, 1, 1, 1, 1, false, false, true},
    {"R16Unorm", 2, 1, 1, 1, 1, false, false, true},
    {"R16Float", 2, 1, 1, 1, 1, false, false, true},
    {"R32Float", 4, 1, 1, 1, 1, false, false, true},
    {"R32Uint", 4, 1, 1, 1, 1, false, false, true},
    {"RG16Float", 4, 1, 1, 1, 1, false, false, true},
    {"RG32Float", 8, 1, 1, 1, 1, false, false, true},
    {"RG32Uint", 8, 1, 1, 1, 1, false, false, true},
    {"B5G6R5Unorm", 2, 1, 1, 1, 1, false, false, true},
    {"A1BGR5Unorm", 2, 1, 1, 1, 1, false, false, true},
    {"ABGR4Unorm", 2, 1, 1, 1, 1, false, false, true},
    {"RGBA8Unorm", 4, 1, 1, 1, 1, false, false, true},
    {"RGBA8Unorm_sRGB", 4, 1, 1, 1, 1, false, false, true},
    {"BGRA8Unorm", 4, 1, 1, 1, 1, false, false, true},
    {"BGRA8Unorm_sRGB", 4, 1, 1, 1, 1, false, false, true},
    {"RGB10A2Unorm", 4, 1, 1, 1, 1, false, false, true},
    {"RG11B10Float", 4, 1, 1, 1, 1, false, false, true},
    {"RGBA16Float", 8, 1, 1, 1, 1, false, false, true},
    {"RGBA32Float", 16, 1, 1, 1, 1, false, false, true},
    {"RGBA32Uint", 16, 1, 1, 1, 1, false, false, true},
    // PVRTC: 2 bpp in 8x4 blocks of 8 bytes, 4 bpp in 4x4 blocks, never below 16x8 or 8x8.
    {"PVRTC_RGB_2BPP", 8, 8, 4, 16, 8, false, false, true},
    {"PVRTC_RGB_2BPP_sRGB", 8, 8, 4, 16, 8, false, false, true},
    {"PVRTC_RGBA_2BPP", 8, 8, 4, 16, 8, false, false, true},
    {"PVRTC_RGBA_2BPP_sRGB", 8, 8, 4, 16, 8, false, false, true},
    {"PVRTC_RGB_4BPP", 8, 4, 4, 8, 8, false, false, true},
    {"PVRTC_RGB_4BPP_sRGB", 8, 4, 4, 8, 8, false, false, true},
    {"PVRTC_RGBA_4BPP", 8, 4, 4, 8, 8, false, false, true},
    {"PVRTC_RGBA_4BPP_sRGB", 8, 4, 4, 8, 8, false, false, true},
    {"EAC_R11Unorm", 8, 4, 4, 1, 1, false, false, true},
    {"EAC_R11Snorm", 8, 4, 4, 1, 1, false, false, true},
    {"EAC_RG11Unorm", 16, 4, 4, 1, 1, false, false, true},
    {"EAC_RG11Snorm", 16, 4, 4, 1, 1, false, false, true},
    {"EAC_RGBA8", 16, 4, 4, 1, 1, false, false, true},
    {"EAC_RGBA8_sRGB", 16, 4, 4, 1, 1, false, false, true},
    {"ETC2_RGB8", 8, 4, 4, 1, 1, false, false, true},
    {"ETC2_RGB8_sRGB", 8, 4, 4, 1, 1, false, false, true},
    {"ETC2_RGB8A1", 8, 4, 4, 1, 1, false, false, true},
    {"ETC2_RGB8A1_sRGB", 8, 4, 4, 1, 1, false, false, true},
    {"Depth32Float", 4, 1, 1, 1, 1, true, false, false},
    {"Stencil8", 1, 1, 1, 1, 1, false, true, false},
};

const char* const kVertexFormatNames[] = {"Invalid", "UChar2", "UChar3", "UChar4", "UChar4Normalized", "Half2",
                                          "Half3",   "Half4",  "Float",  "Float2", "Float3",           "Float4"};
} // namespace

const MTLPixelFormatInfo& MTLGetPixelFormatInfo(MTLPixelFormat format)
{
    return format < MTLPixelFormatCount ? kFormats[format] : kFormats[0];
}

bool MTLPixelFormatIsCompressed(MTLPixelFormat format)
{
    const MTLPixelFormatInfo& info = MTLGetPixelFormatInfo(format);
    return info.blockWidth > 1 || info.blockHeight > 1;
}

size_t MTLRowByteSize(MTLPixelFormat format, size_t width)
{
    const MTLPixelFormatInfo& info = MTLGetPixelFormatInfo(format);
    const size_t w = width < size_t(info.minWidth) ? size_t(info.minWidth) : width;
    return (w + size_t(info.blockWidth) - 1) / size_t(info.blockWidth) * size_t(info.bytesPerBlock);
}

size_t MTLImageByteSize(MTLPixelFormat format, size_t width, size_t height)
{
    const MTLPixelFormatInfo& info = MTLGetPixelFormatInfo(format);
    const size_t h = height < size_t(info.minHeight) ? size_t(info.minHeight) : height;
    return MTLRowByteSize(format, width) * ((h + size_t(info.blockHeight) - 1) / size_t(info.blockHeight));
}

const char* MTLVertexFormatName(MTLVertexFormat format)
{
    return format <= MTLVertexFormatFloat4 ? kVertexFormatNames[format] : "Invalid";
}

size_t MTLVertexFormatSize(MTLVertexFormat format)
{
    static const size_t kSizes[] = {0, 2, 3, 4, 4, 4, 6, 8, 4, 8, 12, 16};
    return format <= MTLVertexFormatFloat4 ? kSizes[format] : 0;
}
