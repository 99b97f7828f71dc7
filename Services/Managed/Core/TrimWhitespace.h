#pragma once
#include <string>

namespace kvinternal
{
// The text without leading and trailing white space (ASCII, as settings files and typed numbers use).
std::string TrimWhitespace(const std::string& text);
}
