#pragma once
// Reads back a PNG the screenshot capture wrote: its size, its colour type and its pixels.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "Runtime/Graphics/Image/PngDecoder.h"

struct ScreenshotFile
{
    int width = 0;
    int height = 0;
    // The IHDR colour type: 2 is RGB without alpha, 6 RGB with alpha.
    int colorType = -1;
    // RGBA32, bottom row first, as the capture read it.
    std::vector<uint8_t> rgba;

    const uint8_t* Pixel(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

inline bool ReadScreenshotFile(const std::string& path, ScreenshotFile& file)
{
    std::ifstream stream(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // Signature (8), IHDR length and tag (8), width and height (8), bit depth, colour type.
    if (bytes.size() < 26)
        return false;
    file.colorType = bytes[25];
    PngDecoder decoder;
    decoder.SetSourceMemory(bytes.data(), bytes.size());
    if (decoder.HasError())
        return false;
    file.width = decoder.GetWidth();
    file.height = decoder.GetHeight();
    file.rgba.assign(size_t(file.width) * size_t(file.height) * 4, 0);
    decoder.Decode(file.rgba.data(), file.width * 4, true, kTexFormatRGBA32);
    return !decoder.HasError();
}
