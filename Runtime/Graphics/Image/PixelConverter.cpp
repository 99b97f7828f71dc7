#include "Runtime/Graphics/Image/PixelConverter.h"
#include <cstring>
#include <initializer_list>

namespace
{
// Unsigned shifts where 32 or more give 0.
inline uint32_t Shr(uint32_t v, uint32_t s)
{
    return uint32_t(uint64_t(v) >> (s & 63));
}
inline uint32_t Shl(uint32_t v, uint32_t s)
{
    return uint32_t(uint64_t(v) << (s & 63));
}

template <int Bytes>
inline uint32_t Load(const uint8_t* p)
{
    if constexpr (Bytes == 1)
        return p[0];
    else if constexpr (Bytes == 2)
        return uint32_t(p[0]) | uint32_t(p[1]) << 8;
    else if constexpr (Bytes == 3)
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    else
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

template <int Bytes>
inline void Store(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    if constexpr (Bytes >= 2)
        p[1] = uint8_t(v >> 8);
    if constexpr (Bytes >= 3)
        p[2] = uint8_t(v >> 16);
    if constexpr (Bytes >= 4)
        p[3] = uint8_t(v >> 24);
}

inline uint32_t Extract(const PixelConverterChannel& c, uint32_t p)
{
    return Shl(Shr(p, c.rightShift), c.leftShift) & c.shiftedMask;
}

// Source pixel index of destination pixel i.
template <bool Scale>
inline uint32_t SourceIndex(const ConvertRowArgs& a, uint32_t i, uint32_t& x)
{
    if constexpr (Scale)
    {
        const uint32_t index = x >> 16;
        x += a.sourceXStep;
        return index;
    }
    else
        return i;
}

template <int SB, int DB, bool Scale>
void GenericConvert(const PixelConverter& c, const ConvertRowArgs& a)
{
    uint8_t* out = a.destination;
    uint32_t x = a.sourceXStart;
    for (uint32_t i = 0; i < a.count; ++i, out += DB)
    {
        const uint32_t p = Load<SB>(a.source + SourceIndex<Scale>(a, i, x) * SB);
        uint32_t result = c.alphaFill;
        for (int k = 0; k < 4; ++k)
        {
            const uint32_t v = Extract(c.channels[k], p);
            // A scaled blit does not replicate: widened channels keep zero low bits.
            result |= Scale ? v : (v | Shr(v, c.channels[k].replicationShift)) & c.channels[k].destinationMask;
        }
        Store<DB>(out, result);
    }
}

template <int SB, int DB, bool Scale>
void GenericConvertToLuminance(const PixelConverter& c, const ConvertRowArgs& a)
{
    uint8_t* out = a.destination;
    uint32_t x = a.sourceXStart;
    for (uint32_t i = 0; i < a.count; ++i, out += DB)
    {
        const uint32_t p = Load<SB>(a.source + SourceIndex<Scale>(a, i, x) * SB);
        const uint32_t r8 = Extract(c.channels[0], p), g8 = Extract(c.channels[1], p), b8 = Extract(c.channels[2], p);
        const uint32_t grey = GreyFromBuiltTable(r8, g8, b8);
        Store<DB>(out, Extract(c.luminance, grey) | Extract(c.channels[3], p) | c.alphaFill);
    }
}

template <int Bytes>
void ScaleCopy(const PixelConverter&, const ConvertRowArgs& a)
{
    uint8_t* out = a.destination;
    uint32_t x = a.sourceXStart;
    for (uint32_t i = 0; i < a.count; ++i, out += Bytes, x += a.sourceXStep)
        std::memcpy(out, a.source + (x >> 16) * Bytes, Bytes);
}

// Index of the right-hand neighbour; the last column is its own neighbour (weight 0 there).
inline uint32_t Right(uint32_t x0, uint32_t fx)
{
    return fx == 0 ? x0 : x0 + 1;
}

template <int Bytes>
void GenericBilinear(const PixelConverter& c, const ConvertRowArgs& a)
{
    uint8_t* out = a.destination;
    uint32_t x = a.sourceXStart;
    const uint32_t fy = a.verticalFraction;
    for (uint32_t i = 0; i < a.count; ++i, out += Bytes, x += a.sourceXStep)
    {
        const uint32_t x0 = x >> 16, fx = x & 0xFFFF, x1 = Right(x0, fx);
        const uint32_t p00 = Load<Bytes>(a.source + x0 * Bytes), p01 = Load<Bytes>(a.source + x1 * Bytes);
        const uint32_t p10 = Load<Bytes>(a.nextSource + x0 * Bytes), p11 = Load<Bytes>(a.nextSource + x1 * Bytes);
        uint32_t result = 0;
        for (int k = 0; k < 4; ++k)
        {
            const PixelConverterChannel& ch = c.channels[k];
            auto value = [&ch](uint32_t p) { return Shl(Shr(p, ch.rightShift), ch.leftShift) & 0xFF; };
            const uint32_t top = (value(p01) * fx + value(p00) * (0x10000 - fx)) >> 16;
            const uint32_t bottom = (value(p11) * fx + value(p10) * (0x10000 - fx)) >> 16;
            const uint32_t v = (bottom * fy + top * (0x10000 - fy)) >> 16;
            result |= Shl(Shr(v, ch.leftShift), ch.rightShift) & ch.shiftedMask;
        }
        Store<Bytes>(out, result);
    }
}

// Fast bilinear filters keep each channel at its own width; FracBits is the weight precision.
template <int Bytes, int FracBits, uint32_t... Masks>
void FastBilinear(const PixelConverter&, const ConvertRowArgs& a)
{
    constexpr uint32_t one = 1u << FracBits;
    uint8_t* out = a.destination;
    uint32_t x = a.sourceXStart;
    const uint32_t fy = a.verticalFraction >> (16 - FracBits);
    for (uint32_t i = 0; i < a.count; ++i, out += Bytes, x += a.sourceXStep)
    {
        const uint32_t x0 = x >> 16, fx = (x >> (16 - FracBits)) & (one - 1), x1 = Right(x0, x & 0xFFFF);
        const uint32_t p00 = Load<Bytes>(a.source + x0 * Bytes), p01 = Load<Bytes>(a.source + x1 * Bytes);
        const uint32_t p10 = Load<Bytes>(a.nextSource + x0 * Bytes), p11 = Load<Bytes>(a.nextSource + x1 * Bytes);
        uint32_t result = 0;
        for (uint32_t mask : {Masks...})
        {
            const int shift = __builtin_ctz(mask);
            auto value = [mask, shift](uint32_t p) { return (p & mask) >> shift; };
            const uint32_t top = (value(p00) * (one - fx) + value(p01) * fx) >> FracBits;
            const uint32_t bottom = (value(p10) * (one - fx) + value(p11) * fx) >> FracBits;
            result |= (((top * (one - fy) + bottom * fy) >> FracBits) << shift) & mask;
        }
        Store<Bytes>(out, result);
    }
}

// Parameters of one channel of the generic convert rule.
constexpr PixelConverterChannel MakeChannel(uint32_t s, uint32_t d)
{
    PixelConverterChannel c;
    if (s == 0 || d == 0)
        return c;
    const int shift = (31 - __builtin_clz(d)) - (31 - __builtin_clz(s));
    c.leftShift = shift > 0 ? uint32_t(shift) : 0;
    c.rightShift = shift > 0 ? 0 : uint32_t(-shift);
    c.shiftedMask = d & uint32_t(uint64_t(uint64_t(s) >> c.rightShift) << c.leftShift);
    c.replicationShift = uint32_t((31 - __builtin_clz(s)) - __builtin_ctz(s) + 1);
    c.destinationMask = d;
    return c;
}

// Hand-written pairs of standard layouts: every shift and mask is a constant.
template <int SB, int DB, bool Scale, uint32_t SR, uint32_t SG, uint32_t SBl, uint32_t SA, uint32_t DR, uint32_t DG,
          uint32_t DBl, uint32_t DA>
void FastConvert(const PixelConverter&, const ConvertRowArgs& a)
{
    constexpr PixelConverterChannel ch[4] = {MakeChannel(SR, DR), MakeChannel(SG, DG), MakeChannel(SBl, DBl),
                                             MakeChannel(SA, DA)};
    constexpr uint32_t fill = SA == 0 ? DA : 0;
    uint8_t* out = a.destination;
    uint32_t x = a.sourceXStart;
    for (uint32_t i = 0; i < a.count; ++i, out += DB)
    {
        const uint32_t p = Load<SB>(a.source + SourceIndex<Scale>(a, i, x) * SB);
        uint32_t result = fill;
        for (const PixelConverterChannel& c : ch)
        {
            const uint32_t v = Shl(Shr(p, c.rightShift), c.leftShift) & c.shiftedMask;
            result |= Scale ? v : (v | Shr(v, c.replicationShift)) & c.destinationMask;
        }
        Store<DB>(out, result);
    }
}

// Scaled ARGB4444 to BGRA32 replicates alpha but only shifts the colour nibbles up.
void ScaleConvertARGB4444ToBGRA32(const PixelConverter&, const ConvertRowArgs& a)
{
    uint8_t* out = a.destination;
    uint32_t x = a.sourceXStart;
    for (uint32_t i = 0; i < a.count; ++i, out += 4, x += a.sourceXStep)
    {
        const uint32_t p = Load<2>(a.source + (x >> 16) * 2);
        const uint32_t alpha = ((p >> 12) & 0xF) * 0x11;
        Store<4>(out, alpha << 24 | (p & 0x0F00) << 12 | (p & 0x00F0) << 8 | (p & 0x000F) << 4);
    }
}

#define ORVEX_LAYOUT_RGB565 2, 0xF800, 0x07E0, 0x001F, 0
#define ORVEX_LAYOUT_BGR24 3, 0xFF0000, 0xFF00, 0xFF, 0
#define ORVEX_LAYOUT_ARGB4444 2, 0x0F00, 0x00F0, 0x000F, 0xF000
#define ORVEX_LAYOUT_BGRA32 4, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u
#define ORVEX_LAYOUT_RGB24 3, 0xFF, 0xFF00, 0xFF0000, 0
#define ORVEX_LAYOUT_RGBA32 4, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u
#define ORVEX_LAYOUT_RGBA4444 2, 0xF000, 0x0F00, 0x00F0, 0x000F

template <bool Scale, int SB, uint32_t SR, uint32_t SG, uint32_t SBl, uint32_t SA, int DB, uint32_t DR, uint32_t DG,
          uint32_t DBl, uint32_t DA>
constexpr ConvertRowFunc Fast()
{
    return &FastConvert<SB, DB, Scale, SR, SG, SBl, SA, DR, DG, DBl, DA>;
}

struct FastPair
{
    StandardPixelLayout source;
    StandardPixelLayout destination;
    ConvertRowFunc convert;
    ConvertRowFunc scaleConvert;
};

#define ORVEX_FAST_PAIR(S, D, both)                                                                                   \
    {kLayout##S, kLayout##D, Fast<false, ORVEX_LAYOUT_##S, ORVEX_LAYOUT_##D>(),                                     \
     both ? Fast<true, ORVEX_LAYOUT_##S, ORVEX_LAYOUT_##D>() : nullptr}

const FastPair kFastPairs[] = {
    ORVEX_FAST_PAIR(RGB565, BGR24, true),      ORVEX_FAST_PAIR(RGB565, ARGB4444, true),
    ORVEX_FAST_PAIR(RGB565, BGRA32, true),     ORVEX_FAST_PAIR(RGB565, RGB24, false),
    ORVEX_FAST_PAIR(BGR24, RGB565, true),      ORVEX_FAST_PAIR(BGR24, ARGB4444, true),
    ORVEX_FAST_PAIR(BGR24, BGRA32, true),      ORVEX_FAST_PAIR(ARGB4444, RGB565, true),
    ORVEX_FAST_PAIR(ARGB4444, BGR24, true),    ORVEX_FAST_PAIR(ARGB4444, RGBA32, false),
    {kLayoutARGB4444, kLayoutBGRA32, Fast<false, ORVEX_LAYOUT_ARGB4444, ORVEX_LAYOUT_BGRA32>(),
     &ScaleConvertARGB4444ToBGRA32},
    ORVEX_FAST_PAIR(BGRA32, RGB565, true),     ORVEX_FAST_PAIR(BGRA32, BGR24, true),
    ORVEX_FAST_PAIR(BGRA32, ARGB4444, true),   ORVEX_FAST_PAIR(RGBA4444, BGRA32, false),
    ORVEX_FAST_PAIR(RGBA4444, RGBA32, false),
};

// Four 8-bit channels each in a byte of its own, in 32-bit colour layouts: an unscaled
// conversion only moves bytes, which the generic rule does too (8 bits to 8 bits is the
// identity). Bytes that move the same distance move together: each group is a mask and a
// shift (channels[g].shiftedMask, leftShift, rightShift), at most four of them; the count
// picks the routine. Null when the layouts are not of that kind.
ConvertRowFunc SelectByteReorder(PixelConverter& c, const PixelFormatDescriptor& dst, const PixelFormatDescriptor& src);

template <int Groups>
inline uint32_t ReorderBytes(const PixelConverter& c, uint32_t v)
{
    uint32_t w = 0;
    for (int g = 0; g < Groups; ++g)
        w |= (v & c.channels[g].shiftedMask) << c.channels[g].leftShift >> c.channels[g].rightShift;
    return w;
}

template <int Groups>
void ByteReorder32(const PixelConverter& c, const ConvertRowArgs& args)
{
    typedef uint32_t Pixels4 __attribute__((vector_size(16)));
    uint32_t masks[4], lefts[4], rights[4];
    for (int g = 0; g < Groups; ++g)
    {
        masks[g] = c.channels[g].shiftedMask;
        lefts[g] = c.channels[g].leftShift;
        rights[g] = c.channels[g].rightShift;
    }
    const uint8_t* in = args.source;
    uint8_t* out = args.destination;
    // Four pixels at a time in a vector of the compiler's, then the rest one by one.
    uint32_t i = 0;
    for (; i + 4 <= args.count; i += 4)
    {
        Pixels4 v;
        std::memcpy(&v, in + size_t(i) * 4, 16);
        Pixels4 w = (v & masks[0]) << lefts[0] >> rights[0];
        for (int g = 1; g < Groups; ++g)
            w |= (v & masks[g]) << lefts[g] >> rights[g];
        std::memcpy(out + size_t(i) * 4, &w, 16);
    }
    for (; i < args.count; ++i)
    {
        uint32_t v;
        std::memcpy(&v, in + size_t(i) * 4, 4);
        const uint32_t w = ReorderBytes<Groups>(c, v);
        std::memcpy(out + size_t(i) * 4, &w, 4);
    }
}

// The byte of a 32-bit pixel a mask covers whole (0 to 3), or -1.
int WholeByteOf(uint32_t mask)
{
    for (int byte = 0; byte < 4; ++byte)
        if (mask == 0xFFu << (8 * byte))
            return byte;
    return -1;
}

ConvertRowFunc SelectByteReorder(PixelConverter& c, const PixelFormatDescriptor& dst, const PixelFormatDescriptor& src)
{
    static const uint32_t kFormat =
        PixelFormatDescriptor(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u, kPixelLayoutInteger).format;
    if (dst.format != kFormat || src.format != kFormat)
        return nullptr;
    const uint32_t dstMasks[4] = {dst.redMask, dst.greenMask, dst.blueMask, dst.alphaMask};
    const uint32_t srcMasks[4] = {src.redMask, src.greenMask, src.blueMask, src.alphaMask};
    uint32_t dstBytes = 0, srcBytes = 0;
    int distances[4];
    int groups = 0;
    PixelConverterChannel grouped[4];
    for (int k = 0; k < 4; ++k)
    {
        const int d = WholeByteOf(dstMasks[k]), s = WholeByteOf(srcMasks[k]);
        if (d < 0 || s < 0)
            return nullptr;
        dstBytes |= 1u << d;
        srcBytes |= 1u << s;
        const int distance = 8 * (d - s);
        int g = 0;
        while (g < groups && distances[g] != distance)
            ++g;
        if (g == groups)
        {
            distances[groups] = distance;
            grouped[groups] = PixelConverterChannel();
            grouped[groups].leftShift = uint32_t(distance > 0 ? distance : 0);
            grouped[groups].rightShift = uint32_t(distance < 0 ? -distance : 0);
            ++groups;
        }
        grouped[g].shiftedMask |= srcMasks[k];
    }
    if (dstBytes != 0xF || srcBytes != 0xF)
        return nullptr;
    for (int g = 0; g < groups; ++g)
        c.channels[g] = grouped[g];
    static const ConvertRowFunc routines[4] = {&ByteReorder32<1>, &ByteReorder32<2>, &ByteReorder32<3>,
                                               &ByteReorder32<4>};
    return routines[groups - 1];
}

template <bool Scale, bool ToLuminance>
ConvertRowFunc PickGeneric(uint32_t sb, uint32_t db)
{
#define ORVEX_ROW(S)                                                                                                 \
    {ToLuminance ? &GenericConvertToLuminance<S, 1, Scale> : &GenericConvert<S, 1, Scale>,                          \
     ToLuminance ? &GenericConvertToLuminance<S, 2, Scale> : &GenericConvert<S, 2, Scale>,                          \
     ToLuminance ? &GenericConvertToLuminance<S, 3, Scale> : &GenericConvert<S, 3, Scale>,                          \
     ToLuminance ? &GenericConvertToLuminance<S, 4, Scale> : &GenericConvert<S, 4, Scale>}
    static const ConvertRowFunc table[4][4] = {ORVEX_ROW(1), ORVEX_ROW(2), ORVEX_ROW(3), ORVEX_ROW(4)};
#undef ORVEX_ROW
    if (sb < 1 || sb > 4 || db < 1 || db > 4)
        return nullptr;
    return table[sb - 1][db - 1];
}

void ComputeGenericParameters(PixelConverter& c, const PixelFormatDescriptor& dst, const PixelFormatDescriptor& src)
{
    const bool srcLum = src.IsLuminance(), dstLum = dst.IsLuminance();
    const uint32_t s[3] = {srcLum ? src.blueMask : src.redMask, srcLum ? src.blueMask : src.greenMask, src.blueMask};
    const uint32_t d[3] = {dstLum ? 0xFFu : dst.redMask, dstLum ? 0xFFu : dst.greenMask, dstLum ? 0xFFu : dst.blueMask};
    for (int k = 0; k < 3; ++k)
        c.channels[k] = MakeChannel(s[k], d[k]);
    c.channels[3] = MakeChannel(src.alphaMask, dst.alphaMask);
    c.alphaFill = src.alphaMask == 0 ? dst.alphaMask : 0;
    c.luminance = PixelConverterChannel();
    if (dstLum && dst.blueMask != 0)
    {
        c.luminance = MakeChannel(0xFF, dst.blueMask);
        c.luminance.replicationShift = 8;
    }
}

void ComputeBilinearParameters(PixelConverter& c, const PixelFormatDescriptor& src)
{
    const bool lum = src.IsLuminance();
    const uint32_t masks[4] = {lum ? 0u : src.redMask, lum ? 0u : src.greenMask, src.blueMask, src.alphaMask};
    for (int k = 0; k < 4; ++k)
    {
        PixelConverterChannel& ch = c.channels[k];
        ch = PixelConverterChannel();
        if (masks[k] == 0)
        {
            ch.rightShift = 32;
            continue;
        }
        const int t = GetMaskTopBit(masks[k]);
        ch.rightShift = t > 7 ? uint32_t(t - 7) : 0;
        ch.leftShift = t > 7 ? 0 : uint32_t(7 - t);
        ch.shiftedMask = masks[k] & Shr(Shl(0xFF, ch.rightShift), ch.leftShift);
    }
}

ConvertRowFunc PickScaleCopy(uint32_t bytes)
{
    static const ConvertRowFunc table[4] = {&ScaleCopy<1>, &ScaleCopy<2>, &ScaleCopy<3>, &ScaleCopy<4>};
    return bytes >= 1 && bytes <= 4 ? table[bytes - 1] : nullptr;
}

ConvertRowFunc PickBilinear(PixelConverter& c, const PixelFormatDescriptor& src)
{
    switch (FindStandardLayout(src))
    {
    case kLayoutRGB565: return &FastBilinear<2, 5, 0xF800, 0x07E0, 0x001F>;
    case kLayoutARGB4444: return &FastBilinear<2, 4, 0x0F00, 0x00F0, 0x000F, 0xF000>;
    case kLayoutBGR24: return &FastBilinear<3, 8, 0xFF0000, 0xFF00, 0xFF>;
    case kLayoutBGRA32: return &FastBilinear<4, 8, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u>;
    default: break;
    }
    ComputeBilinearParameters(c, src);
    // The generic filter reads a luminance source through the same channel blocks.
    static const ConvertRowFunc table[4] = {&GenericBilinear<1>, &GenericBilinear<2>, &GenericBilinear<3>,
                                            &GenericBilinear<4>};
    const uint32_t bytes = src.GetBytesPerPixel();
    return bytes >= 1 && bytes <= 4 ? table[bytes - 1] : nullptr;
}
} // namespace

PixelConverterChannel MakeConverterChannel(uint32_t sourceMask, uint32_t destinationMask)
{
    return MakeChannel(sourceMask, destinationMask);
}

void SelectPixelConverter(PixelConverter& c, const PixelFormatDescriptor& dst, const PixelFormatDescriptor& src,
                          uint32_t flags)
{
    c.convertRow = nullptr;
    BuildGreyWeightTable();
    c.destinationLayout = PixelFormatDescriptor();
    c.sourceLayout = PixelFormatDescriptor();
    if (dst.GetBitsPerPixel() > 32 || src.GetBitsPerPixel() > 32)
        return;
    c.flags = flags;
    c.destinationLayout = dst;
    c.sourceLayout = src;
    const StandardPixelLayout srcStd = FindStandardLayout(src), dstStd = FindStandardLayout(dst);
    const uint32_t sb = src.GetBytesPerPixel(), db = dst.GetBytesPerPixel();
    switch (flags)
    {
    case kConvertScale: c.convertRow = PickScaleCopy(sb); break;
    case kConvertChannels:
    case kConvertChannels | kConvertScale:
    {
        const bool scale = (flags & kConvertScale) != 0;
        if (srcStd != kLayoutNone && dstStd != kLayoutNone)
            for (const FastPair& pair : kFastPairs)
                if (pair.source == srcStd && pair.destination == dstStd)
                    c.convertRow = scale ? pair.scaleConvert : pair.convert;
        if (c.convertRow == nullptr && !scale)
            c.convertRow = SelectByteReorder(c, dst, src);
        if (c.convertRow != nullptr)
            break;
        ComputeGenericParameters(c, dst, src);
        const bool lum = dst.IsLuminance();
        c.convertRow = scale ? (lum ? PickGeneric<true, true>(sb, db) : PickGeneric<true, false>(sb, db))
                             : (lum ? PickGeneric<false, true>(sb, db) : PickGeneric<false, false>(sb, db));
        break;
    }
    case kConvertScale | kConvertBilinear: c.convertRow = PickBilinear(c, src); break;
    default: break;
    }
}
