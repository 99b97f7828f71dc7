#pragma once
// The candidate corners of a packing block, ordered by x + y and then x, with the cursor the
// next search starts from. Kept in one array: a block holds few of them, and the search walks
// them in order for every glyph.
#include <cstddef>
#include <cstdint>
#include <vector>

class FreePositionList
{
public:
    struct Point
    {
        int x, y;
        bool operator<(const Point& other) const
        {
            if (x + y != other.x + other.y)
                return x + y < other.x + other.y;
            return x < other.x;
        }
        // Equal sums and equal x: the same point.
        bool operator==(const Point& other) const { return x == other.x && y == other.y; }
    };

    // Only (0, 0), the cursor at the beginning.
    void Reset();
    size_t GetCount() const { return m_Keys.size(); }
    Point At(size_t index) const
    {
        const uint64_t key = m_Keys[index];
        const int x = int(uint32_t(key) ^ kSignBit);
        return Point{x, int(uint32_t(key >> 32) ^ kSignBit) - x};
    }
    size_t GetCursor() const { return m_Cursor; }
    // Takes the point at index: the cursor moves to its successor, the point goes, and the two
    // corners it opens come in (a point already present is not added twice).
    void Take(size_t index, const Point& right, const Point& below);

private:
    static constexpr uint32_t kSignBit = 0x80000000u;
    // The point's place in the order as one number: its sum, then x, each flipped into
    // unsigned order.
    static uint64_t KeyOf(const Point& point)
    {
        return (uint64_t(uint32_t(point.x + point.y) ^ kSignBit) << 32) | uint64_t(uint32_t(point.x) ^ kSignBit);
    }
    // near: where the search starts.
    void Insert(uint64_t key, size_t near);

    std::vector<uint64_t> m_Keys;
    // Index of the point the cursor stands on; the count when it stands at the end.
    size_t m_Cursor = 0;
};
