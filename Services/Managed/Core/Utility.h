#pragma once
// Typed readers of a settings map, for back ends that read their own settings on this side.
// An absent key, or text that does not parse, gives the caller's default.
#include <cstdint>
#include <string>
#include "Services/Managed/Core/SettingsMap.h"

namespace kvutil
{
class Utility
{
public:
    static std::string GetStringProperty(const std::string& propertyName, const kvinternal::SettingsMap& data,
                                         const std::string& defaultValue);
    static int32_t GetIntegerProperty(const std::string& propertyName, const kvinternal::SettingsMap& data,
                                      int32_t defaultValue);
    static float GetFloatProperty(const std::string& propertyName, const kvinternal::SettingsMap& data,
                                  float defaultValue);
    static bool GetBooleanProperty(const std::string& propertyName, const kvinternal::SettingsMap& data,
                                   bool defaultValue);

    // The conversions themselves: the whole text must be the number (blanks around it
    // allowed, as the class library's parsers take it).
    static bool TryParseInt32(const std::string& text, int32_t& value);
    static bool TryParseFloat(const std::string& text, float& value);
    static bool TryParseBoolean(const std::string& text, bool& value);
};
} // namespace kvutil
