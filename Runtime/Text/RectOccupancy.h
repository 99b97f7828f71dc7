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
    // Whether any texel of the rectangle is taken; the rectangle lies inside the block and has area.
    bool AnyTaken(int x, int y, int width, int height) const;
    // How far a free rectangle at x slides left, not below `least`: the smallest x' >= least
    // with columns x' to x - 1 free in rows y to y + height - 1.
    int SlideLeft(int x, int y, int height, int least) const;
    // The same upwards: the smallest y' >= least with rows y' to y - 1 free in columns x to
    // x + width - 1.
    int SlideUp(int x, int y, int width, int least) const;

private:
    int m_Size = 0;
    // Kept by columns: glyph cells stand upright (a wider glyph is turned), so a cell spans
    // fewer columns than rows, and a slide to the left stops at the first taken column.
    int m_WordsPerColumn = 0;
    std::vector<uint64_t> m_Bits;
};
