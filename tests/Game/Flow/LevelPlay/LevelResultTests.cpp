#include "Game/Flow/Achievements/AchievementsController.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Level/CupTimes.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "LevelTestSupport.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Rendering/Camera.h"

namespace
{
using Game::IngameMenuState;
using Game::LevelController;
using Game::LevelState;

class LevelResultTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        BuildLevel(60);
    }
    // The level started at that level of chapter 1, a goal with that much time left.
    void ScoreWith(float remaining, int32_t levelNumber = 1)
    {
        game->set_currentLevel(levelNumber);
        Game::CupTimeScript::LevelTimesList.insert(Game::CupTimeScript::LevelTimesList.begin(),
                                                   Game::CupTimes{1, levelNumber, 10, 20, 30, 60});
        AddFlowScript<Game::AchievementsController>("Achievements");
        AddFootballer(2.0f, 0.5f);
        StartLevel(LevelState::BALLMOVING);
        clock->gameTime = remaining;
        LevelController::SetState(LevelState::GOAL);
    }
    bool Finished() const { return menus.menuState == IngameMenuState::FINISH; }
    int Count(const std::vector<std::string>& calls, const std::string& call) const
    {
        return int(std::count(calls.begin(), calls.end(), call));
    }
};

TEST_F(LevelResultTest, FourSecondsAfterTheGoalTheScoresTheSaveTheUnlockAndTheFinishMenu)
{
    ScoreWith(25.5f);
    RunFor(3.9);
    EXPECT_TRUE(scores.sent.empty());
    EXPECT_FALSE(Finished());
    EXPECT_FALSE(game->CheckLevelUnlockStatus(1, 2));
    RunFor(0.2);
    const std::vector<std::pair<std::string, int64_t>> sent = {{"qrt_lvl_1_1", 2550}, {"qrt_lvl_1_1", 2550}};
    EXPECT_EQ(sent, scores.sent);
    EXPECT_EQ(std::vector<std::string>{"qrt_lvl_1_1"}, scores.requested);
    EXPECT_EQ(2, game->GetCups(1, 1));
    EXPECT_FLOAT_EQ(25.5f, game->GetTime(1, 1));
    EXPECT_TRUE(game->CheckLevelUnlockStatus(1, 2));
    EXPECT_TRUE(Finished());
    EXPECT_EQ(1, Count(ingameMenu.calls, "NewRecord"));
    // Once only.
    RunFor(1.0);
    EXPECT_EQ(2u, scores.sent.size());
}

TEST_F(LevelResultTest, AnEqualTimeStoresNothingButStillUnlocksAndFinishes)
{
    game->SaveLevel(1, 1, 2, 25.0f);
    ScoreWith(25.0f);
    RunFor(4.1);
    EXPECT_EQ(0, Count(ingameMenu.calls, "NewRecord"));
    EXPECT_FLOAT_EQ(25.0f, game->GetTime(1, 1));
    EXPECT_TRUE(game->CheckLevelUnlockStatus(1, 2));
    EXPECT_TRUE(Finished());
    EXPECT_EQ(2u, scores.sent.size());
}

TEST_F(LevelResultTest, CupsReachingTwoBarriersUnlockBothChaptersInOneResult)
{
    // 27 cups in chapter 1 and 15 in chapter 9 (whose first level stays locked): 42, then 45.
    for (int32_t l = 2; l <= 10; ++l)
        game->SaveLevel(1, l, 3, 40.0f);
    for (int32_t l = 2; l <= 6; ++l)
        game->SaveLevel(9, l, 3, 40.0f);
    ScoreWith(35.0f);
    RunFor(4.1);
    EXPECT_TRUE(game->CheckChapterUnlockStatus(2));
    EXPECT_TRUE(game->CheckChapterUnlockStatus(3));
    EXPECT_FALSE(game->CheckChapterUnlockStatus(4));
    EXPECT_FALSE(game->CheckChapterUnlockStatus(9));
    EXPECT_EQ(2, Count(ingameMenu.calls, "NewChapter"));
    EXPECT_EQ(3, game->unlockingChapter);
    EXPECT_TRUE(level->newChapterUnlocked);
}

struct AchievementRow
{
    int32_t level;
    float newcomer;
    float neat;
};

class AchievementLevelTest : public LevelResultTest, public ::testing::WithParamInterface<AchievementRow>
{
};

// The chapter's cups are level 3's two and what the goal earned; only a level of 1 to 10
// counts for the achievements.
TEST_P(AchievementLevelTest, OnlyLevelsUpToTenCountForTheAchievements)
{
    game->SaveLevel(1, 3, 2, 40.0f);
    ScoreWith(35.0f, GetParam().level);
    RunFor(4.1);
    EXPECT_FLOAT_EQ(GetParam().newcomer, game->GetAchievementProgress("newcomer"));
    EXPECT_FLOAT_EQ(GetParam().neat, game->GetAchievementProgress("neat"));
    EXPECT_TRUE(Finished());
}

INSTANTIATE_TEST_SUITE_P(LevelTenAndEleven, AchievementLevelTest,
                         ::testing::Values(AchievementRow{10, 1.0f, 5.0f}, AchievementRow{11, 0.0f, 2.0f}));
} // namespace
