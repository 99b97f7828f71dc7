#include "Runtime/GfxDevice/opengles/TextureUploadGLES.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/EnumTableGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/TextureFormatsGLES.h"
#include "Runtime/Graphics/Image/CompressedTextureDecoding.h"
#include "Runtime/Graphics/Image/ImageReference.h"

namespace
{
bool IsStorable(uint32_t internalFormat)
{
    if (GetGraphicsCapsGLES().hasSizedAlphaLuminance)
        return true;
    return internalFormat != GL_ALPHA && internalFormat != GL_ALPHA8_EXT && internalFormat != GL_LUMINANCE_ALPHA &&
           internalFormat != GL_LUMINANCE8_ALPHA8_EXT;
}

bool HasImmutableStorage(ApiLayerGLES& api, GLenum target)
{
    GLint immutable = 0;
    api.gl.GetTexParameteriv(target, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
    return immutable != 0;
}

GLenum FaceTarget(int dimension, int face)
{
    if (dimension == 4)
        return GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
    return dimension == 3 ? GL_TEXTURE_3D : GL_TEXTURE_2D;
}

// The internal-format argument of the unsized image calls: unsized at level 1.
GLint ImageInternalFormat(const GLFormatGLES& f, bool storage)
{
    if (GetGraphicsCapsGLES().level != 1)
        return GLint(f.internalFormat);
    if (f.internalFormat == GL_BGRA8_EXT && !storage)
        return GL_RGBA;
    return GLint(f.format);
}

// A compressed level the device cannot sample, decoded into RGBA32 rows of w x h. Formats
// without a decoder are specified without data rather than from the wrong bytes.
const uint8_t* DecompressMipForUpload(TextureFormat format, int w, int h, const uint8_t* source, size_t available,
                                      std::vector<uint8_t>& scratch)
{
    // Levels below the format's smallest decoded side are decoded at that side and cut.
    const int block = GetMinimumDecompressionSize(format);
    const int decodedW = std::max(w, block), decodedH = std::max(h, block);
    std::vector<uint8_t> decoded(size_t(decodedW) * decodedH * 4);
    // ETC1 data are ETC2 RGB data that use none of the later modes.
    if (format == kTexFormatETC_RGB4)
        format = kTexFormatETC2_RGB;
    if (!DecompressPVRTCOrETC2(format, decodedW, decodedH, source, available, decodedW, decodedH, decoded.data(),
                               decoded.size()))
        return nullptr;
    scratch.resize(size_t(w) * h * 4);
    for (int row = 0; row < h; ++row)
        std::memcpy(scratch.data() + size_t(row) * w * 4, decoded.data() + size_t(row) * decodedW * 4, size_t(w) * 4);
    return scratch.data();
}

void UploadMip(ApiLayerGLES& api, int dimension, int face, int mip, TextureFormat format, const GLFormatGLES& f,
               bool storage, int width, int height, int depth, const uint8_t* data)
{
    const GLenum target = FaceTarget(dimension, face);
    const uint32_t bytes = CalculateImageSize(width, height, format) * uint32_t(dimension == 3 ? depth : 1);
    if (IsCompressedTextureFormat(format))
    {
        if (storage)
            api.gl.CompressedTexSubImage2D(target, mip, 0, 0, width, height, f.internalFormat, GLsizei(bytes), data);
        else
            api.gl.CompressedTexImage2D(target, mip, f.internalFormat, width, height, 0, GLsizei(bytes), data);
        return;
    }
    if (dimension == 3)
    {
        if (!GetGraphicsCapsGLES().has3DTexture)
            return;
        if (storage)
            api.gl.TexSubImage3D(target, mip, 0, 0, 0, width, height, depth, f.format, f.type, data);
        else
            api.gl.TexImage3D(target, mip, ImageInternalFormat(f, false), width, height, depth, 0, f.format, f.type,
                              data);
        return;
    }
    if (storage)
        api.gl.TexSubImage2D(target, mip, 0, 0, width, height, f.format, f.type, data);
    else
        api.gl.TexImage2D(target, mip, ImageInternalFormat(f, false), width, height, 0, f.format, f.type, data);
}
} // namespace

int AllocateTextureStorageGLES(int dimension, TextureFormat format, uint32_t internalFormat, int width, int height,
                               int depth, int mipCount)
{
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    if (!caps.hasTextureStorage || !IsStorable(internalFormat))
        return mipCount;
    ApiLayerGLES& api = *GetCurrentApiLayerGLES();
    const GLenum target = api.GetEnums().TextureTarget(dimension);
    if (HasImmutableStorage(api, target))
        return mipCount;
    int reduced = mipCount;
    if (mipCount >= 2)
    {
        const int edge = GetMinimumMipEdgeGLES(format, dimension);
        const int m = CalculateMipMapCount(edge, edge, dimension == 3 ? depth : 1);
        reduced = mipCount < m ? 1 : mipCount - m + 1;
    }
    if (dimension == 3)
        api.gl.TexStorage3D(target, mipCount, internalFormat, width, height, depth);
    else
        api.gl.TexStorage2D(target, mipCount, internalFormat, width, height);
    if (caps.hasTextureMaxLevel)
        api.gl.TexParameteri(target, GL_TEXTURE_MAX_LEVEL, reduced - 1);
    return reduced;
}

uint32_t UploadTextureGLES(int dimension, uint32_t texture, TextureFormat format, const uint8_t* data,
                           uint32_t dataSize, uint32_t faceSize, int width, int height, int depth, int mipCount,
                           int colorSpace)
{
    ApiLayerGLES& api = *GetCurrentApiLayerGLES();
    api.BindTexture(0, texture, dimension);
    if (GetGraphicsCapsGLES().hasSamplerObjects)
        api.BindSampler(0, 0);
    const TextureFormat upload = GetUploadFormatGLES(format);
    const bool srgb = colorSpace == 1 || colorSpace == 2;
    const GLFormatGLES f = GetTextureFormatGLES(upload, srgb);
    const bool storage = GetGraphicsCapsGLES().hasTextureStorage && IsStorable(f.internalFormat);
    mipCount = std::max(mipCount, 1);
    const int mips = AllocateTextureStorageGLES(dimension, upload, f.internalFormat, width, height, depth, mipCount);
    const int faces = dimension == 4 ? 6 : 1;
    uint32_t consumed = 0;
    std::vector<uint8_t> scratch;
    for (int face = 0; face < faces; ++face)
    {
        uint32_t at = uint32_t(face) * faceSize;
        for (int mip = 0; mip < mipCount; ++mip)
        {
            const int w = std::max(1, width >> mip), h = std::max(1, height >> mip), d = std::max(1, depth >> mip);
            const uint32_t bytes = CalculateImageSize(w, h, format) * uint32_t(dimension == 3 ? d : 1);
            if (at + bytes > dataSize)
            {
                // Short data: what is there is uploaded, nothing is read past its end.
                char message[128];
                std::snprintf(message, sizeof(message), "Texture upload: %u bytes of data, mip %d needs %u more",
                              dataSize, mip, at + bytes - dataSize);
                ErrorString(message);
                face = faces;
                break;
            }
            if (mip < mips)
            {
                const uint8_t* source = data + at;
                if (upload != format)
                {
                    if (IsCompressedTextureFormat(format))
                        source = DecompressMipForUpload(format, w, h, source, dataSize - at, scratch);
                    else
                    {
                        const int srcBpp = GetBytesFromTextureFormat(format);
                        const int dstBpp = GetBytesFromTextureFormat(upload);
                        scratch.resize(size_t(w) * h * dstBpp * (dimension == 3 ? d : 1));
                        for (int slice = 0; slice < (dimension == 3 ? d : 1); ++slice)
                        {
                            ImageReference from(w, h, w * srcBpp, format,
                                                const_cast<uint8_t*>(source) + size_t(slice) * w * h * srcBpp);
                            ImageReference to(w, h, w * dstBpp, upload, scratch.data() + size_t(slice) * w * h * dstBpp);
                            to.BlitImage(from, kBlitCopy);
                        }
                        source = scratch.data();
                    }
                }
                UploadMip(api, dimension, face, mip, upload, f, storage, w, h, d, source);
            }
            at += bytes;
            consumed = std::max(consumed, at);
        }
    }
    return consumed;
}

void UploadTextureSubData2DGLES(uint32_t texture, TextureFormat format, const uint8_t* data, uint32_t dataSize,
                                int mip, int x, int y, int width, int height, int colorSpace)
{
    ApiLayerGLES& api = *GetCurrentApiLayerGLES();
    api.BindTexture(0, texture, 2);
    const TextureFormat upload = GetUploadFormatGLES(format);
    const GLFormatGLES f = GetTextureFormatGLES(upload, colorSpace == 1 || colorSpace == 2);
    const uint32_t bytes = CalculateImageSize(width, height, format);
    if (data == nullptr || bytes > dataSize || width <= 0 || height <= 0)
        return;
    if (IsCompressedTextureFormat(upload))
    {
        api.gl.CompressedTexSubImage2D(GL_TEXTURE_2D, mip, x, y, width, height, f.internalFormat, GLsizei(bytes),
                                       data);
        return;
    }
    std::vector<uint8_t> scratch;
    const uint8_t* source = data;
    if (upload != format)
    {
        if (IsCompressedTextureFormat(format))
            return;
        const int dstBpp = GetBytesFromTextureFormat(upload);
        scratch.resize(size_t(width) * height * dstBpp);
        ImageReference from(width, height, width * GetBytesFromTextureFormat(format), format,
                            const_cast<uint8_t*>(data));
        ImageReference to(width, height, width * dstBpp, upload, scratch.data());
        to.BlitImage(from, kBlitCopy);
        source = scratch.data();
    }
    api.gl.TexSubImage2D(GL_TEXTURE_2D, mip, x, y, width, height, f.format, f.type, source);
}

bool UsesMultisampleTextureGLES(int dimension, int samples)
{
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    const ApiLayerGLES* api = GetCurrentApiLayerGLES();
    return samples > 1 && dimension == 2 && caps.hasMultisampleTexture && !caps.hasMultisampledRenderToTexture &&
           api != nullptr && api->gl.TexStorage2DMultisample != nullptr;
}

bool CreateEmptyTextureGLES(uint32_t texture, int dimension, uint32_t internalFormat, int width, int height, int depth,
                            bool mipmapped, int samples)
{
    ApiLayerGLES& api = *GetCurrentApiLayerGLES();
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    const int mipCount = mipmapped ? CalculateMipMapCount(width, height, dimension == 3 ? depth : 1) : 1;
    const GLenum target = api.GetEnums().TextureTarget(dimension);
    if (UsesMultisampleTextureGLES(dimension, samples))
    {
        // A texture's target is fixed by its first binding, so it never meets GL_TEXTURE_2D.
        api.ActiveTexture(0);
        api.gl.BindTexture(GL_TEXTURE_2D_MULTISAMPLE, texture);
        api.gl.TexStorage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, internalFormat, width, height, GL_TRUE);
        api.gl.BindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        return true;
    }
    api.BindTexture(0, texture, dimension);
    const GLFormatGLES f = GetFormatFromInternalGLES(internalFormat);
    if (caps.hasTextureStorage && IsStorable(internalFormat))
    {
        if (dimension == 3)
            api.gl.TexStorage3D(target, mipCount, internalFormat, width, height, depth);
        else
            api.gl.TexStorage2D(target, mipCount, internalFormat, width, height);
    }
    else if (dimension == 4)
        for (int face = 0; face < 6; ++face)
            api.gl.TexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, ImageInternalFormat(f, false), width,
                              height, 0, f.format, f.type, nullptr);
    else if (dimension == 3)
        api.gl.TexImage3D(target, 0, ImageInternalFormat(f, false), width, height, depth, 0, f.format, f.type,
                          nullptr);
    else
        api.gl.TexImage2D(target, 0, ImageInternalFormat(f, false), width, height, 0, f.format, f.type, nullptr);
    if (mipmapped)
        api.gl.GenerateMipmap(target);
    return false;
}
