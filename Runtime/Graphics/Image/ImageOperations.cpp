#include "Runtime/Graphics/Image/ImageOperations.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/FloatToHalf.h"
#include "Runtime/Graphics/Image/BlitterBitmap.h"
#include "Runtime/Graphics/Image/CompressedTextureDecoding.h"
#include "Runtime/Graphics/Image/ImageReference.h"

namespace
{
const char* const kUnsupportedSetFormat =
    "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float formats";
const char* const kUnsupportedGetFormat = "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, "
                                          "Alpha8, RGBAFloat, RGBAHalf or one of supported compressed formats.";

int Wrap(int c, int size, bool clamp)
{
    if (size <= 0)
        return 0;
    if (clamp)
        return std::clamp(c, 0, size - 1);
    if (c < 0)
        c += (1 - c / size) * size;
    return c % size;
}

uint8_t ToBits(float v, int maximum)
{
    if (!(v >= 0.0f))
        return 0;
    if (v > 1.0f)
        return uint8_t(maximum);
    return uint8_t(v * float(maximum) + 0.5f);
}

float FromByte(uint8_t v)
{
    return float(v) / 255.0f;
}

int Rep5(uint32_t v)
{
    return int(v << 3 | v >> 2);
}
int Rep6(uint32_t v)
{
    return int(v << 2 | v >> 4);
}

void StoreHalves(uint8_t* p, const float* values, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const uint16_t h = FloatToHalf(values[i]);
        std::memcpy(p + i * 2, &h, 2);
    }
}

float LoadHalf(const uint8_t* p, int i)
{
    uint16_t h;
    std::memcpy(&h, p + i * 2, 2);
    return HalfToFloat(h);
}

float LoadFloat(const uint8_t* p, int i)
{
    float f;
    std::memcpy(&f, p + i * 4, 4);
    return f;
}

ColorRGBAf FromColor32(const uint8_t rgba[4])
{
    return {FromByte(rgba[0]), FromByte(rgba[1]), FromByte(rgba[2]), FromByte(rgba[3])};
}

// One uncompressed pixel as 32-bit colour; false for formats without a reader.
bool ReadPixel32(TextureFormat format, const uint8_t* p, uint8_t out[4])
{
    switch (format)
    {
    case kTexFormatAlpha8: out[0] = out[1] = out[2] = 255; out[3] = p[0]; return true;
    case kTexFormatRGB24: out[0] = p[0]; out[1] = p[1]; out[2] = p[2]; out[3] = 255; return true;
    case kTexFormatRGBA32: std::memcpy(out, p, 4); return true;
    case kTexFormatARGB32: out[0] = p[1]; out[1] = p[2]; out[2] = p[3]; out[3] = p[0]; return true;
    case kTexFormatBGRA32: out[0] = p[2]; out[1] = p[1]; out[2] = p[0]; out[3] = p[3]; return true;
    case kTexFormatRGB565:
    {
        const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8;
        out[0] = uint8_t(Rep5(v >> 11));
        out[1] = uint8_t(Rep6((v >> 5) & 0x3F));
        out[2] = uint8_t(Rep5(v & 0x1F));
        out[3] = 255;
        return true;
    }
    case kTexFormatRGBAHalf:
        for (int i = 0; i < 4; ++i)
            out[i] = ToBits(LoadHalf(p, i), 255);
        return true;
    case kTexFormatRGBAFloat:
        for (int i = 0; i < 4; ++i)
            out[i] = ToBits(LoadFloat(p, i), 255);
        return true;
    default: return false;
    }
}
} // namespace

void SetImagePixel(ImageReference& image, int x, int y, bool clamp, const ColorRGBAf& color)
{
    const TextureFormat format = image.GetFormat();
    const int bpp = GetBytesFromTextureFormat(format);
    if (image.GetImageData() == nullptr)
        return;
    x = Wrap(x, image.GetWidth(), clamp);
    y = Wrap(y, image.GetHeight(), clamp);
    uint8_t* p = image.GetRowPtr(y) + x * bpp;
    const float rgba[4] = {color.r, color.g, color.b, color.a};
    switch (format)
    {
    case kTexFormatAlpha8: p[0] = ToBits(color.a, 255); break;
    case kTexFormatARGB4444:
    case kTexFormatRGBA4444:
    {
        const uint32_t r = ToBits(color.r, 15), g = ToBits(color.g, 15), b = ToBits(color.b, 15), a = ToBits(color.a, 15);
        const uint32_t v = format == kTexFormatARGB4444 ? a << 12 | r << 8 | g << 4 | b : r << 12 | g << 8 | b << 4 | a;
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        break;
    }
    case kTexFormatRGB24:
        for (int i = 0; i < 3; ++i)
            p[i] = ToBits(rgba[i], 255);
        break;
    case kTexFormatRGBA32:
        for (int i = 0; i < 4; ++i)
            p[i] = ToBits(rgba[i], 255);
        break;
    case kTexFormatARGB32:
        p[0] = ToBits(color.a, 255);
        for (int i = 0; i < 3; ++i)
            p[i + 1] = ToBits(rgba[i], 255);
        break;
    case kTexFormatRGB565:
    {
        const uint32_t v = uint32_t(ToBits(color.r, 31)) << 11 | uint32_t(ToBits(color.g, 63)) << 5 | ToBits(color.b, 31);
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        break;
    }
    case kTexFormatRHalf: StoreHalves(p, rgba, 1); break;
    case kTexFormatRGHalf: StoreHalves(p, rgba, 2); break;
    case kTexFormatRGBAHalf: StoreHalves(p, rgba, 4); break;
    case kTexFormatRFloat: std::memcpy(p, rgba, 4); break;
    case kTexFormatRGFloat: std::memcpy(p, rgba, 8); break;
    case kTexFormatRGBAFloat: std::memcpy(p, rgba, 16); break;
    default: ErrorString(kUnsupportedSetFormat); break;
    }
}

ColorRGBAf GetImagePixelUncompressed(const ImageReference& image, int x, int y)
{
    const TextureFormat format = image.GetFormat();
    if (image.GetImageData() == nullptr || x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return {1, 1, 1, 1};
    const uint8_t* p = image.GetRowPtr(y) + x * GetBytesFromTextureFormat(format);
    switch (format)
    {
    case kTexFormatAlpha8: return {1, 1, 1, FromByte(p[0])};
    case kTexFormatARGB4444:
    case kTexFormatRGBA4444:
    {
        const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8;
        const float n[4] = {float((v >> 12) & 15) / 15.0f, float((v >> 8) & 15) / 15.0f, float((v >> 4) & 15) / 15.0f,
                            float(v & 15) / 15.0f};
        return format == kTexFormatARGB4444 ? ColorRGBAf{n[1], n[2], n[3], n[0]} : ColorRGBAf{n[0], n[1], n[2], n[3]};
    }
    case kTexFormatBGR24: return {FromByte(p[2]), FromByte(p[1]), FromByte(p[0]), 1};
    case kTexFormatRGBAHalf: return {LoadHalf(p, 0), LoadHalf(p, 1), LoadHalf(p, 2), LoadHalf(p, 3)};
    case kTexFormatRGBAFloat: return {LoadFloat(p, 0), LoadFloat(p, 1), LoadFloat(p, 2), LoadFloat(p, 3)};
    default: break;
    }
    uint8_t rgba[4];
    if (ReadPixel32(format, p, rgba))
        return FromColor32(rgba);
    ErrorString(kUnsupportedGetFormat);
    return {1, 1, 1, 1};
}

void DecompressImageRegion(DecompressedRegion& region, const uint8_t* data, int width, int height, TextureFormat format,
                           int x, int y, int regionWidth, int regionHeight)
{
    const bool pvrtc = format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4;
    const int b = std::max(GetTextureFormatBlockAlignment(format), 1);
    if (pvrtc)
    {
        region.x = region.y = 0;
        region.width = width;
        region.height = height;
    }
    else
    {
        region.x = x / b * b;
        region.y = y / b * b;
        region.width = (x + regionWidth + b - 1) / b * b - region.x;
        region.height = (y + regionHeight + b - 1) / b * b - region.y;
    }
    region.supported = false;
    if (region.width <= 0 || region.height <= 0 ||
        !region.pixels.resize_uninitialized(size_t(region.width) * size_t(region.height) * 4))
        return;
    std::memset(region.pixels.data(), 0, region.pixels.size());
    if (data == nullptr)
        return;
    const size_t bytes = region.pixels.size();
    if (pvrtc)
    {
        region.supported = DecompressPVRTCOrETC2(format, width, height, data, CalculateImageSize(width, height, format),
                                                 width, height, region.pixels.data(), bytes);
        return;
    }
    const bool etc2 = format >= kTexFormatETC2_RGB && format <= kTexFormatETC2_RGBA8;
    if (!etc2)
        return; // no decoder: zeros
    region.supported = true;
    // Offsets count whole blocks: the size rule clamps a side of 0 up to one block, which
    // would skip the first block row or column.
    const size_t blockBytes = CalculateImageSize(b, b, format);
    const size_t blocksPerRow = size_t(std::max(width, b) + b - 1) / size_t(b);
    // A level narrower or shorter than whole blocks is stored in fewer bytes than its block
    // grid; blocks past the stored bytes stay zero.
    const size_t stored = CalculateImageSize(width, height, format);
    for (int row = region.y; row < region.y + region.height; row += b)
    {
        const size_t offset = (size_t(row / b) * blocksPerRow + size_t(region.x / b)) * blockBytes;
        if (offset >= stored)
            break;
        const int blocks = int(std::min(size_t(region.width / b), (stored - offset) / blockBytes));
        if (blocks == 0)
            break;
        uint8_t* out = region.pixels.data() + size_t(row - region.y) * region.width * 4;
        const size_t room = bytes - size_t(row - region.y) * region.width * 4;
        region.supported &= DecompressPVRTCOrETC2(format, blocks * b, b, data + offset, stored - offset, region.width, b,
                                                  out, room);
    }
}

ColorRGBAf GetImagePixel(const uint8_t* data, int width, int height, TextureFormat format, bool clamp, int x, int y)
{
    x = Wrap(x, width, clamp);
    y = Wrap(y, height, clamp);
    if (!IsCompressedTextureFormat(format))
        return GetImagePixelUncompressed(ImageReference(width, height, width * GetBytesFromTextureFormat(format), format,
                                                        const_cast<uint8_t*>(data)),
                                         x, y);
    DecompressedRegion region;
    DecompressImageRegion(region, data, width, height, format, x, y, 1, 1);
    if (!region.supported)
    {
        ErrorString(kUnsupportedGetFormat);
        return {0, 0, 0, 0};
    }
    return FromColor32(region.pixels.data() + (size_t(y - region.y) * region.width + (x - region.x)) * 4);
}

bool GetImagePixels32(const uint8_t* data, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                      int blockHeight, ColorRGBA32* output)
{
    if (blockWidth < 1 || blockHeight < 1)
    {
        ErrorString("Width and height must be positive");
        return false;
    }
    char message[256] = "";
    if (x < 0)
        std::snprintf(message, sizeof(message), "Texture rectangle is out of bounds (%d < 0)", x);
    if (y < 0)
        std::snprintf(message, sizeof(message), "Texture rectangle is out of bounds (%d < 0)", y);
    if (int64_t(x) + blockWidth > width)
        std::snprintf(message, sizeof(message), "Texture rectangle is out of bounds (%d + %d > %d)", x, blockWidth, width);
    if (int64_t(y) + blockHeight > height)
        std::snprintf(message, sizeof(message), "Texture rectangle is out of bounds (%d + %d > %d)", y, blockHeight,
                      height);
    if (message[0] != '\0')
    {
        ErrorString(message);
        return false;
    }
    uint8_t* out = reinterpret_cast<uint8_t*>(output);
    if (IsCompressedTextureFormat(format))
    {
        DecompressedRegion region;
        DecompressImageRegion(region, data, width, height, format, x, y, blockWidth, blockHeight);
        for (int row = 0; row < blockHeight; ++row)
            std::memcpy(out + size_t(row) * blockWidth * 4,
                        region.pixels.data() + (size_t(y - region.y + row) * region.width + (x - region.x)) * 4,
                        size_t(blockWidth) * 4);
        if (!region.supported)
        {
            ErrorString(kUnsupportedGetFormat);
            return false;
        }
        return true;
    }
    const int bpp = GetBytesFromTextureFormat(format);
    uint8_t probe[4];
    const uint8_t zero[16] = {};
    if (data == nullptr || !ReadPixel32(format, zero, probe))
    {
        ErrorString(kUnsupportedGetFormat);
        return false;
    }
    for (int row = 0; row < blockHeight; ++row)
    {
        const uint8_t* in = data + (size_t(y + row) * width + x) * bpp;
        for (int col = 0; col < blockWidth; ++col, in += bpp, out += 4)
            ReadPixel32(format, in, out);
    }
    return true;
}

namespace
{
// Side and bytes of one block of a format stored as rows of blocks; false for the others.
bool BlockGrid(TextureFormat format, int& side, size_t& bytes)
{
    if (format >= kTexFormatASTC_RGB_4x4 && format <= kTexFormatASTC_RGBA_12x12)
    {
        static const int kSides[6] = {4, 5, 6, 8, 10, 12};
        side = kSides[(format - kTexFormatASTC_RGB_4x4) % 6];
        bytes = 16;
        return true;
    }
    if (GetTextureFormatBlockAlignment(format) != 4)
        return false;
    side = 4;
    const bool eightBytes = format == kTexFormatDXT1 || format == kTexFormatETC_RGB4 || format == kTexFormatATC_RGB4 ||
                            format == kTexFormatEAC_R || format == kTexFormatEAC_R_SIGNED ||
                            format == kTexFormatETC2_RGB || format == kTexFormatETC2_RGBA1;
    bytes = eightBytes ? 8 : 16;
    return true;
}
} // namespace

void CopyBlockImage(TextureFormat format, const uint8_t* source, int sourceWidth, int sourceHeight, uint8_t* destination,
                    int destinationWidth, int destinationHeight, bool clearPadding)
{
    if (source == nullptr || destination == nullptr)
        return;
    // Neither level is touched past the bytes its size takes: small ETC levels are stored
    // shorter than their block grid.
    const size_t sourceBytes = CalculateImageSize(sourceWidth, sourceHeight, format);
    const size_t destinationBytes = CalculateImageSize(destinationWidth, destinationHeight, format);
    int side = 1;
    size_t blockBytes = 0;
    if (!BlockGrid(format, side, blockBytes))
    {
        // No rows of blocks (PVRTC): only a level of the same size can be copied.
        const size_t copied = std::min(sourceBytes, destinationBytes);
        std::memcpy(destination, source, copied);
        if (clearPadding)
            std::memset(destination + copied, 0, destinationBytes - copied);
        return;
    }
    const size_t sourceRow = size_t((std::max(sourceWidth, 0) + side - 1) / side) * blockBytes;
    const size_t destinationRow = size_t((std::max(destinationWidth, 0) + side - 1) / side) * blockBytes;
    const int sourceRows = (std::max(sourceHeight, 0) + side - 1) / side;
    const int destinationRows = (std::max(destinationHeight, 0) + side - 1) / side;
    size_t written = 0;
    for (int row = 0; row < std::min(sourceRows, destinationRows); ++row)
    {
        const size_t from = size_t(row) * sourceRow, to = size_t(row) * destinationRow;
        if (to >= destinationBytes)
            break;
        const size_t room = std::min(destinationRow, destinationBytes - to);
        const size_t copied = from < sourceBytes ? std::min({sourceRow, room, sourceBytes - from}) : 0;
        std::memcpy(destination + to, source + from, copied);
        if (clearPadding)
            std::memset(destination + to + copied, 0, room - copied);
        written = to + room;
    }
    if (clearPadding && written < destinationBytes)
        std::memset(destination + written, 0, destinationBytes - written);
}

void PadImage(ImageReference& image, int firstNewColumn, int firstNewRow)
{
    uint8_t* data = image.GetImageData();
    const int bpp = GetBytesFromTextureFormat(image.GetFormat());
    const int width = image.GetWidth(), height = image.GetHeight();
    if (data == nullptr || firstNewColumn <= 0 || firstNewRow <= 0)
        return;
    firstNewColumn = std::min(firstNewColumn, width);
    firstNewRow = std::min(firstNewRow, height);
    for (int y = 0; y < firstNewRow; ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        for (int x = firstNewColumn; x < width; ++x)
            std::memcpy(row + x * bpp, row + (firstNewColumn - 1) * bpp, size_t(bpp));
    }
    for (int y = firstNewRow; y < height; ++y)
        std::memcpy(image.GetRowPtr(y), image.GetRowPtr(firstNewRow - 1), size_t(width) * bpp);
}

void CreateMipMap(uint8_t* data, int width, int height, int depth, TextureFormat format)
{
    const int bpp = GetBytesFromTextureFormat(format);
    if (data == nullptr || bpp == 0 || width <= 0 || height <= 0 || depth <= 0)
        return;
    const int levels = CalculateMipMapCount(width, height, depth);
    dynamic_array<uint8_t> temporary(kMemTexture);
    uint8_t* level = data;
    int w = width, h = height, d = depth;
    for (int i = 1; i < levels; ++i)
    {
        const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1), nd = std::max(d / 2, 1);
        const size_t sliceBytes = size_t(w) * h * bpp, newSliceBytes = size_t(nw) * nh * bpp;
        uint8_t* next = level + sliceBytes * d;
        if (d == 1)
        {
            ImageReference(nw, nh, nw * bpp, format, next)
                .BlitImage(ImageReference(w, h, w * bpp, format, level), kBlitBilinearScale);
        }
        else
        {
            temporary.resize_uninitialized(newSliceBytes + bpp);
            for (int s = 0; s < nd; ++s)
            {
                uint8_t* out = next + newSliceBytes * s;
                ImageReference(nw, nh, nw * bpp, format, out)
                    .BlitImage(ImageReference(w, h, w * bpp, format, level + sliceBytes * (2 * s)), kBlitBilinearScale);
                ImageReference(nw, nh, nw * bpp, format, temporary.data())
                    .BlitImage(ImageReference(w, h, w * bpp, format, level + sliceBytes * std::min(2 * s + 1, d - 1)),
                               kBlitBilinearScale);
                for (size_t k = 0; k < newSliceBytes; ++k)
                    out[k] = uint8_t((out[k] + temporary[k]) >> 1);
            }
        }
        level = next;
        w = nw;
        h = nh;
        d = nd;
    }
}

void FloatToHalfArray(size_t count, const float* source, uint16_t* destination)
{
    static FloatToHalfTables tables = [] {
        FloatToHalfTables built;
        InitFloatToHalfTables(built);
        return built;
    }(); // built once, then only read
    for (size_t i = 0; i < count; ++i)
        destination[i] = FloatToHalfByTables(tables, source[i]);
}
