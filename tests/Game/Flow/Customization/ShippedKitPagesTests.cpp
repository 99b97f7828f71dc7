// The footballers' sprite pages the game ships, "player_test" and "player_test_hd", against the
// kit maker over the shipped team files: every sprite it asks the loader for, for any person of
// any team in any outfit, is a key of the page it asks; and the pages draw the parts apart.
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

namespace
{
using Game::Outfit;
using Game::TeamID;

std::string ReadContent(const std::string& path)
{
    std::ifstream file(std::string(ORVEX_CONTENT_FOLDER) + "/" + path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A page's sprites by key (the name up to its first "."): their colours.
std::map<std::string, std::vector<int>> PageSprites(const std::string& page)
{
    std::map<std::string, std::vector<int>> sprites;
    const nlohmann::json file = nlohmann::json::parse(ReadContent("Resources/TexturePages/" + page + ".json"), nullptr, false);
    if (file.is_discarded())
        return sprites;
    for (const nlohmann::json& sprite : file["page"]["sprites"])
    {
        const std::string name = sprite["name"].get<std::string>();
        sprites[name.substr(0, name.find('.'))] = sprite.value("color", std::vector<int>{255, 255, 255, 255});
    }
    return sprites;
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
        const std::map<std::string, std::vector<int>> sprites = PageSprites(page);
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

// Shirts take their team's kit colours, home and away apart; the four skin tones, the hair
// colours and the parts of one kit differ from each other; the HD page draws them alike.
TEST_F(ShippedKitPages, ThePagesDrawKitsSkinsAndHairApart)
{
    const std::map<std::string, std::vector<int>> page = PageSprites("player_test");
    const std::map<std::string, std::vector<int>> hd = PageSprites("player_test_hd");
    ASSERT_FALSE(page.empty());
    const auto colour = [&](const std::string& key) {
        const auto found = page.find(key);
        return found != page.end() ? found->second : std::vector<int>();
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
            ASSERT_FALSE(colour(group[i]).empty()) << group[i];
            for (size_t j = i + 1; j < group.size(); ++j)
                EXPECT_NE(colour(group[i]), colour(group[j])) << group[i] << " and " << group[j];
        }
    // A skin part and the neck tint of its tone agree, so a neck and a head meet in one colour.
    for (int32_t skin = 1; skin <= 4; ++skin)
    {
        const OrvexEngine::Color neck = Game::GetNeckColor(skin);
        const std::vector<int> head = colour("player_head_top_" + std::to_string(skin));
        ASSERT_EQ(4u, head.size());
        EXPECT_NEAR(neck.r * 255.0f, head[0], 0.6f) << skin;
        EXPECT_NEAR(neck.g * 255.0f, head[1], 0.6f) << skin;
        EXPECT_NEAR(neck.b * 255.0f, head[2], 0.6f) << skin;
    }
    for (const auto& [key, rgba] : hd)
    {
        if (page.count(key) != 0)
        {
            EXPECT_EQ(page.at(key), rgba) << key;
        }
    }
}
