#pragma once
// Text of HTTP messages: names and schemes compare with ASCII letters folded (never by the
// locale), values lose the white space around them.
#include <cstddef>
#include <string>

constexpr char HttpLowerASCII(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string HttpLowerASCII(std::string text);
bool HttpEqualsIgnoringCase(const std::string& a, const std::string& b);
// Whether text holds prefix at position at, letters compared without their case.
bool HttpStartsWithIgnoringCase(const std::string& text, size_t at, const char* prefix);
// Without leading and trailing spaces, tabs and line ends.
std::string HttpTrim(const std::string& text);
