#include "Runtime/Graphics/Image/ImageReference.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Graphics/Image/Blitter.h"
#include "Runtime/Graphics/Image/BlitterBitmap.h"

void ImageReference::Init(int width, int height, int rowBytes, TextureFormat format, void* data)
{
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = rowBytes;
    const bool usable = data != nullptr && width > 0 && height > 0 && format > 0 && IsValidImageViewFormat(format);
    m_Image = usable ? static_cast<uint8_t*>(data) : nullptr;
}

ImageReference ImageReference::ClipImage(const ImageReference& source, int x, int y, int width, int height)
{
    ImageReference result;
    result.m_Format = source.m_Format;
    if (source.m_Image == nullptr)
        return result;
    x = std::clamp(x, 0, source.m_Width);
    y = std::clamp(y, 0, source.m_Height);
    result.m_Width = std::max(std::min(x + width, source.m_Width) - x, 0);
    result.m_Height = std::max(std::min(y + height, source.m_Height) - y, 0);
    result.m_RowBytes = source.m_RowBytes;
    result.m_Image = source.m_Image + int64_t(x) * GetBytesFromTextureFormat(source.m_Format) +
                     int64_t(y) * source.m_RowBytes;
    return result;
}

namespace
{
void DescribeToBlitter(const ImageReference& image, BlitterBitmap& bitmap)
{
    bitmap.InitView(uint32_t(image.GetWidth()), uint32_t(image.GetHeight()), image.GetRowBytes(),
                    GetBlitterLayout(image.GetFormat()), image.GetImageData());
}
} // namespace

void ImageReference::BlitImage(const ImageReference& source, int mode)
{
    if (m_Image == nullptr || source.m_Image == nullptr)
        return;
    if (mode != kBlitScale && mode != kBlitBilinearScale)
        mode = kBlitCopy;
    BlitterBitmap destination, from;
    DescribeToBlitter(*this, destination);
    DescribeToBlitter(source, from);
    BlitBitmap(destination, from, mode);
}

void ImageReference::BlitImageAt(const ImageReference& source, int x, int y)
{
    if (m_Image == nullptr || source.m_Image == nullptr)
        return;
    BlitterBitmap destination, from;
    DescribeToBlitter(*this, destination);
    DescribeToBlitter(source, from);
    BlitBitmapRect(destination, x, y, from);
}

void ImageReference::FlipImageY()
{
    if (m_Image == nullptr)
        return;
    BlitterBitmap bitmap;
    DescribeToBlitter(*this, bitmap);
    FlipBitmapVertically(bitmap);
}

void ImageReference::ClearImage(const ColorRGBA32& color, int clearMode)
{
    if (m_Image == nullptr)
        return;
    BlitterBitmap bitmap;
    DescribeToBlitter(*this, bitmap);
    const uint32_t argb = uint32_t(color.a) << 24 | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
    ClearBitmap(bitmap, argb, uint32_t(clearMode));
}

Image::Image(int width, int height, TextureFormat format)
{
    SetImage(width, height, format, true);
}

Image::~Image()
{
    Release();
}

void Image::Release()
{
    if (m_Image != nullptr)
        ORVEX_FREE(kMemTexture, m_Image);
    m_Image = nullptr;
    m_Capacity = 0;
}

void Image::SetImage(int width, int height, TextureFormat format, bool exactSize)
{
    const bool valid = width > 0 && height > 0 && IsValidImageViewFormat(format);
    const int bpp = GetBytesFromTextureFormat(format);
    const size_t needed = valid ? size_t(width) * bpp * size_t(height) + bpp : 0;
    const bool reuse = m_Image != nullptr && valid && (needed == m_Capacity || (!exactSize && needed <= m_Capacity));
    if (!reuse)
    {
        Release();
        if (valid)
        {
            // 16 spare bytes for vector loops that read past the last pixel.
            m_Image = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemTexture, needed - bpp + 16, 16));
            m_Capacity = needed;
        }
    }
    m_Format = format;
    m_Width = valid ? width : 0;
    m_Height = valid ? height : 0;
    m_RowBytes = valid ? width * bpp : 0;
}

void Image::Assign(const ImageReference& source, bool exactSize)
{
    if (source.GetImageData() == m_Image && m_Image != nullptr)
        return;
    SetImage(source.GetWidth(), source.GetHeight(), source.GetFormat(), exactSize);
    BlitImage(source, kBlitCopy);
}

void Image::ReformatImage(int width, int height, TextureFormat format, int mode)
{
    Image fresh(width, height, format);
    fresh.BlitImage(*this, mode);
    std::swap(m_Image, fresh.m_Image);
    std::swap(m_Capacity, fresh.m_Capacity);
    m_Format = fresh.m_Format;
    m_Width = fresh.m_Width;
    m_Height = fresh.m_Height;
    m_RowBytes = fresh.m_RowBytes;
}

void Image::ReformatIfNeeded(int width, int height, TextureFormat format, int mode)
{
    if (width != m_Width || height != m_Height || format != m_Format)
        ReformatImage(width, height, format, mode);
}

namespace
{
float LinearFromGamma(float x)
{
    if (x <= 0.04045f)
        return x / 12.92f;
    if (x < 1.0f)
        return std::pow((x + 0.055f) / 1.055f, 2.4f);
    return std::pow(x, 2.2f);
}
} // namespace

Vector4f GetTextureDecodeValues(int usage, bool linearSpace, float x)
{
    switch (usage)
    {
    case 0: return Vector4f(linearSpace ? LinearFromGamma(x) : x, 0.01f, 0, 0);
    case 1: case 7: return Vector4f(2 * x, 0.01f, 0, 0);
    case 2: case 5:
        return linearSpace ? Vector4f(34.493244f * LinearFromGamma(x), 2.2f, 0, 0) : Vector4f(5 * x, 1.0f, 0, 0);
    case 4: return Vector4f(2, 0.01f, -1, 0);
    default: return Vector4f(1, 0.01f, 0, 0);
    }
}
