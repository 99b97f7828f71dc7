#pragma once
// ASCII letter case: only A-Z fold to a-z, never by the locale, so every other byte (UTF-8
// included) stays as it is.
#include <string>
#include <string_view>

constexpr char ToLowerASCII(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ToLowerASCII(std::string_view text);
void ToLowerASCIIInPlace(std::string& text);
bool EqualsIgnoringCaseASCII(std::string_view a, std::string_view b);
