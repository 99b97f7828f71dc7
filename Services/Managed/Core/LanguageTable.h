#pragma once
// The text of a language table file, read into key-text pairs. A line holds an entry when it
// has an equals sign: the key between its first two double quotes, the text from the third
// to the last double quote with escapes converted.
#include <string>
#include <utility>
#include <vector>

namespace kvinternal
{
struct LanguageTableProblem
{
    // 1-based.
    size_t line;
    std::string what;
};

struct LanguageTableText
{
    // In file order; a repeated key keeps its first text.
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<LanguageTableProblem> problems;
};

LanguageTableText ParseLanguageTable(const std::string& text);
// Backslash escapes: \\ \n \t and \u with four hexadecimal digits; another character after
// a backslash drops both; a last backslash stays. False (text unchanged) for a \u without
// four hexadecimal digits.
bool ConvertLanguageEscapes(const std::string& text, std::string& converted);
} // namespace kvinternal
