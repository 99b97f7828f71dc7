#include "Services/Managed/Core/TextureJPEGEncoding.h"
#include <algorithm>
#include <cstring>
#include <memory>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/JpegDecoder.h"
#include "Runtime/Graphics/Image/PngDecoder.h"
#include "ScriptAPI/Texture2D.h"

namespace kvinternal
{
namespace
{
// Larger pictures are refused rather than decoded (a phone would run out of memory).
const int64_t kMaximumPixels = 64 * 1024 * 1024;

std::unique_ptr<ImageDecoder> DecoderFor(const std::vector<uint8_t>& encoded)
{
    static const uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (encoded.size() >= sizeof(kPngSignature) && std::memcmp(encoded.data(), kPngSignature, sizeof(kPngSignature)) == 0)
        return std::make_unique<PngDecoder>();
    if (encoded.size() >= 3 && encoded[0] == 0xFF && encoded[1] == 0xD8 && encoded[2] == 0xFF)
        return std::make_unique<JpegDecoder>();
    return nullptr;
}
} // namespace

std::vector<uint8_t> EncodeTextureAsJPEG(const OrvexEngine::Texture2D& texture, int quality)
{
    const std::vector<uint8_t>& encoded = texture.GetEncodedImage();
    std::unique_ptr<ImageDecoder> decoder = DecoderFor(encoded);
    if (!decoder)
        return {};
    decoder->SetSourceMemory(encoded.data(), encoded.size());
    const int width = decoder->GetWidth();
    const int height = decoder->GetHeight();
    if (decoder->HasError() || width <= 0 || height <= 0 || int64_t(width) * height > kMaximumPixels)
        return {};
    // Flipped: the engine's images keep the bottom row first, and the encoder starts at the
    // last row in memory.
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    decoder->Decode(pixels.data(), width * 4, true, kTexFormatRGBA32);
    if (decoder->HasError())
        return {};
    const ImageReference image(width, height, width * 4, kTexFormatRGBA32, pixels.data());
    dynamic_array<uint8_t> jpeg(kMemTexture);
    if (!EncodeToJPG(image, jpeg, quality == 0 ? kDefaultJPEGQuality : std::clamp(quality, 1, 100)))
        return {};
    return std::vector<uint8_t>(jpeg.begin(), jpeg.end());
}
} // namespace kvinternal
