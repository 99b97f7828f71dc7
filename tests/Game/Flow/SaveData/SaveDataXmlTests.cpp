#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include "Game/Flow/SaveData/SaveDataRecords.h"
#include "Game/Flow/SaveData/SaveDataXml.h"

namespace SaveDataXmlTestsFile
{
using namespace Game;

namespace
{
// Every record and value form the file knows, ad records included.
SaveDataContainer FullContainer()
{
    SaveDataContainer c;
    c.playerSaveData = PlayerSaveData{1234, 7, true};
    SettingsSaveData s;
    s.soundEnabled = true;
    s.vibrationEnabled = true;
    s.askedForAnalytics = true;
    s.analyticsConversionRate = 1;
    s.askedForGPGSCount = 3;
    s.appStartCount = 42;
    s.likedUs = true;
    c.settingsSaveData = s;
    c.levelSaveData = {{1, 1, 3, 12.34f}, {1, 2, 0, 0.0f}, {2, 10, 2, 0.1f}};
    c.chapterScoreData = {{1, 4500}, {3, -1}};
    c.tutorialData = {{std::string("swipe"), 2}, {std::nullopt, 5}};
    c.achievementList = {{"ownrules", 3.0f, 5.0f}, {"worldchampion", 210.0f, 210.0f}};
    c.achievementList.push_back(AchievementSaveData());
    c.achievementList.back().Progress = 1e20f;
    TeamSaveData all(0);
    all.boughtCostumes = {CostumeSaveData(3), CostumeSaveData(8)};
    c.teamData = {all, TeamSaveData(5)};
    c.ballUsedList = {{1, true}, {2, false}};
    c.interstitialInformationData = InterstitialInformation{3, 10, 20, 30};
    c.offerwallInformationData = OfferwallInformation{60, 40};
    return c;
}

SaveDataContainer Read(const std::string& text)
{
    SaveDataContainer c;
    std::string error;
    EXPECT_TRUE(ReadSaveDataXml(text.data(), text.size(), &c, &error)) << error;
    return c;
}

const char* const kHeadless = "<SaveDataCollection>";
} // namespace

TEST(SaveDataXml, AFullContainerRoundTripsToIdenticalBytes)
{
    const std::string written = WriteSaveDataXml(FullContainer());
    EXPECT_EQ(0u, written.find(kHeadless)) << "no declaration before the root";
    EXPECT_NE(std::string::npos, written.find("<levelSaveData chapter=\"1\" id=\"1\" cups=\"3\" time=\"12.34\" />"));
    EXPECT_NE(std::string::npos, written.find("<sponsorpay_weigth>40</sponsorpay_weigth>"));
    EXPECT_NE(std::string::npos, written.find("<achievementList Progress=\"1E+20\" Goal=\"0\" />"))
        << "a record without ID leaves the attribute out";
    EXPECT_NE(std::string::npos, written.find("<TutorialSaveData>\n      <timesShowed>5</timesShowed>"))
        << "a tutorial without id writes only its count";
    EXPECT_EQ(written, WriteSaveDataXml(Read(written)));
}

TEST(SaveDataXml, LoadTable)
{
    struct Case
    {
        const char* name;
        std::string text;
        void (*check)(const SaveDataContainer&);
    };
    const Case cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF<SaveDataCollection><playerSaveData coins=\"5\" /></SaveDataCollection>",
         [](const SaveDataContainer& c) {
             ASSERT_TRUE(c.playerSaveData);
             EXPECT_EQ(5, c.playerSaveData->coins);
         }},
        {"level without time", "<SaveDataCollection><completeSaveData><levelSaveData chapter=\"2\" id=\"4\" cups=\"1\" /></completeSaveData></SaveDataCollection>",
         [](const SaveDataContainer& c) {
             ASSERT_EQ(1u, c.levelSaveData.size());
             EXPECT_EQ(4, c.levelSaveData[0].id);
             EXPECT_EQ(0.0f, c.levelSaveData[0].time);
         }},
        {"costume with Id", "<SaveDataCollection><completeTeamDataData><teamList ID=\"0\"><completeCostumeData><boughtCostumes Id=\"3\" /></completeCostumeData></teamList></completeTeamDataData></SaveDataCollection>",
         [](const SaveDataContainer& c) {
             ASSERT_EQ(1u, c.teamData.size());
             ASSERT_EQ(1u, c.teamData[0].boughtCostumes.size());
             EXPECT_EQ(0, c.teamData[0].boughtCostumes[0].id);
         }},
        {"empty level list", "<SaveDataCollection><completeSaveData /></SaveDataCollection>",
         [](const SaveDataContainer& c) {
             EXPECT_TRUE(c.levelSaveData.empty());
             EXPECT_FALSE(c.playerSaveData);
             EXPECT_FALSE(c.settingsSaveData);
         }},
        {"values with spaces and signs", "<SaveDataCollection><playerSaveData coins=\" +12 \" usedGamepad=\"1\" /><settingsSaveData><likedUs> true </likedUs></settingsSaveData></SaveDataCollection>",
         [](const SaveDataContainer& c) {
             EXPECT_EQ(12, c.playerSaveData->coins);
             EXPECT_TRUE(c.playerSaveData->usedGamepad);
             EXPECT_TRUE(c.settingsSaveData->likedUs);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.check(Read(c.text));
    }
}

TEST(SaveDataXml, UnreadableFilesAreRefusedAndChangeNothing)
{
    const std::string full = WriteSaveDataXml(FullContainer());
    const struct
    {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"truncated", full.substr(0, full.size() / 2), "at byte"},
        {"empty", "", "at byte"},
        {"other root", "<Other />", "\"Other\""},
        {"word as number", "<SaveDataCollection><playerSaveData coins=\"many\" /></SaveDataCollection>", "coins"},
        {"number too big", "<SaveDataCollection><playerSaveData coins=\"99999999999\" /></SaveDataCollection>", "coins"},
        {"yes as boolean", "<SaveDataCollection><settingsSaveData><adsAway>yes</adsAway></settingsSaveData></SaveDataCollection>", "adsAway"},
        {"comma decimal", "<SaveDataCollection><completeSaveData><levelSaveData time=\"1,5\" /></completeSaveData></SaveDataCollection>", "time"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SaveDataContainer container;
        container.playerSaveData.emplace().coins = 9;
        std::string error;
        EXPECT_FALSE(ReadSaveDataXml(c.text.data(), c.text.size(), &container, &error));
        EXPECT_NE(std::string::npos, error.find(c.reason)) << error;
        EXPECT_EQ(9, container.playerSaveData->coins);
        EXPECT_TRUE(container.levelSaveData.empty());
    }
}

// The fuzzer's seeds: a full file, one with a byte-order mark, one cut short. With
// ORVEX_WRITE_FUZZ_SEEDS set to a folder they are written there.
TEST(SaveDataXml, FuzzSeeds)
{
    const std::string full = WriteSaveDataXml(FullContainer());
    const std::pair<const char*, std::string> seeds[] = {
        {"seed_full", full},
        {"seed_bom", "\xEF\xBB\xBF" + WriteSaveDataXml(SaveDataContainer())},
        {"seed_cut_short", full.substr(0, full.size() / 3)},
    };
    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (const auto& [name, bytes] : seeds)
    {
        SaveDataContainer c;
        std::string error;
        EXPECT_EQ(std::string(name) != "seed_cut_short", ReadSaveDataXml(bytes.data(), bytes.size(), &c, &error)) << name;
        if (folder != nullptr)
            std::ofstream(std::filesystem::path(folder) / name, std::ios::binary) << bytes;
    }
}
} // namespace SaveDataXmlTestsFile
