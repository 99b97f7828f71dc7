#include "Services/Managed/Core/Language.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/TextAsset.h"
#include "Services/Managed/Core/LanguageTable.h"
#include "Services/Managed/Core/Locale.h"

namespace kvutil
{
namespace
{
std::map<std::string, std::string>& LanguageItems()
{
    static std::map<std::string, std::string> languageItems;
    return languageItems;
}

std::shared_ptr<Locale>& CurrentLocale()
{
    static std::shared_ptr<Locale> currentLocale;
    return currentLocale;
}

void LogText(const std::string& text)
{
    OrvexEngine::Debug::Log(ScriptValue(ScriptString(text)));
}

Ref<OrvexEngine::TextAsset> LoadText(const std::string& path)
{
    return OrvexEngine::Resources::Load<OrvexEngine::TextAsset>(ScriptString(path));
}

void ReplaceAll(std::string& text, const std::string& pattern, const std::string& value)
{
    if (pattern.empty())
        return;
    for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + value.size()))
        text.replace(at, pattern.size(), value);
}
} // namespace

void Language::Load(const std::string& languagePath, std::shared_ptr<Locale> locale)
{
    if (locale == nullptr)
        locale = Locale::Default();
    if (locale == CurrentLocale())
        return;
    Ref<OrvexEngine::TextAsset> asset = LoadText(languagePath + "/" + locale->LanguageCode + "_" + locale->CountryCode);
    if (!asset)
        asset = LoadText(languagePath + "/" + locale->LanguageCode);
    if (!asset)
        asset = LoadText(languagePath + "/" + Locale::ENGLISH()->LanguageCode);
    LanguageItems().clear();
    CurrentLocale() = nullptr;
    if (!asset)
    {
        LogText("no languages found");
        return;
    }
    LoadFromText(std::string(asset->get_text().View()));
    // Kept only after a load that read a table, so a failed one can be tried again.
    CurrentLocale() = locale;
}

void Language::LoadFromText(const std::string& text)
{
    kvinternal::LanguageTableText table = kvinternal::ParseLanguageTable(text);
    LanguageItems().clear();
    for (auto& entry : table.entries)
        LanguageItems().emplace(std::move(entry.first), std::move(entry.second));
    for (const kvinternal::LanguageTableProblem& problem : table.problems)
        OrvexEngine::Debug::LogWarning(
            ScriptValue(ScriptString("Language table line " + std::to_string(problem.line) + ": " + problem.what)));
}

std::string Language::Get(const std::string& key)
{
    auto found = LanguageItems().find(key);
    return found != LanguageItems().end() ? found->second : key;
}

std::string Language::GetStringWithParams(const std::vector<std::string>& ckey)
{
    if (ckey.empty())
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    std::string result = Get(ckey[0]);
    for (size_t i = 1; i + 1 < ckey.size(); i += 2)
        ReplaceAll(result, "{" + ckey[i] + "}", ckey[i + 1]);
    return result;
}

std::string Language::GetStringWithParams(const std::string& key,
                                          const kvinternal::OrderedMap<std::string, std::string>& paramMap)
{
    std::string result = Get(key);
    for (const auto& parameter : paramMap)
        ReplaceAll(result, "{" + parameter.first + "}", parameter.second);
    return result;
}

size_t Language::GetEntryCount()
{
    return LanguageItems().size();
}

std::shared_ptr<Locale> Language::GetCurrentLocale()
{
    return CurrentLocale();
}

void Language::Reset()
{
    LanguageItems().clear();
    CurrentLocale() = nullptr;
}
} // namespace kvutil
