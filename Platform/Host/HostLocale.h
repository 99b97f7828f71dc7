#pragma once
// The player's language and region settings: preferred languages, most preferred first
// (such as "en" or "zh-Hans"), and the region code of the current locale (such as "GB").
// Taken from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) until set.
#include <string>
#include <vector>

std::vector<std::string> GetHostPreferredLanguages();
// Empty when there is none.
std::string GetHostRegionCode();
void SetHostLocale(const std::vector<std::string>& preferredLanguages, const std::string& regionCode);
// Back to the environment's.
void ResetHostLocale();
