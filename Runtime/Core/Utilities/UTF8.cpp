#include "Runtime/Core/Utilities/UTF8.h"

namespace
{
// Well-formed UTF-8 (the Unicode standard's table of byte sequences): the length of the
// sequence a lead byte starts (0 when it starts none) and the range of its second byte;
// later bytes are always 80..BF.
struct LeadInfo
{
    int length;
    uint8_t secondLow;
    uint8_t secondHigh;
};

LeadInfo DescribeLead(uint8_t b)
{
    if (b < 0x80)
        return {1, 0, 0};
    if (b < 0xC2)
        return {0, 0, 0};  // continuation bytes and the overlong C0, C1
    if (b < 0xE0)
        return {2, 0x80, 0xBF};
    if (b == 0xE0)
        return {3, 0xA0, 0xBF};  // below A0 is overlong
    if (b == 0xED)
        return {3, 0x80, 0x9F};  // above 9F encodes a surrogate
    if (b < 0xF0)
        return {3, 0x80, 0xBF};
    if (b == 0xF0)
        return {4, 0x90, 0xBF};  // below 90 is overlong
    if (b < 0xF4)
        return {4, 0x80, 0xBF};
    if (b == 0xF4)
        return {4, 0x80, 0x8F};  // above 8F is past U+10FFFF
    return {0, 0, 0};
}

const uint32_t kSurrogateHighStart = 0xD800;
const uint32_t kSurrogateHighEnd = 0xDBFF;
const uint32_t kSurrogateLowStart = 0xDC00;
const uint32_t kSurrogateLowEnd = 0xDFFF;
}

bool IsWellFormedUTF8(const char* utf8, size_t byteCount)
{
    const uint8_t* source = reinterpret_cast<const uint8_t*>(utf8);
    const uint8_t* end = source + byteCount;
    while (source < end)
    {
        const LeadInfo lead = DescribeLead(*source);
        if (lead.length == 0 || size_t(end - source) < size_t(lead.length))
            return false;
        for (int i = 1; i < lead.length; ++i)
        {
            const uint8_t low = i == 1 ? lead.secondLow : 0x80;
            const uint8_t high = i == 1 ? lead.secondHigh : 0xBF;
            if (source[i] < low || source[i] > high)
                return false;
        }
        source += lead.length;
    }
    return true;
}

bool UTF8ToUTF16(const char* utf8, size_t byteCount, uint16_t* out, size_t* outCount)
{
    const uint8_t* source = reinterpret_cast<const uint8_t*>(utf8);
    const uint8_t* end = source + byteCount;
    size_t written = 0;
    while (source < end)
    {
        LeadInfo lead = DescribeLead(*source);
        if (lead.length == 0)
        {
            *outCount = 0;
            return false;
        }
        size_t available = static_cast<size_t>(end - source);
        size_t check = available < size_t(lead.length) ? available : size_t(lead.length);
        for (size_t i = 1; i < check; ++i)
        {
            uint8_t low = i == 1 ? lead.secondLow : 0x80;
            uint8_t high = i == 1 ? lead.secondHigh : 0xBF;
            if (source[i] < low || source[i] > high)
            {
                *outCount = 0;
                return false;
            }
        }
        if (available < size_t(lead.length))
            break;  // ends inside a sequence: it is dropped

        uint32_t ch;
        switch (lead.length)
        {
            case 1: ch = source[0]; break;
            case 2: ch = (source[0] & 0x1Fu) << 6 | (source[1] & 0x3Fu); break;
            case 3: ch = (source[0] & 0x0Fu) << 12 | (source[1] & 0x3Fu) << 6 | (source[2] & 0x3Fu); break;
            default:
                ch = (source[0] & 0x07u) << 18 | (source[1] & 0x3Fu) << 12 | (source[2] & 0x3Fu) << 6 |
                     (source[3] & 0x3Fu);
                break;
        }
        source += lead.length;
        if (ch <= 0xFFFF)
            out[written++] = static_cast<uint16_t>(ch);
        else
        {
            ch -= 0x10000;
            out[written++] = static_cast<uint16_t>(kSurrogateHighStart + (ch >> 10));
            out[written++] = static_cast<uint16_t>(kSurrogateLowStart + (ch & 0x3FF));
        }
    }
    *outCount = written;
    return true;
}

bool UTF16ToUTF8(const uint16_t* utf16, size_t unitCount, char* out, size_t* outCount)
{
    uint8_t* target = reinterpret_cast<uint8_t*>(out);
    size_t written = 0;
    for (size_t i = 0; i < unitCount; ++i)
    {
        uint32_t ch = utf16[i];
        if (ch >= kSurrogateHighStart && ch <= kSurrogateHighEnd && i + 1 < unitCount &&
            utf16[i + 1] >= kSurrogateLowStart && utf16[i + 1] <= kSurrogateLowEnd)
        {
            ch = ((ch - kSurrogateHighStart) << 10) + (utf16[i + 1] - kSurrogateLowStart) + 0x10000;
            ++i;
        }
        if (ch < 0x80)
            target[written++] = static_cast<uint8_t>(ch);
        else if (ch < 0x800)
        {
            target[written++] = static_cast<uint8_t>(0xC0 | ch >> 6);
            target[written++] = static_cast<uint8_t>(0x80 | (ch & 0x3F));
        }
        else if (ch < 0x10000)
        {
            target[written++] = static_cast<uint8_t>(0xE0 | ch >> 12);
            target[written++] = static_cast<uint8_t>(0x80 | (ch >> 6 & 0x3F));
            target[written++] = static_cast<uint8_t>(0x80 | (ch & 0x3F));
        }
        else
        {
            target[written++] = static_cast<uint8_t>(0xF0 | ch >> 18);
            target[written++] = static_cast<uint8_t>(0x80 | (ch >> 12 & 0x3F));
            target[written++] = static_cast<uint8_t>(0x80 | (ch >> 6 & 0x3F));
            target[written++] = static_cast<uint8_t>(0x80 | (ch & 0x3F));
        }
    }
    *outCount = written;
    return true;
}
