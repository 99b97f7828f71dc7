#pragma once
// A language and country code pair, and the device's locale, read once and cached. Locales
// are shared objects: the language table tells a locale it already loaded by identity.
#include <memory>
#include <optional>
#include <string>

namespace kvutil
{
class Locale
{
public:
    Locale(std::string language, std::string country)
        : LanguageCode(std::move(language))
        , CountryCode(std::move(country))
    {
    }

    // The device's locale, asked once per run.
    static std::shared_ptr<Locale> Default();
    static const std::shared_ptr<Locale>& ENGLISH();
    static const std::shared_ptr<Locale>& US();
    // A native locale text: split at its underscore, the language taken before any "-"
    // ("zh-Hans_CN" gives zh and CN); texts of 4 characters or fewer, or without an
    // underscore, give the shared US locale.
    static std::shared_ptr<Locale> FromText(const std::optional<std::string>& text);
    // Forgets the cached device locale (tests).
    static void ResetDefault();

    std::string LanguageCode;
    std::string CountryCode;
};
} // namespace kvutil
