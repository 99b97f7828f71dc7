// The game controller and its save file: the first start, loading what earlier runs left,
// failed and interrupted saves, and changes that must not write.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <filesystem>
#include <string>
#include "Game/Flow/GameController.h"
#include "Game/Flow/SaveData/SaveDataController.h"
#include "Game/Flow/SaveData/SaveDataControllerDefault.h"
#include "GameFlowTestSupport.h"
#include "Runtime/Player/PlayerLoop.h"
#include "tests/TestSupport/KillDuringWrite.h"
#include "tests/TestSupport/LogCapture.h"

using Game::GameController;

namespace flowtest
{
namespace
{
std::string FirstStartFile(int appStarts)
{
    const char* achievements[][2] = {
        {"ownrules", "5"},        {"fightbullies", "10"},   {"mindthegap", "1"},     {"newcomer", "1"},
        {"hobbykicker", "1"},     {"amateurfootballer", "1"}, {"prosoccerplayer", "1"}, {"soccermaster", "1"},
        {"soccerchampion", "1"},  {"soccercelebrity", "1"}, {"socceridol", "1"},     {"soccerking", "1"},
        {"soccergod", "1"},       {"luckystrike", "1"},     {"99problems", "99"},    {"topscorer", "100"},
        {"neat", "30"},           {"nice", "30"},           {"great", "30"},         {"awesome", "30"},
        {"super", "30"},          {"wow", "30"},            {"impressive", "30"},    {"sensational", "30"},
        {"heroic", "30"},         {"epic", "30"},           {"worldchampion", "210"}, {"universechampion", "300"},
    };
    std::string text =
        "<SaveDataCollection>\n"
        "  <playerSaveData coins=\"0\" team=\"1\" usedGamepad=\"false\" />\n"
        "  <settingsSaveData soundEnabled=\"true\" musicEnabled=\"true\" vibrationEnabled=\"true\" "
        "analyticsEnabled=\"false\" askedForAnalytics=\"false\" nemShownOnStart=\"false\" "
        "analyticsConversionRate=\"0\" askedForGPGSLogin=\"false\" askedForGPGSCount=\"0\" aSC=\"" +
        std::to_string(appStarts) +
        "\">\n"
        "    <adsAway>false</adsAway>\n"
        "    <likedUs>false</likedUs>\n"
        "  </settingsSaveData>\n"
        "  <completeSaveData>\n"
        "    <levelSaveData chapter=\"1\" id=\"1\" cups=\"0\" time=\"0\" />\n"
        "  </completeSaveData>\n"
        "  <completeScoreData />\n"
        "  <tutorialData />\n"
        "  <completeAchievementData>\n";
    for (const auto& a : achievements)
        text += std::string("    <achievementList ID=\"") + a[0] + "\" Progress=\"0\" Goal=\"" + a[1] + "\" />\n";
    text +=
        "  </completeAchievementData>\n"
        "  <completeTeamDataData />\n"
        "  <ballsUsedForFreeData />\n"
        "</SaveDataCollection>\n";
    return text;
}

class GameControllerSaveTest : public GameFlowTest
{
};

bool Logged(const LogCapture& log, const std::string& part)
{
    for (const std::string& message : log.messages)
        if (message.find(part) != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST_F(GameControllerSaveTest, AFirstStartWritesTheFreshStateAndASecondStartCountsIt)
{
    ASSERT_FALSE(std::filesystem::exists(SavePath()));
    const int previousRate = GetTargetFrameRate();
    SetTargetFrameRate(-1);
    GameController& controller = StartController();
    EXPECT_EQ(60, GetTargetFrameRate()) << "the phone's frame rate";
    SetTargetFrameRate(previousRate);
    EXPECT_EQ(GameController::instance.Get(), &controller);
    EXPECT_EQ(FirstStartFile(1), ReadFile(SavePath()));
    EXPECT_EQ(0, failures);
    EXPECT_FALSE(std::filesystem::exists(SavePath() + ".tmp"));
    EXPECT_EQ(std::vector<std::string>{"StartServices Data/Languages/Strings"}, services.calls);

    NewRun();
    StartController();
    EXPECT_EQ(FirstStartFile(2), ReadFile(SavePath()));
}

TEST_F(GameControllerSaveTest, ASecondControllerInTheSameRunLeavesTheFirstInCharge)
{
    GameController& first = StartController();
    GameController& second = StartController();
    EXPECT_EQ(GameController::instance.Get(), &first);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(FirstStartFile(1), ReadFile(SavePath()));
}

TEST_F(GameControllerSaveTest, AnEmptyLevelListGetsTheFirstLevelBack)
{
    WriteFile(SavePath(), "<SaveDataCollection><playerSaveData coins=\"77\" team=\"4\" /><completeSaveData /></SaveDataCollection>");
    GameController& controller = StartController();
    EXPECT_TRUE(controller.CheckLevelUnlockStatus(1, 1));
    EXPECT_EQ(77, controller.get_PlayerCoins());
    EXPECT_EQ(4, controller.get_currentTeam());
    EXPECT_NE(std::string::npos, ReadFile(SavePath()).find("<levelSaveData chapter=\"1\" id=\"1\" cups=\"0\" time=\"0\" />"));
}

TEST_F(GameControllerSaveTest, ATruncatedFileIsKeptAsDamagedAndTheGameStartsFresh)
{
    const std::string cut = FirstStartFile(5).substr(0, 300);
    WriteFile(SavePath(), cut);
    LogCapture log;
    GameController& controller = StartController();
    EXPECT_EQ(cut, ReadFile(SavePath() + ".damaged"));
    EXPECT_TRUE(Logged(log, "moved aside as \"" + SavePath() + ".damaged\""));
    EXPECT_EQ(FirstStartFile(1), ReadFile(SavePath()));
    EXPECT_EQ(0, controller.get_PlayerCoins());

    // A second damaged file is numbered after the first, which stays.
    WriteFile(SavePath(), "<SaveDataCollection>");
    NewRun();
    LogCapture again;
    StartController();
    EXPECT_EQ(cut, ReadFile(SavePath() + ".damaged"));
    EXPECT_EQ("<SaveDataCollection>", ReadFile(SavePath() + ".damaged.1"));
    EXPECT_TRUE(Logged(again, "moved aside as \"" + SavePath() + ".damaged.1\""));
    EXPECT_EQ(FirstStartFile(1), ReadFile(SavePath()));
}

TEST_F(GameControllerSaveTest, AFailedSaveKeepsTheOldFileAndTheStateAndTheNextSaveTriesAgain)
{
    GameController& controller = StartController();
    const std::string before = ReadFile(SavePath());
    // A file-size limit below the save's size makes the write fail (as root, permissions
    // would not stop it).
    struct rlimit saved;
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 16;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
    LogCapture log;
    saves = failures = 0;
    GameController::AddCoinReward(25);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(1, failures);
    EXPECT_EQ(0, saves);
    EXPECT_TRUE(Logged(log, "Could not save \"" + SavePath() + "\": File too large"));
    EXPECT_EQ(before, ReadFile(SavePath()));
    EXPECT_EQ(25, controller.get_PlayerCoins());
    // Nothing of the failed save stays beside the file.
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SavePath()).parent_path()))
        entries += entry.path().filename().string().rfind(std::filesystem::path(SavePath()).filename().string(), 0) == 0;
    EXPECT_EQ(1u, entries);

    controller.SavePlayerCoins();
    EXPECT_EQ(1, saves);
    EXPECT_NE(std::string::npos, ReadFile(SavePath()).find("coins=\"25\""));
}

TEST_F(GameControllerSaveTest, ASaveKilledAtAnyPointLeavesTheOldOrTheNewFile)
{
    StartController();
    const std::string before = ReadFile(SavePath());
    Game::SaveDataControllerDefault saver;
    std::optional<Game::SaveDataContainer> container = saver.Load(SavePath());
    ASSERT_TRUE(container.has_value());
    ASSERT_TRUE(container->playerSaveData.has_value());
    container->playerSaveData->coins = 500;
    saver.Save(&*container, SavePath());
    const std::string after = ReadFile(SavePath());
    ASSERT_NE(before, after);
    const KillDuringWriteReport report = KillAtEverySystemCall(
        [&] { Game::SaveDataControllerDefault().Save(&*container, SavePath()); },
        [&](std::string& what) { return CompareFileContent(SavePath(), before, after, what); },
        [&] { WriteFile(SavePath(), before); });
    ExpectOnlyOldOrNewContent(report);
}

TEST_F(GameControllerSaveTest, ChangesThatChangeNothingDoNotWrite)
{
    GameController& controller = StartController();
    GameController::FacebookLikedUs();
    EXPECT_EQ(100, controller.get_PlayerCoins());
    EXPECT_TRUE(controller.get_GetLikedUsStatus());
    const struct
    {
        const char* name;
        void (*change)(GameController&);
    } cases[] = {
        {"unlocking an unlocked level", [](GameController& c) { c.UnlockLevel(1, 1, true); }},
        {"a reward of nothing", [](GameController&) { GameController::AddCoinReward(0); }},
        {"a second like-us reward", [](GameController&) { GameController::FacebookLikedUs(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string stamp = Stamp(SavePath());
        saves = 0;
        c.change(controller);
        EXPECT_EQ(0, saves);
        EXPECT_EQ(stamp, Stamp(SavePath()));
    }
    EXPECT_EQ(100, controller.get_PlayerCoins());
    EXPECT_EQ(1u, controller.currentSaveDataContainer->levelSaveData.size());
}
} // namespace flowtest
