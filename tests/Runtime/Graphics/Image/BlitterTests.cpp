#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>
#include "Runtime/Graphics/Image/Blitter.h"
#include "Runtime/Graphics/Image/BlitterBitmap.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/PixelConverter.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
const PixelFormatDescriptor& L(StandardPixelLayout which)
{
    return GetStandardLayout(which);
}

PixelFormatDescriptor Alpha8Layout()
{
    return PixelFormatDescriptor::Luminance(8, 0, 0xFF);
}

PixelFormatDescriptor RGBAFloatLayout()
{
    return PixelFormatDescriptor(128, 1, 2, 4, 8, kPixelLayoutFloat);
}

PixelFormatDescriptor RGBAHalfLayout()
{
    return PixelFormatDescriptor(64, 1, 2, 4, 8, kPixelLayoutHalf);
}

uint32_t ReadPixel(const std::vector<uint8_t>& bytes, size_t index, uint32_t bpp)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + index * bpp, bpp);
    return v;
}

// Blits a row of source pixels (given as integers) into a destination of the given width.
std::vector<uint32_t> BlitRow(const PixelFormatDescriptor& dstLayout, uint32_t dstWidth,
                              const PixelFormatDescriptor& srcLayout, const std::vector<uint32_t>& src, int mode,
                              uint32_t fill = 0)
{
    const uint32_t sb = srcLayout.GetBytesPerPixel(), db = dstLayout.GetBytesPerPixel();
    std::vector<uint8_t> in(src.size() * sb), out(dstWidth * db);
    for (size_t i = 0; i < src.size(); ++i)
        std::memcpy(in.data() + i * sb, &src[i], sb);
    for (uint32_t i = 0; i < dstWidth; ++i)
        std::memcpy(out.data() + i * db, &fill, db);
    BlitterBitmap s, d;
    s.InitView(uint32_t(src.size()), 1, int32_t(in.size()), srcLayout, in.data());
    d.InitView(dstWidth, 1, int32_t(out.size()), dstLayout, out.data());
    BlitBitmap(d, s, mode);
    std::vector<uint32_t> result;
    for (uint32_t i = 0; i < dstWidth; ++i)
        result.push_back(ReadPixel(out, i, db));
    return result;
}

struct PixelCase
{
    const char* name;
    PixelFormatDescriptor source;
    uint32_t sourcePixel;
    PixelFormatDescriptor destination;
    bool scaled; // through the scale-and-convert routine (a 1 -> 2 pixel Scale blit)
    uint32_t expected;
};

TEST(PixelConverter, ConvertsPixelsAsTheRulesSay)
{
    const PixelCase cases[] = {
        {"RGB565 white", L(kLayoutRGB565), 0xFFFF, L(kLayoutRGBA32), false, 0xFFFFFFFF},
        {"RGB565 white scaled", L(kLayoutRGB565), 0xFFFF, L(kLayoutRGBA32), true, 0xFFF8FCF8},
        {"ARGB1555 alpha bit", L(kLayoutARGB1555), 0x8000, L(kLayoutRGBA32), false, 0xC0000000},
        {"BGRA32 to ARGB4444 scaled", L(kLayoutBGRA32), 0x7F123456, L(kLayoutARGB4444), true, 0x7135},
        {"RGBA32 white to Luminance8", L(kLayoutRGBA32), 0x12FFFFFF, L(kLayoutLuminance8), false, 254},
        {"RGBA32 to Alpha8 keeps alpha", L(kLayoutRGBA32), 0x80FFFFFF, Alpha8Layout(), false, 0x80},
        {"Alpha8 to RGBA32 is black", Alpha8Layout(), 0x80, L(kLayoutRGBA32), false, 0x80000000},
        {"no alpha converts opaque", L(kLayoutRGB24), 0x000000, L(kLayoutARGB4444), false, 0xF000},
        {"ARGB4444 nibble replication", L(kLayoutARGB4444), 0xA000, L(kLayoutRGBA32), false, 0xAA000000},
        {"ARGB4444 to BGRA32 scaled replicates alpha only", L(kLayoutARGB4444), 0x1080, L(kLayoutBGRA32), true,
         0x11008000},
        {"ARGB4444 to BGRA32 unscaled", L(kLayoutARGB4444), 0x1080, L(kLayoutBGRA32), false, 0x11008800},
        {"RGBA4444 to RGBA32", L(kLayoutRGBA4444), 0x1234, L(kLayoutRGBA32), false, 0x44332211},
        {"RGB332 generic", L(kLayoutRGB332), 0xE0, L(kLayoutBGR24), false, 0xFC0000}, // one replication step
    };
    for (const PixelCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> out =
            BlitRow(c.destination, c.scaled ? 2 : 1, c.source, {c.sourcePixel}, c.scaled ? kBlitScale : kBlitCopy);
        for (uint32_t v : out)
            EXPECT_EQ(v, c.expected);
    }
}

TEST(PixelConverter, FastRoutinesMatchTheGenericRuleOnEveryPair)
{
    // A luminance-flagged copy of a layout misses the registry and so takes the generic routine.
    const StandardPixelLayout layouts[] = {kLayoutRGB565, kLayoutBGR24, kLayoutARGB4444, kLayoutBGRA32,
                                           kLayoutRGB24, kLayoutRGBA32, kLayoutRGBA4444};
    const uint32_t samples[] = {0x00000000, 0xFFFFFFFF, 0x12345678, 0x89ABCDEF, 0x0F0F0F0F, 0xF0E1D2C3};
    for (StandardPixelLayout s : layouts)
        for (StandardPixelLayout d : layouts)
        {
            if (s == d)
                continue;
            PixelConverter fast, generic;
            SelectPixelConverter(fast, L(d), L(s), kConvertChannels);
            ASSERT_NE(fast.convertRow, nullptr);
            // Same masks but an extra bit in the format word's reserved range: not a standard layout.
            PixelFormatDescriptor odd = L(s);
            odd.format |= 0x00010000u;
            SelectPixelConverter(generic, L(d), odd, kConvertChannels);
            ASSERT_NE(generic.convertRow, nullptr);
            const uint32_t sb = L(s).GetBytesPerPixel(), db = L(d).GetBytesPerPixel();
            for (uint32_t sample : samples)
            {
                uint8_t in[4];
                std::memcpy(in, &sample, 4);
                uint32_t a = 0, b = 0;
                ConvertRowArgs args;
                args.source = in;
                args.count = 1;
                args.sourceXStep = 0x10000;
                args.destination = reinterpret_cast<uint8_t*>(&a);
                fast.convertRow(fast, args);
                args.destination = reinterpret_cast<uint8_t*>(&b);
                generic.convertRow(generic, args);
                EXPECT_EQ(a, b) << s << " -> " << d << " sample " << std::hex << sample << " bytes " << sb << db;
            }
        }
}

// Layouts of four whole-byte channels move bytes in one loop; every pair gives what the generic
// rule gives, over rows of many pixels.
TEST(PixelConverter, WholeByteLayoutsReorderAsTheGenericRuleDoes)
{
    const PixelFormatDescriptor layouts[] = {
        L(kLayoutRGBA32), L(kLayoutBGRA32),
        PixelFormatDescriptor(32, 0xFF00, 0xFF0000, 0xFF000000u, 0xFF, kPixelLayoutInteger), // ARGB
        PixelFormatDescriptor(32, 0xFF000000u, 0xFF0000, 0xFF00, 0xFF, kPixelLayoutInteger), // ABGR
    };
    std::vector<uint8_t> in(37 * 4);
    uint32_t seed = 7;
    for (uint8_t& byte : in)
    {
        seed = seed * 1664525u + 1013904223u;
        byte = uint8_t(seed >> 24);
    }
    for (const PixelFormatDescriptor& s : layouts)
        for (const PixelFormatDescriptor& d : layouts)
        {
            if (s == d)
                continue;
            PixelConverter fast, generic;
            SelectPixelConverter(fast, d, s, kConvertChannels);
            PixelFormatDescriptor odd = s;
            odd.format |= 0x00010000u;
            SelectPixelConverter(generic, d, odd, kConvertChannels);
            ASSERT_NE(fast.convertRow, nullptr);
            ASSERT_NE(generic.convertRow, nullptr);
            EXPECT_NE(fast.convertRow, generic.convertRow);
            std::vector<uint8_t> a(in.size()), b(in.size());
            ConvertRowArgs args;
            args.source = in.data();
            args.count = 37;
            args.sourceXStep = 0x10000;
            args.destination = a.data();
            fast.convertRow(fast, args);
            args.destination = b.data();
            generic.convertRow(generic, args);
            EXPECT_EQ(a, b) << std::hex << s.redMask << " -> " << d.redMask;
        }
}

TEST(PixelConverter, WideLayoutsAndUnusedFlagsGetNoRoutine)
{
    PixelConverter c;
    const PixelFormatDescriptor wide(64, 0xFFFF, 0, 0, 0, kPixelLayoutInteger);
    SelectPixelConverter(c, L(kLayoutRGBA32), wide, kConvertChannels);
    EXPECT_EQ(c.convertRow, nullptr);
    SelectPixelConverter(c, L(kLayoutRGBA32), L(kLayoutRGB565), kConvertChannels | kConvertBilinear);
    EXPECT_EQ(c.convertRow, nullptr);
}

TEST(PixelConverter, BilinearAtZeroFractionsReturnsTheSourcePixel)
{
    struct Case
    {
        PixelFormatDescriptor layout;
        uint32_t pixel;
    };
    const Case cases[] = {{L(kLayoutRGB565), 0xA5C3}, {L(kLayoutARGB4444), 0x9E71}, {L(kLayoutBGR24), 0x8899AA},
                          {L(kLayoutBGRA32), 0x11223344}, {L(kLayoutRGBA32), 0x55667788}, {L(kLayoutLuminance8), 0x9C},
                          {L(kLayoutRGB332), 0x6D}};
    for (const Case& c : cases)
    {
        PixelConverter converter;
        SelectPixelConverter(converter, c.layout, c.layout, kConvertScale | kConvertBilinear);
        ASSERT_NE(converter.convertRow, nullptr);
        uint8_t row[8] = {};
        std::memcpy(row, &c.pixel, 4);
        std::memcpy(row + c.layout.GetBytesPerPixel(), &c.pixel, 4);
        uint32_t out = 0;
        ConvertRowArgs args;
        args.destination = reinterpret_cast<uint8_t*>(&out);
        args.source = row;
        args.nextSource = row;
        args.count = 1;
        EXPECT_EQ(out == 0, true);
        converter.convertRow(converter, args);
        const uint32_t mask = c.layout.GetBytesPerPixel() == 4 ? 0xFFFFFFFFu : (1u << (8 * c.layout.GetBytesPerPixel())) - 1;
        EXPECT_EQ(out, c.pixel & mask) << std::hex << c.pixel;
    }
}

TEST(BlitterBitmap, HalfConversionsAndTables)
{
    struct Case
    {
        float value;
        uint16_t half;
    };
    const Case cases[] = {{1.0f, 0x3C00}, {-1.0f, 0xBC00}, {65504.0f, 0x7BFF}, {65519.0f, 0x7BFF},
                          {65520.0f, 0x7C00}, {-0.0f, 0x0000},  {0.5f, 0x3800},    {1e-8f, 0x0000}};
    for (const Case& c : cases)
        EXPECT_EQ(FloatToHalf(c.value), c.half) << c.value;
    EXPECT_EQ(FloatToHalfFast(0.5f), 0x3800);
    EXPECT_EQ(FloatToHalfFast(65504.0f), 0x7BFF);
    EXPECT_EQ(FloatToHalfFast(1.0f), FloatToHalf(1.0f));
    EXPECT_EQ(HalfToFloat(0x3C00), 1.0f);
    EXPECT_EQ(HalfToFloat(0x0001), 5.9604645e-8f);
    EXPECT_TRUE(std::isinf(HalfToFloat(0xFC00)) && HalfToFloat(0xFC00) < 0);
    EXPECT_EQ(GreyFromRGB(255, 255, 255), 254);
    EXPECT_EQ(GreyFromRGB(0, 0, 0), 0);
}

TEST(BlitterBitmap, LayoutsAndOwnership)
{
    PixelFormatDescriptor a = L(kLayoutRGB565);
    a.widths[0] = 9;
    a.topBits[3] = 1;
    EXPECT_TRUE(a == L(kLayoutRGB565));
    EXPECT_EQ(FindStandardLayout(PixelFormatDescriptor::Luminance(8, 0xFF, 0)), kLayoutLuminance8);
    EXPECT_EQ(FindStandardLayout(Alpha8Layout()), kLayoutNone);
    EXPECT_EQ(L(kLayoutLuminance8).format, 0x88000008u);
    BlitterBitmap owned(3, 2, L(kLayoutRGB24));
    EXPECT_EQ(owned.rowBytes, 9);
    EXPECT_NE(owned.pixels, nullptr);
    std::memset(owned.pixels, 0xAB, 21); // the spare pixel belongs to the bitmap too
    BlitterBitmap empty;
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(Blitter, CopyWritesOnlyTheOverlap)
{
    std::vector<uint32_t> src(16), big(64, 0xEEEEEEEE), small(4);
    for (int i = 0; i < 16; ++i)
        src[i] = uint32_t(i);
    BlitterBitmap s, b, sm;
    s.InitView(4, 4, 16, L(kLayoutRGBA32), src.data());
    b.InitView(8, 8, 32, L(kLayoutRGBA32), big.data());
    sm.InitView(2, 2, 8, L(kLayoutRGBA32), small.data());
    BlitBitmap(sm, s, kBlitCopy);
    EXPECT_EQ(small, (std::vector<uint32_t>{0, 1, 4, 5}));
    BlitBitmap(b, s, kBlitCopy);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(big[y * 8 + x], x < 4 && y < 4 ? uint32_t(y * 4 + x) : 0xEEEEEEEEu);
}

TEST(Blitter, ScaleSampling)
{
    const PixelFormatDescriptor lum = L(kLayoutLuminance8);
    // Nearest from 4 to 2: samples 1 and 3.
    EXPECT_EQ(BlitRow(lum, 2, lum, {10, 20, 30, 40}, kBlitScale), (std::vector<uint32_t>{20, 40}));
    // Bilinear 2 -> 3: 0, 0x8000, 0x10000: ends equal the source ends.
    EXPECT_EQ(BlitRow(lum, 3, lum, {0, 200}, kBlitBilinearScale), (std::vector<uint32_t>{0, 100, 200}));
    // Bilinear 2 -> 4: 0, 0x5555, 0xAAAA, 0xFFFF.
    EXPECT_EQ(BlitRow(lum, 4, lum, {0, 255}, kBlitBilinearScale), (std::vector<uint32_t>{0, 84, 169, 254}));
    // Different layouts resample by nearest even when bilinear is asked.
    EXPECT_EQ(BlitRow(L(kLayoutRGBA32), 4, L(kLayoutBGRA32), {0xFF000000, 0xFF0000FF}, kBlitBilinearScale),
              (std::vector<uint32_t>{0xFF000000, 0xFF000000, 0xFFFF0000, 0xFFFF0000}));
    // RGB565 fast bilinear halfway between black and white red.
    EXPECT_EQ(BlitRow(L(kLayoutRGB565), 3, L(kLayoutRGB565), {0x0000, 0xF800}, kBlitBilinearScale)[1], 0x7800u);
}

TEST(Blitter, FloatPaths)
{
    {
        LogCapture log;
        std::vector<uint32_t> src(4, 0xFFFFFFFF);
        std::vector<uint16_t> dst(4 * 3 * 3, 0x1234);
        BlitterBitmap s, d;
        s.InitView(2, 2, 8, L(kLayoutRGBA32), src.data());
        d.InitView(3, 3, 24, RGBAHalfLayout(), dst.data());
        BlitBitmap(d, s, kBlitScale);
        EXPECT_TRUE(log.Contains("Bilinear floating-point blitter is only supported for RGBA float formats"));
        for (uint16_t v : dst)
            EXPECT_EQ(v, 0x1234);
    }
    {
        // A half source scales in its own layout, which the half scaler refuses.
        LogCapture log;
        std::vector<uint16_t> src(4 * 2 * 2, 0x3C00);
        std::vector<uint32_t> dst(3 * 3, 0x12345678);
        BlitterBitmap s, d;
        s.InitView(2, 2, 16, RGBAHalfLayout(), src.data());
        d.InitView(3, 3, 12, L(kLayoutRGBA32), dst.data());
        BlitBitmap(d, s, kBlitBilinearScale);
        EXPECT_TRUE(log.Contains("Bilinear floating-point blitter is only supported for RGBA float formats"));
        EXPECT_FALSE(log.Contains("not supported for different pixel formats"));
        for (uint32_t v : dst)
            EXPECT_EQ(v, 0x12345678u);
    }
    {
        const uint8_t src[4] = {255, 0, 51, 128}; // RGBA32 bytes
        float dst[4] = {};
        BlitterBitmap s, d;
        s.InitView(1, 1, 4, L(kLayoutRGBA32), const_cast<uint8_t*>(src));
        d.InitView(1, 1, 16, RGBAFloatLayout(), dst);
        BlitBitmap(d, s, kBlitCopy);
        EXPECT_FLOAT_EQ(dst[0], 1.0f);
        EXPECT_FLOAT_EQ(dst[1], 0.0f);
        EXPECT_FLOAT_EQ(dst[2], 0.2f);
        uint32_t back = 0;
        BlitterBitmap b;
        b.InitView(1, 1, 4, L(kLayoutARGB4444), &back);
        dst[0] = 2.0f;
        dst[1] = -1.0f;
        BlitBitmap(b, d, kBlitCopy);
        EXPECT_EQ(back, 0x8F03u);
    }
    {
        float src[2 * 4] = {0, 0, 0, 0, 1, 2, 4, 8};
        float dst[3 * 4] = {};
        BlitterBitmap s, d;
        s.InitView(2, 1, 32, RGBAFloatLayout(), src);
        d.InitView(3, 1, 48, RGBAFloatLayout(), dst);
        BlitBitmap(d, s, kBlitScale);
        EXPECT_FLOAT_EQ(dst[4], 0.5f);
        EXPECT_FLOAT_EQ(dst[7], 4.0f);
        EXPECT_FLOAT_EQ(dst[11], 8.0f);
    }
}

TEST(Blitter, RectClearAndFlip)
{
    std::vector<uint8_t> src = {1, 2, 3, 4}, dst(4, 0);
    BlitterBitmap s, d;
    s.InitView(4, 1, 4, L(kLayoutLuminance8), src.data());
    d.InitView(4, 1, 4, L(kLayoutLuminance8), dst.data());
    BlitBitmapRect(d, -1, 0, s);
    EXPECT_EQ(dst, (std::vector<uint8_t>{2, 3, 4, 0}));
    BlitRect out;
    EXPECT_FALSE(ClipBlitRects(out, {0, 0, 2, 2}, {2, 0, 2, 2}));

    struct ClearCase
    {
        PixelFormatDescriptor layout;
        uint32_t before, color, flags, after;
    };
    const ClearCase clears[] = {
        {L(kLayoutRGB565), 0x1234, 0xFF00FF00, 1, 0x07E0},
        {L(kLayoutRGB565), 0x1234, 0xFF00FF00, 2, 0x1234},
        {Alpha8Layout(), 0x11, 0x80FFFFFF, 2, 0x80},
        {Alpha8Layout(), 0x11, 0x80FFFFFF, 1, 0x11},
        {L(kLayoutLuminance8), 0x00, 0xFFFFFFFF, 1, 254},
        {L(kLayoutARGB4444), 0x0000, 0x80FF0000, 3, 0x8F00},
    };
    for (const ClearCase& c : clears)
    {
        const uint32_t bpp = c.layout.GetBytesPerPixel();
        std::vector<uint8_t> pixels(2 * bpp);
        std::memcpy(pixels.data(), &c.before, bpp);
        std::memcpy(pixels.data() + bpp, &c.before, bpp);
        BlitterBitmap b;
        b.InitView(2, 1, int32_t(2 * bpp), c.layout, pixels.data());
        ClearBitmap(b, c.color, c.flags);
        EXPECT_EQ(ReadPixel(pixels, 0, bpp), c.after);
        EXPECT_EQ(ReadPixel(pixels, 1, bpp), c.after);
    }
    {
        LogCapture log;
        float f[4] = {};
        BlitterBitmap b;
        b.InitView(1, 1, 16, RGBAFloatLayout(), f);
        ClearBitmap(b, 0xFFFFFFFF, 3);
        EXPECT_TRUE(log.Contains("Clearing float images not supported in player"));
    }
    std::vector<uint8_t> rows = {1, 2, 3};
    BlitterBitmap f;
    f.InitView(1, 3, 1, L(kLayoutLuminance8), rows.data());
    FlipBitmapVertically(f);
    EXPECT_EQ(rows, (std::vector<uint8_t>{3, 2, 1}));
    f.InitView(1, 1, 1, L(kLayoutLuminance8), rows.data());
    FlipBitmapVertically(f);
    EXPECT_EQ(rows, (std::vector<uint8_t>{3, 2, 1}));
}
} // namespace
