#include "Runtime/Text/FreePositionList.h"
#include <algorithm>

namespace
{
// The first key not below `key`: halving by conditional moves, as the corners of a block are
// found in no order a branch could learn.
size_t LowerBound(const uint64_t* keys, size_t count, uint64_t key)
{
    if (count == 0)
        return 0;
    const uint64_t* first = keys;
    while (count > 1)
    {
        const size_t half = count / 2;
        first = first[half] < key ? first + half : first;
        count -= half;
    }
    return size_t(first - keys) + (*first < key ? 1 : 0);
}

// The same, searched outwards from `near` in steps that double: the corners a placement opens
// mostly sort close to the one it took, so this reads a few keys near it instead of halving
// the whole list.
size_t LowerBoundNear(const uint64_t* keys, size_t count, uint64_t key, size_t near)
{
    if (count == 0)
        return 0;
    if (near >= count)
        near = count - 1;
    size_t lo, hi;
    if (keys[near] < key)
    {
        // The first key not below lies after near.
        lo = near + 1;
        size_t step = 1;
        while (lo + step <= count && keys[lo + step - 1] < key)
        {
            lo += step;
            step *= 2;
        }
        hi = std::min(lo + step - 1, count);
    }
    else
    {
        // At near or before it.
        hi = near;
        size_t step = 1;
        while (hi >= step && !(keys[hi - step] < key))
        {
            hi -= step;
            step *= 2;
        }
        lo = hi >= step ? hi - step + 1 : 0;
    }
    return lo + LowerBound(keys + lo, hi - lo, key);
}
} // namespace

void FreePositionList::Reset()
{
    m_Keys.assign(1, KeyOf(Point{0, 0}));
    m_Cursor = 0;
}

void FreePositionList::Take(size_t index, const Point& right, const Point& below)
{
    // The right-hand corner takes the taken point's place and only the points between the
    // two places move, instead of the whole tail once for the removal and once more for it.
    const uint64_t key = KeyOf(right);
    const size_t count = m_Keys.size();
    const size_t found = LowerBoundNear(m_Keys.data(), count, key, index);
    // Its place once the taken point is gone, and whether it is there already.
    const size_t at = found > index ? found - 1 : found;
    const size_t held = at < index ? at : at + 1;
    // The successor moves into the taken point's place.
    m_Cursor = index;
    if (held < count && m_Keys[held] == key)
        m_Keys.erase(m_Keys.begin() + std::ptrdiff_t(index));
    else
    {
        const auto begin = m_Keys.begin();
        if (at >= index)
            std::move(begin + std::ptrdiff_t(index + 1), begin + std::ptrdiff_t(at + 1), begin + std::ptrdiff_t(index));
        else
            std::move_backward(begin + std::ptrdiff_t(at), begin + std::ptrdiff_t(index),
                               begin + std::ptrdiff_t(index + 1));
        m_Keys[at] = key;
        // The cursor stays on its point (or at the end).
        if (at <= m_Cursor)
            ++m_Cursor;
    }
    Insert(KeyOf(below), index);
}

void FreePositionList::Insert(uint64_t key, size_t near)
{
    const size_t count = m_Keys.size();
    const size_t index = LowerBoundNear(m_Keys.data(), count, key, near);
    if (index < count && m_Keys[index] == key)
        return;
    m_Keys.insert(m_Keys.begin() + std::ptrdiff_t(index), key);
    // The cursor stays on its point (or at the end).
    if (index <= m_Cursor)
        ++m_Cursor;
}
