// The footballers' sprite pages the game ships, "player_test" and "player_test_hd", against the
// kit maker over the shipped team files: every sprite it asks the loader for, for any person of
// any team in any outfit, is a key of the page it asks; and the pages draw the parts, each in
// the colours of its kit, skin or hair.
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>
#include "Game/Flow/Customization/CustomizationController.h"
#include "Game/Flow/Customization/CustomizationData.h"
#include "Game/Flow/Customization/PlayerAppearance.h"
#include "Game/Flow/Customization/SpriteLoaderLink.h"
#include "Game/Flow/Customization/TeamFile.h"
#include "Game/Flow/GameController.h"
#include "GameFlowTestSupport.h"
#include "KitTestSupport.h"
#include "ResourceTestFiles.h"
#include "Tools/SvgRasterizer/SvgRasterizer.h"

namespace
{
using Game::Outfit;
using Game::TeamID;

std::string ReadContent(const std::string& path)
{
    std::ifstream file(std::string(ORVEX_CONTENT_FOLDER) + "/" + path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A page's sprite as it ships: the drawing it is painted from and what its keys are painted in.
struct PageSprite
{
    std::string svg;
    std::vector<SvgKeyColor> paint;
};

uint32_t Hex(const std::string& text)
{
    return text.size() == 7 && text[0] == '#' ? uint32_t(std::stoul(text.substr(1), nullptr, 16)) : 0xffffffffu;
}

// A page's sprites by key (the name up to its first "."), and its cell.
std::map<std::string, PageSprite> PageSprites(const std::string& page, int* cell = nullptr)
{
    std::map<std::string, PageSprite> sprites;
    const nlohmann::json file = nlohmann::json::parse(ReadContent("Resources/TexturePages/" + page + ".json"), nullptr, false);
    if (file.is_discarded())
        return sprites;
    if (cell != nullptr)
        *cell = file["page"].value("cell", 0);
    for (const nlohmann::json& sprite : file["page"]["sprites"])
    {
        const std::string name = sprite["name"].get<std::string>();
        PageSprite& entry = sprites[name.substr(0, name.find('.'))];
        entry.svg = sprite.value("svg", "");
        if (sprite.contains("paint"))
            for (const auto& [key, colour] : sprite["paint"].items())
                entry.paint.push_back({Hex(key), Hex(colour.get<std::string>())});
    }
    return sprites;
}

// The colour most of a drawn sprite's opaque pixels show, 0xRRGGBB; ~0 when it cannot be drawn.
uint32_t MostShown(const PageSprite& sprite, int cell)
{
    std::vector<uint8_t> rgba;
    std::string error;
    if (!RasterizeSvgFile(std::string(ORVEX_CONTENT_FOLDER) + "/" + sprite.svg, sprite.paint, cell, cell, rgba, error))
    {
        ADD_FAILURE() << error;
        return ~0u;
    }
    std::map<uint32_t, int> shown;
    for (size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i + 3] == 255)
            ++shown[uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]];
    uint32_t most = ~0u;
    int count = 0;
    for (const auto& [colour, pixels] : shown)
        if (pixels > count)
            most = colour, count = pixels;
    return most;
}

// Every page and name the kit maker asks for, answered by the double's sprites.
class RecordingLoader : public kittest::SpriteDouble
{
public:
    Ref<OrvexEngine::Sprite> GetSprite(const std::string& page, const std::string& name) override
    {
        asked[page].insert(name);
        return SpriteDouble::GetSprite(page, name);
    }
    std::map<std::string, std::set<std::string>> asked;
};

class ShippedKitPages : public flowtest::GameFlowTest
{
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        previousLoader = Game::SpriteLoaderLink::current;
        Game::SpriteLoaderLink::current = &loader;
        files = std::make_unique<resourceapitest::InstalledResources>();
        std::vector<resourceapitest::TextAssetSource> teams;
        for (int32_t id = 1; id <= Game::kTeamCount; ++id)
        {
            const std::string name = Game::TeamIDName(TeamID(id));
            teams.push_back({name, ReadContent("Resources/Data/Teams/" + name + ".xml")});
        }
        kittest::InstallTeamFiles(*files, teams);
    }

    void TearDown() override
    {
        files.reset();
        Game::SpriteLoaderLink::current = previousLoader;
        GameFlowTest::TearDown();
    }

    RecordingLoader loader;
    Game::SpriteLoaderLink* previousLoader = nullptr;
    std::unique_ptr<resourceapitest::InstalledResources> files;
};
} // namespace

TEST_F(ShippedKitPages, EveryNameTheKitRulesGiveIsOnThePageTheyAsk)
{
    Game::CustomizationController& kits = AddFlowScript<Game::CustomizationController>("Customization");
    int looks = 0;
    for (int32_t id = 1; id <= Game::kTeamCount; ++id)
    {
        const Game::TeamInfo* team = kits.GetTeamById(TeamID(id));
        ASSERT_NE(nullptr, team) << Game::TeamIDName(TeamID(id));
        for (const Game::PlayerInfoList* people : {&team->players, &team->keepers, &team->heavies})
            for (const Game::PlayerInfo& person : *people)
                for (int32_t outfit = 0; outfit <= int32_t(Outfit::HELLOWEEN_SKELETON); ++outfit)
                    for (const bool gloves : {false, true})
                        for (const bool hd : {false, true})
                        {
                            ASSERT_TRUE(kits.GenerateNewAppeareance(TeamID(id), person.id, Outfit(outfit), gloves, hd,
                                                                    Ref<Game::PlayerAppearance>()));
                            ++looks;
                        }
    }
    EXPECT_GT(looks, 0);
    ASSERT_EQ(2u, loader.asked.size()) << "the standard and the HD page";
    for (const auto& [page, names] : loader.asked)
    {
        const std::map<std::string, PageSprite> sprites = PageSprites(page);
        ASSERT_FALSE(sprites.empty()) << page << " does not ship";
        std::vector<std::string> missing;
        for (const std::string& name : names)
            if (sprites.count(name) == 0)
                missing.push_back(name);
        EXPECT_TRUE(missing.empty()) << page << " lacks " << missing.size() << " of " << names.size()
                                     << " sprites, the first " << missing.front()
                                     << " (run OrvexKitPageWriter over Content)";
    }
}

// Every sprite is drawn from a kit part's drawing, and what it shows most is the colour its main
// key is painted in: a shirt shows its team's shirt colour, a head its skin tone.
TEST_F(ShippedKitPages, EverySpriteShowsItsPaintedMainColourMost)
{
    for (const char* name : {"player_test", "player_test_hd"})
    {
        int cell = 0;
        const std::map<std::string, PageSprite> page = PageSprites(name, &cell);
        ASSERT_FALSE(page.empty()) << name;
        ASSERT_GE(cell, 32) << name << ": a cell big enough to show a drawing";
        std::map<std::string, uint32_t> drawn;
        for (const auto& [key, sprite] : page)
        {
            ASSERT_EQ(0u, sprite.svg.rfind("Art/Kit/", 0)) << name << "/" << key << " is not drawn from a kit part";
            uint32_t main = ~0u;
            for (const SvgKeyColor& paint : sprite.paint)
                main = paint.key == 0xff00ff ? paint.color : main;
            ASSERT_NE(~0u, main) << key << " paints no main colour";
            // One drawing's picture serves every sprite of its colour: draw each pair once.
            const std::string once = sprite.svg + "/" + std::to_string(main);
            if (drawn.count(once) == 0)
                drawn[once] = MostShown(sprite, cell);
            EXPECT_EQ(main, drawn[once]) << name << "/" << key << " (" << sprite.svg << ")";
        }
    }
}

// Shirts take their team's kit colours, home and away apart; the four skin tones, the hair
// colours and the parts of one kit differ from each other; the HD page draws them alike.
TEST_F(ShippedKitPages, ThePagesDrawKitsSkinsAndHairApart)
{
    int cell = 0;
    const std::map<std::string, PageSprite> page = PageSprites("player_test", &cell);
    const std::map<std::string, PageSprite> hd = PageSprites("player_test_hd");
    ASSERT_FALSE(page.empty());
    const auto colour = [&](const std::string& key) {
        const auto found = page.find(key);
        return found != page.end() ? MostShown(found->second, cell) : ~0u;
    };
    const std::vector<std::vector<std::string>> apart = {
        {"player_shirt_1", "player_shirt_1_2", "player_shirt_2", "player_shirt_7"},
        {"player_shirt_1", "player_shorts_l_1", "player_sock_1", "player_shoe_1"},
        {"player_head_top_1", "player_head_top_2", "player_head_top_3", "player_head_top_4"},
        {"player_hair_1", "player_hair_2", "player_hair_3", "player_hair_4", "player_hair_5"},
        {"player_shirt_bunny_01", "player_shirt_suit_01", "player_shirt_skeleton_01", "player_shirt_hawaii_01"},
    };
    for (const std::vector<std::string>& group : apart)
        for (size_t i = 0; i < group.size(); ++i)
        {
            ASSERT_NE(~0u, colour(group[i])) << group[i];
            for (size_t j = i + 1; j < group.size(); ++j)
                EXPECT_NE(colour(group[i]), colour(group[j])) << group[i] << " and " << group[j];
        }
    // The parts are drawn as what they are: one team's shirt and shorts are not one drawing.
    EXPECT_NE(page.at("player_shirt_1").svg, page.at("player_shorts_l_1").svg);
    EXPECT_NE(page.at("player_head_top_1").svg, page.at("player_hair_1").svg);
    // A skin part and the neck tint of its tone agree, so a neck and a head meet in one colour.
    for (int32_t skin = 1; skin <= 4; ++skin)
    {
        const OrvexEngine::Color neck = Game::GetNeckColor(skin);
        const uint32_t head = colour("player_head_top_" + std::to_string(skin));
        EXPECT_NEAR(neck.r * 255.0f, float(head >> 16), 0.6f) << skin;
        EXPECT_NEAR(neck.g * 255.0f, float((head >> 8) & 0xff), 0.6f) << skin;
        EXPECT_NEAR(neck.b * 255.0f, float(head & 0xff), 0.6f) << skin;
    }
    for (const auto& [key, sprite] : hd)
    {
        const auto standard = page.find(key);
        if (standard == page.end())
            continue;
        EXPECT_EQ(standard->second.svg, sprite.svg) << key;
        ASSERT_EQ(standard->second.paint.size(), sprite.paint.size()) << key;
        for (size_t i = 0; i < sprite.paint.size(); ++i)
        {
            EXPECT_EQ(standard->second.paint[i].key, sprite.paint[i].key) << key;
            EXPECT_EQ(standard->second.paint[i].color, sprite.paint[i].color) << key;
        }
    }
}
