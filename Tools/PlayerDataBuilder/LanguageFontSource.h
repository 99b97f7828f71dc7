#pragma once
// A language font the builder rasterises for the localization: a resource file under
// "Resources/Data/Languages/Fonts/" holding {"font": {"family", "style", "size", "languages"}}
// (or "otherLanguages": true in place of "languages"). The font file is the system font of
// that family and style as fontconfig finds it; its glyphs are those of ASCII and of the
// language tables ("Data/Languages/Strings/<code>" and "<code>_<country>") of its languages.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ContentLanguageFont
{
    std::string family;
    // "" takes the family's regular face.
    std::string style;
    // The pixel size the glyphs are drawn at and text boxes lay out at, 8 to 128.
    int size = 32;
    // Two-letter language codes, lower case.
    std::vector<std::string> languages;
    // The tables of every language no other font names.
    bool otherLanguages = false;
};

// False with the file name, the place in it and the reason on malformed text, an unknown key,
// a missing family, a size out of range or neither (or both) of languages and otherLanguages.
bool ReadContentLanguageFont(const char* text, size_t size, const std::string& fileName, ContentLanguageFont& font,
                             std::string& error);

// A shipped language table: its file name without extension ("en", "zh_TW") and its text.
typedef std::pair<std::string, std::string> LanguageTableText;

// The language of a table name: the part before "_", lower case.
std::string LanguageOfTable(const std::string& tableName);

// The characters the font must hold, ascending: printable ASCII, and every character from 32
// up of the tables of its languages (claimed: the languages the other fonts name). A language
// without a table of its own shows the English one ("en"), as the language loader falls back.
// False with the reason, naming the table, for a character beyond U+FFFF (text boxes count
// UTF-16 units) or text that is not UTF-8.
bool LanguageFontCharacters(const ContentLanguageFont& font, const std::vector<LanguageTableText>& tables,
                            const std::vector<std::string>& claimed, std::vector<uint32_t>& characters,
                            std::string& error);
