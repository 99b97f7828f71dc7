#include "Tools/PlayerDataBuilder/LanguageFontSource.h"
#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>
#include "Runtime/Core/Utilities/UTF8.h"
#include "Tools/PlayerDataBuilder/ContentSource.h"

namespace
{
bool IsLanguageCode(const std::string& code)
{
    return code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// False at the first malformed sequence, overlong form or surrogate, or a sequence cut off
// at the end.
bool DecodeUtf8(const std::string& text, std::set<uint32_t>& out, uint32_t& beyond)
{
    beyond = 0;
    if (!IsWellFormedUTF8(text.data(), text.size()))
        return false;
    std::vector<uint16_t> units(text.size());
    size_t count = 0;
    UTF8ToUTF16(text.data(), text.size(), units.data(), &count);
    for (size_t i = 0; i < count; ++i)
    {
        uint32_t code = units[i];
        // Well-formed input gives surrogates only in pairs.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < count)
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00u);
        if (code > 0xFFFF && beyond == 0)
            beyond = code;
        if (code >= 32 && code != 0x7F)
            out.insert(code);
    }
    return true;
}
} // namespace

bool ReadContentLanguageFont(const char* text, size_t size, const std::string& fileName, ContentLanguageFont& font,
                             std::string& error)
{
    const auto fail = [&](const std::string& where, const std::string& reason) {
        error = fileName + (where.empty() ? "" : ": " + where) + ": " + reason;
        return false;
    };
    ContentValue root;
    if (!ReadContentValueFile(text, size, fileName, root, error))
        return false;
    const ContentValue* recipe = FindContentMember(root, "font");
    if (root.members.size() != 1 || recipe == nullptr || recipe->kind != ContentValue::kObject)
        return fail("", "a language font file holds one \"font\" object");
    for (const ContentMember& member : recipe->members)
        if (member.name != "family" && member.name != "style" && member.name != "size" && member.name != "languages" &&
            member.name != "otherLanguages")
            return fail("font", "unknown key \"" + member.name + "\"");
    font = ContentLanguageFont();
    const ContentValue* family = FindContentMember(*recipe, "family");
    if (family == nullptr || family->kind != ContentValue::kString || family->text.empty())
        return fail("font.family", "the font's family is a name fontconfig knows");
    font.family = family->text;
    if (const ContentValue* style = FindContentMember(*recipe, "style"))
    {
        if (style->kind != ContentValue::kString)
            return fail("font.style", "the style is a string, such as \"Bold\"");
        font.style = style->text;
    }
    if (const ContentValue* pixels = FindContentMember(*recipe, "size"))
    {
        if (pixels->kind != ContentValue::kNumber || !pixels->isInteger || pixels->integer < 8 || pixels->integer > 128)
            return fail("font.size", "the size is a whole number of pixels from 8 to 128");
        font.size = int(pixels->integer);
    }
    const ContentValue* languages = FindContentMember(*recipe, "languages");
    const ContentValue* others = FindContentMember(*recipe, "otherLanguages");
    if (others != nullptr && others->kind != ContentValue::kBool)
        return fail("font.otherLanguages", "otherLanguages is true or false");
    font.otherLanguages = others != nullptr && others->boolean;
    if ((languages != nullptr) == font.otherLanguages)
        return fail("font", "a font names its languages or takes the other languages, one of the two");
    if (languages != nullptr)
    {
        if (languages->kind != ContentValue::kArray || languages->items.empty())
            return fail("font.languages", "a list of two-letter language codes");
        for (const ContentValue& code : languages->items)
        {
            if (code.kind != ContentValue::kString || !IsLanguageCode(code.text))
                return fail("font.languages", "a list of two-letter language codes in lower case");
            font.languages.push_back(code.text);
        }
    }
    return true;
}

std::string LanguageOfTable(const std::string& tableName)
{
    std::string language = tableName.substr(0, tableName.find('_'));
    std::transform(language.begin(), language.end(), language.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return language;
}

bool LanguageFontCharacters(const ContentLanguageFont& font, const std::vector<LanguageTableText>& tables,
                            const std::vector<std::string>& claimed, std::vector<uint32_t>& characters,
                            std::string& error)
{
    std::set<uint32_t> found;
    for (uint32_t c = 32; c < 127; ++c)
        found.insert(c);
    const auto covers = [&](const std::string& language) {
        if (font.otherLanguages)
            return std::find(claimed.begin(), claimed.end(), language) == claimed.end();
        return std::find(font.languages.begin(), font.languages.end(), language) != font.languages.end();
    };
    std::set<std::string> withTable;
    std::vector<const LanguageTableText*> used;
    for (const LanguageTableText& table : tables)
        if (covers(LanguageOfTable(table.first)))
        {
            used.push_back(&table);
            withTable.insert(LanguageOfTable(table.first));
        }
    const bool someWithout = !font.otherLanguages && withTable.size() < font.languages.size();
    for (const LanguageTableText& table : tables)
        if ((someWithout || font.otherLanguages) && LanguageOfTable(table.first) == "en" &&
            std::find(used.begin(), used.end(), &table) == used.end())
            used.push_back(&table);
    for (const LanguageTableText* table : used)
    {
        uint32_t beyond = 0;
        if (!DecodeUtf8(table->second, found, beyond))
        {
            error = "the language table " + table->first + " is not UTF-8";
            return false;
        }
        if (beyond != 0)
        {
            char code[16];
            std::snprintf(code, sizeof(code), "U+%04X", unsigned(beyond));
            error = "the language table " + table->first + " holds " + code +
                    ", beyond what text boxes draw (U+FFFF)";
            return false;
        }
    }
    characters.assign(found.begin(), found.end());
    return true;
}
