#pragma once
// The candidate corners of a packing block, ordered by x + y and then x, with the cursor the
// next search starts from. Kept in one array: a block holds few of them, and the search walks
// them in order for every glyph.
#include <cstddef>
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
    size_t GetCount() const { return m_Points.size(); }
    const Point& At(size_t index) const { return m_Points[index]; }
    size_t GetCursor() const { return m_Cursor; }
    // Takes the point at index: the cursor moves to its successor, the point goes, and the two
    // corners it opens come in (a point already present is not added twice).
    void Take(size_t index, const Point& right, const Point& below);

private:
    void Insert(const Point& point);

    std::vector<Point> m_Points;
    // Index of the point the cursor stands on; the count when it stands at the end.
    size_t m_Cursor = 0;
};
