// The game's resources folder in player data: each file of <content>/Resources becomes a text
// asset the player finds under its path, read from a file of its own; a bad resource stops the
// build naming the file, with the data folder left as it was.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Serialize/ResourceManager.h"
#include "Runtime/Serialize/TextAsset.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A page of count sprites of cell pixels each.
std::string ManySprites(int cell, int count)
{
    std::string text = "{\"page\": {\"cell\": " + std::to_string(cell) + ", \"sprites\": [";
    for (int i = 0; i < count; ++i)
        text += std::string(i == 0 ? "" : ", ") + "{\"name\": \"s" + std::to_string(i) + ".0\"}";
    return text + "]}}";
}

const char kTeam[] = "<team>\n  <person id=\"1\" skincolor=\"2\" hair=\"0\" eyebrows=\"1\" beard=\"0\" nose=\"1\" />\n</team>\n";

class ShippedResources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Object::InitializeAllClasses();
        m_Root = TestTempFolder("shipped_resources");
        std::filesystem::remove_all(m_Root);
        m_Sources = m_Root + "/Content";
        m_Data = m_Root + "/Data";
        WriteBytes(m_Sources + "/Build.json", R"({"scenes": ["Opening"]})");
        WriteBytes(m_Sources + "/Scenes/Opening.json", R"({"objects": [{"name": "Pitch"}]})");
    }

    bool Build(std::string& error)
    {
        PlayerDataOptions options;
        options.contentFolder = m_Sources;
        return BuildPlayerDataFolder(m_Data, options, error);
    }

    std::string m_Root;
    std::string m_Sources;
    std::string m_Data;
};
} // namespace

TEST_F(ShippedResources, ThePlayerFindsEachFileUnderItsPathWithoutExtension)
{
    WriteBytes(m_Sources + "/Resources/Data/Teams/XYZ.xml", kTeam);
    WriteBytes(m_Sources + "/Resources/Notes/Kick Off.txt", "caf\xc3\xa9 at 3\n");
    std::string error;
    ASSERT_TRUE(Build(error)) << error;
    EXPECT_TRUE(std::filesystem::exists(m_Data + "/resources.assets"));

    bool started = false;
    std::string log = CaptureLog([&] { started = PlayerInitEngineNoGraphics(m_Data, m_Root) && PlayerInitEngineGraphics(); });
    ASSERT_TRUE(started) << log;
    ASSERT_NE(nullptr, GetResourceManagerPtr());
    struct Expected
    {
        const char* key;
        const char* name;
        std::string text;
    };
    for (const Expected& expected : {Expected{"data/teams/xyz", "XYZ", kTeam},
                                     Expected{"notes/kick off", "Kick Off", "caf\xc3\xa9 at 3\n"}})
    {
        const ResourceManager::range found = GetResourceManager().GetPathRange(expected.key);
        ASSERT_EQ(1, std::distance(found.first, found.second)) << expected.key;
        const auto* asset = dynamic_cast<TextAsset*>(found.first->second.Get());
        ASSERT_NE(nullptr, asset) << expected.key;
        EXPECT_STREQ(expected.name, asset->GetName());
        EXPECT_EQ(expected.text, asset->GetScriptText());
    }
    log = CaptureLog([] { EXPECT_TRUE(PlayerCleanup(true)); });
}

// A sound recipe becomes an audio clip under its path whose sound, read from the banks' file
// beside the resources, is the recipe's tone: a click of 1800 Hz fading out over 0.06 s.
TEST_F(ShippedResources, ASoundRecipeIsAClipThePlayerLoadsAndPlaysFromTheBanksFile)
{
    WriteBytes(m_Sources + "/Resources/Audio/Tap.json",
               R"({"clip": {"frequency": 1800, "seconds": 0.06, "amplitude": 0.6, "fadeOut": true}})");
    WriteBytes(m_Sources + "/Resources/Audio/Beep.json", R"({"clip": {"frequency": 440}})");
    std::string error;
    ASSERT_TRUE(Build(error)) << error;
    ASSERT_TRUE(std::filesystem::exists(m_Data + "/resources.resource"));

    bool started = false;
    std::string log = CaptureLog([&] { started = PlayerInitEngineNoGraphics(m_Data, m_Root) && PlayerInitEngineGraphics(); });
    ASSERT_TRUE(started) << log;
    struct Expected
    {
        const char* key;
        const char* name;
        float seconds;
    };
    for (const Expected& expected : {Expected{"audio/tap", "Tap", 0.06f}, Expected{"audio/beep", "Beep", 0.25f}})
    {
        const ResourceManager::range found = GetResourceManager().GetPathRange(expected.key);
        ASSERT_EQ(1, std::distance(found.first, found.second)) << expected.key;
        auto* clip = dynamic_cast<AudioClip*>(found.first->second.Get());
        ASSERT_NE(nullptr, clip) << expected.key;
        EXPECT_STREQ(expected.name, clip->GetName());
        EXPECT_FLOAT_EQ(expected.seconds, clip->GetLength());
        // Named relative to the data folder, the bank opens wherever the data is.
        EXPECT_EQ("resources.resource", clip->m_Resource.m_Source);
    }
    log = CaptureLog([] { EXPECT_TRUE(PlayerCleanup(true)); });
}

// A texture page under "TexturePages/" becomes one texture and its sprites, all under the
// page's path in the recipe's order, as the sprite loader loads them together: each sprite one
// unit across over its own cell of the texture, which shows the recipe's colour there.
TEST_F(ShippedResources, ATexturePageIsItsSpritesUnderThePagesPathOverOneTexture)
{
    WriteBytes(m_Sources + "/Resources/TexturePages/kit.json", R"({"page": {"cell": 6, "sprites": [
        {"name": "ball.0", "color": [250, 20, 30, 255]},
        {"name": "shirt.1", "color": [10, 200, 40, 128]},
        {"name": "boots.2.left"}]}})");
    std::string error;
    ASSERT_TRUE(Build(error)) << error;

    bool started = false;
    std::string log = CaptureLog([&] { started = PlayerInitEngineNoGraphics(m_Data, m_Root) && PlayerInitEngineGraphics(); });
    ASSERT_TRUE(started) << log;
    struct Expected
    {
        const char* name;
        ColorRGBA32 color;
    };
    const Expected expected[] = {{"ball.0", ColorRGBA32(250, 20, 30, 255)},
                                 {"shirt.1", ColorRGBA32(10, 200, 40, 128)},
                                 {"boots.2.left", ColorRGBA32(255, 255, 255, 255)}};
    const ResourceManager::range found = GetResourceManager().GetPathRange("texturepages/kit");
    ASSERT_EQ(3, std::distance(found.first, found.second));
    Texture2D* page = nullptr;
    auto entry = found.first;
    for (const Expected& sprite : expected)
    {
        SCOPED_TRACE(sprite.name);
        auto* made = dynamic_cast<Sprite*>((entry++)->second.Get());
        ASSERT_NE(nullptr, made);
        EXPECT_STREQ(sprite.name, made->GetName());
        EXPECT_FLOAT_EQ(6.0f, made->GetPixelsToUnits());
        const Rectf rect = made->GetRect();
        EXPECT_EQ(6.0f, rect.width);
        EXPECT_EQ(6.0f, rect.height);
        Texture2D* texture = made->GetRenderData().texture.Get();
        ASSERT_NE(nullptr, texture);
        EXPECT_TRUE(page == nullptr || page == texture) << "one texture for the page";
        page = texture;
        EXPECT_STREQ("kit", texture->GetName());
        // The cell and the frame around it, whose filtering keeps to the sprite's own colour.
        std::vector<ColorRGBAf> pixels(size_t(8 * 8));
        ASSERT_TRUE(texture->GetPixels(int(rect.x) - 1, int(rect.y) - 1, 8, 8, 0, 0, pixels.data()));
        for (const ColorRGBAf& pixel : pixels)
        {
            ASSERT_NEAR(sprite.color.r / 255.0f, pixel.r, 1e-3f);
            ASSERT_NEAR(sprite.color.g / 255.0f, pixel.g, 1e-3f);
            ASSERT_NEAR(sprite.color.b / 255.0f, pixel.b, 1e-3f);
            ASSERT_NEAR(sprite.color.a / 255.0f, pixel.a, 1e-3f);
        }
    }
    log = CaptureLog([] { EXPECT_TRUE(PlayerCleanup(true)); });
}

TEST_F(ShippedResources, NoResourcesFolderWritesNoResourcesFile)
{
    std::string error;
    ASSERT_TRUE(Build(error)) << error;
    EXPECT_FALSE(std::filesystem::exists(m_Data + "/resources.assets"));
}

TEST_F(ShippedResources, ABadResourceStopsTheBuildNamingItsFileAndKeepsTheData)
{
    struct Case
    {
        const char* file;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"Data/Teams/BRA.png", "not a picture", "a resource must be a .xml, .txt or .json file"},
        {"Data/Teams/BRA.xml", "<team><person id=\"1\"></team>", "offset"},
        {"Notes/Latin.txt", "caf\xe9", "not UTF-8 text"},
        {"Notes/Cut.txt", "ok \xc3", "not UTF-8 text"},
        {"Notes/Overlong.txt", "slash \xc0\xaf", "not UTF-8 text"},
        {"Notes/Surrogate.txt", "half \xed\xa0\x80", "not UTF-8 text"},
        {"data/teams/bra.txt", "second", "a second resource under the path"},
        {"Audio/Tap.json", R"({"clip": {"frequency": 5}})", "clip.frequency: the frequency is a number of hertz"},
        {"Audio/Tap.json", R"({"clip": {"seconds": 0}})", "clip.seconds: the length is a number of seconds above 0"},
        {"Audio/Tap.json", R"({"clip": {"amplitude": 1.5}})", "clip.amplitude: the amplitude is a number from 0 to 1"},
        {"Audio/Tap.json", R"({"clip": {"fadeOut": 1}})", "clip.fadeOut"},
        {"Audio/Tap.json", R"({"clip": {"tone": 440}})", "tone"},
        {"Audio/Tap.json", R"({"clip": {"partials": [{"wave": "noise", "seconds": 1, "envelope": {"sustain": 2}}]}})",
         "clip.partials[0].envelope.sustain: the sustain is a level from 0 to 1"},
        {"Audio/Tap.json", R"({"sound": {}})", "sound"},
        {"Audio/Tap.json", "{", "malformed JSON"},
        {"TexturePages/icons.json", R"({"page": {"sprites": [{"name": "ball"}]}})", "has no key before a \".\""},
        {"TexturePages/icons.json", R"({"page": {"sprites": [{"name": "ball.0"}, {"name": "ball.1"}]}})",
         "page.sprites[1].name: the key \"ball\" is given twice"},
        {"TexturePages/icons.json", R"({"page": {"sprites": []}})", "page.sprites: a page holds a list of 1 to"},
        {"TexturePages/icons.json", R"({"page": {"cell": 0, "sprites": [{"name": "ball.0"}]}})", "page.cell"},
        {"TexturePages/icons.json", R"({"page": {"sprites": [{"name": "ball.0", "color": [1, 2, 3]}]}})",
         "page.sprites[0].color: a colour is four numbers"},
        {"TexturePages/icons.json", R"({"page": {"sprites": [{"name": "ball.0", "colour": [1, 2, 3, 4]}]}})",
         "unknown key \"colour\""},
        {"TexturePages/icons.json", R"({"clip": {"frequency": 440}})", "holds one \"page\" object"},
        {"TexturePages/icons.json", ManySprites(256, 64), "64 sprites of 256 pixels take a texture wider than 2048"},
    };
    std::string error;
    ASSERT_TRUE(Build(error)) << error;
    const auto built = std::filesystem::last_write_time(m_Data + "/mainData");
    for (const Case& entry : cases)
    {
        std::filesystem::remove_all(m_Sources + "/Resources");
        if (std::string(entry.reason) == "a second resource under the path")
            WriteBytes(m_Sources + "/Resources/Data/Teams/BRA.xml", kTeam);
        WriteBytes(m_Sources + "/Resources/" + entry.file, entry.bytes);
        error.clear();
        EXPECT_FALSE(Build(error)) << entry.file;
        EXPECT_NE(std::string::npos, error.find("/Resources/")) << error;
        EXPECT_NE(std::string::npos, error.find(entry.reason)) << entry.file << ": " << error;
        EXPECT_EQ(built, std::filesystem::last_write_time(m_Data + "/mainData")) << entry.file;
        EXPECT_FALSE(std::filesystem::exists(m_Data + "/resources.assets")) << entry.file;
    }
}
