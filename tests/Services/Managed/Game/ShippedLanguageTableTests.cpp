// The English language table the game ships: it reads without a problem and holds every key
// the game's code asks for, literal or built from a team code or an achievement title.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include "Game/Flow/Customization/TeamKits.h"
#include "Services/Managed/Core/LanguageTable.h"

namespace
{
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Quoted keys on code lines (comments skipped) and in the scene sources; a key ending in "_"
// is a family's prefix.
std::set<std::string> KeysNamedInCode()
{
    std::set<std::string> keys;
    const std::regex quoted("\"(T_[A-Za-z0-9_]*[A-Za-z0-9])\"");
    for (const char* folder : {"Game", "Services", "Platform", "Classes", "Content"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(ORVEX_SOURCE_FOLDER) + "/" + folder))
        {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h" && extension != ".json")
                continue;
            std::ifstream file(entry.path());
            for (std::string line; std::getline(file, line);)
            {
                const size_t start = line.find_first_not_of(" \t");
                if (start != std::string::npos && line.compare(start, 2, "//") == 0)
                    continue;
                for (std::sregex_iterator it(line.begin(), line.end(), quoted), end; it != end; ++it)
                    keys.insert((*it)[1].str());
            }
        }
    return keys;
}
} // namespace

TEST(ShippedLanguageTable, HoldsEveryKeyTheGameAsksFor)
{
    const std::string text = ReadFile(std::string(ORVEX_SOURCE_FOLDER) + "/Content/Resources/Data/Languages/Strings/en.txt");
    ASSERT_FALSE(text.empty());
    const kvinternal::LanguageTableText table = kvinternal::ParseLanguageTable(text);
    for (const kvinternal::LanguageTableProblem& problem : table.problems)
        ADD_FAILURE() << "line " << problem.line << ": " << problem.what;
    std::set<std::string> present;
    for (const auto& entry : table.entries)
        EXPECT_TRUE(present.insert(entry.first).second) << "given twice: " << entry.first;

    std::set<std::string> wanted = KeysNamedInCode();
    ASSERT_GT(wanted.size(), 40u);
    for (const std::string& key : std::set<std::string>(wanted))
        // An achievement's title comes with its description; other titles stand alone.
        if (key.rfind("T_ACH_", 0) == 0 && key.size() > 6 && key.compare(key.size() - 6, 6, "_TITLE") == 0)
            wanted.insert(key.substr(0, key.size() - 6) + "_DESC");
    for (int32_t id = 1; id <= Game::kTeamCount; ++id)
    {
        const std::string team = "T_TEAM_" + Game::TeamIDName(Game::TeamID(id));
        wanted.insert(team);
        wanted.insert(team + "_SHORT");
    }
    for (const std::string& key : wanted)
        EXPECT_EQ(1u, present.count(key)) << "missing: " << key;
}
