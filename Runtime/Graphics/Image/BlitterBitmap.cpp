#include "Runtime/Graphics/Image/BlitterBitmap.h"
#include <cstring>
#include <mutex>

int GetMaskWidth(uint32_t mask)
{
    if (mask == 0)
        return 0;
    return (31 - __builtin_clz(mask)) - __builtin_ctz(mask) + 1;
}

int GetMaskTopBit(uint32_t mask)
{
    return mask == 0 ? 255 : 31 - __builtin_clz(mask);
}

namespace
{
void SetChannel(PixelFormatDescriptor& d, int slot, uint32_t mask)
{
    d.widths[slot] = uint8_t(GetMaskWidth(mask));
    d.topBits[slot] = uint8_t(GetMaskTopBit(mask));
}
} // namespace

PixelFormatDescriptor::PixelFormatDescriptor(uint32_t bits, uint32_t red, uint32_t green, uint32_t blue,
                                             uint32_t alpha, uint32_t kindFlag)
    : format(bits | kindFlag | kPixelLayoutColor), redMask(red), greenMask(green), blueMask(blue), alphaMask(alpha)
{
    SetChannel(*this, 0, blue);
    SetChannel(*this, 1, green);
    SetChannel(*this, 2, red);
    SetChannel(*this, 3, alpha);
}

PixelFormatDescriptor PixelFormatDescriptor::Luminance(uint32_t bits, uint32_t intensity, uint32_t alpha)
{
    PixelFormatDescriptor d;
    d.format = bits | kPixelLayoutLuminance | kPixelLayoutInteger;
    d.blueMask = intensity;
    d.alphaMask = alpha;
    SetChannel(d, 0, intensity);
    SetChannel(d, 3, alpha);
    return d;
}

bool PixelFormatDescriptor::operator==(const PixelFormatDescriptor& o) const
{
    return format == o.format && redMask == o.redMask && greenMask == o.greenMask && blueMask == o.blueMask &&
           alphaMask == o.alphaMask;
}

BlitterBitmap::BlitterBitmap(uint32_t w, uint32_t h, const PixelFormatDescriptor& l)
    : width(w), height(h), layout(l), m_Owned(true)
{
    const uint32_t bpp = l.GetBytesPerPixel();
    rowBytes = int32_t(w * bpp);
    pixels = new uint8_t[size_t(bpp) * (size_t(w) * h + 1)];
}

BlitterBitmap::~BlitterBitmap()
{
    if (m_Owned && pixels != nullptr)
        delete[] pixels;
}

void BlitterBitmap::InitView(uint32_t w, uint32_t h, int32_t rb, const PixelFormatDescriptor& l, void* p)
{
    if (m_Owned && pixels != nullptr)
        delete[] pixels;
    m_Owned = false;
    width = w;
    height = h;
    rowBytes = rb;
    layout = l;
    pixels = static_cast<uint8_t*>(p);
}

namespace
{
struct StandardLayouts
{
    PixelFormatDescriptor layouts[kStandardLayoutCount];
    StandardLayouts()
    {
        const uint32_t I = kPixelLayoutInteger;
        layouts[kLayoutLuminance8] = PixelFormatDescriptor::Luminance(8, 0xFF, 0);
        layouts[kLayoutRGB332] = PixelFormatDescriptor(8, 0xE0, 0x1C, 0x03, 0, I);
        layouts[kLayoutRGB565] = PixelFormatDescriptor(16, 0xF800, 0x07E0, 0x001F, 0, I);
        layouts[kLayoutBGR24] = PixelFormatDescriptor(24, 0xFF0000, 0xFF00, 0xFF, 0, I);
        layouts[kLayoutARGB1555] = PixelFormatDescriptor(16, 0x7C00, 0x03E0, 0x001F, 0x8000, I);
        layouts[kLayoutARGB4444] = PixelFormatDescriptor(16, 0x0F00, 0x00F0, 0x000F, 0xF000, I);
        layouts[kLayoutBGRA32] = PixelFormatDescriptor(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, I);
        layouts[kLayoutRGB24] = PixelFormatDescriptor(24, 0xFF, 0xFF00, 0xFF0000, 0, I);
        layouts[kLayoutRGBA32] = PixelFormatDescriptor(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u, I);
        layouts[kLayoutRGBA4444] = PixelFormatDescriptor(16, 0xF000, 0x0F00, 0x00F0, 0x000F, I);
    }
};

const StandardLayouts& Registry()
{
    static const StandardLayouts registry; // thread-safe one-time build
    return registry;
}

const PixelFormatDescriptor kClearColorLayout(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, kPixelLayoutInteger);

struct HalfTables
{
    float halfToFloat[65536];
    uint16_t floatToHalfExponent[512];
    HalfTables()
    {
        for (uint32_t h = 0; h < 65536; ++h)
        {
            const uint32_t sign = (h & 0x8000u) << 16;
            int32_t exponent = int32_t((h >> 10) & 0x1F);
            uint32_t mantissa = h & 0x3FF, bits;
            if (exponent == 0)
            {
                if (mantissa == 0)
                    bits = sign;
                else
                {
                    exponent = 1;
                    while ((mantissa & 0x400) == 0)
                    {
                        mantissa <<= 1;
                        --exponent;
                    }
                    mantissa &= 0x3FF;
                    bits = sign | uint32_t(exponent + 112) << 23 | mantissa << 13;
                }
            }
            else if (exponent == 31)
                bits = sign | 0x7F800000u | mantissa << 13;
            else
                bits = sign | uint32_t(exponent + 112) << 23 | mantissa << 13;
            std::memcpy(&halfToFloat[h], &bits, 4);
        }
        for (uint32_t i = 0; i < 512; ++i)
        {
            const uint32_t e = i & 0xFF;
            uint16_t entry = 0;
            if (e >= 113 && e <= 141)
                entry = uint16_t((e - 112) << 10) | ((i & 0x100) ? 0x8000 : 0);
            floatToHalfExponent[i] = entry;
        }
    }
};

const HalfTables kHalfTables; // built at start-up, before any engine code runs
std::once_flag gGreyOnce;
} // namespace

uint32_t GreyWeightTable[256];

const PixelFormatDescriptor& GetStandardLayout(StandardPixelLayout which)
{
    return Registry().layouts[which];
}

StandardPixelLayout FindStandardLayout(const PixelFormatDescriptor& layout)
{
    const StandardLayouts& registry = Registry();
    for (int i = 0; i < kStandardLayoutCount; ++i)
        if (registry.layouts[i] == layout)
            return StandardPixelLayout(i);
    return kLayoutNone;
}

const PixelFormatDescriptor& GetClearColorLayout()
{
    return kClearColorLayout;
}

void BuildGreyWeightTable()
{
    std::call_once(gGreyOnce, [] {
        for (int i = 0; i < 256; ++i)
        {
            const float f = float(i);
            const uint32_t b = uint32_t(f * 0.114f), g = uint32_t(f * 0.587f), r = uint32_t(f * 0.299f);
            GreyWeightTable[i] = b | g << 8 | r << 16;
        }
    });
}

int GreyFromRGB(uint32_t r, uint32_t g, uint32_t b)
{
    BuildGreyWeightTable();
    return int(GreyFromBuiltTable(r, g, b));
}

float HalfToFloat(uint16_t half)
{
    return kHalfTables.halfToFloat[half];
}

uint16_t FloatToHalf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    const uint32_t s = (bits >> 16) & 0x8000;
    uint32_t e = (bits >> 23) & 0xFF, m = bits & 0x7FFFFF;
    if (e < 113)
    {
        if (e < 102)
            return 0;
        const uint32_t v = (m | 0x800000) >> (113 - e);
        return uint16_t(s | ((v >> 13) + ((v >> 12) & 1)));
    }
    if (e == 255)
        return uint16_t(s | 0x7C00 | (m >> 13));
    if (m & 0x1000)
    {
        m += 0x2000;
        if (m & 0x800000)
        {
            m = 0;
            e += 1;
        }
    }
    if (e - 112 < 31)
        return uint16_t(s | (e - 112) << 10 | (m >> 13));
    return uint16_t(s | 0x7C00);
}

uint16_t FloatToHalfFast(float value)
{
    if (value == 0.0f)
        return 0;
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    const uint16_t entry = kHalfTables.floatToHalfExponent[bits >> 23];
    if (entry != 0)
        return uint16_t(entry + (((bits & 0x7FFFFF) + 0x1000) >> 13));
    return FloatToHalf(value);
}
