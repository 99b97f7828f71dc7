#pragma once
// How the blitter describes pixel memory: a layout record, a bitmap (owned rows or a view of
// someone else's), the standard layouts that key the fast converters, and the shared tables.
#include <cstdint>

enum PixelLayoutFlags : uint32_t
{
    kPixelLayoutLuminance = 0x08000000u,
    kPixelLayoutColor = 0x10000000u,
    kPixelLayoutFloat = 0x20000000u,
    kPixelLayoutHalf = 0x40000000u,
    kPixelLayoutInteger = 0x80000000u,
};

struct PixelFormatDescriptor
{
    uint32_t format = 0; // bits per pixel in 0-15, kind flags above
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0; // intensity in a luminance layout
    uint32_t alphaMask = 0;
    uint8_t widths[4] = {0, 0, 0, 0}; // blue, green, red, alpha
    uint8_t topBits[4] = {0, 0, 0, 0}; // blue, green, red, alpha

    PixelFormatDescriptor() {}
    // A colour layout; kindFlag is kPixelLayoutInteger, kPixelLayoutHalf or kPixelLayoutFloat.
    PixelFormatDescriptor(uint32_t bits, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha, uint32_t kindFlag);
    // A luminance layout (integer): intensity in the blue word.
    static PixelFormatDescriptor Luminance(uint32_t bits, uint32_t intensity, uint32_t alpha);

    bool operator==(const PixelFormatDescriptor& other) const;
    bool operator!=(const PixelFormatDescriptor& other) const { return !(*this == other); }

    uint32_t GetBytesPerPixel() const { return (format >> 3) & 0x1FFF; }
    uint32_t GetBitsPerPixel() const { return format & 0xFFF8; }
    bool IsInteger() const { return (format & kPixelLayoutInteger) != 0; }
    bool IsHalf() const { return (format & kPixelLayoutHalf) != 0; }
    bool IsFloat() const { return (format & kPixelLayoutFloat) != 0; }
    bool IsLuminance() const { return (format & kPixelLayoutLuminance) != 0 && (format & kPixelLayoutColor) == 0; }
};

// Width (span of set bits) and top bit (255 when empty) of a mask.
int GetMaskWidth(uint32_t mask);
int GetMaskTopBit(uint32_t mask);

struct BlitterBitmap
{
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t rowBytes = 0;
    PixelFormatDescriptor layout;
    uint8_t* pixels = nullptr;

    BlitterBitmap() {}
    // Owns width x height pixels plus one spare pixel after the last row.
    BlitterBitmap(uint32_t width, uint32_t height, const PixelFormatDescriptor& layout);
    ~BlitterBitmap();
    BlitterBitmap(const BlitterBitmap&) = delete;
    BlitterBitmap& operator=(const BlitterBitmap&) = delete;

    // A view of rows the caller keeps alive; nothing is owned.
    void InitView(uint32_t width, uint32_t height, int32_t rowBytes, const PixelFormatDescriptor& layout, void* pixels);
    bool IsEmpty() const { return width == 0 || height == 0 || pixels == nullptr; }

private:
    bool m_Owned = false;
};

// The standard integer layouts, in registry order.
enum StandardPixelLayout
{
    kLayoutLuminance8 = 0,
    kLayoutRGB332,
    kLayoutRGB565,
    kLayoutBGR24,
    kLayoutARGB1555,
    kLayoutARGB4444,
    kLayoutBGRA32,
    kLayoutRGB24,
    kLayoutRGBA32,
    kLayoutRGBA4444,
    kStandardLayoutCount,
    kLayoutNone = -1,
};

const PixelFormatDescriptor& GetStandardLayout(StandardPixelLayout which);
// The first standard layout equal to layout, or kLayoutNone.
StandardPixelLayout FindStandardLayout(const PixelFormatDescriptor& layout);
// The constant layout that describes a 0xAARRGGBB clear colour.
const PixelFormatDescriptor& GetClearColorLayout();

// 256 entries of trunc(i * 0.114), trunc(i * 0.587), trunc(i * 0.299), 0 in bytes 0 to 3.
extern uint32_t GreyWeightTable[256];
void BuildGreyWeightTable();
// The grey of the low bytes of r, g and b; the table must be built.
inline uint32_t GreyFromBuiltTable(uint32_t r, uint32_t g, uint32_t b)
{
    return ((GreyWeightTable[r & 0xFF] >> 16) & 0xFF) + ((GreyWeightTable[g & 0xFF] >> 8) & 0xFF) +
           (GreyWeightTable[b & 0xFF] & 0xFF);
}
int GreyFromRGB(uint32_t r, uint32_t g, uint32_t b);

float HalfToFloat(uint16_t half);
uint16_t FloatToHalf(float value);
uint16_t FloatToHalfFast(float value);
