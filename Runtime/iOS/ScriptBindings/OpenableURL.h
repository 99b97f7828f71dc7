#pragma once
// Which URLs a script may ask the system to open.
#include <string>
#include <vector>

// The information-list key of the application's own URL schemes (a list of texts).
inline constexpr const char* kOwnURLSchemesKey = "OrvexURLSchemes";

// True for a URL with the scheme http or https, or one of ownSchemes (schemes compare
// without regard to case).
bool IsOpenableURL(const std::string& url, const std::vector<std::string>& ownSchemes);
