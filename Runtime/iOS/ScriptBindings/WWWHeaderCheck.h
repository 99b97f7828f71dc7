#pragma once
// What a script may put into a request header. Names are HTTP tokens; values hold no line
// break, no NUL and no other control character but the tab, so no caller can end a header
// line early and start another.
#include <string>
#include <string_view>

bool IsValidHeaderName(std::string_view name);
bool IsValidHeaderValue(std::string_view value);
// The text with every byte outside printable ASCII written as \xNN, for error messages.
std::string PrintableHeaderText(std::string_view text);
