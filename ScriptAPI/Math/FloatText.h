#pragma once
// The class library's text form of a float, as the value types' ToString uses it: the
// standard numeric formats F, N, E, G and R (with an optional precision, "F1", "E3") in
// the invariant culture. A float is first taken to its seven significant digits, and
// rounding at the requested digit is half away from zero, as the class library does.
#include <string>
#include <string_view>

namespace OrvexEngine
{
// An empty format means "G". Any other format raises FormatException.
std::string FormatFloat(float value, std::string_view format);
} // namespace OrvexEngine
