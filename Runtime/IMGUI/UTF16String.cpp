#include "Runtime/IMGUI/UTF16String.h"
#include <cstring>
#include <new>

namespace
{
// Decodes UTF-8 into UTF-16 units; out may be null to count. Broken bytes become U+FFFD.
int DecodeUTF8(const char* s, uint16_t* out)
{
    int count = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    while (*p != 0)
    {
        uint32_t c = *p;
        int extra = 0;
        if (c >= 0xF0 && c < 0xF8)
        {
            c &= 0x07;
            extra = 3;
        }
        else if (c >= 0xE0)
        {
            c &= 0x0F;
            extra = 2;
        }
        else if (c >= 0xC0)
        {
            c &= 0x1F;
            extra = 1;
        }
        else if (c >= 0x80)
            c = 0xFFFD;
        ++p;
        for (int i = 0; i < extra; ++i)
        {
            if ((*p & 0xC0) != 0x80)
            {
                c = 0xFFFD;
                break;
            }
            c = (c << 6) | (*p & 0x3F);
            ++p;
        }
        if (c > 0x10FFFF)
            c = 0xFFFD;
        if (c >= 0x10000)
        {
            if (out != nullptr)
            {
                out[count] = static_cast<uint16_t>(0xD800 + ((c - 0x10000) >> 10));
                out[count + 1] = static_cast<uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
            }
            count += 2;
        }
        else
        {
            if (out != nullptr)
                out[count] = static_cast<uint16_t>(c);
            ++count;
        }
    }
    return count;
}

uint16_t* CopyUnits(const uint16_t* units, int length)
{
    uint16_t* copy = new (std::nothrow) uint16_t[length + 1];
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, units, sizeof(uint16_t) * length);
    copy[length] = 0;
    return copy;
}
} // namespace

UTF16String::UTF16String(const char* utf8)
{
    if (utf8 == nullptr || utf8[0] == 0)
        return;
    const int count = DecodeUTF8(utf8, nullptr);
    text = new (std::nothrow) uint16_t[count + 1];
    if (text == nullptr)
        return;
    DecodeUTF8(utf8, text);
    text[count] = 0;
    length = count;
    owns = true;
}

UTF16String::UTF16String(const UTF16String& other)
{
    *this = other;
}

UTF16String& UTF16String::operator=(const UTF16String& other)
{
    if (this == &other)
        return *this;
    Clear();
    if (other.length > 0)
    {
        text = CopyUnits(other.text, other.length);
        if (text != nullptr)
        {
            length = other.length;
            owns = true;
        }
    }
    return *this;
}

UTF16String::~UTF16String()
{
    Clear();
}

void UTF16String::Borrow(const uint16_t* characters, int count)
{
    Clear();
    text = const_cast<uint16_t*>(characters);
    length = characters != nullptr && count > 0 ? count : 0;
}

void UTF16String::Clear()
{
    if (owns)
        delete[] text;
    text = nullptr;
    length = 0;
    owns = false;
}

bool UTF16String::Equals(const UTF16String& other) const
{
    return length == other.length && (length == 0 || std::memcmp(text, other.text, sizeof(uint16_t) * length) == 0);
}
