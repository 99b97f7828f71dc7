#pragma once
// Strings across the C boundary: arguments arrive as UTF-8 C strings valid for the call only;
// results leave as fresh C-heap copies that the managed caller frees.
#include <string>

namespace FrameworkWrapperInterop
{
// The text of a C string; the empty string for a null pointer.
std::string GenerateStringFromCString(const char* text);
// A zero-filled C-heap block of the text's length plus one with the text copied in; null
// for no text.
char* GenerateReturnString(const std::string* text);
inline char* GenerateReturnString(const std::string& text)
{
    return GenerateReturnString(&text);
}
} // namespace FrameworkWrapperInterop
