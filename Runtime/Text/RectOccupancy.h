#pragma once
// Which texels of a square packing block are taken, one bit each: a free-rectangle test then
// costs the rectangle's columns rather than one comparison per glyph already placed.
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
    bool AnyTaken(int x, int y, int width, int height, uint64_t* bandAbove = nullptr) const;
    // How far a free rectangle at x slides left, not below `least`: the smallest x' >= least
    // with columns x' to x - 1 free in rows y to y + height - 1.
    int SlideLeft(int x, int y, int height, int least) const;
    // The same upwards: the smallest y' >= least with rows y' to y - 1 free in columns x to
    // x + width - 1. `bandAbove`: what AnyTaken gave for a free rectangle at this x, y and width.
    int SlideUp(int x, int y, int width, int least, const uint64_t* bandAbove = nullptr) const;

private:
    int m_Size = 0;
    // Kept in bands of 64 rows, a word per column, the columns of a band side by side: a test
    // reads a glyph cell's columns as one run per band (cells stand upright, so a cell spans
    // fewer columns than rows), and a slide to the left stops at the first taken column.
    int m_Bands = 0;
    std::vector<uint64_t> m_Bits;
};
