#pragma once
// Non-owning view of pixel rows and its owning companion. The first row in memory is the
// bottom row of the image, as textures store it. A view whose format, size or data is
// unusable has null data, and every operation on such a view does nothing.
#include <cstddef>
#include <cstdint>
#include "Runtime/Graphics/Image/TextureFormat.h"

struct ColorRGBA32;

enum BlitMode
{
    kBlitCopy = 0,
    kBlitScale = 1,
    kBlitBilinearScale = 2,
};

class ImageReference
{
public:
    ImageReference() {}
    ImageReference(int width, int height, int rowBytes, TextureFormat format, void* data)
    {
        Init(width, height, rowBytes, format, data);
    }

    void Init(int width, int height, int rowBytes, TextureFormat format, void* data);
    // A view of the rectangle of source, clamped to it.
    static ImageReference ClipImage(const ImageReference& source, int x, int y, int width, int height);

    // Copies source into this view, converting the format. At a different size kBlitCopy
    // writes the overlapping corner only; kBlitScale resamples (nearest texel between integer
    // formats) and kBlitBilinearScale filters between equal integer formats.
    void BlitImage(const ImageReference& source, int mode = kBlitCopy);
    // Copies source into this view with its bottom-left corner at (x, y), clipped.
    void BlitImageAt(const ImageReference& source, int x, int y);
    void FlipImageY();
    // clearMode: kClearColorChannels (1) and kClearAlphaChannel (2) of the blitter's clear;
    // the channels left out keep their values. Half and float images are refused (logged).
    void ClearImage(const ColorRGBA32& color, int clearMode = 3);

    TextureFormat GetFormat() const { return m_Format; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetImageData() const { return m_Image; }
    uint8_t* GetRowPtr(int row) const { return m_Image + int64_t(row) * m_RowBytes; }

protected:
    TextureFormat m_Format = kTexFormatNone;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_RowBytes = 0;
    uint8_t* m_Image = nullptr;
};

class Image : public ImageReference
{
public:
    Image() {}
    Image(int width, int height, TextureFormat format);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Reshapes in place; the contents are not converted.
    void SetImage(int width, int height, TextureFormat format, bool exactSize);
    void Assign(const ImageReference& source, bool exactSize = false);
    void ReformatImage(int width, int height, TextureFormat format, int mode = kBlitCopy);
    void ReformatIfNeeded(int width, int height, TextureFormat format, int mode = kBlitCopy);

private:
    void Release();
    size_t m_Capacity = 0;
};

// (multiplier, exponent, offset, 0) a shader applies to encoded colour data of the usage.
struct Vector4f;
Vector4f GetTextureDecodeValues(int usage, bool linearSpace, float intensity = 1.0f);
