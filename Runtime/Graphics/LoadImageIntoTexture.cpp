#include "Runtime/Graphics/LoadImageIntoTexture.h"
#include <memory>
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/JpegDecoder.h"
#include "Runtime/Graphics/Image/PngDecoder.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture2D.h"

namespace
{
// Rows from the bottom up; 1 is red.
const char kQuestionMark[8][9] = {"00011000", "00011000", "00000000", "00011000",
                                  "00001100", "01100110", "01100110", "00111100"};

// The texture at the size and format, its mip flag kept; false when it cannot be.
bool PrepareTexture(Texture2D& texture, int width, int height, TextureFormat format)
{
    if (texture.GetDataWidth() == width && texture.GetDataHeight() == height && texture.GetTextureFormat() == format)
        return true;
    const int flags = kTexInitDontFill | (texture.HasMipMap() ? kTexInitMipMaps : 0);
    return texture.InitTexture(width, height, format, flags, 1);
}

bool Decode(Texture2D& texture, ImageDecoder& decoder, const void* data, size_t size, TextureFormat format)
{
    decoder.SetSourceMemory(data, size);
    if (decoder.HasError() || !PrepareTexture(texture, decoder.GetWidth(), decoder.GetHeight(), format))
        return false;
    ImageReference destination;
    if (!texture.GetWriteImageReference(destination, 0, 0))
        return false;
    decoder.Decode(destination.GetImageData(), destination.GetRowBytes(), true, format);
    return !decoder.HasError();
}

bool FillPlaceholder(Texture2D& texture)
{
    if (!texture.InitTexture(8, 8, kTexFormatRGB24, 0, 1))
        return false;
    ImageReference view;
    if (!texture.GetWriteImageReference(view, 0, 0))
        return false;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            uint8_t* pixel = view.GetRowPtr(y) + x * 3;
            const bool red = kQuestionMark[y][x] == '1';
            pixel[0] = 255;
            pixel[1] = red ? 0 : 255;
            pixel[2] = red ? 0 : 255;
        }
    return true;
}
} // namespace

bool LoadImageIntoTexture(Texture2D& texture, const void* data, size_t size, bool markNonReadable, bool compress)
{
    // There is no compressor: the decoded pixels stay as they are rather than leaving the
    // texture in a compressed format without pixels.
    (void)compress;
    texture.UnshareTextureData();
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    bool decoded = false;
    if (bytes != nullptr && size > 0)
    {
        if (bytes[0] == 0xFF)
        {
            JpegDecoder decoder;
            decoded = Decode(texture, decoder, data, size, kTexFormatRGB24);
        }
        else if (bytes[0] == 0x89)
        {
            PngDecoder decoder;
            decoded = Decode(texture, decoder, data, size, kTexFormatARGB32);
        }
    }
    if (!decoded && !FillPlaceholder(texture))
        return false;
    if (markNonReadable)
        texture.SetIsReadable(false);
    texture.Apply(true, false);
    return true;
}
