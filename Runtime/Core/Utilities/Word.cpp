#include "Runtime/Core/Utilities/Word.h"
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include "Runtime/Core/Utilities/AsciiCase.h"

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

int CompareCStrings(const char* a, const char* b)
{
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
    while (*x != 0 && *x == *y)
    {
        ++x;
        ++y;
    }
    return int(*x) - int(*y);
}

int CompareCStringsIgnoreCase(const char* a, const char* b)
{
    auto fold = [](unsigned char c) { return int(static_cast<unsigned char>(ToLowerASCII(char(c)))); };
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
    while (*x != 0 && fold(*x) == fold(*y))
    {
        ++x;
        ++y;
    }
    return fold(*x) - fold(*y);
}

int StringToInt(const char* text)
{
    // atoi's behaviour, without its undefined result on overflow.
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

std::string IntToString(int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%i", value);
    return buffer;
}

float ParseFloatPrefix(const char* text, size_t* outLength)
{
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }
    double value = 0.0;
    while (*p >= '0' && *p <= '9')
        value = value * 10.0 + (*p++ - '0');
    if (*p == '.')
    {
        ++p;
        double scale = 0.1;
        while (*p >= '0' && *p <= '9')
        {
            value += (*p++ - '0') * scale;
            scale *= 0.1;
        }
    }
    if (outLength != nullptr)
        *outLength = static_cast<size_t>(p - text);
    return static_cast<float>(negative ? -value : value);
}

void FormatString(std::string& out, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    FormatStringV(out, format, arguments);
    va_end(arguments);
}

namespace
{
// Formats into the buffer, cut at 10239 characters; answers the length.
size_t FormatIntoBuffer(char (&buffer)[10240], const char* format, va_list arguments)
{
    int written = std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    if (written < 0)
        written = 0;
    if (written > static_cast<int>(sizeof(buffer)) - 1)
        written = static_cast<int>(sizeof(buffer)) - 1;
    return static_cast<size_t>(written);
}
}

void FormatStringV(std::string& out, const char* format, va_list arguments)
{
    char buffer[10240];
    out.assign(buffer, FormatIntoBuffer(buffer, format, arguments));
}

void FormatTempString(TempString& out, const char* format, ...)
{
    char buffer[10240];
    va_list arguments;
    va_start(arguments, format);
    size_t length = FormatIntoBuffer(buffer, format, arguments);
    va_end(arguments);
    out.assign(buffer, length);
}

void JoinWithSeparator(std::string& out, std::string_view first, std::string_view separator,
                       std::string_view second)
{
    // The views may point into out.
    std::string joined(first);
    if (!first.empty() && !second.empty())
        joined.append(separator);
    joined.append(second);
    out.swap(joined);
}

namespace
{
uint8_t HexNibble(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<uint8_t>(c - 'A' + 10);
    return 0;
}
}

void HexToBytes(std::string_view hex, size_t byteCount, uint8_t* outBytes)
{
    for (size_t i = 0; i < byteCount; ++i)
    {
        char high = 2 * i < hex.size() ? hex[2 * i] : '0';
        char low = 2 * i + 1 < hex.size() ? hex[2 * i + 1] : '0';
        outBytes[i] = static_cast<uint8_t>(HexNibble(high) << 4 | HexNibble(low));
    }
}

void BytesToHex(const void* bytes, size_t count, char* out)
{
    static const char kDigits[] = "0123456789abcdef";
    const uint8_t* b = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i)
    {
        out[2 * i] = kDigits[b[i] >> 4];
        out[2 * i + 1] = kDigits[b[i] & 15];
    }
}

std::string BytesToHexString(const void* bytes, size_t count)
{
    std::string text(2 * count, '\0');
    BytesToHex(bytes, count, text.data());
    return text;
}

std::string TrimCharacters(std::string_view text, std::string_view set)
{
    size_t first = text.find_first_not_of(set);
    if (first == std::string_view::npos)
        return std::string();
    size_t last = text.find_last_not_of(set);
    return std::string(text.substr(first, last - first + 1));
}

void SplitString(std::string_view text, char separator, std::vector<std::string>& out, int maximum)
{
    const bool limited = maximum > 0;
    size_t position = 0;
    while (!limited || maximum > 1)
    {
        size_t found = text.find(separator, position);
        if (found == std::string_view::npos)
            break;
        if (found > position)
        {
            out.emplace_back(text.substr(position, found - position));
            if (limited)
                --maximum;
        }
        position = found + 1;
    }
    if (position < text.size())
        out.emplace_back(text.substr(position));
}
