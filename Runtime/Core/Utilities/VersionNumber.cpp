#include "Runtime/Core/Utilities/VersionNumber.h"

namespace
{
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// A non-digit where a digit belongs counts as 0, so every field stays a decimal digit.
uint32_t DigitValue(char c) { return IsDigit(c) ? static_cast<uint32_t>(c - '0') : 0; }

uint32_t ReleaseType(char letter)
{
    switch (letter | 0x20)
    {
        case 'd': return 2;
        case 'a': return 4;
        case 'b': return 6;
        case 'f':
        case 'r': return 8;
        case 'p': return 10;
        default: return 0;
    }
}
}

uint32_t ParseVersionNumber(std::string_view text)
{
    if (text.empty())
        return 0;
    size_t pos = 0;
    uint32_t majorTens = 0;
    uint32_t majorUnits;
    if (text.size() > 1 && IsDigit(text[1]))
    {
        majorTens = DigitValue(text[0]);
        majorUnits = DigitValue(text[1]);
        pos = 2;
    }
    else
    {
        majorUnits = DigitValue(text[0]);
        pos = 1;
    }

    uint32_t parts[2] = {0, 0};
    for (uint32_t& part : parts)
    {
        if (pos >= text.size() || text[pos] != '.')
            break;
        ++pos;
        if (pos < text.size())
            part = DigitValue(text[pos++]);
    }

    uint32_t release = 8;
    uint32_t build = 0;
    if (pos < text.size())
    {
        release = ReleaseType(text[pos++]);
        for (int i = 0; i < 3 && pos < text.size() && IsDigit(text[pos]); ++i)
            build = build * 10 + DigitValue(text[pos++]);
    }

    return majorTens << 28 | majorUnits << 24 | parts[0] << 20 | parts[1] << 16 | release << 12 |
           (build / 100) << 8 | (build / 10 % 10) << 4 | (build % 10);
}
