#include "Runtime/Text/RectOccupancy.h"
#include <algorithm>

namespace
{
// The bits of one 64-texel word from texel `first` to texel `last`, both within the word.
uint64_t SpanMask(int first, int last)
{
    const uint64_t upTo = last == 63 ? ~uint64_t(0) : (uint64_t(1) << (last + 1)) - 1;
    return upTo & ~((uint64_t(1) << first) - 1);
}

// A span of rows [y0, y1) as the words of a column it touches and the masks of its two end
// words (one word: firstMask alone).
struct RowSpan
{
    int firstWord, lastWord;
    uint64_t firstMask, lastMask;
    RowSpan(int y0, int y1)
        : firstWord(y0 >> 6), lastWord((y1 - 1) >> 6),
          firstMask(SpanMask(y0 & 63, (y0 >> 6) == ((y1 - 1) >> 6) ? (y1 - 1) & 63 : 63)),
          lastMask(SpanMask(0, (y1 - 1) & 63))
    {
    }
    // The span's taken texels of one column, merged into one word (for a test of any).
    uint64_t Taken(const uint64_t* column) const
    {
        uint64_t taken = column[firstWord] & firstMask;
        if (lastWord == firstWord)
            return taken;
        taken |= column[lastWord] & lastMask;
        for (int word = firstWord + 1; word < lastWord; ++word)
            taken |= column[word];
        return taken;
    }
};

// Columns merged between tests: a taken texel is found a few columns late at most, and the
// columns in between cost a load and an or each.
constexpr int kColumnsPerTest = 8;
} // namespace

void RectOccupancy::Reset(int size)
{
    m_Size = std::max(0, size);
    m_WordsPerColumn = (m_Size + 63) / 64;
    m_Bits.assign(size_t(m_WordsPerColumn) * size_t(m_Size), 0);
}

void RectOccupancy::Mark(int x, int y, int width, int height)
{
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(m_Size, x + width), y1 = std::min(m_Size, y + height);
    if (x0 >= x1 || y0 >= y1)
        return;
    const RowSpan span(y0, y1);
    const int stride = m_WordsPerColumn;
    uint64_t* words = &m_Bits[size_t(x0) * size_t(stride)];
    if (span.lastWord == span.firstWord)
    {
        for (int column = x0; column < x1; ++column, words += stride)
            words[span.firstWord] |= span.firstMask;
        return;
    }
    for (int column = x0; column < x1; ++column, words += stride)
    {
        words[span.firstWord] |= span.firstMask;
        for (int word = span.firstWord + 1; word < span.lastWord; ++word)
            words[word] = ~uint64_t(0);
        words[span.lastWord] |= span.lastMask;
    }
}

bool RectOccupancy::AnyTaken(int x, int y, int width, int height) const
{
    const RowSpan span(y, y + height);
    const int stride = m_WordsPerColumn;
    const uint64_t* column = &m_Bits[size_t(x) * size_t(stride)];
    if (span.lastWord - span.firstWord <= 1)
    {
        // One or two words a column: the masks hold for every column, so the words are merged
        // first and masked once per run of columns.
        const uint64_t* first = column + span.firstWord;
        const uint64_t* last = column + span.lastWord;
        const uint64_t lastMask = span.lastWord == span.firstWord ? 0 : span.lastMask;
        // The end columns alone first: a rectangle that is not free mostly meets a taken texel
        // in one of them (a neighbour below, or one to the right).
        const size_t far = size_t(width - 1) * size_t(stride);
        if ((*first & span.firstMask) != 0 || (*last & lastMask) != 0 || (first[far] & span.firstMask) != 0 ||
            (last[far] & lastMask) != 0)
            return true;
        first += stride;
        last += stride;
        for (int c = 1; c < width;)
        {
            uint64_t upper = 0, lower = 0;
            const int end = std::min(width, c + kColumnsPerTest);
            for (; c < end; ++c, first += stride, last += stride)
            {
                upper |= *first;
                lower |= *last;
            }
            if ((upper & span.firstMask) != 0 || (lower & lastMask) != 0)
                return true;
        }
        return false;
    }
    for (int c = 0; c < width; ++c, column += stride)
    {
        if (span.Taken(column) != 0)
            return true;
    }
    return false;
}

int RectOccupancy::SlideLeft(int x, int y, int height, int least) const
{
    if (x <= least)
        return x;
    // Column by column from the nearest: the slide stops right of the first taken one.
    const RowSpan span(y, y + height);
    const int stride = m_WordsPerColumn;
    if (span.lastWord == span.firstWord)
    {
        const uint64_t* word = &m_Bits[size_t(x - 1) * size_t(stride) + size_t(span.firstWord)];
        for (int column = x - 1; column >= least; --column, word -= stride)
        {
            if ((*word & span.firstMask) != 0)
                return column + 1;
        }
        return least;
    }
    for (int column = x - 1; column >= least; --column)
    {
        if (span.Taken(&m_Bits[size_t(column) * size_t(stride)]) != 0)
            return column + 1;
    }
    return least;
}

int RectOccupancy::SlideUp(int x, int y, int width, int least) const
{
    if (y <= least)
        return y;
    // The slide stops below the lowest taken row in [least, y) of any column, so the columns of
    // each word are merged first, nearest word first.
    const int stride = m_WordsPerColumn;
    const uint64_t* first = &m_Bits[size_t(x) * size_t(stride)];
    for (int word = (y - 1) >> 6; word >= least >> 6; --word)
    {
        const uint64_t mask = SpanMask(std::max(least, word * 64) & 63, std::min(y - 1, word * 64 + 63) & 63);
        uint64_t taken = 0;
        const uint64_t* words = first + word;
        for (int c = 0; c < width; ++c, words += stride)
            taken |= *words;
        taken &= mask;
        if (taken != 0)
            return word * 64 + (63 - __builtin_clzll(taken)) + 1;
    }
    return least;
}
