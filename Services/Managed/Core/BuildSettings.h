#pragma once
// The build's own settings, kept in a file outside the repository: account identifiers,
// security tokens and server addresses. One "key = value" per line; "#" starts a comment
// line. The file is named by the environment variable ORVEX_SERVICE_SETTINGS. Values are
// never logged.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kvinternal
{
struct BuildSettingsText
{
    std::map<std::string, std::string> values;
    // Line numbers (1-based) of lines that are neither entries, comments nor blank.
    std::vector<size_t> badLines;
};

BuildSettingsText ParseBuildSettings(const std::string& text);

// Null when the setting is absent. The file is read at first use.
std::optional<std::string> GetBuildSetting(const std::string& key);
// Replaces what the file gave (tests); a null map goes back to the file.
void SetBuildSettings(const std::map<std::string, std::string>* values);
} // namespace kvinternal
