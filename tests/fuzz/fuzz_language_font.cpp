// Arbitrary bytes as a language font recipe of the shipped resources and as a language table
// the font's characters come from. Invariants: reading never crashes; a refused recipe names
// the file; an accepted one has a family, a size in range and either languages or the others;
// the characters are ascending, hold printable ASCII and nothing below 32 or beyond U+FFFF,
// and a refused table is named.
#include <algorithm>
#include <cstdint>
#include <string>
#include "Tools/PlayerDataBuilder/LanguageFontSource.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char name[] = "Resources/Data/Languages/Fonts/fuzz.json";
    const std::string text(reinterpret_cast<const char*>(data), size);
    ContentLanguageFont font;
    std::string error;
    if (!ReadContentLanguageFont(text.data(), text.size(), name, font, error))
        FuzzCheck(error.rfind(name, 0) == 0 && error.size() > sizeof(name), "a refusal names the file");
    else
    {
        FuzzCheck(!font.family.empty(), "a font has a family");
        FuzzCheck(font.size >= 8 && font.size <= 128, "a size is in range");
        FuzzCheck(font.otherLanguages == font.languages.empty(), "languages or the others");
    }

    ContentLanguageFont korean;
    korean.languages = {"ko"};
    std::vector<uint32_t> characters;
    if (!LanguageFontCharacters(korean, {{"ko_KR", text}}, {}, characters, error))
    {
        FuzzCheck(error.find("ko_KR") != std::string::npos, "a refused table is named");
        return 0;
    }
    FuzzCheck(std::is_sorted(characters.begin(), characters.end()) &&
                  std::adjacent_find(characters.begin(), characters.end()) == characters.end(),
              "characters ascend, each once");
    FuzzCheck(characters.size() >= 95 && characters.front() == 32, "printable ASCII is held");
    FuzzCheck(characters.back() <= 0xFFFF, "nothing beyond U+FFFF");
    return 0;
}
