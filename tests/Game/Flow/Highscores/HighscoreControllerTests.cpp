#include <gtest/gtest.h>
#include <string>
#include "Game/Flow/GameController.h"
#include "Game/Flow/Highscores/HighscoreController.h"
#include "Game/Flow/Level/CupTimes.h"
#include "../GameFlowTestSupport.h"

using Game::GameController;
using Game::HighscoreController;
using Game::ScoreEntry;

namespace flowtest
{
namespace
{
class HighscoreControllerTest : public GameFlowTest
{
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        controller = &StartController();
        AddFlowScript<Game::CupTimeScript>("CupTimes");
        highscores = &AddFlowScript<HighscoreController>("Highscores");
        RunFrame(0.02);
    }

    std::vector<ScoreEntry> Mine(int64_t score) { return {ScoreEntry{score, {services.localPlayer}}}; }

    GameController* controller = nullptr;
    HighscoreController* highscores = nullptr;
};
} // namespace

TEST_F(HighscoreControllerTest, TheSyncAsksForEveryLevelOfEveryChapter)
{
    EXPECT_EQ(10, highscores->maxChapter);
    EXPECT_EQ(11, highscores->maxLevel);
    controller->syncAvaillable = true;
    HighscoreController::SyncAllLeaderboards();
    ASSERT_EQ(100u, services.requested.size());
    EXPECT_EQ("qrt_lvl_1_1", services.requested.front());
    EXPECT_EQ("qrt_lvl_10_10", services.requested.back());
    EXPECT_FALSE(controller->syncAvaillable);
    EXPECT_TRUE(HighscoreController::updateHighscorePanels);
    EXPECT_EQ("qrt_lvl_10_10", HighscoreController::getLbID(10, 10).View());
}

TEST_F(HighscoreControllerTest, TheOwnScoreIsTakenOverOnlyWhenItIsBetter)
{
    highscores->SearchInLeaderboadAndSnyc(Mine(1234), "qrt_lvl_2_3");
    EXPECT_FLOAT_EQ(12.34f, controller->GetTime(2, 3));
    EXPECT_EQ(1, controller->GetCups(2, 3));

    controller->SaveLevel(4, 2, 2, 20.0f);
    highscores->SearchInLeaderboadAndSnyc(Mine(500), "qrt_lvl_4_2");
    EXPECT_EQ(20.0f, controller->GetTime(4, 2)) << "less time left is no better";
    highscores->SearchInLeaderboadAndSnyc(Mine(2500), "qrt_lvl_4_2");
    EXPECT_EQ(25.0f, controller->GetTime(4, 2));
    EXPECT_EQ(2, controller->GetCups(4, 2));
}

TEST_F(HighscoreControllerTest, AnswersThatAreNotThePlayersOwnLevelScoreChangeNothing)
{
    const std::string before = ReadFile(SavePath());
    const size_t levels = controller->currentSaveDataContainer->levelSaveData.size();
    const struct
    {
        const char* name;
        std::vector<ScoreEntry> scores;
        const char* board;
    } cases[] = {
        {"another player's entry", {ScoreEntry{1500, {"G:other"}}}, "qrt_lvl_2_5"},
        {"a board beyond the table", Mine(1500), "qrt_lvl_11_1"},
        {"a board of another kind", Mine(1500), "qrt_chapter_2_5"},
        {"a board without numbers", Mine(1500), "qrt_lvl_2_x"},
        {"a score of nothing", Mine(0), "qrt_lvl_2_5"},
        {"no entries", {}, "qrt_lvl_2_5"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        highscores->SearchInLeaderboadAndSnyc(c.scores, c.board);
        EXPECT_EQ(levels, controller->currentSaveDataContainer->levelSaveData.size());
        EXPECT_EQ(before, ReadFile(SavePath()));
    }
}

TEST_F(HighscoreControllerTest, TheAnswerOfTheLastRequestedBoardRunsTheUnlockPassOnce)
{
    controller->UnlockLevel(3, 1, false);
    controller->UnlockLevel(3, 2, false);
    highscores->SearchInLeaderboadAndSnyc(Mine(1500), "qrt_lvl_3_2");
    EXPECT_FALSE(controller->CheckLevelUnlockStatus(3, 3));
    highscores->SearchInLeaderboadAndSnyc({}, "qrt_lvl_10_10");
    EXPECT_TRUE(controller->CheckLevelUnlockStatus(3, 3));
    EXPECT_TRUE(controller->CheckLevelUnlockStatus(1, 2));
    EXPECT_FALSE(controller->CheckLevelUnlockStatus(3, 4)) << "one pass, one level further";
}

TEST(GotCups, ScoresAgainstTheLevelsCupTimes)
{
    Game::CupTimeScript::LevelTimesList = {{2, 3, 10, 15, 20, 25}};
    EXPECT_EQ(0, HighscoreController::GotCups(2, 3, 999));
    EXPECT_EQ(1, HighscoreController::GotCups(2, 3, 1000));
    EXPECT_EQ(2, HighscoreController::GotCups(2, 3, 1500));
    EXPECT_EQ(3, HighscoreController::GotCups(2, 3, 2000));
    Game::CupTimeScript::LevelTimesList.clear();
}
} // namespace flowtest
