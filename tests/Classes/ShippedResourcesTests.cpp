// The game's resources folder in player data: each file of <content>/Resources becomes a text
// asset the player finds under its path, read from a file of its own; a bad resource stops the
// build naming the file, with the data folder left as it was.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Serialize/ResourceManager.h"
#include "Runtime/Serialize/TextAsset.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "Tools/PlayerDataScripts/PlayerDataScripts.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

const char kTeam[] = "<team>\n  <person id=\"1\" skincolor=\"2\" hair=\"0\" eyebrows=\"1\" beard=\"0\" nose=\"1\" />\n</team>\n";

class ShippedResources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Object::InitializeAllClasses();
        RegisterPlayerDataScripts();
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
        {"Audio/Tap.json", R"({"sound": {}})", "sound"},
        {"Audio/Tap.json", "{", "malformed JSON"},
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
