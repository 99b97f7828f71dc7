#pragma once
// Engine texture and render-texture formats to GL internal format, pixel format and type.
#include <cstdint>
#include "Runtime/Graphics/Image/TextureFormat.h"

struct GLFormatGLES
{
    uint32_t internalFormat = 0;
    uint32_t format = 0;
    uint32_t type = 0;
};

// The internal format of the texture format (sRGB variant when asked and available).
uint32_t GetTextureInternalFormatGLES(TextureFormat format, bool srgb);
// Pixel format and type of an uncompressed internal format (0, 0 when unknown).
GLFormatGLES GetFormatFromInternalGLES(uint32_t internalFormat);
GLFormatGLES GetTextureFormatGLES(TextureFormat format, bool srgb);
GLFormatGLES GetRenderTextureFormatGLES(RenderTextureFormat format);
RenderTextureFormat GetRenderTextureFormatFromInternalGLES(uint32_t internalFormat);
// 0 none, 1 16-bit, 2 depth with stencil.
uint32_t GetDepthInternalFormatGLES(int depthKind);
// The format data are uploaded in (decompressed, reordered or as is).
TextureFormat GetUploadFormatGLES(TextureFormat format);
// Minimum mip edge, which limits mip chains in texture storage.
int GetMinimumMipEdgeGLES(TextureFormat format, int dimension);
