// Player data built from readable sources: scenes and prefabs as JSON with components by
// class name, fields by stored name and references by path; the shipped sources' settings;
// source errors that stop the build naming the file and the place; repeatable bytes.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/Graphics/TextureQualitySettings.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/TimeManager.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "tests/Classes/PlayerTestScripts/PlayerTestScripts.h"
#include "tests/Classes/ShippedDataRun.h"
#include "tests/Runtime/Player/ScreenshotFile.h"
#include "tests/TestSupport/CommandRun.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const char kBuildList[] = R"({
  "scenes": ["Opening", "Second"],
  "managers": [
    {"class": "TimeManager", "fields": {"Fixed Timestep": 0.02}},
    {"class": "TagManager", "fields": {"tags": ["Goal", "Ball"]}}
  ]
})";

// A reporter pointing at a child of a prefab instance, and the instance itself.
const char kOpening[] = R"({
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera",
     "components": [{"class": "Transform", "fields": {"m_LocalPosition": [0, 0, -10]}}, {"class": "Camera"}]},
    {"name": "Reporter", "components": [{"script": "Game.FieldReport",
      "fields": {"speed": 2.5, "count": 3, "label": "corner kick", "target": {"ref": "Goalpost/Net"}}}]},
    {"prefab": "Post", "name": "Goalpost", "tag": "Goal"}
  ]
})";

// Its own reporter points at the prefab's child through the prefab's root.
const char kPost[] = R"({
  "prefab": {"name": "Post", "components": [{"script": "Game.FieldReport", "fields": {"count": -1, "target": {"ref": "./Net"}}}],
             "children": [{"name": "Net"}]}
})";

const char kSecond[] = R"({"objects": [{"name": "Pitch", "children": [{"name": "Ball", "tag": "Ball", "layer": 8}]}]})";

class ContentBuild : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Object::InitializeAllClasses();
        RegisterPlayerTestScripts();
        m_Root = TestTempFolder("content_build");
        std::filesystem::remove_all(m_Root);
        m_Sources = m_Root + "/Content";
        m_Data = m_Root + "/Data";
        WriteText(m_Sources + "/Build.json", kBuildList);
        WriteText(m_Sources + "/Scenes/Opening.json", kOpening);
        WriteText(m_Sources + "/Scenes/Second.json", kSecond);
        WriteText(m_Sources + "/Prefabs/Post.json", kPost);
        WriteText(m_Sources + "/Assets/Paint.json", R"({"material": {"shader": "Sprites/Default"}})");
        WriteText(m_Sources + "/Resources/Audio/Beep.json", R"({"clip": {"frequency": 1000, "seconds": 0.2}})");
        WriteText(m_Sources + "/Resources/TexturePages/kit.json", R"({"page": {"sprites": [{"name": "shirt.0"}]}})");
        WriteText(m_Sources + "/Art/Broken.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect)");
        WriteText(m_Sources + "/Art/Dot.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2 2"><rect width="2" height="2" fill="#ff0000"/></svg>)");
    }

    bool Build(const std::string& sources, const std::string& data, std::string& error)
    {
        PlayerDataOptions options;
        options.contentFolder = sources;
        return BuildPlayerDataFolder(data, options, error);
    }

    static CommandRun RunBuilder(const char* builder, const std::string& sources, const std::string& data)
    {
        return RunCommand("'" + std::string(builder) + "' --content '" + sources + "' '" + data + "' 2>&1");
    }
    // The shipped sources name the game's script classes, which the data builder has.
    static CommandRun BuildWithTheBuilder(const std::string& sources, const std::string& data)
    {
        return RunBuilder(ORVEX_DATA_BUILDER_PATH, sources, data);
    }
    // The tests' sources also name the test scenes' scripts, which only the test builder has.
    static CommandRun BuildWithTheTestBuilder(const std::string& sources, const std::string& data)
    {
        return RunBuilder(ORVEX_TEST_DATA_BUILDER_PATH, sources, data);
    }

    // The last of the frames, headless on llvmpipe.
    bool TakePicture(int frames, ScreenshotFile& file) const
    {
        const CommandRun run = RunCommand("cd '" + m_Root + "' && env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_APP_ROOT='" +
                                          m_Root + "/home' timeout 60 '" ORVEX_PLAYER_PATH "' -frames " +
                                          std::to_string(frames) + " -screenshot out.png '" + m_Data + "' 2>&1");
        EXPECT_EQ(0, run.exitCode) << run.output;
        const bool read = run.exitCode == 0 && ReadScreenshotFile(m_Root + "/out.png", file);
        EXPECT_TRUE(read) << run.output;
        return read;
    }

    // One scene: a camera clearing to (0.25, 0.5, 0.75) with an orthographic view of size 5,
    // and at its centre a sprite renderer showing the sprite field's value.
    void WriteSpriteScene(const std::string& sprite) const
    {
        WriteText(m_Sources + "/Build.json", R"({"scenes": ["Opening"]})");
        WriteText(m_Sources + "/Assets/SpriteMaterial.json", R"({"material": {"shader": "Sprites/Default"}})");
        WriteText(m_Sources + "/Scenes/Opening.json", R"({"objects": [
          {"name": "Camera", "components": [
            {"class": "Transform", "fields": {"m_LocalPosition": [0, 0, -10]}},
            {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 5, "m_ClearFlags": 2,
                                           "m_BackGroundColor": [0.25, 0.5, 0.75, 1]}}]},
          {"name": "Marker", "components": [
            {"class": "SpriteRenderer", "fields": {"m_Sprite": )" + sprite + R"(, "m_Materials": [{"asset": "SpriteMaterial"}]}}]}
        ]})");
    }

    struct ExpectedPixel
    {
        int x, y, r, g, b;
    };
    static void ExpectPixels(const ScreenshotFile& file, const std::vector<ExpectedPixel>& expected)
    {
        for (const ExpectedPixel& at : expected)
        {
            const uint8_t* pixel = file.Pixel(at.x, at.y);
            EXPECT_LE(std::abs(pixel[0] - at.r), 1) << at.x << "," << at.y << " red " << int(pixel[0]);
            EXPECT_LE(std::abs(pixel[1] - at.g), 1) << at.x << "," << at.y << " green " << int(pixel[1]);
            EXPECT_LE(std::abs(pixel[2] - at.b), 1) << at.x << "," << at.y << " blue " << int(pixel[2]);
        }
    }

    std::string m_Root;
    std::string m_Sources;
    std::string m_Data;
};
} // namespace

TEST_F(ContentBuild, ThePlayerRunsTheScenesOfTheSourcesWithTheirFieldsAndReferences)
{
    std::string error;
    ASSERT_TRUE(Build(m_Sources, m_Data, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(m_Data + ".building"));
    EXPECT_TRUE(std::filesystem::exists(m_Data + "/level0"));
    EXPECT_FALSE(std::filesystem::exists(m_Data + "/level1"));

    const CommandRun run =
        RunCommand("ORVEX_APP_ROOT='" + m_Root +
                   "/home' '" ORVEX_TEST_PLAYER_PATH "' -batchmode -frames 3 '" + m_Data + "' 2>&1");
    EXPECT_EQ(0, run.exitCode) << run.output;
    EXPECT_NE(run.output.find("FieldReport: speed 2.500000, count 3, label corner kick, target Net\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("FieldReport: speed 0.000000, count -1, label , target Net\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("OrvexPlayer: level 0 (Opening) loaded, 4 game objects\n"), std::string::npos)
        << run.output;
}

// A prefab instance's child named "./path" changes the prefab's object there: the instance's
// Net gets a reporter of its own, and no object is added.
TEST_F(ContentBuild, AnInstancesChangeOfAPrefabsObjectAddsToItAndAddsNoObject)
{
    WriteText(m_Sources + "/Scenes/Opening.json", R"({"objects": [
        {"name": "Main Camera", "components": [{"class": "Camera"}]},
        {"prefab": "Post", "name": "Goalpost", "children": [{"name": "./Net", "tag": "Ball",
          "components": [{"script": "Game.FieldReport", "fields": {"count": 7, "target": {"ref": "./Net"}}}]}]}]})");
    std::string error;
    ASSERT_TRUE(Build(m_Sources, m_Data, error)) << error;
    const CommandRun run =
        RunCommand("ORVEX_APP_ROOT='" + m_Root +
                   "/home' '" ORVEX_TEST_PLAYER_PATH "' -batchmode -frames 3 '" + m_Data + "' 2>&1");
    EXPECT_EQ(0, run.exitCode) << run.output;
    EXPECT_NE(run.output.find("FieldReport: speed 0.000000, count 7, label , target Net\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("FieldReport: speed 0.000000, count -1, label , target Net\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("OrvexPlayer: level 0 (Opening) loaded, 3 game objects\n"), std::string::npos)
        << run.output;
}

// A script's prefab field takes a prefab of the sources as an asset: instantiated at run
// time, each instance is live, holds the prefab's children, and its references into the
// prefab point into the instance; the asset itself never runs its scripts. The first scene's
// prefab assets have a file of their own, read on demand; a later scene's go in the assets
// file the player reads with that scene, and the unused-asset sweep after the scene change
// keeps what the new scene's script fields hold.
TEST_F(ContentBuild, AScriptsPrefabFieldInstantiatesThePrefabAssetInThePlayer)
{
    WriteText(m_Sources + "/Build.json", R"({"scenes": ["Opening", "Second"]})");
    WriteText(m_Sources + "/Scenes/Opening.json", R"({"objects": [{"name": "Spawner", "components": [
        {"script": "Game.PrefabSpawner", "fields": {"prefab": {"prefabAsset": "Post"}, "count": 2, "nextLevel": 1}}]}]})");
    WriteText(m_Sources + "/Scenes/Second.json", R"({"objects": [{"name": "Spawner", "components": [
        {"script": "Game.PrefabSpawner", "fields": {"prefab": {"prefabAsset": "Post"}, "count": 3}}]}]})");
    std::string error;
    ASSERT_TRUE(Build(m_Sources, m_Data, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(m_Data + "/prefabassets0.assets"));
    EXPECT_TRUE(std::filesystem::exists(m_Data + "/sharedassets1.assets"));

    const CommandRun run =
        RunCommand("ORVEX_APP_ROOT='" + m_Root +
                   "/home' '" ORVEX_TEST_PLAYER_PATH "' -batchmode -frames 5 '" + m_Data + "' 2>&1");
    EXPECT_EQ(0, run.exitCode) << run.output;
    const auto count = [&](const std::string& line) {
        size_t found = 0;
        for (size_t at = run.output.find(line); at != std::string::npos; at = run.output.find(line, at + 1))
            ++found;
        return found;
    };
    // Two in the first scene, three in the second.
    EXPECT_EQ(5u, count("PrefabSpawner: Post(Clone), active yes, children 1, own target yes\n")) << run.output;
    EXPECT_EQ(5u, count("FieldReport: speed 0.000000, count -1, label , target Net\n")) << run.output;
    EXPECT_EQ(0u, count("PrefabSpawner: no prefab")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("Exception")) << run.output;
    // The spawner, and the prefab asset's two objects read with the scene that names it.
    EXPECT_NE(run.output.find("OrvexPlayer: level 0 (Opening) loaded, 3 game objects\n"), std::string::npos)
        << run.output;
}

// A camera clearing to (0.25, 0.5, 0.75) and a red sprite one unit across at the centre of
// its orthographic view of size 5: on the headless host's 768 rows a unit is 76.8 pixels.
TEST_F(ContentBuild, SpritesAndMaterialsOfTheSourcesDrawInThePlayer)
{
    WriteText(m_Sources + "/Assets/Red.json", R"({"sprite": {"side": 4, "color": [255, 0, 0, 255]}})");
    WriteSpriteScene(R"({"asset": "Red"})");
    std::string error;
    ASSERT_TRUE(Build(m_Sources, m_Data, error)) << error;
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(2, file));
    const int cx = file.width / 2, cy = file.height / 2;
    ExpectPixels(file, {{cx, cy, 255, 0, 0},
                        {cx - 30, cy + 30, 255, 0, 0},
                        {0, 0, 64, 128, 191},
                        {cx + 50, cy, 64, 128, 191},
                        {cx, cy - 50, 64, 128, 191}});
}

// A sprite drawn from SVG: a green disc 0.8 units across on a clear square, antialiased, over
// the camera's clear colour.
TEST_F(ContentBuild, AnSvgSpriteOfTheSourcesDrawsInThePlayer)
{
    WriteText(m_Sources + "/Art/Disc.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
      <circle cx="5" cy="5" r="4" fill="#00ff00"/></svg>)");
    WriteText(m_Sources + "/Assets/Disc.json", R"({"sprite": {"side": 64, "svg": "Art/Disc.svg"}})");
    WriteSpriteScene(R"({"asset": "Disc"})");
    std::string error;
    ASSERT_TRUE(Build(m_Sources, m_Data, error)) << error;
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(2, file));
    const int cx = file.width / 2, cy = file.height / 2;
    // The disc's radius is 0.4 units: 30.7 pixels of the 768-row view; its square's corner is clear.
    ExpectPixels(file, {{cx, cy, 0, 255, 0},
                        {cx + 20, cy - 20, 0, 255, 0},
                        {cx + 34, cy + 34, 64, 128, 191},
                        {cx + 50, cy, 64, 128, 191}});
    // The rim blends the disc into the clear colour.
    int blended = 0;
    for (int x = cx + 25; x < cx + 37; ++x)
    {
        const uint8_t* pixel = file.Pixel(x, cy);
        blended += pixel[1] > 130 && pixel[1] < 250 && pixel[0] > 2 && pixel[0] < 62;
    }
    EXPECT_GT(blended, 0);
}

namespace
{
uintmax_t FolderBytes(const std::string& folder)
{
    uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    return bytes;
}

// A level of a camera clearing to the colour and, when asked, the drawn disc four units
// across at the view's centre; after 60 frames it loads the next level, if one is named.
std::string DiscLevel(const char* clear, bool disc, const char* next)
{
    std::string objects = std::string(R"({"objects": [
      {"name": "Camera", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": [0, 0, -10]}},
        {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 5, "m_ClearFlags": 2,
                                       "m_BackGroundColor": )") + clear + R"(}}]},
      {"name": "Next", "components": [{"script": "Game.LevelReport", "fields": {"frames": 60, "nextLevel": ")" +
                          next + R"("}}]})";
    if (disc)
        objects += R"(,
      {"name": "Marker", "components": [
        {"class": "Transform", "fields": {"m_LocalScale": [4, 4, 1]}},
        {"class": "SpriteRenderer", "fields": {"m_Sprite": {"asset": "Disc"}, "m_Materials": [{"asset": "SpriteMaterial"}]}}]})";
    return objects + "]}";
}
} // namespace

// A drawn sprite that two levels show is stored once: the second level adds far less to the
// data than a copy of its texture. The player shows it in both, with a level between them
// that does not use it, so that the unused-asset sweep after that level's load lets it go and
// the last level reads it again.
TEST_F(ContentBuild, ADrawnSpriteTwoLevelsShowIsStoredOnceAndShowsInBoth)
{
    constexpr int kSide = 256;
    WriteText(m_Sources + "/Art/Disc.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
      <circle cx="5" cy="5" r="4" fill="#00ff00"/></svg>)");
    WriteText(m_Sources + "/Assets/Disc.json", R"({"sprite": {"side": 256, "svg": "Art/Disc.svg"}})");
    WriteText(m_Sources + "/Assets/SpriteMaterial.json", R"({"material": {"shader": "Sprites/Default"}})");
    WriteText(m_Sources + "/Scenes/Opening.json", DiscLevel("[0, 0, 0, 1]", false, "First"));
    WriteText(m_Sources + "/Scenes/First.json", DiscLevel("[0.25, 0.5, 0.75, 1]", true, "Blank"));
    WriteText(m_Sources + "/Scenes/Blank.json", DiscLevel("[0.5, 0.5, 0.5, 1]", false, "Second"));
    WriteText(m_Sources + "/Scenes/Second.json", DiscLevel("[0.75, 0.5, 0.25, 1]", true, ""));
    // The level report looks for objects of these tags.
    const std::string managers =
        R"("managers": [{"class": "TagManager", "fields": {"tags": ["Enemy", "Keeper", "PlayerHolder"]}}])";
    std::string error;
    WriteText(m_Sources + "/Build.json", R"({"scenes": ["Opening", "First", "Blank"], )" + managers + "}");
    ASSERT_TRUE(Build(m_Sources, m_Data, error)) << error;
    const uintmax_t oneLevel = FolderBytes(m_Data);
    WriteText(m_Sources + "/Build.json", R"({"scenes": ["Opening", "First", "Blank", "Second"], )" + managers + "}");
    ASSERT_TRUE(Build(m_Sources, m_Data, error)) << error;
    const uintmax_t twoLevels = FolderBytes(m_Data);
    // The top level of the texture alone is side * side RGBA pixels.
    EXPECT_LT(twoLevels - oneLevel, uintmax_t(kSide * kSide * 4 / 4)) << oneLevel << " then " << twoLevels;
    EXPECT_TRUE(std::filesystem::is_regular_file(m_Data + "/" + kSharedLevelAssetsFile));

    const CommandRun run = RunCommand("cd '" + m_Root + "' && rm -rf pictures && env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_APP_ROOT='" +
                                      m_Root + "/home' timeout 120 '" ORVEX_TEST_PLAYER_PATH
                                      "' -size 256x192 -frames 300 -pictures pictures '" + m_Data + "' 2>&1");
    ASSERT_EQ(0, run.exitCode) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("Exception")) << run.output;
    for (const char* scene : {"First", "Blank", "Second"})
        EXPECT_NE(std::string::npos, run.output.find(std::string("LevelReport: ") + scene + ", ")) << run.output;
    std::vector<std::string> pictures;
    // Frame 0 shows the launch picture, before any scene draws.
    for (const auto& entry : std::filesystem::directory_iterator(m_Root + "/pictures"))
        if (entry.path().filename() != "frame-000000.png")
            pictures.push_back(entry.path().string());
    std::sort(pictures.begin(), pictures.end());
    struct Scene
    {
        const char* name;
        uint8_t clear[3];
        bool disc;
    };
    const std::vector<Scene> scenes = {{"Opening", {0, 0, 0}, false},
                                       {"First", {64, 128, 191}, true},
                                       {"Blank", {128, 128, 128}, false},
                                       {"Second", {191, 128, 64}, true}};
    const auto near = [](const uint8_t* pixel, const uint8_t* rgb) {
        return std::abs(pixel[0] - rgb[0]) <= 1 && std::abs(pixel[1] - rgb[1]) <= 1 && std::abs(pixel[2] - rgb[2]) <= 1;
    };
    const uint8_t green[3] = {0, 255, 0};
    // Each picture shows the scene its corner's colour names, the scenes in build order.
    std::vector<int> shown(scenes.size(), 0);
    size_t last = 0;
    for (const std::string& path : pictures)
    {
        ScreenshotFile file;
        ASSERT_TRUE(ReadScreenshotFile(path, file)) << path;
        size_t scene = 0;
        while (scene < scenes.size() && !near(file.Pixel(0, 0), scenes[scene].clear))
            ++scene;
        ASSERT_LT(scene, scenes.size()) << path << " shows no scene of the build";
        EXPECT_GE(scene, last) << path;
        last = scene;
        ++shown[scene];
        const uint8_t* centre = file.Pixel(file.width / 2, file.height / 2);
        EXPECT_TRUE(near(centre, scenes[scene].disc ? green : scenes[scene].clear))
            << path << " (" << scenes[scene].name << ") centre " << int(centre[0]) << "," << int(centre[1]) << ","
            << int(centre[2]);
    }
    for (size_t scene = 1; scene < scenes.size(); ++scene)
        EXPECT_GT(shown[scene], 0) << scenes[scene].name << " never shown\n" << run.output;
}

// A material names a sprite asset as its texture: a quad of the built-in mesh, one unit across
// at the view's centre, drawn with an unlit textured material shows the sprite's picture (the
// green disc) and, at its corner, the picture's clear texels as the shader draws them (black,
// without their alpha) rather than the camera's clear colour.
TEST_F(ContentBuild, AMaterialNamingASpritesPictureDrawsItAsItsTexture)
{
    WriteText(m_Sources + "/Art/Disc.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
      <circle cx="5" cy="5" r="4" fill="#00ff00"/></svg>)");
    WriteText(m_Sources + "/Assets/Disc.json", R"({"sprite": {"side": 64, "svg": "Art/Disc.svg"}})");
    WriteText(m_Sources + "/Assets/DiscMaterial.json", R"({"material": {"shader": "Unlit/Texture", "texture": "Disc"}})");
    WriteText(m_Sources + "/Assets/Quad.json", R"({"builtin": {"name": "Quad.fbx", "class": "Mesh"}})");
    WriteText(m_Sources + "/Build.json", R"({"scenes": ["Opening"]})");
    WriteText(m_Sources + "/Scenes/Opening.json", R"({"objects": [
      {"name": "Camera", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": [0, 0, -10]}},
        {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 5, "m_ClearFlags": 2,
                                       "m_BackGroundColor": [0.25, 0.5, 0.75, 1]}}]},
      {"name": "Marker", "components": [
        {"class": "MeshFilter", "fields": {"m_Mesh": {"asset": "Quad"}}},
        {"class": "MeshRenderer", "fields": {"m_Materials": [{"asset": "DiscMaterial"}]}}]}
    ]})");
    std::string error;
    ASSERT_TRUE(Build(m_Sources, m_Data, error)) << error;
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(2, file));
    const int cx = file.width / 2, cy = file.height / 2;
    ExpectPixels(file, {{cx, cy, 0, 255, 0},
                        {cx + 20, cy - 20, 0, 255, 0},
                        {cx + 35, cy + 35, 0, 0, 0},
                        {cx + 50, cy, 64, 128, 191}});
}

// A field takes a sprite of a texture page of the resources as {"pageSprite": "page/key"}: the
// same sprite the sprite loader finds there, drawn in the player from its picture or colour.
TEST_F(ContentBuild, APageSpriteOfTheResourcesDrawsInThePlayer)
{
    // The shirt is drawn: red on the left, yellow on the right; its neighbours are filled.
    WriteText(m_Sources + "/Art/Shirt.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2 2">
      <rect width="1" height="2" fill="#ff0000"/><rect x="1" width="1" height="2" fill="#ffff00"/></svg>)");
    WriteText(m_Sources + "/Resources/TexturePages/kit.json", R"({"page": {"cell": 16, "sprites": [
        {"name": "shorts.0", "color": [0, 0, 255, 255]}, {"name": "shirt.1", "svg": "Art/Shirt.svg"},
        {"name": "socks_2.2", "color": [0, 255, 0, 255]},
        {"name": "away_shirt.3", "svg": "Art/Shirt.svg", "paint": {"#ff0000": "#0000ff"}}]}})");
    for (const char* key : {"shirt", "socks_2", "away_shirt"})
    {
        SCOPED_TRACE(key);
        WriteSpriteScene(std::string(R"({"pageSprite": "kit/)") + key + "\"}");
        std::string error;
        ASSERT_TRUE(Build(m_Sources, m_Data, error)) << error;
        ScreenshotFile file;
        ASSERT_TRUE(TakePicture(2, file));
        const int cx = file.width / 2, cy = file.height / 2;
        if (std::string(key) == "shirt")
            ExpectPixels(file, {{cx - 20, cy, 255, 0, 0},
                                {cx - 30, cy + 30, 255, 0, 0},
                                {cx + 20, cy, 255, 255, 0},
                                {cx + 30, cy - 30, 255, 255, 0},
                                {cx + 50, cy, 64, 128, 191}});
        else if (std::string(key) == "away_shirt")
            // The same drawing, its red painted blue; the yellow is no key and stays.
            ExpectPixels(file, {{cx - 20, cy, 0, 0, 255},
                                {cx - 30, cy + 30, 0, 0, 255},
                                {cx + 20, cy, 255, 255, 0},
                                {cx + 50, cy, 64, 128, 191}});
        else
            ExpectPixels(file, {{cx, cy, 0, 255, 0}, {cx - 30, cy + 30, 0, 255, 0}, {cx + 50, cy, 64, 128, 191}});
    }
}

TEST_F(ContentBuild, TheShippedSourcesStoreTheGamesSettings)
{
    const CommandRun build = BuildWithTheBuilder(ORVEX_CONTENT_FOLDER, m_Data);
    ASSERT_EQ(0, build.exitCode) << build.output;
    bool started = false;
    // The settings of "mainData" load with the graphics start-up.
    std::string log = CaptureLog([&] { started = PlayerInitEngineNoGraphics(m_Data, m_Root) && PlayerInitEngineGraphics(); });
    ASSERT_TRUE(started) << log;

    EXPECT_FLOAT_EQ(0.02f, GetTimeManager().GetFixedDeltaTime());
    const TagManager& tags = GetTagManager();
    for (const char* tag : {"Ball", "PlayerHolder", "Enemy", "Keeper", "Stone", "Spike", "Tile", "Platform",
                            "MovingPlatform", "BalancePlatform", "DestroyablePlatform", "ShootIndicator", "Goal",
                            "GUI Camera", "Button", "Border"})
        EXPECT_GE(tags.StringToTag(tag), 20000) << tag;
    EXPECT_EQ(6, tags.StringToTag("Player"));
    EXPECT_EQ(8, tags.StringToLayer("Ball"));
    EXPECT_EQ(15, tags.StringToLayer("Limbs"));
    EXPECT_EQ(31, tags.StringToLayer("ShootThrough"));
    EXPECT_EQ(2, tags.StringToLayer("Ignore Raycast"));
    for (const char* layer : {"Ground", "Tile", "Wall", "Enemy"})
        EXPECT_GE(tags.StringToLayer(layer), 8) << layer;
    EXPECT_EQ(1, tags.GetSortingLayerValueFromUniqueID(tags.GetSortingLayerUniqueIDFromName("Ball")));
    EXPECT_EQ(2, tags.GetSortingLayerValueFromUniqueID(tags.GetSortingLayerUniqueIDFromName("Foreground")));

    Physics2DSettings* physics = GetPhysics2DSettingsPtr();
    ASSERT_NE(nullptr, physics);
    const int ground = tags.StringToLayer("Ground");
    const int wall = tags.StringToLayer("Wall");
    const int tile = tags.StringToLayer("Tile");
    // The ball meets the ground, walls, tiles and the power-up switched layers, but shoots
    // through layer 31 and never hits a dead footballer's limbs.
    for (int layer : {ground, wall, tile, 11, 17, 18})
        EXPECT_FALSE(physics->GetIgnoreLayerCollision(8, layer)) << layer;
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(8, 31));
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(8, 15));
    for (int layer : {ground, wall, tile})
        EXPECT_FALSE(physics->GetIgnoreLayerCollision(15, layer)) << layer;
    for (int layer : {15, 18, 31})
        EXPECT_TRUE(physics->GetIgnoreLayerCollision(15, layer)) << layer;

    // No quality level forces anisotropic filtering onto the game's camera-facing sprites.
    ASSERT_NE(nullptr, GetQualitySettingsPtr());
    for (const QualitySetting& level : GetQualitySettings().GetLevels())
    {
        EXPECT_NE(kAnisoForceEnabled, level.anisotropicTextures) << level.name;
        EXPECT_EQ(0, level.antiAliasing) << level.name;
    }

    log = CaptureLog([] { EXPECT_TRUE(PlayerCleanup(true)); });
}

// Each shipped scene started on its own: its scripts find what they look up, so the player
// runs it without an exception.
TEST_F(ContentBuild, EveryShippedSceneRunsOnItsOwnWithoutAnException)
{
    std::filesystem::copy(ORVEX_CONTENT_FOLDER, m_Root + "/Shipped", std::filesystem::copy_options::recursive);
    nlohmann::json build = nlohmann::json::parse(ReadText(m_Root + "/Shipped/Build.json"));
    const std::vector<std::string> scenes = build["scenes"].get<std::vector<std::string>>();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes)
    {
        SCOPED_TRACE(scene);
        build["scenes"] = nlohmann::json::array({scene});
        WriteText(m_Root + "/Shipped/Build.json", build.dump());
        const CommandRun made = BuildWithTheBuilder(m_Root + "/Shipped", m_Data);
        ASSERT_EQ(0, made.exitCode) << made.output;
        const CommandRun run = RunCommand("ORVEX_APP_ROOT='" + m_Root + "/home' timeout 60 '" ORVEX_PLAYER_PATH
                                          "' -batchmode -frames 60 '" + m_Data + "' 2>&1");
        EXPECT_EQ(0, run.exitCode) << run.output;
        EXPECT_NE(std::string::npos, run.output.find("OrvexPlayer: level 0 (" + scene + ") loaded")) << run.output;
        EXPECT_EQ(std::string::npos, run.output.find("Exception")) << run.output;
        EXPECT_NE(std::string::npos, run.output.find("OrvexPlayer: 60 frames run")) << run.output;
    }
}

namespace
{
// The level without its UI, sky and aiming pad, whose panels, texts and sky objects share the
// colours these pictures look for, and its ball a white square that none of them shows.
void LeaveOutLevelUIAndSky(const std::string& sources)
{
    const std::string ballPath = sources + "/Prefabs/Ball.json";
    nlohmann::json ball = nlohmann::json::parse(ReadText(ballPath));
    shipped::DrawTheBallAsAWhiteSquare(ball);
    WriteText(ballPath, ball.dump());

    const std::string path = sources + "/Scenes/Chapter_1_Level_1.json";
    nlohmann::json level = nlohmann::json::parse(ReadText(path));
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& object : level["objects"])
        if (object.value("prefab", "") != "LevelUI" && object.value("prefab", "") != "LevelSky" &&
            object.value("prefab", "") != "FootballerAimPad")
            kept.push_back(object);
    level["objects"] = kept;
    WriteText(path, level.dump());
}
} // namespace

// The shipped level on its own, two seconds in: the ball (drawn as a white square half a unit
// across) has fallen onto the ground (green), so the layers, colliders and bodies of the
// sources meet as the layer matrix says.
TEST_F(ContentBuild, TheShippedLevelsBallComesToRestOnItsGround)
{
    std::filesystem::copy(ORVEX_CONTENT_FOLDER, m_Root + "/Shipped", std::filesystem::copy_options::recursive);
    nlohmann::json build = nlohmann::json::parse(ReadText(m_Root + "/Shipped/Build.json"));
    build["scenes"] = nlohmann::json::array({"Chapter_1_Level_1"});
    WriteText(m_Root + "/Shipped/Build.json", build.dump());
    LeaveOutLevelUIAndSky(m_Root + "/Shipped");
    const CommandRun made = BuildWithTheBuilder(m_Root + "/Shipped", m_Data);
    ASSERT_EQ(0, made.exitCode) << made.output;
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(120, file));
    const auto isColor = [&](int x, int y, int r, int g, int b) {
        const uint8_t* pixel = file.Pixel(x, y);
        return std::abs(pixel[0] - r) <= 1 && std::abs(pixel[1] - g) <= 1 && std::abs(pixel[2] - b) <= 1;
    };
    // The ball's box; rows count from the bottom of the picture.
    int left = file.width, right = -1, lowRow = file.height, highRow = -1;
    for (int y = 0; y < file.height; ++y)
        for (int x = 0; x < file.width; ++x)
            if (isColor(x, y, 255, 255, 255))
            {
                left = std::min(left, x);
                right = std::max(right, x);
                lowRow = std::min(lowRow, y);
                highRow = std::max(highRow, y);
            }
    ASSERT_GE(right, 0) << "no ball in the picture";
    // Half a unit of 76.8 pixels.
    EXPECT_NEAR(38.4, right - left + 1, 2.0);
    EXPECT_NEAR(38.4, highRow - lowRow + 1, 2.0);
    const int column = (left + right) / 2;
    int ground = -1;
    // The grass: green well above red and blue, whatever the blend made of (60, 160, 60).
    const auto isGrass = [&](int x, int y) {
        const uint8_t* pixel = file.Pixel(x, y);
        return pixel[1] > pixel[0] + 60 && pixel[1] > pixel[2] + 60;
    };
    // The ground lies at lower rows than the ball.
    for (int y = lowRow - 1; y >= 0 && ground < 0; --y)
        if (isGrass(column, y))
            ground = y;
    ASSERT_GE(ground, 0) << "no ground below the ball";
    EXPECT_LE(lowRow - ground, 3) << "the ball floats " << lowRow - ground << " pixels above the ground";
}

// The shipped level's cloud generator lays clouds from its cloud prefab asset along the sky:
// pale blue-white boxes, fainter the farther they are, all of them in the sky band the level's
// height gives (centres 1.5 to 3 units up, 0.8 units tall), well above the ground.
TEST_F(ContentBuild, TheShippedLevelsCloudsFromItsPrefabAssetLieAlongItsSky)
{
    std::filesystem::copy(ORVEX_CONTENT_FOLDER, m_Root + "/Shipped", std::filesystem::copy_options::recursive);
    nlohmann::json build = nlohmann::json::parse(ReadText(m_Root + "/Shipped/Build.json"));
    build["scenes"] = nlohmann::json::array({"Chapter_1_Level_1"});
    WriteText(m_Root + "/Shipped/Build.json", build.dump());
    LeaveOutLevelUIAndSky(m_Root + "/Shipped");
    const CommandRun made = BuildWithTheBuilder(m_Root + "/Shipped", m_Data);
    ASSERT_EQ(0, made.exitCode) << made.output;
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(30, file));
    // The top of the grass (world y 0), in rows from the bottom, in the middle column.
    const int column = file.width / 2;
    int grassTop = -1;
    for (int y = 0; y < file.height; ++y)
    {
        const uint8_t* pixel = file.Pixel(column, y);
        if (pixel[1] > pixel[0] + 60 && pixel[1] > pixel[2] + 60)
            grassTop = y;
    }
    ASSERT_GE(grassTop, 0) << "no ground in the picture";
    // Cloud pixels: far brighter in red than the sky, and bluish-white (blue highest).
    int clouds = 0, lowest = file.height;
    for (int y = 0; y < file.height; ++y)
        for (int x = 0; x < file.width; ++x)
        {
            const uint8_t* pixel = file.Pixel(x, y);
            if (pixel[0] > 120 && pixel[2] >= pixel[1] && pixel[1] >= pixel[0] && pixel[0] < 250)
            {
                ++clouds;
                lowest = std::min(lowest, y);
            }
        }
    // At least two whole clouds of 2 by 0.8 units, at 76.8 pixels a unit.
    EXPECT_GT(clouds, 2 * int(2 * 0.8 * 76.8 * 76.8)) << "too little cloud in the picture";
    // The lowest cloud edge is 4.1 units up (the level's height 7 less 2.5 and half a cloud),
    // 4.1 above the grass.
    EXPECT_GE(lowest - grassTop, int(4.1 * 76.8) - 3) << "a cloud hangs too low";
}

TEST_F(ContentBuild, TwoBuildsOfTheSameSourcesGiveTheSameBytes)
{
    for (const char* folder : {"/first", "/second"})
    {
        const CommandRun build = BuildWithTheBuilder(ORVEX_CONTENT_FOLDER, m_Root + folder);
        ASSERT_EQ(0, build.exitCode) << build.output;
    }
    std::map<std::string, std::string> first, second;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Root + "/first"))
        if (entry.is_regular_file())
            first[std::filesystem::relative(entry.path(), m_Root + "/first").string()] = ReadText(entry.path().string());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Root + "/second"))
        if (entry.is_regular_file())
            second[std::filesystem::relative(entry.path(), m_Root + "/second").string()] = ReadText(entry.path().string());
    EXPECT_TRUE(first.count("mainData") == 1 && first.count("level0") == 1);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& file : first)
        EXPECT_TRUE(second[file.first] == file.second) << file.first << " differs between the builds";
}

namespace
{
// Goertzel's magnitude of the frequency over the left channel, per sample: a sine of amplitude
// a over n of the samples gives about a * n / (2 * samples).
double ToneLevel(const std::vector<float>& samples, int channels, int rate, double frequency)
{
    const double k = 2.0 * std::cos(2.0 * M_PI * frequency / rate);
    double s1 = 0.0, s2 = 0.0;
    const size_t frames = samples.size() / size_t(channels);
    for (size_t i = 0; i < frames; ++i)
    {
        const double s0 = samples[i * size_t(channels)] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / double(std::max<size_t>(frames, 1));
}
} // namespace

// A field takes a sound of the resources' recipes as {"sound": path}: the level's audio source
// plays its clip on awake and a game script plays its own; both are heard, a tone no field
// names is not. The clips stay in the resources file the level's file refers to.
TEST_F(ContentBuild, AFieldsSoundIsTheResourcesRecipeHeardInTheLevel)
{
    WriteText(m_Sources + "/Build.json", R"({"scenes": ["Opening", "Second"]})");
    WriteText(m_Sources + "/Resources/Audio/Low.json", R"({"clip": {"seconds": 0.2, "amplitude": 0.4, "partials": [{"frequency": 440}]}})");
    WriteText(m_Sources + "/Scenes/Opening.json", R"({"objects": [{"name": "Loader", "components": [
        {"script": "Game.PrefabSpawner", "fields": {"nextLevel": 1}}]}]})");
    WriteText(m_Sources + "/Scenes/Second.json", R"({"objects": [
        {"name": "Ears", "components": [{"class": "AudioListener"}]},
        {"name": "Source", "components": [{"class": "AudioSource",
          "fields": {"m_audioClip": {"sound": "Audio/Low"}, "m_PlayOnAwake": true}}]},
        {"name": "Player", "components": [{"script": "PlaySound",
          "fields": {"clip": {"sound": "Audio/Beep"}, "volume": 1, "playOnStart": true}}]}]})");
    const CommandRun made = BuildWithTheTestBuilder(m_Sources, m_Data);
    ASSERT_EQ(0, made.exitCode) << made.output;
    const std::string level = ReadText(m_Data + "/level0");
    EXPECT_NE(std::string::npos, level.find("resources.assets"));

    const std::string wav = m_Root + "/sound.wav";
    const CommandRun run =
        RunCommand("cd '" + m_Root + "' && env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_APP_ROOT='" + m_Root +
                   "/home' timeout 60 '" ORVEX_TEST_PLAYER_PATH "' -frames 40 -audiowav '" + wav + "' '" +
                   m_Data + "' 2>&1");
    ASSERT_EQ(0, run.exitCode) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("Exception")) << run.output;
    std::vector<float> samples;
    int channels = 0, rate = 0;
    ASSERT_TRUE(shipped::ReadWavPcm16(wav, samples, channels, rate));
    ASSERT_GT(channels, 0);
    const double frames = double(samples.size() / size_t(channels));
    ASSERT_GT(frames, 0.2 * rate);
    // 0.2 s of each tone (the beep at 0.5 of full scale): at most its level, panned into the
    // channel at no less than a third of it; little of any other tone.
    const double seconds = 0.2 * rate / frames;
    for (const auto& [frequency, amplitude] : {std::pair{440.0, 0.4}, std::pair{1000.0, 0.5}})
    {
        SCOPED_TRACE(frequency);
        const double level = ToneLevel(samples, channels, rate, frequency);
        EXPECT_GT(level, amplitude / 2 * seconds / 3);
        EXPECT_LT(level, amplitude / 2 * seconds * 1.1);
    }
    EXPECT_LT(ToneLevel(samples, channels, rate, 2500.0), 0.01 * seconds);
}

namespace
{
struct SourceError
{
    const char* what;
    // The file changed and its new text.
    const char* file;
    const char* text;
    // What the message must hold besides the file's path.
    const char* message;
};

const SourceError kSourceErrors[] = {
    {"a bad play-through line", "Playthroughs/run.txt", "scene Opening\n0 jump 0 1 1\n",
     "Playthroughs/run.txt: line 2: unknown kind \"jump\""},
    {"malformed JSON", "Scenes/Opening.json", R"({"objects": [)", "malformed JSON"},
    {"a key twice", "Scenes/Opening.json", R"({"objects": [], "objects": []})", "\"objects\" appears twice"},
    {"an unknown key", "Scenes/Opening.json", R"({"objects": [{"name": "A", "colour": 1}]})",
     "objects[0]: unknown key \"colour\""},
    {"an unknown class", "Scenes/Opening.json", R"({"objects": [{"name": "A", "components": [{"class": "Catapult"}]}]})",
     "objects[0].components[0]: no component class Catapult"},
    {"a class that is no component", "Scenes/Opening.json",
     R"({"objects": [{"name": "A", "components": [{"class": "TagManager"}]}]})", "no component class TagManager"},
    {"an unknown field", "Scenes/Opening.json",
     R"({"objects": [{"name": "A", "components": [{"class": "Transform", "fields": {"m_Wobble": 1}}]}]})",
     "objects[0].components[0]: field m_Wobble: unknown field of Transform"},
    {"an unknown member of a structure", "Scenes/Opening.json",
     R"({"objects": [{"name": "A", "components": [{"class": "Transform", "fields": {"m_LocalPosition": {"w": 1}}}]}]})",
     "field m_LocalPosition.w: unknown field of Vector3f"},
    {"a value of the wrong kind", "Scenes/Opening.json",
     R"({"objects": [{"name": "A", "components": [{"script": "Game.FieldReport", "fields": {"label": 4}}]}]})",
     "field label: takes a string"},
    {"a number out of range", "Scenes/Opening.json",
     R"({"objects": [{"name": "A", "components": [{"script": "Game.FieldReport", "fields": {"count": 3000000000}}]}]})",
     "field count: the number is out of range"},
    {"a reference to nothing", "Scenes/Opening.json",
     R"({"objects": [{"name": "A", "components": [{"script": "Game.FieldReport", "fields": {"target": {"ref": "Nowhere"}}}]}]})",
     "field target: the reference \"Nowhere\" names no object"},
    {"a reference to a missing component", "Scenes/Opening.json",
     R"({"objects": [{"name": "A", "components": [{"script": "Game.FieldReport",
         "fields": {"target": {"ref": "A", "component": "Camera"}}}]}]})",
     "the object \"A\" has no Camera"},
    {"an ambiguous reference", "Scenes/Opening.json",
     R"({"objects": [{"name": "B"}, {"name": "B"}, {"name": "A", "components": [{"script": "Game.FieldReport",
         "fields": {"target": {"ref": "B"}}}]}]})",
     "names more than one object"},
    {"an unknown script class", "Scenes/Opening.json",
     R"({"objects": [{"name": "A", "components": [{"script": "Game.Nothing"}]}]})",
     "no script class Game.Nothing in Game.dll"},
    {"an undefined tag", "Scenes/Opening.json", R"({"objects": [{"name": "A", "tag": "Nope"}]})",
     "objects[0]: the tag \"Nope\" is not defined"},
    {"an undefined layer", "Scenes/Opening.json", R"({"objects": [{"name": "A", "layer": "Lava"}]})",
     "the layer \"Lava\" is not defined"},
    {"a missing prefab", "Scenes/Opening.json", R"({"objects": [{"prefab": "Gone"}]})", "Prefabs/Gone.json: cannot be read"},
    {"a prefab leaving its folder", "Scenes/Opening.json", R"({"objects": [{"prefab": "../Build"}]})",
     "leaves the prefab folder"},
    {"a prefab containing itself", "Prefabs/Post.json", R"({"prefab": {"name": "Post", "children": [{"prefab": "Post"}]}})",
     "prefabs contain each other"},
    {"an unknown prefab asset", "Scenes/Second.json",
     R"({"objects": [{"name": "A", "components": [{"script": "Game.FieldReport", "fields": {"target": {"prefabAsset": "Gone"}}}]}]})",
     "Scenes/Second.json: objects[0].components[0]: field target: no prefab Gone in "},
    {"a malformed prefab asset value", "Scenes/Second.json",
     R"({"objects": [{"name": "A", "components": [{"script": "Game.FieldReport",
         "fields": {"target": {"prefabAsset": "Post", "ref": "A"}}}]}]})",
     "objects[0].components[0].fields.target: unknown key \"ref\""},
    {"an unknown asset", "Scenes/Opening.json",
     R"({"objects": [{"name": "A", "components": [{"class": "SpriteRenderer", "fields": {"m_Sprite": {"asset": "Nothing"}}}]}]})",
     "field m_Sprite: no asset Nothing in "},
    {"an asset of the wrong class", "Scenes/Opening.json",
     R"({"objects": [{"name": "A", "components": [{"class": "SpriteRenderer", "fields": {"m_Sprite": {"asset": "Paint"}}}]}]})",
     "the asset \"Paint\" is a Material, not a Sprite"},
    {"a material of no built-in shader", "Assets/Paint.json", R"({"material": {"shader": "Nope/Nothing"}})",
     "names no built-in shader Nope/Nothing"},
    {"a material's texture of no sprite", "Assets/Paint.json",
     R"({"material": {"shader": "Sprites/Default", "texture": "Nothing"}})",
     "Assets/Paint.json: material.texture: names no sprite asset Nothing"},
    {"a material's texture of another material", "Assets/Paint.json",
     R"({"material": {"shader": "Sprites/Default", "texture": "Paint"}})",
     "Assets/Paint.json: material.texture: names no sprite asset Paint"},
    {"a material's texture that is no name", "Assets/Paint.json",
     R"({"material": {"shader": "Sprites/Default", "texture": 3}})", "\"texture\" is not a string"},
    {"a malformed asset", "Assets/Paint.json", R"({"sprite": {"side": 0}})", "Assets/Paint.json: sprite.side"},
    {"a sprite drawn from a missing SVG", "Assets/Paint.json", R"({"sprite": {"side": 8, "svg": "Art/Gone.svg"}})",
     "Assets/Paint.json: sprite.svg: "},
    {"a sprite drawn from a broken SVG", "Assets/Paint.json", R"({"sprite": {"side": 8, "svg": "Art/Broken.svg"}})",
     "Art/Broken.svg: "},
    {"an SVG outside the sources", "Assets/Paint.json", R"({"sprite": {"side": 8, "svg": "../Paint.svg"}})",
     "Assets/Paint.json: sprite.svg: the picture is a \".svg\" file named from the content folder"},
    {"a sprite both drawn and filled", "Assets/Paint.json",
     R"({"sprite": {"svg": "Art/Broken.svg", "color": [1, 2, 3, 4]}})", "not both"},
    {"a page sprite drawn from a broken SVG", "Resources/TexturePages/kit.json",
     R"({"page": {"sprites": [{"name": "shirt.0", "svg": "Art/Broken.svg"}]}})",
     "Resources/TexturePages/kit.json: page.sprites[0].svg: "},
    {"a page sprite painted with a key its drawing lacks", "Resources/TexturePages/kit.json",
     R"({"page": {"sprites": [{"name": "shirt.0", "svg": "Art/Dot.svg", "paint": {"#123456": "#ffffff"}}]}})",
     "Resources/TexturePages/kit.json: page.sprites[0].svg: "},
    {"a page sprite painted with a key its drawing lacks, its reason", "Resources/TexturePages/kit.json",
     R"({"page": {"sprites": [{"name": "shirt.0", "svg": "Art/Dot.svg", "paint": {"#123456": "#ffffff"}}]}})",
     "Art/Dot.svg: the key colour #123456 is not in the drawing"},
    {"a page sprite painted in no colour", "Resources/TexturePages/kit.json",
     R"({"page": {"sprites": [{"name": "shirt.0", "svg": "Art/Dot.svg", "paint": {"#ff0000": "blue"}}]}})",
     "Resources/TexturePages/kit.json: page.sprites[0].paint: the key colour #ff0000 is painted in no \"#rrggbb\" colour"},
    {"a page sprite painting no key colour", "Resources/TexturePages/kit.json",
     R"({"page": {"sprites": [{"name": "shirt.0", "svg": "Art/Dot.svg", "paint": {"red": "#0000ff"}}]}})",
     "Resources/TexturePages/kit.json: page.sprites[0].paint: the key colour \"red\" is no \"#rrggbb\""},
    {"a page sprite painting one key twice", "Resources/TexturePages/kit.json",
     R"({"page": {"sprites": [{"name": "shirt.0", "svg": "Art/Dot.svg", "paint": {"#ff0000": "#0000ff", "#FF0000": "#00ff00"}}]}})",
     "Resources/TexturePages/kit.json: page.sprites[0].paint: the key colour #FF0000 is painted twice"},
    {"a page sprite painted without a drawing", "Resources/TexturePages/kit.json",
     R"({"page": {"sprites": [{"name": "shirt.0", "color": [1, 2, 3, 4], "paint": {"#ff0000": "#0000ff"}}]}})",
     "Resources/TexturePages/kit.json: page.sprites[0].paint: only a sprite drawn from \"svg\" is painted"},
    {"a page sprite both drawn and filled", "Resources/TexturePages/kit.json",
     R"({"page": {"sprites": [{"name": "shirt.0", "svg": "Art/Broken.svg", "color": [1, 2, 3, 4]}]}})", "not both"},
    {"a built-in asset sources may not name", "Assets/Paint.json", R"({"builtin": {"name": "Arial.ttf", "class": "Mesh"}})",
     "Assets/Paint.json: builtin: names no built-in Mesh \"Arial.ttf\""},
    {"a built-in asset without its class", "Assets/Paint.json", R"({"builtin": {"name": "Arial.ttf"}})",
     "Assets/Paint.json: builtin"},
    {"an unknown sound", "Scenes/Second.json",
     R"({"objects": [{"name": "A", "components": [{"class": "AudioSource", "fields": {"m_audioClip": {"sound": "Audio/Gone"}}}]}]})",
     "Scenes/Second.json: objects[0].components[0]: field m_audioClip: no sound Audio/Gone in "},
    {"a sound in a field of another class", "Scenes/Opening.json",
     R"({"objects": [{"name": "A", "components": [{"script": "Game.FieldReport", "fields": {"target": {"sound": "Audio/Beep"}}}]}]})",
     "field target: the resource \"Audio/Beep\" is a AudioClip, not a GameObject"},
    {"an unknown page sprite", "Scenes/Second.json",
     R"({"objects": [{"name": "A", "components": [{"class": "SpriteRenderer", "fields": {"m_Sprite": {"pageSprite": "kit/socks"}}}]}]})",
     "field m_Sprite: no page sprite TexturePages/kit/socks in "},
    {"a page sprite without its page", "Scenes/Second.json",
     R"({"objects": [{"name": "A", "components": [{"class": "SpriteRenderer", "fields": {"m_Sprite": {"pageSprite": "kit"}}}]}]})",
     "objects[0].components[0].fields.m_Sprite: a page sprite is named \"page/key\""},
    {"a page sprite in a field of another class", "Scenes/Opening.json",
     R"({"objects": [{"name": "A", "components": [{"script": "Game.FieldReport", "fields": {"target": {"pageSprite": "kit/shirt"}}}]}]})",
     "field target: the resource \"kit/shirt\" is a Sprite, not a GameObject"},
    {"a malformed sound value", "Scenes/Opening.json",
     R"({"objects": [{"name": "A", "components": [{"class": "AudioSource",
         "fields": {"m_audioClip": {"sound": "Audio/Beep", "ref": "A"}}}]}]})",
     "objects[0].components[0].fields.m_audioClip: unknown key \"ref\""},
    {"a change of no object of the prefab", "Scenes/Opening.json",
     R"({"objects": [{"prefab": "Post", "children": [{"name": "./Goal"}]}]})",
     "objects[0].children[0]: the change \"./Goal\" names no object of the prefab"},
    {"a change naming a prefab", "Scenes/Opening.json",
     R"({"objects": [{"prefab": "Post", "children": [{"name": "./Net", "prefab": "Post"}]}]})",
     "a change of the prefab's object \"./Net\" names no prefab"},
    {"a missing scene", "Build.json", R"({"scenes": ["Opening", "Third"]})",
     "Build.json: scenes[1]: the scene Third has neither "},
    {"an unknown manager field", "Build.json",
     R"({"scenes": ["Opening"], "managers": [{"class": "TimeManager", "fields": {"Fixed Step": 0.02}}]})",
     "managers[0]: field Fixed Step: unknown field of TimeManager"},
};
} // namespace

TEST_F(ContentBuild, ASourceErrorStopsTheBuildNamingFileAndPlaceAndTheDataStays)
{
    std::string error;
    ASSERT_TRUE(Build(m_Sources, m_Data, error)) << error;
    const std::string before = ReadText(m_Data + "/mainData");
    ASSERT_FALSE(before.empty());
    for (const SourceError& source : kSourceErrors)
    {
        SCOPED_TRACE(source.what);
        const std::string path = m_Sources + "/" + source.file;
        const std::string saved = ReadText(path);
        WriteText(path, source.text);
        const CommandRun run = BuildWithTheTestBuilder(m_Sources, m_Data);
        WriteText(path, saved);
        EXPECT_EQ(1, run.exitCode) << run.output;
        EXPECT_NE(std::string::npos, run.output.find(m_Sources + "/")) << run.output;
        EXPECT_NE(std::string::npos, run.output.find(source.message)) << run.output;
        EXPECT_EQ(before, ReadText(m_Data + "/mainData"));
        EXPECT_FALSE(std::filesystem::exists(m_Data + ".building"));
    }
}

// The sources' play-throughs ship in the data as they are; other files there stay out.
TEST_F(ContentBuild, PlaythroughsShipInTheDataFolder)
{
    const std::string text = "# a tap\nseed 3\nscene Second\n4 down 0 10 10\n6 up 0 10 10\n9 end\n";
    WriteText(m_Sources + "/Playthroughs/tap.txt", text);
    WriteText(m_Sources + "/Playthroughs/notes.md", "not a play-through");
    std::string error;
    ASSERT_TRUE(Build(m_Sources, m_Data, error)) << error;
    EXPECT_EQ(text, ReadText(m_Data + "/Playthroughs/tap.txt"));
    EXPECT_FALSE(std::filesystem::exists(m_Data + "/Playthroughs/notes.md"));
}
