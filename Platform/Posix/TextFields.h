#pragma once
// Fields of the line-based, tab-separated text files of the host layers: backslash,
// tab, line feed, carriage return and NUL are escaped (\\ \t \n \r \0), and numbers must
// fill their whole field.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

void AppendEscapedField(std::string& out, std::string_view text);
// False for a lone or unknown escape.
bool UnescapeField(std::string_view field, std::string* out);
// The line split at every tab.
std::vector<std::string_view> SplitFields(std::string_view line);

bool ParseWholeField(std::string_view text, int32_t* value);
bool ParseWholeField(std::string_view text, int64_t* value);
bool ParseWholeField(std::string_view text, uint32_t* value);
bool ParseWholeField(std::string_view text, uint64_t* value);
bool ParseWholeField(std::string_view text, float* value);
bool ParseWholeField(std::string_view text, double* value);
