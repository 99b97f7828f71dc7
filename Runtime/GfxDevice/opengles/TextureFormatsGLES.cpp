#include "Runtime/GfxDevice/opengles/TextureFormatsGLES.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/opengles/GLHeadersGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
bool IsLevel1()
{
    return GetGraphicsCapsGLES().level == 1;
}

uint32_t HalfType()
{
    return IsLevel1() ? GL_HALF_FLOAT_OES : GL_HALF_FLOAT;
}
} // namespace

uint32_t GetTextureInternalFormatGLES(TextureFormat format, bool srgb)
{
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    const bool sized = caps.hasSizedAlphaLuminance;
    const bool level1 = caps.level == 1;
    switch (format)
    {
    case kTexFormatAlpha8: return sized ? GL_ALPHA8_EXT : GL_ALPHA;
    case kTexFormatARGB4444: case kTexFormatRGBA4444: return GL_RGBA4;
    case kTexFormatRGB24: return srgb && caps.hasSRGB ? (level1 ? GL_SRGB_EXT : GL_SRGB8) : GL_RGB8;
    case kTexFormatRGBA32: return srgb && caps.hasSRGB ? (level1 ? GL_SRGB_ALPHA_EXT : GL_SRGB8_ALPHA8) : GL_RGBA8;
    case kTexFormatARGBFloat: case kTexFormatRGBAFloat: return GL_RGBA32F;
    case kTexFormatRGB565: return GL_RGB565;
    case kTexFormatR16: return sized ? GL_LUMINANCE8_ALPHA8_EXT : GL_LUMINANCE_ALPHA;
    case kTexFormatDXT1:
        return srgb && HasGLExtension("GL_NV_sRGB_formats") ? GL_COMPRESSED_SRGB_S3TC_DXT1_NV : GL_COMPRESSED_RGB_S3TC_DXT1_EXT;
    case kTexFormatDXT3:
        return srgb && HasGLExtension("GL_NV_sRGB_formats") ? GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_NV : GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    case kTexFormatDXT5:
        return srgb && HasGLExtension("GL_NV_sRGB_formats") ? GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_NV : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    case kTexFormatBGRA32: return GL_BGRA8_EXT;
    case kTexFormatRHalf: return GL_R16F;
    case kTexFormatRGHalf: return GL_RG16F;
    case kTexFormatRGBAHalf: return GL_RGBA16F;
    case kTexFormatRFloat: return GL_R32F;
    case kTexFormatRGFloat: return GL_RG32F;
    case kTexFormatPVRTC_RGB2:
        return srgb && HasGLExtension("GL_EXT_pvrtc_sRGB") ? GL_COMPRESSED_SRGB_PVRTC_2BPPV1_EXT
                                                           : GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG;
    case kTexFormatPVRTC_RGBA2:
        return srgb && HasGLExtension("GL_EXT_pvrtc_sRGB") ? GL_COMPRESSED_SRGB_ALPHA_PVRTC_2BPPV1_EXT
                                                           : GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG;
    case kTexFormatPVRTC_RGB4:
        return srgb && HasGLExtension("GL_EXT_pvrtc_sRGB") ? GL_COMPRESSED_SRGB_PVRTC_4BPPV1_EXT
                                                           : GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG;
    case kTexFormatPVRTC_RGBA4:
        return srgb && HasGLExtension("GL_EXT_pvrtc_sRGB") ? GL_COMPRESSED_SRGB_ALPHA_PVRTC_4BPPV1_EXT
                                                           : GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG;
    case kTexFormatETC_RGB4: return level1 ? GL_ETC1_RGB8_OES : GL_COMPRESSED_RGB8_ETC2;
    case kTexFormatATC_RGB4: return GL_ATC_RGB_AMD;
    case kTexFormatATC_RGBA8: return GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD;
    case kTexFormatEAC_R: return GL_COMPRESSED_R11_EAC;
    case kTexFormatEAC_R_SIGNED: return GL_COMPRESSED_SIGNED_R11_EAC;
    case kTexFormatEAC_RG: return GL_COMPRESSED_RG11_EAC;
    case kTexFormatEAC_RG_SIGNED: return GL_COMPRESSED_SIGNED_RG11_EAC;
    case kTexFormatETC2_RGB: return GL_COMPRESSED_RGB8_ETC2;
    case kTexFormatETC2_RGBA1: return GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2;
    case kTexFormatETC2_RGBA8: return GL_COMPRESSED_RGBA8_ETC2_EAC;
    default: break;
    }
    if (format >= kTexFormatASTC_RGB_4x4 && format <= kTexFormatASTC_RGBA_12x12)
    {
        static const uint32_t kAstc[6] = {GL_COMPRESSED_RGBA_ASTC_4x4_KHR,   GL_COMPRESSED_RGBA_ASTC_5x5_KHR,
                                          GL_COMPRESSED_RGBA_ASTC_6x6_KHR,   GL_COMPRESSED_RGBA_ASTC_8x8_KHR,
                                          GL_COMPRESSED_RGBA_ASTC_10x10_KHR, GL_COMPRESSED_RGBA_ASTC_12x12_KHR};
        const int index = format >= kTexFormatASTC_RGBA_4x4 ? format - kTexFormatASTC_RGBA_4x4
                                                            : format - kTexFormatASTC_RGB_4x4;
        return kAstc[index];
    }
    return 0;
}

GLFormatGLES GetFormatFromInternalGLES(uint32_t i)
{
    switch (i)
    {
    case GL_ALPHA: case GL_ALPHA8_EXT: return {i, GL_ALPHA, GL_UNSIGNED_BYTE};
    case GL_LUMINANCE_ALPHA: case GL_LUMINANCE8_ALPHA8_EXT: return {i, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE};
    case GL_RGB8: case GL_SRGB8: case GL_SRGB_EXT: return {i, GL_RGB, GL_UNSIGNED_BYTE};
    case GL_RGB565: return {i, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case GL_RGBA8: case GL_SRGB8_ALPHA8: case GL_SRGB_ALPHA_EXT: return {i, GL_RGBA, GL_UNSIGNED_BYTE};
    case GL_BGRA8_EXT: return {i, GL_BGRA_EXT, GL_UNSIGNED_BYTE};
    case GL_RGBA4: return {i, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case GL_RGB5_A1: return {i, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    case GL_RGB10_A2: return {i, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV};
    case GL_R8: return {i, GL_RED, GL_UNSIGNED_BYTE};
    case GL_R16F: return {i, GL_RED, HalfType()};
    case GL_RG16F: return {i, GL_RG, HalfType()};
    case GL_RGBA16F: return {i, GL_RGBA, HalfType()};
    case GL_R32F: return {i, GL_RED, GL_FLOAT};
    case GL_RG32F: return {i, GL_RG, GL_FLOAT};
    case GL_RGBA32F: return {i, GL_RGBA, GL_FLOAT};
    case GL_R32I: return {i, GL_RED_INTEGER, GL_INT};
    case GL_RG32I: return {i, GL_RG_INTEGER, GL_INT};
    case GL_RGBA32I: return {i, GL_RGBA_INTEGER, GL_INT};
    case GL_R11F_G11F_B10F: return {i, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV};
    case GL_DEPTH_COMPONENT16: case GL_DEPTH_COMPONENT16_NONLINEAR_NV:
        return {i, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT};
    case GL_DEPTH_COMPONENT24: return {i, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
    case GL_DEPTH24_STENCIL8: return {i, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
    default: return {i, 0, 0};
    }
}

GLFormatGLES GetTextureFormatGLES(TextureFormat format, bool srgb)
{
    return GetFormatFromInternalGLES(GetTextureInternalFormatGLES(format, srgb));
}

GLFormatGLES GetRenderTextureFormatGLES(RenderTextureFormat format)
{
    uint32_t internal = 0;
    switch (format)
    {
    case kRTFormatARGB32: case kRTFormatDefault: internal = GL_RGBA8; break;
    case kRTFormatDepth: case kRTFormatShadowMap: internal = GetDepthInternalFormatGLES(kDepthFormat24); break;
    case kRTFormatARGBHalf: case kRTFormatDefaultHDR: internal = GL_RGBA16F; break;
    case kRTFormatRGB565: internal = GL_RGB565; break;
    case kRTFormatARGB4444: internal = GL_RGBA4; break;
    case kRTFormatARGB1555: internal = GL_RGB5_A1; break;
    case kRTFormatARGB2101010: internal = GL_RGB10_A2; break;
    case kRTFormatARGBFloat: internal = GL_RGBA32F; break;
    case kRTFormatRGFloat: internal = GL_RG32F; break;
    case kRTFormatRGHalf: internal = GL_RG16F; break;
    case kRTFormatRFloat: internal = GL_R32F; break;
    case kRTFormatRHalf: internal = GL_R16F; break;
    case kRTFormatR8: internal = GL_R8; break;
    case kRTFormatARGBInt: internal = GL_RGBA32I; break;
    case kRTFormatRGInt: internal = GL_RG32I; break;
    case kRTFormatRInt: internal = GL_R32I; break;
    case kRTFormatBGRA32: internal = GL_BGRA8_EXT; break;
    default: break;
    }
    return GetFormatFromInternalGLES(internal);
}

RenderTextureFormat GetRenderTextureFormatFromInternalGLES(uint32_t internal)
{
    switch (internal)
    {
    case GL_RGBA4: return kRTFormatARGB4444;
    case GL_RGB5_A1: return kRTFormatARGB1555;
    case GL_RGB10_A2: return kRTFormatARGB2101010;
    case GL_R8: return kRTFormatR8;
    case GL_R16F: return kRTFormatRHalf;
    case GL_R32F: return kRTFormatRFloat;
    case GL_RG16F: return kRTFormatRGHalf;
    case GL_RG32F: return kRTFormatRGFloat;
    case GL_R32I: return kRTFormatRInt;
    case GL_RG32I: return kRTFormatRGInt;
    case GL_RGBA32F: return kRTFormatARGBFloat;
    case GL_RGBA16F: return kRTFormatARGBHalf;
    case GL_RGB565: return kRTFormatRGB565;
    case GL_RGBA32I: return kRTFormatARGBInt;
    case GL_BGRA8_EXT: return kRTFormatBGRA32;
    default: return kRTFormatARGB32;
    }
}

uint32_t GetDepthInternalFormatGLES(int depthKind)
{
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    const uint32_t depth16 = caps.hasNonLinearDepth ? GL_DEPTH_COMPONENT16_NONLINEAR_NV : GL_DEPTH_COMPONENT16;
    switch (depthKind)
    {
    case kDepthFormat16: return depth16;
    case kDepthFormat24:
        if (caps.hasPackedDepthStencil)
            return GL_DEPTH24_STENCIL8;
        return caps.hasDepth24 ? GL_DEPTH_COMPONENT24 : depth16;
    default: return 0;
    }
}

TextureFormat GetUploadFormatGLES(TextureFormat format)
{
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    if (IsCompressedTextureFormat(format) && !caps.formatSupported[format])
    {
        if (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4)
            LogPrintf("WARNING: PVRTC texture format is not supported, decompressing texture\n");
        else if (format >= kTexFormatDXT1 && format <= kTexFormatDXT5)
            LogPrintf("WARNING: DXT texture format is not supported, decompressing texture\n");
        else if (format == kTexFormatETC_RGB4)
            LogPrintf("WARNING: ETC texture format is not supported, decompressing texture\n");
        else if (format == kTexFormatATC_RGB4 || format == kTexFormatATC_RGBA8)
            LogPrintf("WARNING: ATC texture format is not supported, decompressing texture\n");
        return kTexFormatRGBA32;
    }
    switch (format)
    {
    case kTexFormatARGB4444: return kTexFormatRGBA4444;
    case kTexFormatARGB32: return kTexFormatRGBA32;
    case kTexFormatBGR24: return kTexFormatRGB24;
    case kTexFormatARGBFloat: case kTexFormatBGRA32:
        return caps.formatSupported[format] ? format : kTexFormatRGBA32;
    default: return format;
    }
}

int GetMinimumMipEdgeGLES(TextureFormat format, int dimension)
{
    if (format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4)
        return dimension == 2 ? 8 : 16;
    if (format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2)
        return 16;
    if (IsCompressedTextureFormat(format))
        return 4;
    return 2;
}
