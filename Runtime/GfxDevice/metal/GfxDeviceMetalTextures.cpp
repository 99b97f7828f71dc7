// Textures, samplers and render surfaces of the Metal device.
#include <algorithm>
#include <cstdio>
#include <vector>
#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalPixelFormats.h"
#include "Platform/Metal/MetalResources.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalTextureFormats.h"
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"
#include "Runtime/GfxDevice/metal/TextureRecordMetal.h"

TextureRecordMetal* GfxDeviceMetal::FindTexture(TextureID texture) const
{
    if (m_OwnedTextures.count(texture) == 0)
        return nullptr;
    return static_cast<TextureRecordMetal*>(TextureIdMap::Find(texture));
}

std::shared_ptr<MTLTexture> GfxDeviceMetal::GetTexture(TextureID texture) const
{
    TextureRecordMetal* record = FindTexture(texture);
    return record != nullptr ? record->texture : nullptr;
}

void GfxDeviceMetal::RegisterNativeTexture(TextureID texture, std::shared_ptr<MTLTexture> native)
{
    if (TextureRecordMetal* record = FindTexture(texture))
    {
        record->texture = std::move(native);
        return;
    }
    TextureRecordMetal* record = ORVEX_NEW(TextureRecordMetal, kMemGfxDevice)();
    record->texture = std::move(native);
    if (!TextureIdMap::Insert(texture, record))
    {
        ORVEX_DELETE(record, kMemGfxDevice);
        return;
    }
    m_OwnedTextures.insert(texture);
}

void GfxDeviceMetal::ReleaseTextureRecord(TextureID texture)
{
    TextureRecordMetal* record = FindTexture(texture);
    if (record == nullptr)
        return;
    TextureIdMap::Erase(texture);
    m_OwnedTextures.erase(texture);
    ORVEX_DELETE(record, kMemGfxDevice);
}

void GfxDeviceMetal::UnregisterNativeTexture(TextureID texture)
{
    ReleaseTextureRecord(texture);
}

void GfxDeviceMetal::DeleteTexture(TextureID texture)
{
    ReleaseTextureRecord(texture);
}

TextureID GfxDeviceMetal::RegisterSurfaceTexture(RenderSurfaceMetal& surface, std::shared_ptr<MTLTexture> native)
{
    if (surface.textureID == 0)
        surface.textureID = CreateTextureID();
    RegisterNativeTexture(surface.textureID, std::move(native));
    return surface.textureID;
}

void GfxDeviceMetal::FreeSurfaceRecord(RenderSurfaceMetal* surface)
{
    if (surface != nullptr)
        ORVEX_DELETE(surface, kMemGfxDevice);
}

void* GfxDeviceMetal::GetNativeTexturePointer(TextureID texture)
{
    TextureRecordMetal* record = FindTexture(texture);
    return record != nullptr ? record->texture.get() : nullptr;
}

void GfxDeviceMetal::SetTextureParams(TextureID texture, TextureDimension, int filter, int wrap, int anisoLevel,
                                      bool hasMipMaps, int)
{
    TextureRecordMetal* record = FindTexture(texture);
    if (record == nullptr)
        return;
    record->sampler.filter = uint8_t(std::clamp(filter, 0, 2));
    record->sampler.wrap = uint8_t(std::clamp(wrap, 0, 1));
    record->sampler.anisoLevel = uint8_t(std::clamp(anisoLevel, 0, 255));
    record->sampler.flags = uint8_t((record->sampler.flags & ~1u) | (hasMipMaps ? 1u : 0u));
    // A bound texture takes its new sampler at the next draw; SetTexture of the same ID would not
    // bind it again.
    for (const auto& kind : m_BoundTextures)
        for (TextureID bound : kind)
            if (bound == texture)
                m_TexturesDirty = true;
}

bool GfxDeviceMetal::BindTexture(int kind, int unit, int samplerUnit, TextureID texture)
{
    TextureRecordMetal* record = FindTexture(texture);
    if (record == nullptr)
        return false;
    if (!m_Encoder)
        return true;
    std::shared_ptr<MTLSamplerState> sampler = m_Caches.GetSamplerState(*m_Device, record->sampler);
    if (kind == kShaderFragment)
    {
        m_Encoder->setFragmentTexture(record->texture, size_t(unit));
        m_Encoder->setFragmentSamplerState(sampler, size_t(samplerUnit));
    }
    else
    {
        m_Encoder->setVertexTexture(record->texture, size_t(unit));
        m_Encoder->setVertexSamplerState(sampler, size_t(samplerUnit));
    }
    return true;
}

void GfxDeviceMetal::UploadTexture(TextureID texture, int dimension, const uint8_t* data, size_t dataBytes,
                                   size_t sliceBytes, int width, int height, int depth, TextureFormat format,
                                   int mipCount, int colorSpace)
{
    if (data == nullptr || width <= 0 || height <= 0 || depth <= 0)
        return;
    const MetalTextureFormatInfo info = TranslateTextureFormatMetal(format, colorSpace == 1);
    const bool cube = dimension == kTexDimCUBE;
    const int slices = cube ? 6 : 1;
    const bool pvrtc = format >= MetalTexFormat::kPVRTC_RGB2 && format <= MetalTexFormat::kPVRTC_RGBA4;
    // No more levels than the size has: a larger mip count is data Metal would refuse.
    int fullChain = 1;
    for (int side = std::max({width, height, dimension == kTexDim3D ? depth : 1}); side > 1; side >>= 1)
        ++fullChain;
    const int wantedLevels = std::min(MetalUploadLevelCount(format, cube, mipCount < 1 ? 1 : mipCount), fullChain);
    // The levels whose bytes, in every slice, lie inside the data.
    int levels = 0;
    size_t chainBytes = 0;
    for (int level = 0; level < wantedLevels; ++level)
    {
        const int w = std::max(1, width >> level), h = std::max(1, height >> level);
        const size_t layers = size_t(dimension == kTexDim3D ? std::max(1, depth >> level) : 1);
        const size_t bytes = TextureImageBytes(format, w, h) * layers;
        if (bytes == 0 || size_t(slices - 1) * sliceBytes + chainBytes + bytes > dataBytes)
            break;
        chainBytes += bytes;
        ++levels;
    }
    if (levels < wantedLevels)
    {
        char message[160];
        std::snprintf(message, sizeof(message),
                      "Metal: texture data of %zu bytes holds %d of the %d levels of a %dx%d texture of format %d",
                      dataBytes, levels, wantedLevels, width, height, int(format));
        ErrorString(message);
        if (levels == 0)
            return;
    }

    if (FindTexture(texture) == nullptr || !GetTexture(texture))
    {
        MTLTextureDescriptor d;
        d.textureType = cube ? MTLTextureTypeCube : dimension == kTexDim3D ? MTLTextureType3D : MTLTextureType2D;
        d.pixelFormat = info.pixelFormat;
        d.width = size_t(width);
        d.height = size_t(height);
        d.depth = size_t(dimension == kTexDim3D ? depth : 1);
        d.mipmapLevelCount = size_t(levels);
        std::shared_ptr<MTLTexture> created =
            info.pixelFormat != MTLPixelFormatInvalid ? m_Device->newTextureWithDescriptor(d) : nullptr;
        if (!created)
        {
            char message[128];
            std::snprintf(message, sizeof(message), "Metal: cannot create a texture of format %d, %dx%d", int(format),
                          width, height);
            ErrorString(message);
            UnregisterNativeTexture(texture);
            return;
        }
        RegisterNativeTexture(texture, created);
    }
    std::shared_ptr<MTLTexture> target = GetTexture(texture);
    const bool convert = info.uploadFormat != format;
    std::vector<uint8_t> converted;
    if (convert)
        converted.resize(TextureImageBytes(info.uploadFormat, width, height));
    for (int slice = 0; slice < slices; ++slice)
    {
        const uint8_t* src = data + size_t(slice) * sliceBytes;
        for (int level = 0; level < levels && size_t(level) < target->mipmapLevelCount(); ++level)
        {
            const int w = std::max(1, width >> level), h = std::max(1, height >> level);
            const int d = dimension == kTexDim3D ? std::max(1, depth >> level) : 1;
            const size_t sourceImage = TextureImageBytes(format, w, h);
            const size_t rowBytes = pvrtc ? 0 : TextureRowBytes(info.uploadFormat, w);
            const size_t imageBytes = pvrtc ? 0 : TextureImageBytes(info.uploadFormat, w, h);
            for (int layer = 0; layer < d; ++layer)
            {
                const uint8_t* bytes = src;
                if (convert)
                {
                    if (!ConvertTextureImageMetal(format, info.uploadFormat, w, h, src, converted.data()))
                        return;
                    bytes = converted.data();
                }
                target->replaceRegion(MTLRegionMake3D(0, 0, size_t(layer), size_t(w), size_t(h), 1), size_t(level),
                                      size_t(slice), bytes, rowBytes, imageBytes);
                src += sourceImage;
            }
        }
    }
}

void GfxDeviceMetal::UploadTexture2D(TextureID texture, TextureDimension, const uint8_t* data, int dataSize, int width,
                                     int height, TextureFormat format, int mipCount, uint32_t, int colorSpace)
{
    if (width == 0 || height == 0)
        return;
    UploadTexture(texture, kTexDim2D, data, size_t(std::max(dataSize, 0)), 0, width, height, 1, format, mipCount,
                  colorSpace);
}

void GfxDeviceMetal::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                                       TextureFormat format, int mipCount, uint32_t, int colorSpace)
{
    UploadTexture(texture, kTexDimCUBE, data, size_t(std::max(dataSize, 0)), size_t(std::max(faceDataSize, 0)), size,
                  size, 1, format, mipCount, colorSpace);
}

void GfxDeviceMetal::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                     int depth, TextureFormat format, int mipCount, uint32_t)
{
    UploadTexture(texture, kTexDim3D, data, size_t(std::max(dataSize, 0)), 0, width, height, depth, format, mipCount,
                  0);
}

void GfxDeviceMetal::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                            int y, int width, int height, TextureFormat format, int colorSpace)
{
    std::shared_ptr<MTLTexture> target = GetTexture(texture);
    if (!target || data == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0 || mipLevel < 0)
        return;
    if (TextureImageBytes(format, width, height) > size_t(std::max(dataSize, 0)))
    {
        char message[128];
        std::snprintf(message, sizeof(message), "Metal: sub-image data of %d bytes is smaller than its %dx%d region",
                      dataSize, width, height);
        ErrorString(message);
        return;
    }
    const MetalTextureFormatInfo info = TranslateTextureFormatMetal(format, colorSpace == 1);
    // Metal copies the region in the texture's own layout: the data must have it, and a
    // compressed level is replaced whole.
    const MTLPixelFormatInfo& have = MTLGetPixelFormatInfo(info.pixelFormat);
    const MTLPixelFormatInfo& want = MTLGetPixelFormatInfo(target->pixelFormat());
    if (info.pixelFormat == MTLPixelFormatInvalid || have.bytesPerBlock != want.bytesPerBlock ||
        have.blockWidth != want.blockWidth || have.blockHeight != want.blockHeight)
    {
        char message[128];
        std::snprintf(message, sizeof(message), "Metal: sub-image of format %d does not match its texture", int(format));
        ErrorString(message);
        return;
    }
    const size_t level = size_t(mipLevel);
    if (level >= target->mipmapLevelCount() || size_t(x) + size_t(width) > target->levelWidth(level) ||
        size_t(y) + size_t(height) > target->levelHeight(level) ||
        (MTLPixelFormatIsCompressed(target->pixelFormat()) &&
         (x != 0 || y != 0 || size_t(width) != target->levelWidth(level) ||
          size_t(height) != target->levelHeight(level))))
    {
        char message[160];
        std::snprintf(message, sizeof(message), "Metal: sub-image region %d,%d %dx%d does not fit level %d of its texture",
                      x, y, width, height, mipLevel);
        ErrorString(message);
        return;
    }
    const uint8_t* bytes = data;
    std::vector<uint8_t> converted;
    if (info.uploadFormat != format)
    {
        converted.resize(TextureImageBytes(info.uploadFormat, width, height));
        if (!ConvertTextureImageMetal(format, info.uploadFormat, width, height, data, converted.data()))
            return;
        bytes = converted.data();
    }
    target->replaceRegion(MTLRegionMake3D(size_t(x), size_t(y), 0, size_t(width), size_t(height), 1), size_t(mipLevel),
                          bytes, TextureRowBytes(info.uploadFormat, width));
}

namespace
{
RenderSurfaceMetal* NewSurface(TextureID texture, const RenderSurfaceDesc& desc, uint32_t flags, bool color)
{
    RenderSurfaceMetal* s = ORVEX_NEW(RenderSurfaceMetal, kMemGfxDevice)();
    s->textureID = texture;
    s->width = desc.width;
    s->height = desc.height;
    s->depth = desc.depth;
    s->flags = flags;
    s->creationFlags = flags;
    s->colorSurface = color;
    s->samples = (flags & kSurfaceMetalDummy) != 0 ? 1 : std::clamp(desc.samples, 1, 4);
    return s;
}

MTLTextureDescriptor SurfaceDescriptor(const RenderSurfaceMetal& s, TextureDimension dim, MTLPixelFormat format)
{
    MTLTextureDescriptor d;
    d.pixelFormat = format;
    d.width = size_t(std::max(1, s.width));
    d.height = size_t(std::max(1, s.height));
    d.sampleCount = size_t(s.samples);
    d.textureType = dim == kTexDimCUBE ? MTLTextureTypeCube
                    : s.samples > 1    ? MTLTextureType2DMultisample
                                       : MTLTextureType2D;
    size_t levels = 1;
    if ((s.flags & kSurfaceMetalMipmaps) != 0 && s.samples == 1)
        for (size_t size = std::max(d.width, d.height); size > 1; size >>= 1)
            ++levels;
    d.mipmapLevelCount = levels;
    return d;
}
} // namespace

RenderSurfaceBase* GfxDeviceMetal::CreateRenderColorSurface(TextureID texture, const RenderSurfaceDesc& desc,
                                                            TextureDimension dim, RenderTextureFormat format,
                                                            uint32_t flags)
{
    RenderSurfaceMetal* s = NewSurface(texture, desc, flags, true);
    if ((flags & kSurfaceMetalDummy) != 0)
        return s;
    const MTLPixelFormat pixel = TranslateRenderTextureFormatMetal(format, (flags & kSurfaceMetalSRGB) != 0);
    const MTLTextureDescriptor d = SurfaceDescriptor(*s, dim, pixel);
    s->texture = m_Device->newTextureWithDescriptor(d);
    if (s->samples > 1)
    {
        MTLTextureDescriptor resolve = d;
        resolve.sampleCount = 1;
        resolve.textureType = MTLTextureType2D;
        s->secondTexture = m_Device->newTextureWithDescriptor(resolve);
    }
    if (texture != 0 && s->texture)
        RegisterNativeTexture(texture, s->texture);
    return s;
}

RenderSurfaceBase* GfxDeviceMetal::CreateRenderDepthSurface(TextureID texture, const RenderSurfaceDesc& desc,
                                                            TextureDimension dim, int depthFormat, uint32_t flags)
{
    RenderSurfaceMetal* s = NewSurface(texture, desc, flags, false);
    if ((flags & kSurfaceMetalDummy) != 0 || depthFormat == 0)
        return s;
    const MTLTextureDescriptor d = SurfaceDescriptor(*s, dim, MTLPixelFormatDepth32Float);
    s->texture = m_Device->newTextureWithDescriptor(d);
    if (depthFormat == 2)
    {
        MTLTextureDescriptor stencil = d;
        stencil.pixelFormat = MTLPixelFormatStencil8;
        s->secondTexture = m_Device->newTextureWithDescriptor(stencil);
    }
    if (texture != 0 && s->texture)
        RegisterNativeTexture(texture, s->texture);
    return s;
}

void GfxDeviceMetal::DestroyRenderSurface(RenderSurfaceBase* surface)
{
    RenderSurfaceMetal* s = static_cast<RenderSurfaceMetal*>(surface);
    if (s == nullptr)
        return;
    // A surface in the current setup leaves it first, so no pass begins on freed memory.
    bool inSetup = m_Setup.depth == s;
    for (RenderSurfaceBase* c : m_Setup.color)
        inSetup = inSetup || c == s;
    if (inSetup)
    {
        EndPass();
        for (RenderSurfaceBase*& c : m_Setup.color)
            if (c == s)
                c = nullptr;
        if (m_Setup.depth == s)
            m_Setup.depth = nullptr;
    }
    if (m_BackBufferColor == s)
        m_BackBufferColor = nullptr;
    if (m_BackBufferDepth == s)
        m_BackBufferDepth = nullptr;
    if (s->textureID != 0)
        DeleteTexture(s->textureID);
    s->texture.reset();
    s->secondTexture.reset();
    ORVEX_DELETE(s, kMemGfxDevice);
}

void GfxDeviceMetal::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    RenderSurfaceMetal* src = static_cast<RenderSurfaceMetal*>(source);
    RenderSurfaceMetal* dst = static_cast<RenderSurfaceMetal*>(destination);
    if (src == nullptr || dst == nullptr || !src->secondTexture)
        return;
    // The resolve itself is the pass's store action.
    dst->texture = src->secondTexture;
    if (dst->textureID != 0)
        RegisterNativeTexture(dst->textureID, dst->texture);
}

void GfxDeviceMetal::DiscardContents(RenderSurfaceBase* surface)
{
    if (surface != nullptr)
        surface->loadAction = kSurfaceLoadDontCare;
}

void GfxDeviceMetal::SetTextureName(TextureID texture, const char* name)
{
    std::shared_ptr<MTLTexture> t = GetTexture(texture);
    if (t && name != nullptr)
        t->setLabel(name);
}

void GfxDeviceMetal::SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name)
{
    RenderSurfaceMetal* s = static_cast<RenderSurfaceMetal*>(surface);
    if (s == nullptr || name == nullptr)
        return;
    if (s->texture)
        s->texture->setLabel(name);
    if (s->secondTexture)
        s->secondTexture->setLabel(name);
}
