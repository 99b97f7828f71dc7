#include "Services/iOS/SocialGamingManager/PlayerPhotoPixels.h"
#include "Runtime/Graphics/Image/PngDecoder.h"

namespace
{
// A photo is small; this keeps a damaged header from asking for gigabytes.
constexpr int kMaxPhotoSide = 4096;

uint8_t Premultiplied(uint8_t component, uint8_t alpha)
{
    return static_cast<uint8_t>((component * alpha + 127) / 255);
}
} // namespace

std::optional<std::vector<uint8_t>> PlayerPhotoPixels(const GameServiceImage& photo)
{
    if (photo.png.empty())
        return std::nullopt;
    PngDecoder decoder;
    // Reads the header too.
    decoder.SetSourceMemory(photo.png.data(), photo.png.size());
    const int width = decoder.GetWidth();
    const int height = decoder.GetHeight();
    if (decoder.HasError() || width <= 0 || height <= 0 || width > kMaxPhotoSide || height > kMaxPhotoSide)
        return std::nullopt;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    decoder.Decode(pixels.data(), width * 4, false, kTexFormatRGBA32);
    if (decoder.HasError())
        return std::nullopt;
    for (size_t i = 0; i < pixels.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            pixels[i + c] = Premultiplied(pixels[i + c], pixels[i + 3]);
    return pixels;
}
