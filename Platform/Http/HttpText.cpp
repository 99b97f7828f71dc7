#include "Platform/Http/HttpText.h"
#include <cstring>

std::string HttpLowerASCII(std::string text)
{
    for (char& c : text)
        c = HttpLowerASCII(c);
    return text;
}

bool HttpEqualsIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (HttpLowerASCII(a[i]) != HttpLowerASCII(b[i]))
            return false;
    return true;
}

bool HttpStartsWithIgnoringCase(const std::string& text, size_t at, const char* prefix)
{
    size_t length = std::strlen(prefix);
    if (at + length > text.size())
        return false;
    for (size_t i = 0; i < length; ++i)
    {
        if (HttpLowerASCII(text[at + i]) != HttpLowerASCII(prefix[i]))
            return false;
    }
    return true;
}

std::string HttpTrim(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}
