#pragma once
// The device's system version as text ("9.3" on this host unless a setting changes it),
// and the numeric comparison the shell's version checks use.
#include <string>

std::string GetHostSystemVersion();
// Empty restores the default.
void SetHostSystemVersion(const std::string& version);
// Whether the version is not ordered before the minimum, comparing dot-separated numbers
// as numbers ("10.0" is at least "9.3"; "8" equals "8.0").
bool IsSystemVersionAtLeast(const std::string& version, const std::string& minimum);
