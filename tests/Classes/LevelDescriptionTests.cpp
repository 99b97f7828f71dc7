// Levels written as short descriptions ("Levels/<scene>.json": pieces by prefab and place, a
// few frame choices) and the scenes the data builder makes of them: the frame the
// hand-written levels share, the pieces at their places with their fields; descriptions the
// builder refuses, naming file and key; the shipped chapter 2, which loads in the player with
// its opponents and which the main menu's chapter and level pages lead to.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include "Tools/PlayerDataBuilder/ContentSource.h"
#include "Tools/PlayerDataBuilder/LevelDescription.h"
#include "tests/Classes/ShippedDataRun.h"
#include "tests/TestSupport/CommandRun.h"

namespace LevelDescriptionTestsFile
{
namespace
{
using namespace shipped;

constexpr int kChapterTwoLevels = 10;

std::string ChapterTwoLevel(int level)
{
    return "Chapter_2_Level_" + std::to_string(level);
}

// A value as text, numbers by value alone (a scene may write 0.0 where the builder has 0).
void Describe(const ContentValue& value, std::ostringstream& out)
{
    switch (value.kind)
    {
        case ContentValue::kNull: out << "null"; break;
        case ContentValue::kBool: out << (value.boolean ? "true" : "false"); break;
        case ContentValue::kNumber:
        {
            char number[32];
            std::snprintf(number, sizeof(number), "%.9g", value.number);
            out << number;
            break;
        }
        case ContentValue::kString: out << '"' << value.text << '"'; break;
        case ContentValue::kArray:
            out << "[";
            for (const ContentValue& item : value.items)
            {
                Describe(item, out);
                out << " ";
            }
            out << "]";
            break;
        case ContentValue::kObject:
            out << "{";
            for (const ContentMember& member : value.members)
            {
                out << member.name << ": ";
                Describe(member.value, out);
                out << " ";
            }
            out << "}";
            break;
        case ContentValue::kReference: out << "ref " << value.text << " " << value.component; break;
        case ContentValue::kAsset: out << "asset " << value.text; break;
        case ContentValue::kPrefabAsset: out << "prefab asset " << value.text; break;
        case ContentValue::kSound: out << "sound " << value.text; break;
        case ContentValue::kPageSprite: out << "page sprite " << value.text; break;
    }
}

// An object as the builder takes it (without the places in its file), one line a setting.
void Describe(const ContentObject& object, const std::string& indent, std::ostringstream& out)
{
    out << indent << "object prefab " << object.prefab << ", name " << object.name << ", tag " << object.tag
        << ", layer " << object.layer << " " << object.layerIndex << ", active "
        << (object.hasActive ? (object.active ? "yes" : "no") : "as prefab") << "\n";
    for (const ContentComponent& component : object.components)
    {
        out << indent << "  component " << component.className << " " << component.script << "\n";
        for (const auto& [name, value] : component.fields)
        {
            out << indent << "    " << name << " = ";
            Describe(value, out);
            out << "\n";
        }
    }
    for (const ContentObject& child : object.children)
        Describe(child, indent + "  ", out);
}

std::string Describe(const ContentObjectFile& scene)
{
    std::ostringstream out;
    for (const ContentObject& object : scene.objects)
        Describe(object, "", out);
    return out.str();
}

struct HandWrittenLevel
{
    const char* scene;
    const char* description;
};

// Chapter 1's levels as descriptions: the open first level with its tutorials, a named step
// and a heavy scaled as written, a moving platform's fields with a rider, a referee facing
// left and stretched spikes, a patrol's fields with a ledge's size.
const HandWrittenLevel kHandWrittenLevels[] = {
    {"Chapter_1_Level_1",
     R"({"keeper": false, "ball": [3.75, 0.25], "levelHeight": 7,
         "tutorials": ["Tutorial_1", "Tutorial_7", "Tutorial_8"], "pieces": []})"},
    {"Chapter_1_Level_3", R"({"tutorials": ["Tutorial_Heavy"], "pieces": [
        {"prefab": "EnemyHeavy", "place": [10.5, 0.05], "scale": [1, 1]},
        {"prefab": "Tile", "name": "Step", "place": [7.5, 0.5]},
        {"prefab": "Coin", "place": [7.5, 2]}]})"},
    {"Chapter_1_Level_5", R"({"tutorials": ["Tutorial_5"], "pieces": [
        {"prefab": "Enemy", "place": [8.5, 0.05]},
        {"prefab": "MovingPlatform", "place": [11.5, 3.5],
         "scripts": {"MovingPlatform": {"currentMovePattern": 1, "moveDistance": 5, "size": 3}}},
        {"prefab": "Enemy", "name": "EnemyOnPlatformBody", "place": [11.5, 3.8499999999999996]},
        {"prefab": "PowerUpInvincibility", "place": [6.5, 2]},
        {"prefab": "Coin", "place": [10, 2]}]})"},
    {"Chapter_1_Level_6", R"({"pieces": [
        {"prefab": "Enemy", "place": [9, 0.05]},
        {"prefab": "Referee", "place": [6, 0.05], "scale": [-1, 1]},
        {"prefab": "Spikes", "place": [0.9, 0.2], "scale": [1.2, 0.4]},
        {"prefab": "Coin", "place": [9, 3.5]}]})"},
    {"Chapter_1_Level_9", R"({"pieces": [
        {"prefab": "Enemy", "place": [8, 0.05],
         "scripts": {"EnemyMovement": {"currentMoveState": 1, "movePatrolLength": 1.5}}},
        {"prefab": "Enemy", "place": [12, 0.05]},
        {"prefab": "Tile", "name": "TileLow", "place": [10, 0.5]},
        {"prefab": "DestroyablePlatform", "place": [8, 5]},
        {"prefab": "Platform", "name": "Ledge", "place": [5.5, 4], "scripts": {"QRT.Platform": {"size": 3}}},
        {"prefab": "Stone", "place": [5.9, 4.7]},
        {"prefab": "Coin", "place": [8, 5.8]},
        {"prefab": "Coin", "place": [10, 2]}]})"},
};

void PrintTo(const HandWrittenLevel& level, std::ostream* out)
{
    *out << level.scene;
}

class HandWrittenLevelDescription : public ::testing::TestWithParam<HandWrittenLevel>
{
};
} // namespace

// Described, each of these levels makes the scene its hand-written file holds: the same
// objects in the same order with the same components and fields.
TEST_P(HandWrittenLevelDescription, MakesTheSceneOfTheHandWrittenFile)
{
    const HandWrittenLevel& level = GetParam();
    const std::string text(level.description);
    LevelDescription description;
    std::string error;
    ASSERT_TRUE(ReadLevelDescription(text.data(), text.size(), "Levels/Described.json", description, error)) << error;
    ContentObjectFile made;
    MakeLevelScene(description, made);

    const std::string path = ContentFolder() + "/Scenes/" + level.scene + ".json";
    const std::string written = ReadText(path);
    ContentObjectFile scene;
    ASSERT_TRUE(ReadContentObjectFile(written.data(), written.size(), path, false, scene, error)) << error;
    EXPECT_EQ(Describe(scene), Describe(made));
}

INSTANTIATE_TEST_SUITE_P(ChapterOne, HandWrittenLevelDescription, ::testing::ValuesIn(kHandWrittenLevels));

// Places in the made scene name the description's keys, so that an error found while the
// scene is built (a field a script lacks) names the key it was written under.
TEST(LevelDescription, TheMadeObjectsNameTheKeysTheyWereWrittenUnder)
{
    const std::string text = R"({"footballers": [[5, 0.8]], "pieces": [
        {"prefab": "Coin", "place": [4, 2]},
        {"prefab": "Enemy", "place": [8, 0.05], "scripts": {"EnemyMovement": {"moveSpeed": 2}}}]})";
    LevelDescription description;
    std::string error;
    ASSERT_TRUE(ReadLevelDescription(text.data(), text.size(), "Levels/Described.json", description, error)) << error;
    ContentObjectFile made;
    MakeLevelScene(description, made);
    std::vector<std::string> places;
    for (const ContentObject& object : made.objects)
        if (object.prefab == "Footballer" || object.prefab == "Coin" || object.prefab == "Enemy")
            for (const ContentComponent& component : object.components)
                places.push_back(object.prefab + " " + object.where + " " + component.where);
    EXPECT_EQ((std::vector<std::string>{"Footballer footballer footballer", "Footballer footballers[0] footballers[0]",
                                        "Coin pieces[0] pieces[0].place", "Enemy pieces[1] pieces[1].place",
                                        "Enemy pieces[1] pieces[1].scripts.EnemyMovement"}),
              places);
}

namespace
{
struct DescriptionError
{
    const char* what;
    const char* text;
    // What the message holds after "Levels/Bad.json: ".
    const char* message;
};

const DescriptionError kDescriptionErrors[] = {
    {"malformed JSON", R"({"pieces": [)", "malformed JSON"},
    {"a key twice", R"({"pieces": [], "pieces": []})", "the key \"pieces\" appears twice"},
    {"no pieces", R"({"keeper": true})", "\"pieces\" is missing or not an array"},
    {"pieces of the wrong kind", R"({"pieces": {"prefab": "Coin"}})", "\"pieces\" is missing or not an array"},
    {"an unknown key", R"({"pieces": [], "goalkeeper": false})", "unknown key \"goalkeeper\""},
    {"an unknown key of a piece", R"({"pieces": [{"prefab": "Coin", "place": [4, 2], "colour": 1}]})",
     "pieces[0]: unknown key \"colour\""},
    {"a piece that is no object", R"({"pieces": ["Coin"]})", "pieces[0]: a piece is an object"},
    {"a piece without its prefab", R"({"pieces": [{"place": [4, 2]}]})", "pieces[0]: \"prefab\" is missing"},
    {"a prefab that is no name", R"({"pieces": [{"prefab": 3, "place": [4, 2]}]})", "pieces[0]: \"prefab\" is not a string"},
    {"a prefab leaving its folder", R"({"pieces": [{"prefab": "../Build", "place": [4, 2]}]})",
     "pieces[0].prefab: the prefab name \"../Build\" leaves the prefab folder"},
    {"a prefab the frame places", R"({"pieces": [{"prefab": "Coin", "place": [4, 2]}, {"prefab": "Keeper", "place": [14, 0]}]})",
     "pieces[1].prefab: the frame places the Keeper itself (\"keeper\": false leaves it out)"},
    {"a second footballer as a piece", R"({"pieces": [{"prefab": "Footballer", "place": [5, 0.8]}]})",
     "pieces[0].prefab: the frame places the Footballer itself (more footballers go in \"footballers\")"},
    {"a missing place", R"({"pieces": [{"prefab": "Coin"}]})", "pieces[0]: \"place\" is missing"},
    {"a place of one number", R"({"pieces": [{"prefab": "Coin", "place": [4]}]})",
     "pieces[0].place: a place is [x, y]: two numbers"},
    {"a place of three numbers", R"({"pieces": [{"prefab": "Coin", "place": [4, 2, 0]}]})",
     "pieces[0].place: a place is [x, y]: two numbers"},
    {"a place of text", R"({"pieces": [{"prefab": "Coin", "place": ["4", 2]}]})",
     "pieces[0].place: a place is [x, y]: two numbers"},
    {"a place out of range", R"({"pieces": [{"prefab": "Coin", "place": [1e999, 2]}]})", "number overflow"},
    {"a place that is an object", R"({"pieces": [{"prefab": "Coin", "place": {"x": 4, "y": 2}}]})",
     "pieces[0].place: a place is [x, y]: two numbers"},
    {"an empty name", R"({"pieces": [{"prefab": "Coin", "name": "", "place": [4, 2]}]})",
     "pieces[0].name: a piece's name is not empty"},
    {"a malformed scale", R"({"pieces": [{"prefab": "Coin", "place": [4, 2], "scale": [1]}]})",
     "pieces[0].scale: a scale is [x, y]: two numbers"},
    {"a scale of 0", R"({"pieces": [{"prefab": "Coin", "place": [4, 2], "scale": [0, 1]}]})",
     "pieces[0].scale: a scale of 0 leaves nothing of the piece"},
    {"scripts that are no object", R"({"pieces": [{"prefab": "Coin", "place": [4, 2], "scripts": ["Collectable"]}]})",
     "pieces[0].scripts: the scripts are an object of script classes and their fields"},
    {"a script's fields that are no object",
     R"({"pieces": [{"prefab": "Coin", "place": [4, 2], "scripts": {"Collectable": 0}}]})",
     "pieces[0].scripts.Collectable: a script's fields are an object of field names and values"},
    {"a malformed field value",
     R"({"pieces": [{"prefab": "Coin", "place": [4, 2], "scripts": {"Collectable": {"myType": {"asset": 1}}}}]})",
     "pieces[0].scripts.Collectable.fields.myType: \"asset\" is not a string"},
    {"a keeper that is no switch", R"({"keeper": "no", "pieces": []})", "keeper: \"keeper\" is true or false"},
    {"a malformed footballer's start", R"({"footballer": [3], "pieces": []})",
     "footballer: a place is [x, y]: two numbers"},
    {"a malformed ball's start", R"({"ball": "left", "pieces": []})", "ball: a place is [x, y]: two numbers"},
    {"further footballers that are no list", R"({"footballers": [5, 0.8], "pieces": []})",
     "footballers[0]: a place is [x, y]: two numbers"},
    {"a level height of 0", R"({"levelHeight": 0, "pieces": []})", "levelHeight: the level's height is a number above 0"},
    {"a tutorial that is no name", R"({"tutorials": [5], "pieces": []})",
     "tutorials[0]: a tutorial is the name of its script class"},
    {"a tutorial twice", R"({"tutorials": ["Tutorial_5", "Tutorial_5"], "pieces": []})",
     "tutorials[1]: the tutorial Tutorial_5 is listed twice"},
    {"a comment that is no text", R"({"comment": 1, "pieces": []})", "\"comment\" is not a string"},
};

void PrintTo(const DescriptionError& error, std::ostream* out)
{
    *out << error.what;
}

class RefusedLevelDescription : public ::testing::TestWithParam<DescriptionError>
{
};
} // namespace

TEST_P(RefusedLevelDescription, IsRefusedNamingTheFileAndTheKey)
{
    const DescriptionError& refused = GetParam();
    const std::string text(refused.text);
    LevelDescription description;
    std::string error;
    EXPECT_FALSE(ReadLevelDescription(text.data(), text.size(), "Levels/Bad.json", description, error));
    EXPECT_EQ(0u, error.rfind("Levels/Bad.json: ", 0)) << error;
    EXPECT_NE(std::string::npos, error.find(refused.message)) << error;
}

INSTANTIATE_TEST_SUITE_P(Descriptions, RefusedLevelDescription, ::testing::ValuesIn(kDescriptionErrors));

// What a description does not say is the hand-written levels' frame: the keeper, the
// footballer at (3, 0.8), the ball beside him, a level 11 high, no tutorial.
TEST(LevelDescription, WhatADescriptionLeavesOutIsTheFramesDefault)
{
    const std::string text = R"({"pieces": []})";
    LevelDescription description;
    std::string error;
    ASSERT_TRUE(ReadLevelDescription(text.data(), text.size(), "Levels/Plain.json", description, error)) << error;
    EXPECT_TRUE(description.keeper);
    EXPECT_EQ(3.0, description.footballer.x);
    EXPECT_EQ(0.8, description.footballer.y);
    EXPECT_EQ(3.6, description.ball.x);
    EXPECT_EQ(0.25, description.ball.y);
    EXPECT_TRUE(description.footballers.empty());
    EXPECT_EQ(11.0, description.levelHeight);
    EXPECT_TRUE(description.tutorials.empty());
    ContentObjectFile made;
    MakeLevelScene(description, made);
    std::vector<std::string> prefabs;
    for (const ContentObject& object : made.objects)
        prefabs.push_back(object.prefab.empty() ? object.name : object.prefab);
    EXPECT_EQ((std::vector<std::string>{"LevelBorder", "LevelBorder", "LevelBorder", "LevelBorder", "Ground",
                                        "Footballer", "Ball", "Goal", "InputController", "FootballerAimPad",
                                        "LevelController", "LevelCamera", "GUICamera", "LevelUI", "LevelSky", "Keeper",
                                        "Crossbar", "GoalRoof", "EnemyOutIndicator"}),
              prefabs);
}

namespace
{
// A description and the level it makes, as the shipped sources hold them.
struct ShippedDescription
{
    std::string scene;
    Json description;
};

std::vector<ShippedDescription> ChapterTwo()
{
    std::vector<ShippedDescription> levels;
    for (int level = 1; level <= kChapterTwoLevels; ++level)
        levels.push_back({ChapterTwoLevel(level), ReadJson(ContentFolder() + "/Levels/" + ChapterTwoLevel(level) + ".json")});
    return levels;
}

const char* const kOpponentPrefabs[] = {"Enemy", "EnemyHelmeted", "EnemyHeavy", "Referee", "Mascot"};
// Those the keeper waits for: the field players and heavies.
const char* const kRequiredPrefabs[] = {"Enemy", "EnemyHelmeted", "EnemyHeavy"};

bool IsOneOf(const std::string& prefab, const char* const* names, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (prefab == names[i])
            return true;
    return false;
}
} // namespace

// The build order holds chapter 2's ten levels right after chapter 1's, each a description
// the reader takes, none also a scene file; their pieces stand in the level's view (x 0.5
// to 16.8, y 0 to 10) and out of the goal mouth (x beyond 14, below the crossbar at 3.35),
// and each level has an opponent the keeper waits for.
TEST(ShippedChapterTwo, TheBuildListsItsTenDescribedLevelsAfterChapterOne)
{
    const Json scenes = ReadJson(ContentFolder() + "/Build.json")["scenes"];
    const auto last = std::find(scenes.begin(), scenes.end(), "Chapter_1_Level_10");
    ASSERT_NE(scenes.end(), last);
    ASSERT_GE(scenes.end() - last, kChapterTwoLevels + 1);
    for (int level = 1; level <= kChapterTwoLevels; ++level)
    {
        const std::string scene = ChapterTwoLevel(level);
        SCOPED_TRACE(scene);
        EXPECT_EQ(scene, *(last + level));
        EXPECT_FALSE(std::filesystem::exists(ContentFolder() + "/Scenes/" + scene + ".json"));
        const std::string path = ContentFolder() + "/Levels/" + scene + ".json";
        const std::string text = ReadText(path);
        LevelDescription description;
        std::string error;
        ASSERT_TRUE(ReadLevelDescription(text.data(), text.size(), path, description, error)) << error;
        EXPECT_FALSE(description.comment.empty()) << "the level says what it asks of the player";
        int required = 0;
        for (const LevelPiece& piece : description.pieces)
        {
            SCOPED_TRACE(piece.where);
            EXPECT_GE(piece.place.x, 0.5);
            EXPECT_LE(piece.place.x, 16.8);
            EXPECT_GE(piece.place.y, 0.0);
            EXPECT_LE(piece.place.y, 10.0);
            EXPECT_FALSE(piece.place.x > 14.0 && piece.place.y < 3.35) << "in the goal mouth";
            required += IsOneOf(piece.prefab, kRequiredPrefabs, std::size(kRequiredPrefabs)) ? 1 : 0;
        }
        EXPECT_GT(required, 0);
    }
}

namespace
{
// A level's place as the level report logs it ("LevelReport: Enemy EnemyBody at 8.00 0.05").
struct Reported
{
    std::string tag;
    std::string name;
    float x = 0.0f, y = 0.0f;
};

// The report lines of one level's run, after the line naming the level.
std::vector<Reported> ReportOf(const std::string& output, const std::string& scene, int& required)
{
    std::vector<Reported> reported;
    required = -1;
    const std::string head = "LevelReport: " + scene + ", required ";
    size_t at = output.find(head);
    if (at == std::string::npos)
        return reported;
    required = std::atoi(output.c_str() + at + head.size());
    const std::regex line("^LevelReport: (\\S+) (\\S+) at (-?[0-9.]+) (-?[0-9.]+)$");
    std::istringstream lines(output.substr(output.find('\n', at) + 1));
    std::string text;
    while (std::getline(lines, text))
    {
        std::smatch match;
        if (text.rfind("LevelReport: ", 0) != 0)
            continue;
        if (!std::regex_match(text, match, line))
            break;
        reported.push_back({match[1], match[2], std::stof(match[3]), std::stof(match[4])});
    }
    return reported;
}

// What a description's level should report: the keeper at his place unless left out, the
// footballers at their starts, the opponent pieces at their places: each by its name (its
// prefab's without one) and its figure, the prefab's child tagged as an opponent too.
std::vector<Reported> Expected(const Json& description, const std::string& sources, int& required)
{
    std::vector<Reported> expected;
    required = 0;
    if (description.value("keeper", true))
        expected.push_back({"Keeper", "Keeper", 14.3f, 0.0f});
    const Json start = description.value("footballer", Json::array({3, 0.8}));
    expected.push_back({"PlayerHolder", "Footballer", start[0].get<float>(), start[1].get<float>()});
    for (const Json& further : description.value("footballers", Json::array()))
        expected.push_back({"PlayerHolder", "Footballer", further[0].get<float>(), further[1].get<float>()});
    for (const Json& piece : description["pieces"])
    {
        const std::string prefab = piece["prefab"].get<std::string>();
        if (!IsOneOf(prefab, kOpponentPrefabs, std::size(kOpponentPrefabs)))
            continue;
        required += IsOneOf(prefab, kRequiredPrefabs, std::size(kRequiredPrefabs)) ? 1 : 0;
        const Json root = ReadJson(sources + "/Prefabs/" + prefab + ".json")["prefab"];
        const float x = piece["place"][0].get<float>(), y = piece["place"][1].get<float>();
        expected.push_back({"Enemy", piece.value("name", root["name"].get<std::string>()), x, y});
        for (const Json& child : root.value("children", Json::array()))
            if (child.value("tag", "") == "Enemy")
                expected.push_back({"Enemy", child["name"].get<std::string>(), x, y});
    }
    return expected;
}

// Each expected actor reported once, near its place (a few frames in, opponents settle, a
// platform's rider stands on it and patrols start), and nothing else.
void ExpectReported(const std::vector<Reported>& expected, std::vector<Reported> reported)
{
    for (const Reported& actor : expected)
    {
        auto found = std::find_if(reported.begin(), reported.end(), [&](const Reported& candidate) {
            return candidate.tag == actor.tag && candidate.name == actor.name && std::fabs(candidate.x - actor.x) < 0.3f &&
                   std::fabs(candidate.y - actor.y) < 0.4f;
        });
        if (found == reported.end())
        {
            ADD_FAILURE() << "no " << actor.tag << " " << actor.name << " near " << actor.x << " " << actor.y;
            continue;
        }
        reported.erase(found);
    }
    for (const Reported& extra : reported)
        ADD_FAILURE() << "more: " << extra.tag << " " << extra.name << " at " << extra.x << " " << extra.y;
}

// The shipped sources' copy with the test scripts: a piece that reports the level (and goes on
// to the next level when given one) and one that reports its fields.
class DescribedLevelRun : public ShippedDataRun
{
protected:
    void SetUp() override
    {
        ShippedDataRun::SetUp();
        UseTestScripts();
        WriteSource("Prefabs/LevelReporter.json",
                    Json{{"prefab", {{"name", "LevelReporter"}, {"components", Json::array({{{"script", "Game.LevelReport"}}})}}}});
        WriteSource("Prefabs/FieldReporter.json",
                    Json{{"prefab", {{"name", "FieldReporter"}, {"components", Json::array({{{"script", "Game.FieldReport"}}})}}}});
    }

    static Json Reporter(const std::string& nextLevel = std::string())
    {
        Json piece = {{"prefab", "LevelReporter"}, {"place", {1, 9}}};
        if (!nextLevel.empty())
            piece["scripts"] = {{"Game.LevelReport", {{"nextLevel", nextLevel}}}};
        return piece;
    }

    // The levels from the boot scene on, batch mode, until every level has reported.
    void RunLevels(const std::vector<std::string>& levels)
    {
        SendSplashTo(levels.front());
        std::vector<std::string> scenes = {"Boot", "LoadingScreen", "MainMenu"};
        scenes.insert(scenes.end(), levels.begin(), levels.end());
        Build(scenes);
        ASSERT_TRUE(RunPlayer("", "-batchmode -frames " + std::to_string(600 + 300 * int(levels.size()))));
    }
};
} // namespace

// A description's level in the player: its frame's keeper and footballers at their places,
// its pieces where it puts them (a field player renamed, a heavy, a referee facing left, a
// player on a shelf), the opponents the keeper waits for counted, a piece's script fields as
// it sets them (a reference to a frame object among them); without the keeper, none.
TEST_F(DescribedLevelRun, ADescribedLevelRunsWithItsPiecesAtTheirPlacesAndFields)
{
    const Json withKeeper = {
        {"footballer", {2.5, 0.8}},
        {"ball", {3.1, 0.25}},
        {"footballers", Json::array({{5, 0.8}})},
        {"pieces",
         Json::array({{{"prefab", "Enemy"}, {"name", "Lefty"}, {"place", {8, 0.05}}},
                      {{"prefab", "EnemyHeavy"}, {"place", {11, 0.05}}},
                      {{"prefab", "Referee"}, {"place", {6.5, 0.05}}, {"scale", {-1, 1}}},
                      {{"prefab", "Platform"}, {"name", "Shelf"}, {"place", {12, 4}},
                       {"scripts", {{"QRT.Platform", {{"size", 2}}}}}},
                      {{"prefab", "Enemy"}, {"name", "EnemyOnShelfBody"}, {"place", {12, 4.35}}},
                      {{"prefab", "FieldReporter"}, {"place", {1, 8}},
                       {"scripts", {{"Game.FieldReport", {{"count", 7}, {"label", "described"}, {"target", {{"ref", "Shelf"}}}}}}}},
                      Reporter()})}};
    Json open = {{"keeper", false}, {"pieces", Json::array({{{"prefab", "Mascot"}, {"place", {9, 0.05}}},
                                                             {{"prefab", "Enemy"}, {"place", {12, 0.05}}}, Reporter()})}};
    for (const Json& description : {withKeeper, open})
    {
        SCOPED_TRACE(description.dump());
        WriteSource("Levels/Chapter_2_Level_1.json", description);
        RunLevels({"Chapter_2_Level_1"});
        int required = 0, wanted = 0;
        const std::vector<Reported> reported = ReportOf(m_Output, "Chapter_2_Level_1", required);
        const std::vector<Reported> expected = Expected(description, m_Sources, wanted);
        EXPECT_EQ(wanted, required) << m_Output;
        ExpectReported(expected, reported);
        if (description.contains("footballers"))
        {
            EXPECT_NE(std::string::npos, m_Output.find("FieldReport: speed 0.000000, count 7, label described, target Shelf\n"))
                << m_Output;
        }
    }
}

// A ball-sized body dropped on the back of the goal's top while the keeper guards the goal:
// it rolls off the front, down in front of the keeper, where a footballer can reach it; it
// does not rest up there.
TEST_F(DescribedLevelRun, ABallOnTheGoalsTopRollsBackIntoPlay)
{
    WriteSource("Prefabs/RoofProbe.json",
                Json{{"prefab",
                      {{"name", "RoofProbe"}, {"tag", "Enemy"}, {"layer", "Ball"},
                       {"components", Json::array({{{"class", "Rigidbody2D"}, {"fields", {{"m_GravityScale", 1}}}},
                                                   {{"class", "CircleCollider2D"}, {"fields", {{"m_Radius", 0.25}}}}})}}}});
    Json reporter = Reporter();
    reporter["scripts"] = {{"Game.LevelReport", {{"frames", 200}}}};
    const Json description = {{"pieces", Json::array({{{"prefab", "RoofProbe"}, {"place", {16.3, 4.5}}}, reporter})}};
    WriteSource("Levels/Chapter_2_Level_1.json", description);
    RunLevels({"Chapter_2_Level_1"});
    int required = 0;
    const std::vector<Reported> reported = ReportOf(m_Output, "Chapter_2_Level_1", required);
    const auto probe = std::find_if(reported.begin(), reported.end(),
                                    [](const Reported& actor) { return actor.name == "RoofProbe"; });
    ASSERT_NE(reported.end(), probe) << m_Output;
    const auto keeper = std::find_if(reported.begin(), reported.end(),
                                     [](const Reported& actor) { return actor.tag == "Keeper"; });
    ASSERT_NE(reported.end(), keeper) << m_Output;
    EXPECT_LT(probe->y, 1.0f) << "on the ground";
    EXPECT_LT(probe->x, keeper->x - 0.5f) << "in front of the keeper";
}

// The shipped chapter 2, each level entered from the one before: each loads, with the
// keeper, the footballer and the opponents its description places, the keeper waiting for
// its field players and heavies.
TEST_F(DescribedLevelRun, EachChapterTwoLevelLoadsWithItsOpponents)
{
    std::vector<std::string> levels;
    for (int level = 1; level <= kChapterTwoLevels; ++level)
    {
        levels.push_back(ChapterTwoLevel(level));
        EditSource("Levels/" + ChapterTwoLevel(level) + ".json", [&](Json& description) {
            description["pieces"].push_back(Reporter(level < kChapterTwoLevels ? ChapterTwoLevel(level + 1) : ""));
        });
    }
    RunLevels(levels);
    for (const ShippedDescription& level : ChapterTwo())
    {
        SCOPED_TRACE(level.scene);
        int required = 0, wanted = 0;
        const std::vector<Reported> reported = ReportOf(m_Output, level.scene, required);
        ASSERT_NE(-1, required) << m_Output;
        const std::vector<Reported> expected = Expected(level.description, m_Sources, wanted);
        EXPECT_EQ(wanted, required);
        ExpectReported(expected, reported);
    }
}

namespace
{
struct BuildError
{
    const char* what;
    // Files written (below the sources) before the build, and their text.
    std::vector<std::pair<std::string, std::string>> files;
    // What the message holds besides the sources' folder.
    const char* message;
};

const BuildError kBuildErrors[] = {
    {"an unknown prefab", {{"Levels/Chapter_2_Level_1.json", R"({"pieces": [{"prefab": "Goalpost", "place": [8, 1]}]})"}},
     "Levels/Chapter_2_Level_1.json: pieces[0].prefab: no prefab Goalpost in "},
    {"a missing place", {{"Levels/Chapter_2_Level_1.json", R"({"pieces": [{"prefab": "Coin"}]})"}},
     "Levels/Chapter_2_Level_1.json: pieces[0]: \"place\" is missing"},
    {"a malformed place", {{"Levels/Chapter_2_Level_1.json", R"({"pieces": [{"prefab": "Coin", "place": [4, "2"]}]})"}},
     "Levels/Chapter_2_Level_1.json: pieces[0].place: a place is [x, y]: two numbers"},
    {"an unknown key", {{"Levels/Chapter_2_Level_1.json", R"({"pieces": [{"prefab": "Coin", "place": [4, 2], "colour": 1}]})"}},
     "Levels/Chapter_2_Level_1.json: pieces[0]: unknown key \"colour\""},
    {"a script the prefab lacks",
     {{"Levels/Chapter_2_Level_1.json", R"({"pieces": [{"prefab": "Coin", "place": [4, 2], "scripts": {"EnemyMovement": {}}}]})"}},
     "Levels/Chapter_2_Level_1.json: pieces[0].scripts.EnemyMovement: the prefab Coin has no script EnemyMovement"},
    {"a field the script lacks",
     {{"Levels/Chapter_2_Level_1.json",
       R"({"pieces": [{"prefab": "Coin", "place": [4, 2], "scripts": {"Collectable": {"myColour": 1}}}]})"}},
     "Levels/Chapter_2_Level_1.json: pieces[0].scripts.Collectable: field myColour: unknown field of "},
    {"a described level that is also a scene file", {{"Scenes/Chapter_2_Level_1.json", R"({"objects": []})"}},
     "Levels/Chapter_2_Level_1.json: the level is also the scene file "},
    {"a listed level that has neither", {{"Build.json", R"({"scenes": ["Chapter_2_Level_1", "Chapter_2_Level_11"]})"}},
     "Build.json: scenes[1]: the scene Chapter_2_Level_11 has neither "},
};
} // namespace

// The data builder over the shipped sources with a level described wrongly: it stops naming
// the file and the key, and the data it built before stays. A description the build list does
// not name is not built, as a scene file is not.
TEST_F(DescribedLevelRun, TheBuilderRefusesABadDescriptionNamingFileAndKey)
{
    WriteSource("Build.json", [&] {
        Json build = Source("Build.json");
        build["scenes"] = Json::array({"Chapter_2_Level_1"});
        return build;
    }());
    std::ofstream(m_Sources + "/Levels/Chapter_9_Level_1.json") << R"({"pieces": [{"prefab": "Goalpost"}]})";
    Build();
    const std::string before = ReadText(m_Data + "/mainData");
    ASSERT_FALSE(before.empty());
    for (const BuildError& refused : kBuildErrors)
    {
        SCOPED_TRACE(refused.what);
        std::vector<std::pair<std::string, std::string>> saved;
        for (const auto& [file, text] : refused.files)
        {
            const std::string path = m_Sources + "/" + file;
            saved.emplace_back(path, std::filesystem::exists(path) ? ReadText(path) : std::string());
            std::ofstream(path, std::ios::binary) << text;
        }
        const CommandRun run = RunCommand("'" ORVEX_TEST_DATA_BUILDER_PATH "' --content '" + m_Sources + "' '" + m_Data +
                                          "' 2>&1");
        for (const auto& [path, text] : saved)
        {
            if (text.empty())
                std::filesystem::remove(path);
            else
                std::ofstream(path, std::ios::binary) << text;
        }
        EXPECT_EQ(1, run.exitCode) << run.output;
        EXPECT_NE(std::string::npos, run.output.find(m_Sources + "/" + refused.message)) << run.output;
        EXPECT_EQ(before, ReadText(m_Data + "/mainData"));
    }
}

namespace
{
// Chapter 1 won with three cups a level (30 cups, chapter 2's tile needs 20) and chapter 2's
// levels all open.
std::string ChapterTwoOpenSave()
{
    std::string save = "<SaveDataCollection>\n  <playerSaveData coins=\"0\" team=\"1\" usedGamepad=\"false\" />\n"
                       "  <completeSaveData>\n";
    for (int level = 1; level <= 10; ++level)
        save += "    <levelSaveData chapter=\"1\" id=\"" + std::to_string(level) + "\" cups=\"3\" time=\"20\" />\n";
    for (int level = 1; level <= kChapterTwoLevels; ++level)
        save += "    <levelSaveData chapter=\"2\" id=\"" + std::to_string(level) + "\" cups=\"0\" time=\"0\" />\n";
    return WithAnalyticsAnswered(save + "  </completeSaveData>\n</SaveDataCollection>\n");
}

class ChapterTwoMenus : public ShippedDataRun
{
};
} // namespace

// From the main menu, with chapter 2 open: play, the team's play button, the free jersey, the
// chapter 2 tile beside chapter 1's, the chapter page's play button and a level's tile load
// that level of chapter 2.
TEST_F(ChapterTwoMenus, TheChapterAndLevelPagesLeadToEachChapterTwoLevel)
{
    SetViewSize(256, 192);
    StartFromSave(ChapterTwoOpenSave());
    std::vector<std::string> scenes = {"Boot", "LoadingScreen", "MainMenu"};
    for (int level = 1; level <= kChapterTwoLevels; ++level)
        scenes.push_back(ChapterTwoLevel(level));
    Build(scenes);
    const Point row = PlaceIn("MainMenuChapterPanel", "ChapterSelection");
    for (int level = 1; level <= kChapterTwoLevels; ++level)
    {
        SCOPED_TRACE(level);
        ResetInput();
        CountFramesFrom("MainMenu");
        Tap(60, PlaceIn("MainMenuMainPanel", "ButtonPlay"));
        Tap(110, PlaceIn("MainMenuTeamPanel", "ButtonPlay"));
        Tap(120, PlaceIn("MainMenuTeamPanel", "ScrollJerseys/Jersey_DEFAULT"));
        Tap(170, {2.6f, row.y});
        Tap(280, PlaceIn("MainMenuChapterPanel", "ButtonPlay"));
        Tap(330, PlaceIn("MainMenuLevelPanel", "LevelButtons/ButtonLevel_" + std::to_string(level)));
        CountFramesFrom(ChapterTwoLevel(level));
        ScreenshotFile file;
        ASSERT_TRUE(TakePicture(30, file));
        EXPECT_NE(std::string::npos, m_Output.find("recorded input of scene " + ChapterTwoLevel(level) + " from frame"))
            << m_Output;
    }
}
} // namespace LevelDescriptionTestsFile
