#pragma once
// The game's one language table: chosen by locale (locale, then language, then English),
// read from a text resource, answering texts by key and filling named parameters.
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Services/Managed/Core/OrderedMap.h"

namespace kvutil
{
class Locale;

class Language
{
public:
    // Null locale: the device's. The same locale object again does nothing once its table
    // loaded; a load that found no table (or failed) may be tried again.
    static void Load(const std::string& languagePath, std::shared_ptr<Locale> locale);
    // The key itself when the table has no entry for it.
    static std::string Get(const std::string& key);
    // The key first, then parameter name and value pairs; each "{name}" is replaced.
    static std::string GetStringWithParams(const std::vector<std::string>& ckey);
    static std::string GetStringWithParams(const std::string& key,
                                           const kvinternal::OrderedMap<std::string, std::string>& paramMap);

    // Loads a table from its text directly (what Load does with the resource's text).
    static void LoadFromText(const std::string& text);
    static size_t GetEntryCount();
    static std::shared_ptr<Locale> GetCurrentLocale();
    // Empty table, no locale (tests).
    static void Reset();
};
} // namespace kvutil
