#include "Services/iOS/Core/BackendDataReaders.h"
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace FrameworkWrapper
{
namespace
{
size_t SkipBlanks(const std::string& text, size_t at)
{
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

std::optional<std::string> GetStringProperty(const std::string& key, const BackendData* data,
                                             std::optional<std::string> defaultValue)
{
    if (data == nullptr)
        return defaultValue;
    auto found = data->find(key);
    if (found == data->end())
        return defaultValue;
    return found->second;
}

int64_t ParseLongValue(const std::string& text, int64_t minimum, int64_t maximum)
{
    size_t at = SkipBlanks(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    // Accumulated towards the sign so that the smallest value needs no overflow.
    int64_t value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at)
    {
        const int digit = text[at] - '0';
        if (negative)
        {
            if (value < (minimum + digit) / 10)
                return minimum;
            value = value * 10 - digit;
            if (value < minimum)
                return minimum;
        }
        else
        {
            if (value > (maximum - digit) / 10)
                return maximum;
            value = value * 10 + digit;
        }
    }
    return value;
}

float ParseFloatValue(const std::string& text)
{
    // from_chars reads the "C" convention whatever the process locale says.
    size_t at = SkipBlanks(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    if (at >= text.size() || !(IsDigit(text[at]) || text[at] == '.'))
        return 0.0f;
    float value = 0.0f;
    const char* first = text.data() + at;
    const std::from_chars_result read = std::from_chars(first, text.data() + text.size(), value);
    if (read.ec == std::errc::result_out_of_range)
    {
        // Too large or too small: the nearest the type holds.
        const bool tiny = std::strtod(std::string(first, read.ptr).c_str(), nullptr) < 1.0;
        value = tiny ? 0.0f : std::numeric_limits<float>::infinity();
    }
    else if (read.ec != std::errc())
        return 0.0f;
    return negative ? -value : value;
}

bool ParseBooleanValue(const std::string& text)
{
    size_t at = SkipBlanks(text, 0);
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    while (at < text.size() && text[at] == '0')
        ++at;
    if (at >= text.size())
        return false;
    const char c = text[at];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

int32_t GetIntegerProperty(const std::string& key, const BackendData* data, int32_t defaultValue)
{
    const std::optional<std::string> text = GetStringProperty(key, data);
    if (!text)
        return defaultValue;
    return static_cast<int32_t>(
        ParseLongValue(*text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t GetLongProperty(const std::string& key, const BackendData* data, int64_t defaultValue)
{
    const std::optional<std::string> text = GetStringProperty(key, data);
    if (!text)
        return defaultValue;
    return ParseLongValue(*text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

float GetFloatProperty(const std::string& key, const BackendData* data, float defaultValue)
{
    const std::optional<std::string> text = GetStringProperty(key, data);
    return text ? ParseFloatValue(*text) : defaultValue;
}

bool GetBooleanProperty(const std::string& key, const BackendData* data, bool defaultValue)
{
    const std::optional<std::string> text = GetStringProperty(key, data);
    return text ? ParseBooleanValue(*text) : defaultValue;
}
} // namespace FrameworkWrapper
