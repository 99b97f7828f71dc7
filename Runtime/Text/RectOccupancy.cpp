#include "Runtime/Text/RectOccupancy.h"
#include <algorithm>

namespace
{
// The bits of one 64-texel word from column `first` to column `last`, both within the word.
uint64_t SpanMask(int first, int last)
{
    const uint64_t upTo = last == 63 ? ~uint64_t(0) : (uint64_t(1) << (last + 1)) - 1;
    return upTo & ~((uint64_t(1) << first) - 1);
}
} // namespace

void RectOccupancy::Reset(int size)
{
    m_Size = std::max(0, size);
    m_WordsPerRow = (m_Size + 63) / 64;
    m_Bits.assign(size_t(m_WordsPerRow) * size_t(m_Size), 0);
}

void RectOccupancy::Mark(int x, int y, int width, int height)
{
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(m_Size, x + width), y1 = std::min(m_Size, y + height);
    if (x0 >= x1 || y0 >= y1)
        return;
    const int firstWord = x0 >> 6, lastWord = (x1 - 1) >> 6;
    const uint64_t firstMask = SpanMask(x0 & 63, firstWord == lastWord ? (x1 - 1) & 63 : 63);
    const uint64_t lastMask = SpanMask(0, (x1 - 1) & 63);
    for (int row = y0; row < y1; ++row)
    {
        uint64_t* words = &m_Bits[size_t(row) * size_t(m_WordsPerRow)];
        words[firstWord] |= firstMask;
        if (lastWord == firstWord)
            continue;
        for (int word = firstWord + 1; word < lastWord; ++word)
            words[word] = ~uint64_t(0);
        words[lastWord] |= lastMask;
    }
}

bool RectOccupancy::AnyTaken(int x, int y, int width, int height) const
{
    // The masks of the first and last word hold for every row.
    const int firstWord = x >> 6, lastWord = (x + width - 1) >> 6;
    const uint64_t firstMask = SpanMask(x & 63, firstWord == lastWord ? (x + width - 1) & 63 : 63);
    const uint64_t lastMask = SpanMask(0, (x + width - 1) & 63);
    const uint64_t* words = &m_Bits[size_t(y) * size_t(m_WordsPerRow)];
    if (firstWord == lastWord)
    {
        for (int row = 0; row < height; ++row, words += m_WordsPerRow)
        {
            if ((words[firstWord] & firstMask) != 0)
                return true;
        }
        return false;
    }
    for (int row = 0; row < height; ++row, words += m_WordsPerRow)
    {
        uint64_t taken = (words[firstWord] & firstMask) | (words[lastWord] & lastMask);
        for (int word = firstWord + 1; word < lastWord; ++word)
            taken |= words[word];
        if (taken != 0)
            return true;
    }
    return false;
}

int RectOccupancy::SlideLeft(int x, int y, int height, int least) const
{
    if (x <= least)
        return x;
    // The slide stops right of the highest taken column in [least, x) of any row, so the
    // rows of each word are merged first, nearest word first.
    const uint64_t* column = &m_Bits[size_t(y) * size_t(m_WordsPerRow)];
    for (int word = (x - 1) >> 6; word >= least >> 6; --word)
    {
        const uint64_t mask = SpanMask(std::max(least, word * 64) & 63, std::min(x - 1, word * 64 + 63) & 63);
        uint64_t taken = 0;
        const uint64_t* words = column + word;
        for (int row = 0; row < height; ++row, words += m_WordsPerRow)
            taken |= *words;
        taken &= mask;
        if (taken != 0)
            return word * 64 + (63 - __builtin_clzll(taken)) + 1;
    }
    return least;
}

int RectOccupancy::SlideUp(int x, int y, int width, int least) const
{
    const int firstWord = x >> 6, lastWord = (x + width - 1) >> 6;
    const uint64_t firstMask = SpanMask(x & 63, firstWord == lastWord ? (x + width - 1) & 63 : 63);
    const uint64_t lastMask = firstWord == lastWord ? 0 : SpanMask(0, (x + width - 1) & 63);
    int start = y;
    while (start - 1 >= least)
    {
        const uint64_t* words = &m_Bits[size_t(start - 1) * size_t(m_WordsPerRow)];
        uint64_t taken = (words[firstWord] & firstMask) | (words[lastWord] & lastMask);
        for (int word = firstWord + 1; word < lastWord; ++word)
            taken |= words[word];
        if (taken != 0)
            break;
        --start;
    }
    return start;
}
