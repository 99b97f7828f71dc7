#include "Platform/Host/HostLocale.h"
#include <cstdlib>
#include <optional>

namespace
{
struct Settings
{
    std::vector<std::string> languages;
    std::string region;
};

std::optional<Settings>& Override()
{
    static std::optional<Settings> settings;
    return settings;
}

// "de_AT.UTF-8@euro" gives de and AT; "C" and "POSIX" give nothing.
Settings FromEnvironment()
{
    Settings settings;
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string locale;
    for (const char* name : names)
    {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
        {
            locale = value;
            break;
        }
    }
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX")
        locale.clear();
    const size_t underscore = locale.find('_');
    const std::string language = locale.substr(0, underscore);
    if (underscore != std::string::npos)
        settings.region = locale.substr(underscore + 1);
    if (const char* preferred = std::getenv("LANGUAGE"); preferred != nullptr && *preferred != '\0')
    {
        std::string list = preferred;
        for (size_t start = 0; start <= list.size();)
        {
            size_t end = list.find(':', start);
            if (end == std::string::npos)
                end = list.size();
            std::string entry = list.substr(start, end - start);
            entry = entry.substr(0, entry.find('_'));
            if (!entry.empty())
                settings.languages.push_back(entry);
            start = end + 1;
        }
    }
    if (settings.languages.empty() && !language.empty())
        settings.languages.push_back(language);
    return settings;
}
} // namespace

std::vector<std::string> GetHostPreferredLanguages()
{
    return Override() ? Override()->languages : FromEnvironment().languages;
}

std::string GetHostRegionCode()
{
    return Override() ? Override()->region : FromEnvironment().region;
}

void SetHostLocale(const std::vector<std::string>& preferredLanguages, const std::string& regionCode)
{
    Override() = Settings{preferredLanguages, regionCode};
}

void ResetHostLocale()
{
    Override().reset();
}
