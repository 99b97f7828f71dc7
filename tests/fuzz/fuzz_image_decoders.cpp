// Arbitrary bytes through the PNG and the JPEG decoder into every target format they take.
// Invariants: a decoder that reports no error has positive dimensions and writes only its
// rows (the guard bytes after them stay); an error never leaves a size behind a failed header.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "Runtime/Graphics/Image/JpegDecoder.h"
#include "Runtime/Graphics/Image/PngDecoder.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Pictures bigger than this are only header-checked, to keep runs fast.
const int64_t kMaxPixels = 1 << 20;

template <typename Decoder>
void DecodeAs(const uint8_t* data, size_t size, TextureFormat format, int bpp, bool flip)
{
    Decoder decoder;
    decoder.SetSourceMemory(data, size);
    if (decoder.HasError())
    {
        Check(decoder.GetWidth() == 0 && decoder.GetHeight() == 0, "failed header leaves no size");
        return;
    }
    Check(decoder.GetWidth() > 0 && decoder.GetHeight() > 0, "accepted header has a size");
    const int64_t pixels = int64_t(decoder.GetWidth()) * decoder.GetHeight();
    if (pixels > kMaxPixels)
        return;
    const size_t rowBytes = size_t(decoder.GetWidth()) * bpp;
    const size_t guard = 16;
    std::vector<uint8_t> out(rowBytes * size_t(decoder.GetHeight()) + guard, 0xA5);
    decoder.Decode(out.data(), int(rowBytes), flip, format);
    for (size_t i = out.size() - guard; i < out.size(); ++i)
        Check(out[i] == 0xA5, "decoder stays inside its rows");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bool flip = size > 0 && (data[size - 1] & 1) != 0;
    DecodeAs<PngDecoder>(data, size, kTexFormatRGBA32, 4, flip);
    DecodeAs<PngDecoder>(data, size, kTexFormatARGB32, 4, !flip);
    DecodeAs<PngDecoder>(data, size, kTexFormatBGRA32, 4, flip);
    DecodeAs<JpegDecoder>(data, size, kTexFormatRGB24, 3, flip);
    DecodeAs<JpegDecoder>(data, size, kTexFormatARGB32, 4, !flip);
    return 0;
}
