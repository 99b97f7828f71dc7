// Reading and writing the CPU copy of a 2D texture: pixels, rectangles, whole levels,
// frame-buffer reads, applying the changes and encoding.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/CompressedTextureDecoding.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/ImageOperations.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureDevice.h"

namespace
{
const char kUnsupportedFormat[] =
    "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float formats";
const char kNoImageReference[] = "Unable to retrieve image reference";
const ColorRGBAf kWhite(1.0f, 1.0f, 1.0f, 1.0f);

void LogUndefinedImage(const char* operation, int imageCount, const Object* context)
{
    char message[160];
    std::snprintf(message, sizeof(message), "%s called on an undefined image (valid values are 0 - %d", operation,
                  imageCount - 1);
    ErrorStringObject(message, context);
}

int RoundUp(int value, int multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}
} // namespace

bool Texture2D::CheckReadable() const
{
    if (m_TexData != nullptr)
        return true;
    LogCheckReadableError();
    return false;
}

void Texture2D::LogCheckReadableError() const
{
    char message[512];
    if (m_IsReadable)
        std::snprintf(message, sizeof(message), "Texture '%s' has no data", GetName());
    else
        std::snprintf(message, sizeof(message),
                      "Texture '%s' is not readable, the texture memory can not be accessed from scripts. You can "
                      "make the texture readable in the Texture Import Settings.",
                      GetName());
    ErrorStringObject(message, this);
}

void Texture2D::SetPixel(int image, int x, int y, const ColorRGBAf& color)
{
    if (!CheckReadable())
        return;
    if (image < 0 || image >= m_TexData->GetImageCount())
    {
        LogUndefinedImage("SetPixel", m_TexData->GetImageCount(), this);
        return;
    }
    ImageReference view;
    if (!GetWriteImageReference(view, image, 0))
    {
        ErrorStringObject(IsAnyCompressedTextureFormat(m_TexData->GetFormat()) ? kUnsupportedFormat
                                                                                : kNoImageReference,
                          this);
        return;
    }
    SetImagePixel(view, x, y, GetWrapMode() == kTexWrapClamp, color);
}

ColorRGBAf Texture2D::GetPixel(int image, int x, int y) const
{
    if (!CheckReadable())
        return kWhite;
    if (image < 0 || image >= m_TexData->GetImageCount())
    {
        LogUndefinedImage("GetPixel", m_TexData->GetImageCount(), this);
        return kWhite;
    }
    return GetImagePixel(m_TexData->GetImageData(image), m_TexData->GetWidth(), m_TexData->GetHeight(),
                         m_TexData->GetFormat(), GetWrapMode() == kTexWrapClamp, x, y);
}

bool Texture2D::GetPixels(int x, int y, int width, int height, int mip, int image, ColorRGBAf* output) const
{
    if (width == 0 || height == 0)
        return true;
    if (!CheckReadable())
        return false;
    if (mip < 0 || mip >= GetMipMapCount() || mip >= m_TexData->GetMipCount())
    {
        ErrorStringObject("Invalid mip level", this);
        return false;
    }
    if (image < 0 || image >= m_TexData->GetImageCount())
    {
        LogUndefinedImage("GetPixels", m_TexData->GetImageCount(), this);
        return false;
    }
    const int levelWidth = std::max(m_TexData->GetWidth() >> mip, 1);
    const int levelHeight = std::max(m_TexData->GetHeight() >> mip, 1);
    const uint8_t* level = m_TexData->GetImageData(image) + m_TexData->GetMipOffset(mip);
    const TextureFormat format = m_TexData->GetFormat();
    // The 32-bit read checks the rectangle and decodes compressed levels.
    dynamic_array<ColorRGBA32> colors(kMemTempAlloc);
    if (width < 0 || height < 0 || !colors.resize_uninitialized(size_t(width) * size_t(height)))
        return GetImagePixels32(level, levelWidth, levelHeight, format, x, y, width, height, nullptr);
    if (!GetImagePixels32(level, levelWidth, levelHeight, format, x, y, width, height, colors.data()))
        return false;
    if (IsAnyCompressedTextureFormat(format))
    {
        for (size_t i = 0; i < colors.size(); ++i)
            output[i] = ColorRGBAf(colors[i].r / 255.0f, colors[i].g / 255.0f, colors[i].b / 255.0f,
                                   colors[i].a / 255.0f);
        return true;
    }
    // Uncompressed levels are read again as floats, so float formats keep their range.
    ImageReference view;
    m_TexData->GetImageReference(view, image, mip);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            output[size_t(row) * width + column] = GetImagePixelUncompressed(view, x + column, y + row);
    return true;
}

bool Texture2D::GetPixels32(int mip, ColorRGBA32* output, int outputSize) const
{
    if (m_TexData == nullptr || mip < 0 || mip >= m_TexData->GetMipCount())
        return false;
    const TextureFormat format = m_TexData->GetFormat();
    char message[200];
    if (!IsAnyCompressedTextureFormat(format))
    {
        ImageReference source;
        if (!m_TexData->GetImageReference(source, 0, mip))
            return false;
        const int w = source.GetWidth(), h = source.GetHeight();
        if (int64_t(outputSize) < int64_t(w) * h)
        {
            std::snprintf(message, sizeof(message),
                          "GetPixels32 failed: insufficent pixel buffer size (%d), must be at least %d x %d",
                          outputSize, w, h);
            ErrorString(message);
            return false;
        }
        ImageReference destination(w, h, w * 4, kTexFormatRGBA32, output);
        destination.BlitImage(source, kBlitCopy);
        return true;
    }
    const int block = GetMinimumDecompressionSize(format);
    const int w = std::max(m_TexData->GetWidth() >> mip, block);
    const int h = std::max(m_TexData->GetHeight() >> mip, block);
    const int paddedW = RoundUp(w, block), paddedH = RoundUp(h, block);
    if (int64_t(outputSize) < int64_t(paddedW) * paddedH)
    {
        std::snprintf(message, sizeof(message),
                      "GetPixels32 failed: insufficent pixel buffer size (%d), must be at least %d x %d", outputSize,
                      paddedW, paddedH);
        ErrorString(message);
        return false;
    }
    const size_t offset = m_TexData->GetMipOffset(mip);
    const uint8_t* level = m_TexData->GetImageData(0) + offset;
    const size_t available = m_TexData->GetImageSize() > offset ? m_TexData->GetImageSize() - offset : 0;
    dynamic_array<uint8_t> decoded(kMemTempAlloc);
    if (!decoded.resize_uninitialized(size_t(paddedW) * paddedH * 4) ||
        !DecompressPVRTCOrETC2(format, w, h, level, available, paddedW, paddedH, decoded.data(), decoded.size()))
        return false;
    for (int row = 0; row < h; ++row)
        std::memcpy(&output[size_t(row) * w], decoded.data() + size_t(row) * paddedW * 4, size_t(w) * 4);
    return true;
}

void Texture2D::SetPixels32(int mip, const ColorRGBA32* pixels, int pixelCount)
{
    ImageReference destination;
    if (!GetWriteImageReference(destination, 0, mip))
        return;
    if (int64_t(pixelCount) != int64_t(destination.GetWidth()) * destination.GetHeight())
        return;
    ImageReference source(destination.GetWidth(), destination.GetHeight(), destination.GetWidth() * 4,
                          kTexFormatRGBA32, const_cast<ColorRGBA32*>(pixels));
    destination.BlitImage(source, kBlitCopy);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    if (makeNoLongerReadable)
    {
        m_IsReadable = false;
        m_DataDiscarded = true;
    }
    const TextureFormat format = m_TexData != nullptr ? m_TexData->GetFormat() : kTexFormatARGB32;
    if (IsAnyCompressedTextureFormat(format) || !updateMipmaps)
        UpdateImageDataDontTouchMipmap();
    else
        UpdateImageData();
}

void Texture2D::ReadPixels(int image, int sourceX, int sourceY, int width, int height, int destX, int destY,
                           bool flip, bool rebuildMipMaps)
{
    if (destX < 0 || destX >= m_DataWidth || destY < 0 || destY >= m_DataHeight)
    {
        ErrorStringObject("Trying to read pixels out of bounds", this);
        return;
    }
    if (width < 0 || height < 0)
    {
        ErrorStringObject("Negative read pixels rectangle width|height", this);
        return;
    }
    GfxDevice* device = GetTextureDevice();
    if (device == nullptr)
        return;
    const bool readsBackBuffer = device->GetActiveRenderColorSurface(0) == device->GetBackBufferColorSurface();
    if (!device->IsInsideFrame() && readsBackBuffer)
        ErrorStringObject(
            "ReadPixels was called to read pixels from system frame buffer, while not inside drawing frame.", this);
    const int imageCount = GetImageCount();
    if (image < 0 || image >= imageCount)
    {
        char message[160];
        std::snprintf(message, sizeof(message), "ReadPixels called on undefined image %d (valid values are 0 - %d",
                      image, imageCount - 1);
        ErrorStringObject(message, this);
        return;
    }
    const TextureFormat format = GetTextureFormat();
    const int renderer = device->GetRenderer();
    const bool alpha8Readable = format == kTexFormatAlpha8 && (renderer == 8 || renderer == 11 || renderer == 16);
    if (format != kTexFormatRGB24 && format != kTexFormatARGB32 && format != kTexFormatARGBFloat &&
        format != kTexFormatRGBAHalf && format != kTexFormatRGBAFloat && !alpha8Readable)
    {
        ErrorStringObject("Unsupported texture format for ReadPixels - needs to be ARGB32, RGB24, RGBAFloat or RGBAHalf",
                          this);
        return;
    }
    ImageReference view;
    if (!GetWriteImageReference(view, image, 0))
    {
        ErrorStringObject(kNoImageReference, this);
        return;
    }
    // Back-buffer coordinates are relative to the window rectangle the cameras draw into.
    if (readsBackBuffer)
        if (const CameraManager* cameras = GetCameraManagerPtr())
        {
            sourceX += int(cameras->GetWindowRect().x);
            sourceY += int(cameras->GetWindowRect().y);
        }
    if (sourceY < 0)
    {
        height += sourceY;
        sourceY = 0;
    }
    if (sourceX < 0)
    {
        width += sourceX;
        sourceX = 0;
    }
    width = std::min(width, m_DataWidth - destX);
    height = std::min(height, m_DataHeight - destY);
    if (width <= 0 || height <= 0)
        return;
    device->ReadbackImage(view, RectInt{sourceX, sourceY, width, height}, destX, destY);
    if (flip)
    {
        ImageReference written = ImageReference::ClipImage(view, destX, destY, width, height);
        written.FlipImageY();
    }
    if (rebuildMipMaps && HasMipMap())
        RebuildMipMap();
}

bool Texture2D::EncodeTo(dynamic_array<uint8_t>& output, int kind, int quality)
{
    if (m_TexData != nullptr && IsAnyCompressedTextureFormat(m_TexData->GetFormat()))
    {
        ErrorStringObject(kUnsupportedFormat, this);
        return false;
    }
    ImageReference view;
    if (!GetWriteImageReference(view, 0, 0))
    {
        ErrorStringObject(kNoImageReference, this);
        return false;
    }
    const bool encoded = kind == 0 ? ::EncodeToPNG(view, output) : ::EncodeToJPG(view, output, quality);
    if (!encoded)
    {
        char message[64];
        std::snprintf(message, sizeof(message), "Failed to encode to %s", kind == 0 ? "PNG" : "JPG");
        ErrorString(message);
        return false;
    }
    return true;
}

bool Texture2D::EncodeToJPG(dynamic_array<uint8_t>& output, int quality)
{
    return EncodeTo(output, 1, quality);
}
