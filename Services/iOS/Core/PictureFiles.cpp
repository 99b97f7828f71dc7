#include "Services/iOS/Core/PictureFiles.h"
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/JpegDecoder.h"
#include "Runtime/Graphics/Image/PngDecoder.h"

namespace
{
// Pictures beyond this many pixels are not decoded (a device would run out of memory).
const int64_t kMaximumPixels = 64 * 1024 * 1024;

void AppendBytes(void* output, const void* data, size_t size)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(output);
    const auto* from = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size);
}
} // namespace

const char* PictureFileExtension(const std::vector<uint8_t>& encoded)
{
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (encoded.size() >= sizeof(png) && std::memcmp(encoded.data(), png, sizeof(png)) == 0)
        return "png";
    if (encoded.size() >= 3 && encoded[0] == 0xFF && encoded[1] == 0xD8 && encoded[2] == 0xFF)
        return "jpg";
    return nullptr;
}

bool CanDecodePicture(const std::vector<uint8_t>& encoded)
{
    const char* kind = PictureFileExtension(encoded);
    if (kind == nullptr)
        return false;
    std::unique_ptr<ImageDecoder> decoder;
    if (std::strcmp(kind, "png") == 0)
        decoder = std::make_unique<PngDecoder>();
    else
        decoder = std::make_unique<JpegDecoder>();
    // Setting the source reads the header.
    decoder->SetSourceMemory(encoded.data(), encoded.size());
    const int64_t width = decoder->GetWidth();
    const int64_t height = decoder->GetHeight();
    if (decoder->HasError() || width <= 0 || height <= 0 || width * height > kMaximumPixels)
        return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
    decoder->Decode(pixels.data(), static_cast<int>(width * 4), false, kTexFormatRGBA32);
    return !decoder->HasError();
}

bool IsPictureFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return CanDecodePicture(bytes);
}

bool EncodeRGBPictureAsJPEG(const uint8_t* pixels, int width, int height, int quality, std::vector<uint8_t>& encoded)
{
    encoded.clear();
    if (pixels == nullptr || width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() / 3)
        return false;
    // The encoder writes the last row in memory first: the rows go in bottom first.
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> flipped(rowBytes * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row)
        std::memcpy(&flipped[rowBytes * static_cast<size_t>(height - 1 - row)], pixels + rowBytes * row, rowBytes);
    return EncodeJPEGImage(flipped.data(), width, height, static_cast<int>(rowBytes), quality, &encoded,
                           &AppendBytes) &&
           !encoded.empty();
}
