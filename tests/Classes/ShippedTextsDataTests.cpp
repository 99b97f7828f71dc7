// The text boxes of the shipped scenes and prefabs against the English table: a localized
// box's key has a text there, no box shows an
// authoring placeholder or a bare key, a localized box has the renderer its font goes to,
// and the screens a new player meets first carry their texts.
#include <gtest/gtest.h>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>
#include <map>
#include <sstream>
#include "tests/Classes/ShippedDataRun.h"

namespace ShippedTextsDataTestsFile
{
namespace
{
using namespace shipped;

// Object names the authoring tools give new text boxes, once left as their text.
const std::set<std::string> kPlaceholders = {"LabelSelect", "LabelTimeBall", "LabelNormalBall",
                                             "LabelDeceptionBall", "New Text", "Text", "Label"};

struct TextBox
{
    std::string where;
    std::string name;
    const Json* object;
    const Json* text;
    const Json* localize;
};

void Collect(const Json& node, const std::string& where, std::vector<TextBox>& boxes)
{
    if (node.is_array())
    {
        for (const Json& item : node)
            Collect(item, where, boxes);
        return;
    }
    if (!node.is_object())
        return;
    const std::string name = node.value("name", std::string());
    const std::string at = name.empty() ? where : where + "/" + name;
    if (const Json* text = FindScript(node, "CCText"))
        boxes.push_back({at, name, &node, text, FindScript(node, "Game.TBLocalize")});
    for (const auto& [key, value] : node.items())
        if (key != "components")
            Collect(value, at, boxes);
}

std::vector<TextBox> ShippedTextBoxes(std::vector<Json>& files)
{
    std::vector<std::string> paths;
    for (const char* folder : {"/Scenes", "/Prefabs"})
        for (const auto& entry : std::filesystem::directory_iterator(ContentFolder() + folder))
            if (entry.path().extension() == ".json")
                paths.push_back(entry.path().string());
    files.reserve(paths.size());
    std::vector<TextBox> boxes;
    for (const std::string& path : paths)
    {
        files.push_back(ReadJson(path));
        Collect(files.back(), std::filesystem::path(path).filename().string(), boxes);
    }
    return boxes;
}

std::string FieldText(const Json* component, const char* field)
{
    if (component == nullptr)
        return std::string();
    const Json fields = component->value("fields", Json::object());
    return fields.contains(field) && fields[field].is_string() ? fields[field].get<std::string>() : std::string();
}

bool HasMaterial(const Json& object)
{
    for (const Json& component : object.value("components", Json::array()))
        if (component.value("class", "") == "MeshRenderer")
            return !component.value("fields", Json::object()).value("m_Materials", Json::array()).empty();
    return false;
}

// The table's entries: one "KEY" = "text"; a line, lines of // comments between them.
std::map<std::string, std::string> ReadTable(const std::string& path)
{
    const std::regex entry(R"re(^\s*"([^"]+)"\s*=\s*"((?:[^"\\]|\\.)*)"\s*;\s*$)re");
    std::map<std::string, std::string> table;
    std::istringstream lines(ReadText(path));
    std::string line;
    while (std::getline(lines, line))
    {
        std::smatch match;
        if (std::regex_match(line, match, entry))
            EXPECT_TRUE(table.emplace(match[1], match[2]).second) << match[1] << " is in the table twice";
        else
            EXPECT_TRUE(line.empty() || line.rfind("//", 0) == 0) << "not an entry: " << line;
    }
    return table;
}

class ShippedTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table = ReadTable(ContentFolder() + "/Resources/Data/Languages/Strings/en.txt");
        ASSERT_GT(table.size(), 100u);
        boxes = ShippedTextBoxes(files);
    }

    // A key with an entry whose text is not empty.
    bool InTable(const std::string& key) const
    {
        const auto found = table.find(key);
        return found != table.end() && !found->second.empty();
    }

    std::map<std::string, std::string> table;
    std::vector<Json> files;
    std::vector<TextBox> boxes;
};
} // namespace

// A localized box shows its key's text; without an entry the player would show the key.
TEST_F(ShippedTexts, EveryLocalizedTextBoxsKeyIsInTheEnglishTable)
{
    int localized = 0;
    for (const TextBox& box : boxes)
    {
        if (box.localize == nullptr)
            continue;
        ++localized;
        std::string key = FieldText(box.localize, "key");
        if (key.empty())
            key = FieldText(box.text, "mText");
        // Empty both ways: the owning script sets the key when it shows the box.
        if (!key.empty())
        {
            EXPECT_TRUE(InTable(key)) << box.where << " has the key \"" << key << "\", which en.txt lacks";
        }
        EXPECT_TRUE(HasMaterial(*box.object)) << box.where << " has no text material for the language's font";
    }
    EXPECT_GT(localized, 20);
}

// A box that is not localized shows its authored text as it stands.
TEST_F(ShippedTexts, NoTextBoxShowsAPlaceholderOrABareKey)
{
    const std::regex keyShape("T_[A-Z0-9_]+");
    for (const TextBox& box : boxes)
    {
        const std::string text = FieldText(box.text, "mText");
        if (text.empty())
            continue;
        EXPECT_EQ(0u, kPlaceholders.count(text)) << box.where << " shows the placeholder \"" << text << "\"";
        if (box.localize == nullptr)
        {
            EXPECT_NE(box.name, text) << box.where << " shows its own name";
            EXPECT_FALSE(std::regex_match(text, keyShape)) << box.where << " shows the key \"" << text << "\"";
        }
    }
}

// The screens a new player meets: the texts they show, by where they sit.
TEST_F(ShippedTexts, TheFirstScreensCarryTheirLocalizedTexts)
{
    struct Expected
    {
        const char* file;
        const char* key;
    };
    const Expected rows[] = {
        {"MainMenuMainPanel.json", "T_APPNAME"},
        {"MainMenuMainPanel.json", "T_START"},
        {"MainMenuMainPanel.json", "T_OPTIONS"},
        {"PopupAnalytics.json", "T_GOOGLE_ANALYTICS_TEXT"},
        {"PopupAnalytics.json", "T_GOOGLE_ANALYTICS_YES"},
        {"PopupAnalytics.json", "T_GOOGLE_ANALYTICS_NO"},
        {"ShopPopupScreen.json", "T_SHOP_TEASER_1"},
        {"ShopPopupScreen.json", "T_JERSEY_TEASER_POPUP_BUY"},
        {"ShopPopupScreen.json", "T_JERSEY_TEASER_POPUP_GET"},
        {"LevelUI.json", "T_BALL_SELECTION"},
    };
    for (const Expected& row : rows)
    {
        bool found = false;
        for (const TextBox& box : boxes)
            if (box.localize != nullptr && box.where.rfind(row.file, 0) == 0 &&
                FieldText(box.localize, "key") == row.key)
                found = true;
        EXPECT_TRUE(found) << row.file << " has no localized box of " << row.key;
        EXPECT_TRUE(InTable(row.key)) << row.key;
    }
    // The tutorials' keys, which their scripts give the popup's label.
    for (const char* key : {"T_TUTORIAL_SHOOT_THE_PLAYERS", "T_TUTORIAL_SHOOT_THE_GOAL", "T_TUTORIAL_HEAVY",
                            "T_TUTORIAL_MASCOT", "T_TUTORIAL_KNOCKOUT_BALL", "T_TUTORIAL_HEAVY_METALL_BALL",
                            "T_SCROLL", "T_ZOOM", "T_TUTORIAL_EXTRA_TIME_BALL", "T_TUTORIAL_DECEPTION_BALL"})
        EXPECT_TRUE(InTable(key)) << key;
}

// The shop teaser's price is set by its script in digits: it needs a font of its own.
TEST_F(ShippedTexts, TheShopTeasersPriceHasAFontAndAMaterial)
{
    const Json scene = ReadJson(ContentFolder() + "/Scenes/ShopPopupScreen.json");
    const Json* teaser = nullptr;
    for (const Json& root : scene["objects"])
        if (root.value("name", "") == "ShopTeaser")
            teaser = &root;
    ASSERT_NE(nullptr, teaser);
    const Json* price = FindPath(*teaser, "Panel/Content/PriceText");
    ASSERT_NE(nullptr, price);
    const Json* text = FindScript(*price, "CCText");
    ASSERT_NE(nullptr, text);
    EXPECT_TRUE(text->value("fields", Json::object()).contains("mFont"));
    EXPECT_TRUE(HasMaterial(*price));
}
} // namespace ShippedTextsDataTestsFile
