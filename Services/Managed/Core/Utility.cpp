#include "Services/Managed/Core/Utility.h"
#include "Services/Managed/Core/TrimWhitespace.h"
#include <cctype>
#include <charconv>

namespace kvutil
{
namespace
{
using kvinternal::TrimWhitespace;

// One sign at most: "+-1" and "++1" are no numbers; the whole text must be the number.
template <typename Number>
bool TryParseNumber(const std::string& text, Number& value)
{
    std::string number = TrimWhitespace(text);
    const bool plus = !number.empty() && number[0] == '+';
    if (plus)
        number.erase(0, 1);
    if (number.empty() || number[0] == '+' || (plus && number[0] == '-'))
        return false;
    Number parsed = 0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), parsed);
    if (read.ec != std::errc() || read.ptr != number.data() + number.size())
        return false;
    value = parsed;
    return true;
}
} // namespace

bool Utility::TryParseInt32(const std::string& text, int32_t& value)
{
    return TryParseNumber(text, value);
}

bool Utility::TryParseFloat(const std::string& text, float& value)
{
    return TryParseNumber(text, value);
}

bool Utility::TryParseBoolean(const std::string& text, bool& value)
{
    std::string word = TrimWhitespace(text);
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "true")
        value = true;
    else if (word == "false")
        value = false;
    else
        return false;
    return true;
}

std::string Utility::GetStringProperty(const std::string& propertyName, const kvinternal::SettingsMap& data,
                                       const std::string& defaultValue)
{
    const std::string* value = data.Find(propertyName);
    return value != nullptr ? *value : defaultValue;
}

int32_t Utility::GetIntegerProperty(const std::string& propertyName, const kvinternal::SettingsMap& data,
                                    int32_t defaultValue)
{
    const std::string* text = data.Find(propertyName);
    int32_t value = 0;
    return text != nullptr && TryParseInt32(*text, value) ? value : defaultValue;
}

float Utility::GetFloatProperty(const std::string& propertyName, const kvinternal::SettingsMap& data,
                                float defaultValue)
{
    const std::string* text = data.Find(propertyName);
    float value = 0.0f;
    return text != nullptr && TryParseFloat(*text, value) ? value : defaultValue;
}

bool Utility::GetBooleanProperty(const std::string& propertyName, const kvinternal::SettingsMap& data,
                                 bool defaultValue)
{
    const std::string* text = data.Find(propertyName);
    bool value = false;
    return text != nullptr && TryParseBoolean(*text, value) ? value : defaultValue;
}
} // namespace kvutil
