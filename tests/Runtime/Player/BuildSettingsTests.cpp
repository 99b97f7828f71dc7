#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "FieldMapTransfer.h"
#include "SettingsTestSupport.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Utilities/VersionNumber.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"

namespace BuildSettingsTestsFile
{
using namespace playertest;

namespace
{
class BuildSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings = ProduceManager<BuildSettings>();
        ASSERT_NE(nullptr, settings);
    }
    void TearDown() override
    {
        if (GetBuildSettingsPtr() == settings)
            SetManagerByIndex(kBuildSettings, nullptr);
        DestroySingleObject(settings);
    }

    void LoadScenes(const std::vector<std::string>& scenes)
    {
        FieldMap fields;
        fields["scenes.size"] = std::to_string(scenes.size());
        for (size_t i = 0; i < scenes.size(); ++i)
            fields["scenes[" + std::to_string(i) + "]"] = scenes[i];
        AssignFields(*settings, fields);
        settings->AfterLoad(AfterLoadMode::Default);
    }

    BuildSettings* settings = nullptr;
};

TEST_F(BuildSettingsTest, DefaultsBeforeLoading)
{
    const FieldMap fields = DumpFields(*settings);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"scenes.size", "0"},
        {"preloadedPlugins.size", "0"},
        {"isEmbedded", "0"},
        {"hasShadows", "1"},
        {"hasSoftShadows", "1"},
        {"hasLocalLightShadows", "1"},
        {"enableDynamicBatching", "1"},
        {"isDebugBuild", "1"},
        {"usesOnMouseEvents", "1"},
        {"hasClusterRendering", "0"},
        {"m_Version", "1.6.0"},
        {"runtimeClassHashes.size", "0"},
        {"scriptHashes.size", "0"},
        {"m_GraphicsAPIs.size", "0"},
    };
    for (const auto& [name, value] : expected)
    {
        ASSERT_TRUE(fields.count(name)) << name;
        EXPECT_EQ(value, fields.at(name)) << name;
    }
    EXPECT_EQ(expected.size(), fields.size());
    EXPECT_EQ(ParseVersionNumber("1.6.0"), settings->GetNumericVersion());
}

TEST_F(BuildSettingsTest, LevelFileNamesFollowTheSceneCount)
{
    struct Case
    {
        std::vector<std::string> scenes;
        std::vector<std::string> files;
        std::vector<std::string> scenesAfterLoad;
    };
    const std::vector<Case> cases = {
        {{}, {"mainData"}, {""}},
        {{"Assets/Menu.scene"}, {"mainData"}, {"Assets/Menu.scene"}},
        {{"a.scene", "b.scene", "c.scene"}, {"mainData", "level0", "level1"}, {"a.scene", "b.scene", "c.scene"}},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
         {"mainData", "level0", "level1", "level2", "level3", "level4", "level5", "level6", "level7", "level8",
          "level9", "level10"},
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
    };
    for (const Case& c : cases)
    {
        LoadScenes(c.scenes);
        EXPECT_EQ(c.files, settings->GetLevelFileNames()) << c.scenes.size() << " scenes";
        EXPECT_EQ(c.scenesAfterLoad, settings->GetScenes()) << c.scenes.size() << " scenes";
        EXPECT_EQ(int(c.files.size()), settings->GetSceneCount());
    }
}

TEST_F(BuildSettingsTest, WithoutScenesTheOnlySceneHasAnEmptyNameAndTheMainDataFile)
{
    LoadScenes({});
    EXPECT_EQ(1, settings->GetSceneCount());
    EXPECT_EQ("", settings->GetSceneName(0));
    EXPECT_EQ("mainData", settings->GetLevelPathName(0));
}

TEST_F(BuildSettingsTest, SceneLookupByBareNameIgnoresLetterCase)
{
    LoadScenes({"Assets/Scenes/Menu.scene", "Assets/Levels/Level_01.scene", "Other/menu.scene", "Plain"});
    struct Case
    {
        const char* name;
        int index;
    };
    const std::vector<Case> cases = {
        {"Menu", 0},      {"MENU", 0},       {"menu", 0}, {"level_01", 1}, {"LEVEL_01", 1},
        {"Plain", 3},     {"plain", 3},      {"Menu.scene", -1}, {"Assets/Scenes/Menu", -1},
        {"Level", -1},    {"", -1},          {nullptr, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.index, settings->GetSceneIndex(c.name)) << (c.name != nullptr ? c.name : "(null)");
}

TEST_F(BuildSettingsTest, SceneNamesAndPathsOutsideTheListAreEmpty)
{
    LoadScenes({"Assets/A.scene", "Assets/Sub/B.scene"});
    struct Case
    {
        int index;
        const char* name;
        const char* path;
    };
    const std::vector<Case> cases = {
        {-1, "", ""}, {0, "A", "mainData"}, {1, "B", "level0"}, {2, "", ""}, {1000, "", ""}, {-1000, "", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.name, settings->GetSceneName(c.index)) << c.index;
        EXPECT_EQ(c.path, settings->GetLevelPathName(c.index)) << c.index;
    }
}

TEST_F(BuildSettingsTest, AfterLoadComputesTheNumericVersion)
{
    FieldMap fields;
    fields["m_Version"] = "5.1.0p1";
    AssignFields(*settings, fields);
    settings->AfterLoad(AfterLoadMode::Default);
    EXPECT_EQ(ParseVersionNumber("5.1.0p1"), settings->GetNumericVersion());
    EXPECT_GT(settings->GetNumericVersion(), ParseVersionNumber("2.6.1f3"));
}

TEST_F(BuildSettingsTest, DefaultStreamLayout)
{
    const std::vector<uint8_t> bytes = WriteStream(*settings);
    ASSERT_EQ(52u, bytes.size());
    const uint8_t expectedFlags[16] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0};
    EXPECT_EQ(0, std::memcmp(bytes.data() + 8, expectedFlags, 16));
    int32_t versionLength;
    std::memcpy(&versionLength, bytes.data() + 24, 4);
    EXPECT_EQ(5, versionLength);
    EXPECT_EQ(0, std::memcmp(bytes.data() + 28, "1.6.0\0\0\0", 8));
}

TEST_F(BuildSettingsTest, StreamRoundTripKeepsEveryStoredField)
{
    FieldMap fields = {
        {"scenes.size", "2"},
        {"scenes[0]", "Assets/Menu.scene"},
        {"scenes[1]", "Assets/Level1.scene"},
        {"preloadedPlugins.size", "1"},
        {"preloadedPlugins[0]", "libNative.a"},
        {"isEmbedded", "1"},
        {"hasShadows", "0"},
        {"hasSoftShadows", "0"},
        {"hasLocalLightShadows", "0"},
        {"enableDynamicBatching", "0"},
        {"isDebugBuild", "0"},
        {"usesOnMouseEvents", "0"},
        {"hasClusterRendering", "1"},
        {"m_Version", "5.1.0p1"},
        {"runtimeClassHashes.size", "2"},
        {"runtimeClassHashes[0].first", "129"},
        {"runtimeClassHashes[0].second.bytes[0]", "171"},
        {"runtimeClassHashes[0].second.bytes[15]", "7"},
        {"runtimeClassHashes[1].first", "-3"},
        {"scriptHashes.size", "1"},
        {"scriptHashes[0].first.bytes[3]", "9"},
        {"scriptHashes[0].second.bytes[12]", "255"},
        {"m_GraphicsAPIs.size", "3"},
        {"m_GraphicsAPIs[0]", "16"},
        {"m_GraphicsAPIs[1]", "11"},
        {"m_GraphicsAPIs[2]", "8"},
    };
    AssignFields(*settings, fields);
    const FieldMap written = DumpFields(*settings);
    const std::vector<uint8_t> bytes = WriteStream(*settings);

    BuildSettings* copy = ProduceManager<BuildSettings>();
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(ReadStream(*copy, bytes));
    EXPECT_EQ(written, DumpFields(*copy));
    EXPECT_EQ(bytes, WriteStream(*copy));
    DestroySingleObject(copy);
}

TEST_F(BuildSettingsTest, UnnamedSwitchesAndStringSurviveAStreamRoundTrip)
{
    std::vector<uint8_t> bytes = WriteStream(*settings);
    // Flags 1 and 7 (unnamed) set, and the unnamed string "xy" in place of the empty one.
    bytes[8 + 1] = 1;
    bytes[8 + 6] = 1;
    const std::vector<uint8_t> unnamedString = {2, 0, 0, 0, 'x', 'y', 0, 0};
    bytes.erase(bytes.begin() + 36, bytes.begin() + 40);
    bytes.insert(bytes.begin() + 36, unnamedString.begin(), unnamedString.end());

    ASSERT_TRUE(ReadStream(*settings, bytes));
    EXPECT_TRUE(settings->GetFlag(1));
    EXPECT_TRUE(settings->GetFlag(6));
    EXPECT_FALSE(settings->GetFlag(0));
    EXPECT_EQ(bytes, WriteStream(*settings));
}

// Data written on a big-endian machine: counts and values reversed, text as stored.
TEST_F(BuildSettingsTest, ByteSwappedReadOfOtherEndianData)
{
    std::vector<uint8_t> bytes;
    auto bigEndian32 = [&](uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(uint8_t(value >> shift));
    };
    auto text = [&](const std::string& value) {
        bigEndian32(uint32_t(value.size()));
        bytes.insert(bytes.end(), value.begin(), value.end());
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    };
    bigEndian32(2);
    text("Assets/Menu.scene");
    text("Assets/Game.scene");
    bigEndian32(0);
    const uint8_t flags[16] = {1, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1};
    bytes.insert(bytes.end(), flags, flags + 16);
    text("5.1.0p1");
    text("");
    bigEndian32(1);
    bigEndian32(129);
    for (uint8_t b = 0; b < 16; ++b)
        bytes.push_back(uint8_t(0xA0 + b));
    bigEndian32(0);
    bigEndian32(2);
    bigEndian32(16);
    bigEndian32(8);

    SwappedStreamReadTransfer transfer(bytes.data(), bytes.size(), 0, kMemBaseObject);
    settings->VirtualRedirectTransfer(transfer);
    ASSERT_FALSE(transfer.HasFailed());
    EXPECT_EQ(bytes.size(), transfer.GetPosition());
    settings->AfterLoad(AfterLoadMode::Default);

    EXPECT_EQ((std::vector<std::string>{"Assets/Menu.scene", "Assets/Game.scene"}), settings->GetScenes());
    EXPECT_EQ((std::vector<std::string>{"mainData", "level0"}), settings->GetLevelFileNames());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(flags[i] != 0, settings->GetFlag(i)) << i;
    EXPECT_FALSE(settings->HasShadows());
    EXPECT_TRUE(settings->HasSoftShadows());
    EXPECT_TRUE(settings->IsDebugBuild());
    EXPECT_FALSE(settings->UsesOnMouseEvents());
    EXPECT_EQ("5.1.0p1", settings->GetVersion());
    ASSERT_EQ(1u, settings->GetRuntimeClassHashes().size());
    EXPECT_EQ(129, settings->GetRuntimeClassHashes()[0].classID);
    EXPECT_EQ(0xA0, settings->GetRuntimeClassHashes()[0].hash.value.hashData.u8[0]);
    EXPECT_EQ(0xAF, settings->GetRuntimeClassHashes()[0].hash.value.hashData.u8[15]);
    ASSERT_EQ(2u, settings->GetGraphicsAPIs().size());
    EXPECT_EQ(16, settings->GetGraphicsAPIs()[0]);
    EXPECT_EQ(8, settings->GetGraphicsAPIs()[1]);
}

TEST_F(BuildSettingsTest, TruncatedDataIsReportedAsAFailedRead)
{
    std::vector<uint8_t> bytes = WriteStream(*settings);
    bytes.resize(bytes.size() - 3);
    EXPECT_FALSE(ReadStream(*settings, bytes));
}

TEST_F(BuildSettingsTest, TypeTreeNamesOnlyTheNamedFieldsAtVersion2)
{
    const std::vector<std::string> expected = {
        "scenes:vector",
        "preloadedPlugins:vector",
        "isEmbedded:bool",
        "hasShadows:bool",
        "hasSoftShadows:bool",
        "hasLocalLightShadows:bool",
        "enableDynamicBatching:bool",
        "isDebugBuild:bool",
        "usesOnMouseEvents:bool",
        "hasClusterRendering:bool",
        "m_Version:string",
        "runtimeClassHashes:map",
        "scriptHashes:map",
        "m_GraphicsAPIs:vector",
    };
    EXPECT_EQ(expected, TopLevelFields(*settings));
    EXPECT_EQ(2, RootVersion(*settings));

    TypeTree tree;
    GenerateTypeTree(*settings, tree, 0);
    EXPECT_STREQ("Base", tree.Root().GetName());
    EXPECT_STREQ("BuildSettings", tree.Root().GetType());
    struct Node
    {
        const char* path;
        const char* type;
    };
    const std::vector<Node> nodes = {
        {"scenes.Array.data", "string"},
        {"runtimeClassHashes.Array.data", "pair"},
        {"runtimeClassHashes.Array.data.first", "int"},
        {"runtimeClassHashes.Array.data.second", "Hash128"},
        {"scriptHashes.Array.data.first", "Hash128"},
        {"scriptHashes.Array.data.second", "Hash128"},
        {"m_GraphicsAPIs.Array.data", "int"},
    };
    for (const Node& node : nodes)
    {
        TypeTreeIterator found = FindInTypeTree(tree.Root(), node.path);
        ASSERT_FALSE(found.IsNull()) << node.path;
        EXPECT_STREQ(node.type, found.GetType()) << node.path;
    }
}

TEST_F(BuildSettingsTest, ReachedThroughManagerIndex10)
{
    EXPECT_EQ(nullptr, GetBuildSettingsPtr());
    SetManagerByIndex(kBuildSettings, settings);
    EXPECT_EQ(settings, GetBuildSettingsPtr());
    EXPECT_EQ(settings, &GetBuildSettings());
}
} // namespace
} // namespace BuildSettingsTestsFile
