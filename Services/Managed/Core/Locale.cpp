#include "Services/Managed/Core/Locale.h"
#include "Services/Managed/Core/Framework.h"

namespace kvutil
{
namespace
{
std::shared_ptr<Locale>& DefaultLocale()
{
    static std::shared_ptr<Locale> defaultLocale;
    return defaultLocale;
}
} // namespace

std::shared_ptr<Locale> Locale::Default()
{
    std::shared_ptr<Locale>& cached = DefaultLocale();
    if (cached == nullptr)
        cached = Framework::GetCurrentLocale();
    return cached;
}

const std::shared_ptr<Locale>& Locale::ENGLISH()
{
    static const std::shared_ptr<Locale> english = std::make_shared<Locale>("en", "");
    return english;
}

const std::shared_ptr<Locale>& Locale::US()
{
    static const std::shared_ptr<Locale> us = std::make_shared<Locale>("en", "US");
    return us;
}

std::shared_ptr<Locale> Locale::FromText(const std::optional<std::string>& text)
{
    if (!text || text->size() <= 4)
        return US();
    const size_t underscore = text->find('_');
    if (underscore == std::string::npos)
        return US();
    std::string language = text->substr(0, underscore);
    language = language.substr(0, language.find('-'));
    if (language.empty())
        return US();
    return std::make_shared<Locale>(language, text->substr(underscore + 1));
}

void Locale::ResetDefault()
{
    DefaultLocale().reset();
}
} // namespace kvutil
