#include "Runtime/iOS/ScriptBindings/WWWHeaderCheck.h"
#include <cstdio>
#include <cstring>

bool IsValidHeaderName(std::string_view name)
{
    if (name.empty())
        return false;
    for (const char c : name)
    {
        const unsigned char b = static_cast<unsigned char>(c);
        const bool alphanumeric = (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
        if (!alphanumeric && (b == 0 || std::strchr("!#$%&'*+-.^_`|~", b) == nullptr))
            return false;
    }
    return true;
}

bool IsValidHeaderValue(std::string_view value)
{
    for (const char c : value)
    {
        const unsigned char b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\t') || b == 0x7F)
            return false;
    }
    return true;
}

std::string PrintableHeaderText(std::string_view text)
{
    std::string out;
    for (const char c : text)
    {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '\\')
            out.push_back(c);
        else
        {
            char escaped[5];
            std::snprintf(escaped, sizeof(escaped), "\\x%02X", b);
            out += escaped;
        }
    }
    return out;
}
