#include "Services/Managed/Core/BuildSettings.h"
#include "Services/Managed/Core/TrimWhitespace.h"
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/Debug.h"

namespace kvinternal
{
namespace
{
bool IsKey(const std::string& key)
{
    if (key.empty())
        return false;
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-'))
            return false;
    return true;
}

struct Settings
{
    bool loaded = false;
    std::map<std::string, std::string> values;
    std::optional<std::map<std::string, std::string>> override;
};

Settings& TheSettings()
{
    static Settings settings;
    return settings;
}

void LoadFile(Settings& settings)
{
    settings.loaded = true;
    const char* path = std::getenv("ORVEX_SERVICE_SETTINGS");
    if (path == nullptr || *path == '\0')
        return;
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        OrvexEngine::Debug::LogWarning(ScriptValue(ScriptString(std::string("The service settings file cannot be read: ") + path)));
        return;
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    BuildSettingsText parsed = ParseBuildSettings(text);
    settings.values = std::move(parsed.values);
    for (size_t line : parsed.badLines)
        OrvexEngine::Debug::LogWarning(
            ScriptValue(ScriptString("The service settings file has no entry on line " + std::to_string(line))));
}
} // namespace

BuildSettingsText ParseBuildSettings(const std::string& text)
{
    BuildSettingsText settings;
    size_t number = 0;
    for (size_t start = 0; start < text.size();)
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = TrimWhitespace(text.substr(start, end - start));
        ++number;
        start = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        const size_t equals = line.find('=');
        const std::string key = equals == std::string::npos ? std::string() : TrimWhitespace(line.substr(0, equals));
        if (!IsKey(key))
        {
            settings.badLines.push_back(number);
            continue;
        }
        settings.values[key] = TrimWhitespace(line.substr(equals + 1));
    }
    return settings;
}

std::optional<std::string> GetBuildSetting(const std::string& key)
{
    Settings& settings = TheSettings();
    const std::map<std::string, std::string>* values = &settings.values;
    if (settings.override)
        values = &*settings.override;
    else if (!settings.loaded)
        LoadFile(settings);
    auto found = values->find(key);
    if (found == values->end())
        return std::nullopt;
    return found->second;
}

void SetBuildSettings(const std::map<std::string, std::string>* values)
{
    Settings& settings = TheSettings();
    if (values != nullptr)
        settings.override = *values;
    else
        settings.override.reset();
}
} // namespace kvinternal
