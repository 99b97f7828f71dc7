#include "Runtime/Graphics/Image/Blitter.h"
#include <algorithm>
#include <cstring>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Image/BlitterBitmap.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/PixelConverter.h"

namespace
{
const char* const kDifferentFloatLayouts = "Bilinear floating-point blitter is not supported for different pixel formats";
const char* const kOnlyRGBAFloat = "Bilinear floating-point blitter is only supported for RGBA float formats";

uint8_t* Row(const BlitterBitmap& b, uint32_t y)
{
    return b.pixels + int64_t(y) * b.rowBytes;
}

struct Sampling
{
    uint32_t start;
    uint32_t step;
};

Sampling AxisSampling(uint32_t s, uint32_t d, bool bilinear)
{
    if (bilinear)
    {
        if (d >= s)
            return {0, ((s << 16) - 0x10000) / std::max<uint32_t>(d - 1, 1)};
        const uint32_t step = (s << 16) / d;
        return {(step >> 1) - 0x8000, step};
    }
    const uint32_t step = (s << 16) / d;
    return {step >> 1, step};
}

uint32_t ChannelMask(const PixelFormatDescriptor& l, int channel)
{
    switch (channel)
    {
    case 0: return l.redMask;
    case 1: return l.greenMask;
    case 2: return l.blueMask;
    default: return l.alphaMask;
    }
}

const PixelFormatDescriptor& ARGB32Layout()
{
    static const PixelFormatDescriptor layout(32, 0xFF00, 0xFF0000, 0xFF000000u, 0xFF, kPixelLayoutInteger);
    return layout;
}

bool IsByteLayout(const PixelFormatDescriptor& l)
{
    return l == GetStandardLayout(kLayoutBGRA32) || l == GetStandardLayout(kLayoutBGR24) ||
           l == GetStandardLayout(kLayoutRGB24) || l == ARGB32Layout();
}

float ReadElement(const PixelFormatDescriptor& l, const uint8_t* pixel, uint32_t index)
{
    if (l.IsHalf())
    {
        uint16_t h;
        std::memcpy(&h, pixel + index * 2, 2);
        return HalfToFloat(h);
    }
    float f;
    std::memcpy(&f, pixel + index * 4, 4);
    return f;
}

void WriteElement(const PixelFormatDescriptor& l, uint8_t* pixel, uint32_t index, float value)
{
    if (l.IsHalf())
    {
        const uint16_t h = FloatToHalfFast(value);
        std::memcpy(pixel + index * 2, &h, 2);
    }
    else
        std::memcpy(pixel + index * 4, &value, 4);
}

// Visits each present destination channel of each pixel of the overlapping part.
template <typename Visit>
void ForEachOverlapChannel(BlitterBitmap& dst, const BlitterBitmap& src, Visit visit)
{
    const uint32_t w = std::min(dst.width, src.width), h = std::min(dst.height, src.height);
    const uint32_t sb = src.layout.GetBytesPerPixel(), db = dst.layout.GetBytesPerPixel();
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
        {
            const uint8_t* in = Row(src, y) + x * sb;
            uint8_t* out = Row(dst, y) + x * db;
            for (int c = 0; c < 4; ++c)
                if (const uint32_t dm = ChannelMask(dst.layout, c))
                    visit(in, out, dm, ChannelMask(src.layout, c));
        }
}

// Byte layout to half or float.
void BytesToFloat(BlitterBitmap& dst, const BlitterBitmap& src)
{
    ForEachOverlapChannel(dst, src, [&](const uint8_t* in, uint8_t* out, uint32_t dm, uint32_t sm) {
        const uint32_t v = sm == 0 ? 255 : in[GetMaskTopBit(sm) / 8];
        WriteElement(dst.layout, out, uint32_t(GetMaskTopBit(dm)), float(v) * 0.003921569f);
    });
}

uint8_t FloatToByte(float v)
{
    if (!(v >= 0.0f))
        return 0;
    if (v > 1.0f)
        return 255;
    return uint8_t(v * 255.0f + 0.5f);
}

// Half or float to a byte layout.
void FloatToBytes(BlitterBitmap& dst, const BlitterBitmap& src)
{
    ForEachOverlapChannel(dst, src, [&](const uint8_t* in, uint8_t* out, uint32_t dm, uint32_t sm) {
        out[GetMaskTopBit(dm) / 8] = sm == 0 ? 255 : FloatToByte(ReadElement(src.layout, in, uint32_t(GetMaskTopBit(sm))));
    });
}

void FillRow(uint8_t* row, uint32_t width, uint32_t value, uint32_t keep, uint32_t bytes)
{
    for (uint32_t x = 0; x < width; ++x, row += bytes)
    {
        uint32_t p = 0;
        std::memcpy(&p, row, bytes);
        p = value | (p & keep);
        std::memcpy(row, &p, bytes);
    }
}

uint32_t ExtractChannel(uint32_t value, uint32_t sourceMask, uint32_t destinationMask)
{
    const PixelConverterChannel c = MakeConverterChannel(sourceMask, destinationMask);
    return uint32_t(uint64_t(uint64_t(value) >> c.rightShift) << c.leftShift) & c.shiftedMask;
}
} // namespace

void BlitBitmap(BlitterBitmap& dst, const BlitterBitmap& src, int mode)
{
    if (dst.IsEmpty() || src.IsEmpty())
        return;
    const bool sizeDiffers = dst.width != src.width || dst.height != src.height;
    uint32_t flags = dst.layout == src.layout ? 0u : uint32_t(kConvertChannels);
    if (mode == kBlitBilinearScale && sizeDiffers)
        flags |= kConvertScale | kConvertBilinear;
    if (mode == kBlitScale && sizeDiffers)
        flags |= kConvertScale;
    if (flags == 0)
    {
        const uint32_t rows = std::min(dst.height, src.height);
        const size_t bytes = size_t(std::min(dst.width, src.width)) * dst.layout.GetBytesPerPixel();
        for (uint32_t y = 0; y < rows; ++y)
            std::memmove(Row(dst, y), Row(src, y), bytes);
        return;
    }
    if (!dst.layout.IsInteger() || !src.layout.IsInteger())
    {
        BlitBitmapFloat(dst, src, mode);
        return;
    }
    if (flags & kConvertChannels)
        flags &= ~uint32_t(kConvertBilinear);
    PixelConverter converter;
    SelectPixelConverter(converter, dst.layout, src.layout, flags);
    if (converter.convertRow == nullptr)
        return;
    ConvertRowArgs args;
    if (flags & kConvertScale)
    {
        const bool bilinear = (flags & kConvertBilinear) != 0;
        const Sampling sx = AxisSampling(src.width, dst.width, bilinear);
        const Sampling sy = AxisSampling(src.height, dst.height, bilinear);
        args.count = dst.width;
        args.sourceXStart = sx.start;
        args.sourceXStep = sx.step;
        uint32_t t = sy.start;
        for (uint32_t y = 0; y < dst.height; ++y, t += sy.step)
        {
            const uint32_t r = t >> 16;
            args.destination = Row(dst, y);
            args.source = Row(src, r);
            args.nextSource = r + 1 < src.height ? Row(src, r + 1) : args.source;
            args.verticalFraction = t & 0xFFFF;
            converter.convertRow(converter, args);
        }
        return;
    }
    args.count = std::min(dst.width, src.width);
    const uint32_t rows = std::min(dst.height, src.height);
    for (uint32_t y = 0; y < rows; ++y)
    {
        args.destination = Row(dst, y);
        args.source = Row(src, y);
        args.nextSource = args.source;
        converter.convertRow(converter, args);
    }
}

void BlitBitmapFloat(BlitterBitmap& dst, const BlitterBitmap& src, int mode)
{
    const bool scaled = (dst.width != src.width || dst.height != src.height) &&
                        (mode == kBlitScale || mode == kBlitBilinearScale);
    const bool srcInteger = src.layout.IsInteger(), dstInteger = dst.layout.IsInteger();
    if (srcInteger && !dstInteger)
    {
        if (!scaled)
        {
            BlitIntegerToFloat(dst, src);
            return;
        }
        BlitterBitmap temporary(src.width, src.height, dst.layout);
        BlitIntegerToFloat(temporary, src);
        if (dst.layout.IsHalf())
            ScaleHalfBitmapBilinear(dst, temporary);
        else
            ScaleFloatBitmapBilinear(dst, temporary);
        return;
    }
    if (!srcInteger && dstInteger)
    {
        if (!scaled)
        {
            BlitFloatToInteger(dst, src);
            return;
        }
        if (src.layout.IsHalf())
        {
            // Scaled in the source's layout, which the half scaler refuses.
            BlitterBitmap scaled;
            scaled.InitView(dst.width, dst.height, 0, src.layout, nullptr);
            ScaleHalfBitmapBilinear(scaled, src);
            return;
        }
        if (src.layout.GetBitsPerPixel() != 128)
        {
            ErrorString(kOnlyRGBAFloat);
            return;
        }
        BlitterBitmap temporary(dst.width, dst.height, src.layout);
        ScaleFloatBitmapBilinear(temporary, src);
        BlitFloatToInteger(dst, temporary);
        return;
    }
    if (!scaled)
    {
        ConvertFloatLayouts(dst, src);
        return;
    }
    if (src.layout.IsHalf() != dst.layout.IsHalf())
        ErrorString(kDifferentFloatLayouts);
    else if (src.layout.IsHalf())
        ScaleHalfBitmapBilinear(dst, src);
    else
        ScaleFloatBitmapBilinear(dst, src);
}

void BlitIntegerToFloat(BlitterBitmap& dst, const BlitterBitmap& src)
{
    if (dst.IsEmpty() || src.IsEmpty())
        return;
    if (IsByteLayout(src.layout))
    {
        BytesToFloat(dst, src);
        return;
    }
    BlitterBitmap bytes(src.width, src.height, GetStandardLayout(kLayoutBGRA32));
    BlitBitmap(bytes, src, kBlitCopy);
    BytesToFloat(dst, bytes);
}

void BlitFloatToInteger(BlitterBitmap& dst, const BlitterBitmap& src)
{
    if (dst.IsEmpty() || src.IsEmpty())
        return;
    if (IsByteLayout(dst.layout))
    {
        FloatToBytes(dst, src);
        return;
    }
    BlitterBitmap bytes(std::min(dst.width, src.width), std::min(dst.height, src.height),
                        GetStandardLayout(kLayoutBGRA32));
    FloatToBytes(bytes, src);
    BlitBitmap(dst, bytes, kBlitCopy);
}

void ConvertFloatLayouts(BlitterBitmap& dst, const BlitterBitmap& src)
{
    if (dst.IsEmpty() || src.IsEmpty())
        return;
    const bool sameType = src.layout.IsHalf() == dst.layout.IsHalf();
    const uint32_t elementBytes = dst.layout.IsHalf() ? 2 : 4;
    ForEachOverlapChannel(dst, src, [&](const uint8_t* in, uint8_t* out, uint32_t dm, uint32_t sm) {
        const uint32_t di = uint32_t(GetMaskTopBit(dm));
        if (sm == 0)
            WriteElement(dst.layout, out, di, 1.0f);
        else if (sameType)
            std::memcpy(out + di * elementBytes, in + uint32_t(GetMaskTopBit(sm)) * elementBytes, elementBytes);
        else
            WriteElement(dst.layout, out, di, ReadElement(src.layout, in, uint32_t(GetMaskTopBit(sm))));
    });
}

void ScaleFloatBitmapBilinear(BlitterBitmap& dst, const BlitterBitmap& src)
{
    if (dst.layout != src.layout)
    {
        ErrorString(kDifferentFloatLayouts);
        return;
    }
    if (src.layout.GetBitsPerPixel() != 128)
    {
        ErrorString(kOnlyRGBAFloat);
        return;
    }
    if (dst.IsEmpty() || src.IsEmpty())
        return;
    const Sampling sx = AxisSampling(src.width, dst.width, true), sy = AxisSampling(src.height, dst.height, true);
    uint32_t t = sy.start;
    for (uint32_t y = 0; y < dst.height; ++y, t += sy.step)
    {
        const uint32_t r = t >> 16;
        const float* upper = reinterpret_cast<const float*>(Row(src, r));
        const float* lower = r + 1 < src.height ? reinterpret_cast<const float*>(Row(src, r + 1)) : upper;
        const float fy = float(t & 0xFFFF) * (1.0f / 65536.0f);
        float* out = reinterpret_cast<float*>(Row(dst, y));
        uint32_t x = sx.start;
        for (uint32_t i = 0; i < dst.width; ++i, x += sx.step, out += 4)
        {
            const uint32_t x0 = x >> 16, x1 = x0 + 1 < src.width ? x0 + 1 : x0;
            const float fx = float(x & 0xFFFF) * (1.0f / 65536.0f);
            for (int e = 0; e < 4; ++e)
            {
                const float a = upper[x0 * 4 + e], b = upper[x1 * 4 + e];
                const float c = lower[x0 * 4 + e], d = lower[x1 * 4 + e];
                out[e] = (1 - fy) * (a * (1 - fx) + b * fx) + fy * (c * (1 - fx) + d * fx);
            }
        }
    }
}

void ScaleHalfBitmapBilinear(BlitterBitmap& dst, const BlitterBitmap& src)
{
    ErrorString(dst.layout == src.layout ? kOnlyRGBAFloat : kDifferentFloatLayouts);
}

bool ClipBlitRects(BlitRect& out, const BlitRect& a, const BlitRect& b)
{
    const int64_t left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int64_t right = std::min(int64_t(a.x) + a.width, int64_t(b.x) + b.width) - 1;
    const int64_t bottom = std::min(int64_t(a.y) + a.height, int64_t(b.y) + b.height) - 1;
    if (right < left || bottom < top)
        return false;
    out = {int32_t(left), int32_t(top), int32_t(right - left + 1), int32_t(bottom - top + 1)};
    return true;
}

void BlitBitmapRect(BlitterBitmap& dst, int x, int y, const BlitterBitmap& src)
{
    const BlitRect dstRect{0, 0, int32_t(dst.width), int32_t(dst.height)};
    const BlitRect srcRect{x, y, int32_t(src.width), int32_t(src.height)};
    BlitRect clip;
    if (dst.IsEmpty() || src.IsEmpty() || !ClipBlitRects(clip, dstRect, srcRect))
        return;
    BlitterBitmap dstView, srcView;
    dstView.InitView(uint32_t(clip.width), uint32_t(clip.height), dst.rowBytes, dst.layout,
                     dst.pixels + int64_t(clip.y) * dst.rowBytes + int64_t(clip.x) * dst.layout.GetBytesPerPixel());
    srcView.InitView(uint32_t(clip.width), uint32_t(clip.height), src.rowBytes, src.layout,
                     src.pixels + int64_t(clip.y - y) * src.rowBytes +
                         int64_t(clip.x - x) * src.layout.GetBytesPerPixel());
    BlitBitmap(dstView, srcView, kBlitCopy);
}

void ClearBitmap(BlitterBitmap& bitmap, uint32_t color, uint32_t clearFlags)
{
    const PixelFormatDescriptor& l = bitmap.layout;
    if (!l.IsInteger())
    {
        ErrorString("Clearing float images not supported in player");
        return;
    }
    if (bitmap.IsEmpty())
        return;
    const uint32_t bytes = l.GetBytesPerPixel();
    if (bytes < 1 || bytes > 4)
        return;
    const bool colorBits = (clearFlags & kClearColorChannels) != 0, alphaBits = (clearFlags & kClearAlphaChannel) != 0;
    const PixelFormatDescriptor& c = GetClearColorLayout();
    uint32_t writeMask, value;
    if (l.IsLuminance())
    {
        writeMask = (colorBits ? l.blueMask : 0) | (alphaBits ? l.alphaMask : 0);
        const uint32_t grey = uint32_t(GreyFromRGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF));
        value = ExtractChannel(grey, 0xFF, l.blueMask) | ExtractChannel(color, c.alphaMask, l.alphaMask);
    }
    else
    {
        writeMask = (colorBits ? l.redMask | l.greenMask | l.blueMask : 0) | (alphaBits ? l.alphaMask : 0);
        value = ExtractChannel(color, c.redMask, l.redMask) | ExtractChannel(color, c.greenMask, l.greenMask) |
                ExtractChannel(color, c.blueMask, l.blueMask) | ExtractChannel(color, c.alphaMask, l.alphaMask);
    }
    for (uint32_t y = 0; y < bitmap.height; ++y)
        FillRow(Row(bitmap, y), bitmap.width, writeMask & value, ~writeMask, bytes);
}

void FlipBitmapVertically(BlitterBitmap& bitmap)
{
    if (bitmap.IsEmpty())
        return;
    const PixelFormatDescriptor& l = bitmap.layout;
    const uint32_t bytes = l.GetBytesPerPixel();
    if (l.IsInteger() && (bytes < 1 || bytes > 4))
        return;
    if (!l.IsInteger() && !l.IsHalf() && !l.IsFloat())
        return;
    const size_t rowLength = size_t(bitmap.width) * bytes;
    uint8_t* top = bitmap.pixels;
    uint8_t* bottom = Row(bitmap, bitmap.height - 1);
    for (; top < bottom; top += bitmap.rowBytes, bottom -= bitmap.rowBytes)
        std::swap_ranges(top, top + rowLength, bottom);
}
