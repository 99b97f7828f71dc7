#include "Runtime/Text/FreePositionList.h"
#include <algorithm>

void FreePositionList::Reset()
{
    m_Points.clear();
    m_Points.push_back(Point{0, 0});
    m_Cursor = 0;
}

void FreePositionList::Take(size_t index, const Point& right, const Point& below)
{
    // The successor moves into the taken point's place.
    m_Points.erase(m_Points.begin() + std::ptrdiff_t(index));
    m_Cursor = index;
    Insert(right);
    Insert(below);
}

void FreePositionList::Insert(const Point& point)
{
    const auto at = std::lower_bound(m_Points.begin(), m_Points.end(), point);
    if (at != m_Points.end() && !(point < *at))
        return;
    const size_t index = size_t(at - m_Points.begin());
    m_Points.insert(at, point);
    // The cursor stays on its point (or at the end).
    if (index <= m_Cursor)
        ++m_Cursor;
}
