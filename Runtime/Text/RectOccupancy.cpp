#include "Runtime/Text/RectOccupancy.h"
#include <algorithm>

namespace
{
// The words of a run of columns merged; two chains, so neither waits on the other.
inline __attribute__((always_inline)) uint64_t Merged(const uint64_t* words, int count)
{
    uint64_t even = 0, odd = 0;
    int i = 0;
    for (; i + 1 < count; i += 2)
    {
        even |= words[i];
        odd |= words[i + 1];
    }
    if (i < count)
        even |= words[i];
    return even | odd;
}

// Columns merged between tests: a taken texel is found a few columns late at most, and the
// columns in between cost a load and an or each.
constexpr int kColumnsPerTest = 8;
} // namespace

void RectOccupancy::Reset(int size)
{
    m_Size = std::max(0, size);
    m_Bands = (m_Size + 63) / 64;
    m_Bits.assign(size_t(m_Bands) * size_t(m_Size), 0);
}

void RectOccupancy::Mark(int x, int y, int width, int height)
{
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(m_Size, x + width), y1 = std::min(m_Size, y + height);
    if (x0 >= x1 || y0 >= y1)
        return;
    for (int band = y0 >> 6; band <= (y1 - 1) >> 6; ++band)
    {
        const uint64_t mask = SpanMask(std::max(y0, band * 64) & 63, std::min(y1 - 1, band * 64 + 63) & 63);
        uint64_t* words = &m_Bits[size_t(band) * size_t(m_Size)];
        for (int column = x0; column < x1; ++column)
            words[column] |= mask;
    }
}

bool RectOccupancy::InnerColumnsTaken(const uint64_t* first, const uint64_t* last, uint64_t firstMask,
                                      uint64_t lastMask, int width, uint64_t upper, uint64_t* bandAbove) const
{
    for (int c = 1; c < width - 1; c += kColumnsPerTest)
    {
        const int run = std::min(kColumnsPerTest, width - 1 - c);
        const uint64_t run1 = Merged(first + c, run);
        if ((run1 & firstMask) != 0 || (lastMask != 0 && (Merged(last + c, run) & lastMask) != 0))
            return true;
        upper |= run1;
    }
    if (bandAbove != nullptr)
        *bandAbove = upper;
    return false;
}

bool RectOccupancy::AnyTakenInBands(int x, int y, int width, int height, uint64_t* bandAbove) const
{
    const int firstBand = y >> 6, lastBand = (y + height - 1) >> 6;
    const uint64_t* first = &m_Bits[size_t(firstBand) * size_t(m_Size) + size_t(x)];
    for (int band = firstBand; band <= lastBand; ++band)
    {
        const uint64_t merged = Merged(first + size_t(band - firstBand) * size_t(m_Size), width);
        const uint64_t mask = SpanMask(band == firstBand ? y & 63 : 0, band == lastBand ? (y + height - 1) & 63 : 63);
        if ((merged & mask) != 0)
            return true;
        if (band == firstBand && bandAbove != nullptr)
            *bandAbove = merged;
    }
    return false;
}

int RectOccupancy::SlideLeft(int x, int y, int height, int least) const
{
    if (x <= least)
        return x;
    // Column by column from the nearest: the slide stops right of the first taken one.
    const int firstBand = y >> 6, lastBand = (y + height - 1) >> 6;
    const uint64_t* words = &m_Bits[size_t(firstBand) * size_t(m_Size)];
    if (firstBand == lastBand)
    {
        const uint64_t mask = SpanMask(y & 63, (y + height - 1) & 63);
        for (int column = x - 1; column >= least; --column)
        {
            if ((words[column] & mask) != 0)
                return column + 1;
        }
        return least;
    }
    const uint64_t firstMask = SpanMask(y & 63, 63), lastMask = SpanMask(0, (y + height - 1) & 63);
    const size_t lastOffset = size_t(lastBand - firstBand) * size_t(m_Size);
    for (int column = x - 1; column >= least; --column)
    {
        const uint64_t* word = words + column;
        uint64_t taken = (word[0] & firstMask) | (word[lastOffset] & lastMask);
        for (int band = 1; band < lastBand - firstBand; ++band)
            taken |= word[size_t(band) * size_t(m_Size)];
        if (taken != 0)
            return column + 1;
    }
    return least;
}

int RectOccupancy::SlideUp(int x, int y, int width, int least, const uint64_t* bandAbove) const
{
    if (y <= least)
        return y;
    // The slide stops below the lowest taken row in [least, y) of any column, so the columns of
    // each band are merged first, nearest band first.
    for (int band = (y - 1) >> 6; band >= least >> 6; --band)
    {
        const uint64_t mask = SpanMask(std::max(least, band * 64) & 63, std::min(y - 1, band * 64 + 63) & 63);
        // The band of row y, when row y - 1 lies in it, was read by the free test.
        const uint64_t merged = bandAbove != nullptr && band == y >> 6
                                    ? *bandAbove
                                    : Merged(&m_Bits[size_t(band) * size_t(m_Size) + size_t(x)], width);
        const uint64_t taken = merged & mask;
        if (taken != 0)
            return band * 64 + (63 - __builtin_clzll(taken)) + 1;
    }
    return least;
}
