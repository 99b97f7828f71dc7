#pragma once
// Typed readers of a back end's settings. A present key always gives a parsed value (text
// that is no number reads as 0 or false); only an absent key gives the default.
#include <cstdint>
#include <optional>
#include "Services/iOS/Core/BackendData.h"

namespace FrameworkWrapper
{
// Null data reads as no key at all.
std::optional<std::string> GetStringProperty(const std::string& key, const BackendData* data,
                                             std::optional<std::string> defaultValue = std::nullopt);
int32_t GetIntegerProperty(const std::string& key, const BackendData* data, int32_t defaultValue);
int64_t GetLongProperty(const std::string& key, const BackendData* data, int64_t defaultValue);
float GetFloatProperty(const std::string& key, const BackendData* data, float defaultValue);
bool GetBooleanProperty(const std::string& key, const BackendData* data, bool defaultValue);

// The parsing rules themselves: leading blanks, an optional sign, digits, the rest ignored;
// out of range saturates.
int64_t ParseLongValue(const std::string& text, int64_t minimum, int64_t maximum);
float ParseFloatValue(const std::string& text);
// True for a first significant character of Y, y, T, t or a digit 1 to 9 (after blanks, a
// sign and leading zeros).
bool ParseBooleanValue(const std::string& text);
} // namespace FrameworkWrapper
