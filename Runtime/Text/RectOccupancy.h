#pragma once
// Which texels of a square packing block are taken, one bit each: a free-rectangle test then
// costs the rectangle's columns rather than one comparison per glyph already placed.
#include <cstddef>
#include <cstdint>
#include <vector>

class RectOccupancy
{
public:
    // Empties the mask and sizes it for a block of side `size`.
    void Reset(int size);
    int GetSize() const { return m_Size; }
    // Marks the part of the rectangle that lies inside the block.
    void Mark(int x, int y, int width, int height);
    // Whether any texel of the rectangle is taken; the rectangle lies inside the block and has
    // area. When it answers false and `bandAbove` is given, that receives what SlideUp needs of
    // the 64 rows holding row y (the test has read them already).
    bool AnyTaken(int x, int y, int width, int height, uint64_t* bandAbove = nullptr) const
    {
        const int firstBand = y >> 6, lastBand = (y + height - 1) >> 6;
        if (lastBand - firstBand > 1)
            return AnyTakenInBands(x, y, width, height, bandAbove);
        // One or two bands: the end columns alone first, here, as a rectangle that is not free
        // mostly meets a taken texel in one of them (a neighbour below, or one to the right).
        const uint64_t* first = &m_Bits[size_t(firstBand) * size_t(m_Size) + size_t(x)];
        const uint64_t firstMask = SpanMask(y & 63, lastBand == firstBand ? (y + height - 1) & 63 : 63);
        const uint64_t lastMask = lastBand == firstBand ? 0 : SpanMask(0, (y + height - 1) & 63);
        const uint64_t* last = lastBand == firstBand ? first : first + m_Size;
        const uint64_t upper = first[0] | first[width - 1];
        if ((upper & firstMask) != 0 || ((last[0] | last[width - 1]) & lastMask) != 0)
            return true;
        return InnerColumnsTaken(first, last, firstMask, lastMask, width, upper, bandAbove);
    }
    // How far a free rectangle at x slides left, not below `least`: the smallest x' >= least
    // with columns x' to x - 1 free in rows y to y + height - 1.
    int SlideLeft(int x, int y, int height, int least) const;
    // The same upwards: the smallest y' >= least with rows y' to y - 1 free in columns x to
    // x + width - 1. `bandAbove`: what AnyTaken gave for a free rectangle at this x, y and width.
    int SlideUp(int x, int y, int width, int least, const uint64_t* bandAbove = nullptr) const;

private:
    // The bits of one 64-texel word from texel `first` to texel `last`, both within the word.
    static uint64_t SpanMask(int first, int last)
    {
        return (~uint64_t(0) >> (63 - last)) & (~uint64_t(0) << first);
    }
    // AnyTaken over three bands or more.
    bool AnyTakenInBands(int x, int y, int width, int height, uint64_t* bandAbove) const;
    // AnyTaken within two bands past the end columns: `first` and `last` are the rectangle's
    // columns in its first and last band, `upper` the end columns' words of the first band.
    bool InnerColumnsTaken(const uint64_t* first, const uint64_t* last, uint64_t firstMask, uint64_t lastMask,
                           int width, uint64_t upper, uint64_t* bandAbove) const;

    int m_Size = 0;
    // Kept in bands of 64 rows, a word per column, the columns of a band side by side: a test
    // reads a glyph cell's columns as one run per band (cells stand upright, so a cell spans
    // fewer columns than rows), and a slide to the left stops at the first taken column.
    int m_Bands = 0;
    std::vector<uint64_t> m_Bits;
};
