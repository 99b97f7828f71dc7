// The team flags the shipped sources hold: every list a component picks a team's flag from
// names one drawing per team in team order, the team screen shows each team its own flag at
// the flag's shape, and the drawings hold their flags' colours where a player sees them.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>
#include "Tools/SvgRasterizer/SvgRasterizer.h"
#include "tests/Classes/ShippedDataRun.h"

namespace ShippedTeamFlagsTestsFile
{
namespace
{
using namespace shipped;

// The teams' codes by id, 1 to 32, as the game numbers them.
const char* const kTeamCodes[] = {"BRA", "GER", "ARG", "ITA", "ENG", "FRA", "NED", "ESP", "POR", "USA", "RUS",
                                  "JPN", "CHI", "COL", "URU", "ECU", "BEL", "GRE", "CRO", "SUI", "MEX", "CRC",
                                  "HON", "AUS", "KOR", "ALG", "GHA", "CMR", "NGA", "CIV", "IRN", "BHI"};
constexpr int kTeamCount = int(sizeof(kTeamCodes) / sizeof(kTeamCodes[0]));

std::string TeamCode(int id)
{
    return kTeamCodes[id - 1];
}

// The file name, without its folder and ".svg", of the drawing a sprite asset shows.
std::string DrawingOf(const std::string& asset)
{
    const std::string path = ContentFolder() + "/Assets/" + asset + ".json";
    if (!std::filesystem::exists(path))
        return "(no asset " + asset + ")";
    const Json sprite = ReadJson(path)["sprite"];
    if (!sprite.contains("svg"))
        return "(" + asset + " is drawn from no picture)";
    const std::string svg = sprite["svg"].get<std::string>();
    if (!std::filesystem::exists(ContentFolder() + "/" + svg))
        return "(no picture " + svg + ")";
    return std::filesystem::path(svg).stem().string();
}

struct FlagList
{
    std::string where;
    std::string script;
    Json flags;
};

// Every "teamFlag" field of a script component below the source object.
void CollectFlagLists(const Json& object, const std::string& where, std::vector<FlagList>& lists)
{
    const std::string here = where + "/" + object.value("name", object.value("prefab", std::string("?")));
    for (const Json& component : object.value("components", Json::array()))
        if (component.contains("fields") && component["fields"].contains("teamFlag"))
            lists.push_back({here, component.value("script", ""), component["fields"]["teamFlag"]});
    for (const Json& child : object.value("children", Json::array()))
        CollectFlagLists(child, here, lists);
}

std::vector<FlagList> ShippedFlagLists()
{
    std::vector<FlagList> lists;
    for (const char* folder : {"Prefabs", "Scenes"})
        for (const auto& entry : std::filesystem::directory_iterator(ContentFolder() + "/" + folder))
        {
            if (entry.path().extension() != ".json")
                continue;
            const Json file = ReadJson(entry.path().string());
            const std::string name = entry.path().filename().string();
            if (file.contains("prefab"))
                CollectFlagLists(file["prefab"], name, lists);
            for (const Json& root : file.value("objects", Json::array()))
                CollectFlagLists(root, name, lists);
        }
    return lists;
}

// A colour a player tells apart on a flag, as drawn with its light shading.
enum class Seen
{
    kClear, kWhite, kBlack, kRed, kYellow, kGreen, kBlue, kPole
};

bool Shows(const uint8_t* p, Seen seen)
{
    const int r = p[0], g = p[1], b = p[2], a = p[3];
    if (seen == Seen::kClear)
        return a < 10;
    if (a < 245)
        return false;
    switch (seen)
    {
    case Seen::kWhite: return r > 190 && g > 190 && b > 190;
    case Seen::kBlack: return r < 90 && g < 90 && b < 90;
    case Seen::kRed: return r > 150 && g < 90 && b < 100;
    case Seen::kYellow: return r > 170 && g > 140 && b < 90;
    case Seen::kGreen: return g > r + 40 && g > b + 40;
    case Seen::kBlue: return b > r + 40 && b > g + 40;
    // The pole is not shaded: its own brown.
    case Seen::kPole: return std::abs(r - 0x5a) <= 2 && std::abs(g - 0x46) <= 2 && std::abs(b - 0x32) <= 2;
    default: return false;
    }
}

const char* Name(Seen seen)
{
    static const char* const names[] = {"clear", "white", "black", "red", "yellow", "green", "blue", "the pole"};
    return names[int(seen)];
}

struct Spot
{
    // Across and down the picture, 0 to 1 from its top left.
    float x, y;
    Seen seen;
};

struct Drawing
{
    const char* asset;
    std::vector<Spot> spots;
};
} // namespace

// Each list of flags (the HUD's, the versus popup's two) holds 32 sprites, one per team, the
// one at index n - 1 drawn as team n's flag, no two the same.
TEST(ShippedTeamFlags, EveryFlagListHoldsTheTeamsFlagsInTeamOrder)
{
    const std::vector<FlagList> lists = ShippedFlagLists();
    std::multiset<std::string> scripts;
    for (const FlagList& list : lists)
        scripts.insert(list.script);
    EXPECT_EQ(1u, scripts.count("HUDScore"));
    EXPECT_EQ(2u, scripts.count("Flag")) << "the versus popup's player and opponent";
    for (const FlagList& list : lists)
    {
        SCOPED_TRACE(list.where);
        ASSERT_TRUE(list.flags.is_array());
        ASSERT_EQ(size_t(kTeamCount), list.flags.size());
        std::set<std::string> assets;
        for (int id = 1; id <= kTeamCount; ++id)
        {
            const std::string asset = list.flags[id - 1].value("asset", "");
            assets.insert(asset);
            EXPECT_EQ(TeamCode(id), DrawingOf(asset)) << "team " << id << " shows " << asset;
        }
        EXPECT_EQ(size_t(kTeamCount), assets.size());
    }
}

// The team screen's carousel lists the flags in team order; each flag names its team and shows
// that team's drawing. The carousel grows the middle flag evenly to its largest scale, so the
// flags stand at an even scale below it (their drawings keep the cloth's shape) and their
// colliders keep the cloth's size.
TEST(ShippedTeamFlags, TheTeamScreenShowsEachTeamItsOwnFlag)
{
    const Json panel = ReadJson(ContentFolder() + "/Prefabs/MainMenuTeamPanel.json")["prefab"];
    const Json* flags = FindChild(panel, "TeamFlags");
    ASSERT_NE(nullptr, flags);
    const Json* carousel = FindScript(*flags, "ScrollSelectionTeamFlags");
    ASSERT_NE(nullptr, carousel);
    const Json& items = (*carousel)["fields"]["selectionItems"];
    ASSERT_EQ(size_t(kTeamCount), items.size());
    const float largest = (*carousel)["fields"].value("maxScale", 1.35f);
    for (int id = 1; id <= kTeamCount; ++id)
    {
        const std::string code = TeamCode(id);
        SCOPED_TRACE(code);
        EXPECT_EQ("./TeamFlags/" + code, items[id - 1].value("ref", ""));
        const Json* flag = FindChild(*flags, code);
        ASSERT_NE(nullptr, flag);
        const Json* item = FindScript(*flag, "SwipeSelectionItem");
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(code, (*item)["fields"].value("itemID", ""));
        Json scale, sprite, collider;
        for (const Json& component : flag->value("components", Json::array()))
        {
            const std::string kind = component.value("class", "");
            if (kind == "Transform")
                scale = component["fields"]["m_LocalScale"];
            else if (kind == "SpriteRenderer")
                sprite = component["fields"]["m_Sprite"];
            else if (kind == "BoxCollider2D")
                collider = component["fields"]["m_Size"];
        }
        EXPECT_EQ(code, DrawingOf(sprite.value("asset", "")));
        ASSERT_TRUE(scale.is_array() && collider.is_array());
        EXPECT_FLOAT_EQ(scale[0].get<float>(), scale[1].get<float>());
        EXPECT_GT(largest, scale[0].get<float>());
        // The cloth is 16 by 11 across the middle of the square picture.
        EXPECT_NEAR(11.0 / 16.0, collider[1].get<double>() / collider[0].get<double>(), 1e-3);
    }
}

// A few drawings, rasterised at their assets' sides as the data builder draws them: the team
// screen's cloth across the middle of its square with clear rows above and below, the HUD's
// pennant on its pole, each holding its flag's colours in their places.
TEST(ShippedTeamFlags, TheDrawingsHoldTheirFlagsColours)
{
    const Drawing drawings[] = {
        // Green field, yellow rhombus, blue disc.
        {"TeamFlagBRA", {{0.04f, 0.5f, Seen::kGreen}, {0.5f, 0.3f, Seen::kYellow}, {0.3f, 0.5f, Seen::kYellow},
                         {0.5f, 0.6f, Seen::kBlue}, {0.5f, 0.05f, Seen::kClear}, {0.5f, 0.95f, Seen::kClear}}},
        // Black over red over gold.
        {"TeamFlagGER", {{0.5f, 0.25f, Seen::kBlack}, {0.5f, 0.5f, Seen::kRed}, {0.5f, 0.72f, Seen::kYellow}}},
        // A red disc on white.
        {"TeamFlagJPN", {{0.5f, 0.5f, Seen::kRed}, {0.1f, 0.3f, Seen::kWhite}, {0.9f, 0.7f, Seen::kWhite}}},
        // The pennants: the same colours in the wave, the pole beside them, clear around.
        {"HudFlagBRA", {{0.22f, 0.18f, Seen::kGreen}, {0.4f, 0.3f, Seen::kYellow}, {0.55f, 0.38f, Seen::kBlue},
                        {0.14f, 0.8f, Seen::kPole}, {0.97f, 0.35f, Seen::kClear}, {0.6f, 0.85f, Seen::kClear}}},
        {"HudFlagGER", {{0.55f, 0.18f, Seen::kBlack}, {0.55f, 0.33f, Seen::kRed}, {0.55f, 0.48f, Seen::kYellow}}},
        {"HudFlagJPN", {{0.55f, 0.33f, Seen::kRed}, {0.25f, 0.15f, Seen::kWhite}, {0.85f, 0.5f, Seen::kWhite}}},
    };
    for (const Drawing& drawing : drawings)
    {
        SCOPED_TRACE(drawing.asset);
        const Json sprite = ReadJson(ContentFolder() + "/Assets/" + drawing.asset + ".json")["sprite"];
        const int side = sprite.value("side", 0);
        ASSERT_GE(side, 32);
        std::vector<uint8_t> rgba;
        std::string error;
        ASSERT_TRUE(RasterizeSvgFile(ContentFolder() + "/" + sprite["svg"].get<std::string>(), side, side, rgba, error))
            << error;
        for (const Spot& spot : drawing.spots)
        {
            const int x = int(spot.x * float(side));
            // Rows are bottom first.
            const int y = side - 1 - int(spot.y * float(side));
            const uint8_t* p = &rgba[(size_t(y) * size_t(side) + size_t(x)) * 4];
            EXPECT_TRUE(Shows(p, spot.seen)) << "at " << spot.x << ", " << spot.y << " " << int(p[0]) << ","
                                             << int(p[1]) << "," << int(p[2]) << "," << int(p[3]) << " is not "
                                             << Name(spot.seen);
        }
    }
}
} // namespace ShippedTeamFlagsTestsFile
