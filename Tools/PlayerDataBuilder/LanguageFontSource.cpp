#include "Tools/PlayerDataBuilder/LanguageFontSource.h"
#include <algorithm>
#include <cstdio>
#include <set>
#include "Tools/PlayerDataBuilder/ContentSource.h"

namespace
{
const ContentValue* Find(const ContentValue& object, const std::string& name)
{
    for (const ContentMember& member : object.members)
        if (member.name == name)
            return &member.value;
    return nullptr;
}

bool IsLanguageCode(const std::string& code)
{
    return code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// False at the first malformed sequence, overlong form or surrogate.
bool DecodeUtf8(const std::string& text, std::set<uint32_t>& out, uint32_t& beyond)
{
    beyond = 0;
    for (size_t i = 0; i < text.size();)
    {
        const uint8_t lead = uint8_t(text[i]);
        const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= text.size() + (extra == 0 ? 1 : 0))
            return false;
        uint32_t code = extra == 0 ? lead : extra == 1 ? lead & 0x1Fu : extra == 2 ? lead & 0x0Fu : lead & 0x07u;
        for (int k = 1; k <= extra; ++k)
        {
            const uint8_t next = uint8_t(text[i + size_t(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        static const uint32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        if (code > 0xFFFF && beyond == 0)
            beyond = code;
        if (code >= 32 && code != 0x7F)
            out.insert(code);
        i += size_t(extra) + 1;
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
    const ContentValue* recipe = Find(root, "font");
    if (root.members.size() != 1 || recipe == nullptr || recipe->kind != ContentValue::kObject)
        return fail("", "a language font file holds one \"font\" object");
    for (const ContentMember& member : recipe->members)
        if (member.name != "family" && member.name != "style" && member.name != "size" && member.name != "languages" &&
            member.name != "otherLanguages")
            return fail("font", "unknown key \"" + member.name + "\"");
    font = ContentLanguageFont();
    const ContentValue* family = Find(*recipe, "family");
    if (family == nullptr || family->kind != ContentValue::kString || family->text.empty())
        return fail("font.family", "the font's family is a name fontconfig knows");
    font.family = family->text;
    if (const ContentValue* style = Find(*recipe, "style"))
    {
        if (style->kind != ContentValue::kString)
            return fail("font.style", "the style is a string, such as \"Bold\"");
        font.style = style->text;
    }
    if (const ContentValue* pixels = Find(*recipe, "size"))
    {
        if (pixels->kind != ContentValue::kNumber || !pixels->isInteger || pixels->integer < 8 || pixels->integer > 128)
            return fail("font.size", "the size is a whole number of pixels from 8 to 128");
        font.size = int(pixels->integer);
    }
    const ContentValue* languages = Find(*recipe, "languages");
    const ContentValue* others = Find(*recipe, "otherLanguages");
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
