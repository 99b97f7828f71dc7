// The game controller's rules over the loaded save data: levels, outfits, rewards,
// achievement records and the mended rules of free balls, chapter scores and the like-us
// reward.
#include <gtest/gtest.h>
#include <string>
#include "Game/Flow/GameController.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "GameFlowTestSupport.h"

using Game::GameController;
using Game::Outfit;

namespace flowtest
{
namespace
{
class GameControllerTest : public GameFlowTest
{
};
} // namespace

TEST_F(GameControllerTest, LastUnlockedLevel)
{
    GameController& c = StartController();
    for (int level = 2; level <= 10; ++level)
        c.UnlockLevel(1, level, false);
    EXPECT_EQ(-1, c.GetLastUnlockedLevel(1));
    c.UnlockLevel(2, 1, false);
    c.UnlockLevel(2, 2, false);
    EXPECT_EQ(2, c.GetLastUnlockedLevel(2));
    EXPECT_EQ(0, c.GetLastUnlockedLevel(3));
    c.RemoveSavedLevel(1, 1);
    EXPECT_EQ(0, c.GetLastUnlockedLevel(1));
    EXPECT_EQ(0, c.GetLastUnlockedChapter());
}

TEST_F(GameControllerTest, TheSecondKitIsOwnedPerTeamEveryOtherOutfitForAllTeams)
{
    GameController& c = StartController();
    c.UnlockOutfit(5, int(Outfit::HAWAII));
    c.UnlockOutfit(0, int(Outfit::SECOND));
    EXPECT_FALSE(c.IsOutfitUnlocked(5, int(Outfit::SECOND))) << "team 0's second kit is not team 5's";
    EXPECT_FALSE(c.IsOutfitUnlocked(5, int(Outfit::HAWAII))) << "a team's own record does not hold shared outfits";
    c.UnlockOutfit(5, int(Outfit::SECOND));
    c.UnlockOutfit(0, int(Outfit::HAWAII));
    EXPECT_TRUE(c.IsOutfitUnlocked(5, int(Outfit::SECOND)));
    EXPECT_TRUE(c.IsOutfitUnlocked(5, int(Outfit::HAWAII)));
    EXPECT_TRUE(c.IsOutfitUnlocked(9, int(Outfit::HAWAII)));
    EXPECT_FALSE(c.IsOutfitUnlocked(9, int(Outfit::SECOND)));
    EXPECT_EQ(7500, GameController::GetOutFitPrice(Outfit::HELLOWEEN_MUMMY));
    EXPECT_EQ(9, GameController::GetOutfitCount());
}

TEST_F(GameControllerTest, TheShopTeaserShowsOnlyWhileAnOutfitWithAPriceIsLeft)
{
    GameController& c = StartController();
    // A fresh save: nothing bought, not even the free outfit.
    c.ShowShopTeaser("Chapter_1_Level_2");
    EXPECT_EQ("ShopPopupScreen", std::string(c.get_GetNextScene().View()));
    for (int outfit = 1; outfit < GameController::GetOutfitCount(); ++outfit)
        c.UnlockOutfit(outfit == int(Outfit::SECOND) ? c.get_currentTeam() : 0, outfit);
    ASSERT_FALSE(c.IsOutfitUnlocked(0, int(Outfit::DEFAULT)));
    c.ShowShopTeaser("Chapter_1_Level_2");
    EXPECT_EQ("Chapter_1_Level_2", std::string(c.get_GetNextScene().View()))
        << "the free outfit alone is nothing to sell";
    EXPECT_EQ("Chapter_1_Level_2", std::string(c.levelAfterShopScreen.View()));
}

TEST_F(GameControllerTest, ATimeRewardLengthensTheLevel)
{
    StartController();
    Game::LevelControllerLink::current = &level;
    level.maxPlayTime = 30;
    GameController::AddTimeReward(0);
    EXPECT_EQ(30, level.maxPlayTime);
    GameController::AddTimeReward(50);
    EXPECT_EQ(45, level.maxPlayTime);
    // Nearest whole second, halves away from zero.
    const struct
    {
        int32_t seconds;
        int32_t reward;
        int32_t expected;
    } cases[] = {{5, 30, 7}, {15, 10, 17}, {5, -50, 3}, {3, -150, -2}, {7, -10, 6}};
    for (const auto& k : cases)
    {
        level.maxPlayTime = k.seconds;
        GameController::AddTimeReward(k.reward);
        EXPECT_EQ(k.expected, level.maxPlayTime) << k.seconds << " s, " << k.reward << " %";
    }
}

TEST_F(GameControllerTest, UpdateAchievementKeepsRaisesOrCutsByTheGoal)
{
    GameController& c = StartController();
    const struct
    {
        float goal;
        float progress;
        float expectedGoal;
        float expectedProgress;
    } cases[] = {{100, 0, 100, 37}, {50, 0, 50, 37}, {30, 0, 30, 30}, {100, 60, 100, 60}};
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.goal);
        c.UpdateAchievement("topscorer", 37, 100, false);
        Game::AchievementSaveData* record = nullptr;
        for (Game::AchievementSaveData& a : c.currentSaveDataContainer->achievementList)
            if (a.ID == "topscorer")
            {
                a.Progress = 37;
                a.Goal = 100;
                record = &a;
            }
        ASSERT_NE(nullptr, record);
        c.UpdateAchievement("topscorer", k.progress, k.goal, false);
        EXPECT_EQ(k.expectedGoal, c.GetAchievementGoal("topscorer"));
        EXPECT_EQ(k.expectedProgress, c.GetAchievementProgress("topscorer"));
    }
    EXPECT_EQ(28u, c.currentSaveDataContainer->achievementList.size());
    c.UpdateAchievement("newkey", 1, 4, false);
    EXPECT_EQ(29u, c.currentSaveDataContainer->achievementList.size());
}

TEST_F(GameControllerTest, ARunOutLevelNoLongerAdvancesTheTimedAchievements)
{
    GameController& c = StartController();
    Game::LevelInformation& clock = AddFlowScript<Game::LevelInformation>("Clock");
    clock.gameTime = 0.0f;
    GameController::set_currentGameState(Game::GameState::INGAME);
    c.UpdateAchievement("99problems", 5, 99, false);
    c.UpdateAchievement("topscorer", 5, 100, false);
    EXPECT_EQ(0, c.GetAchievementProgress("99problems"));
    EXPECT_EQ(5, c.GetAchievementProgress("topscorer"));
}

TEST_F(GameControllerTest, AFreeBallStaysUsedAfterARestartEvenWhenItsRecordExisted)
{
    GameController& c = StartController();
    c.currentSaveDataContainer->ballUsedList.emplace_back(2, false);
    EXPECT_FALSE(GameController::WasBallAlreadyUsed(2));
    saves = 0;
    GameController::SetBallUsedForFree(2);
    EXPECT_EQ(1, saves);
    EXPECT_NE(std::string::npos, ReadFile(SavePath()).find("<ballList ID=\"2\" wasUsed=\"true\" />"));
    NewRun();
    StartController();
    EXPECT_TRUE(GameController::WasBallAlreadyUsed(2));
    EXPECT_FALSE(GameController::WasBallAlreadyUsed(1));
}

TEST_F(GameControllerTest, ChapterScoresCountEveryLevelOfTheChapter)
{
    GameController& c = StartController();
    for (int level = 1; level <= 10; ++level)
        c.SaveLevel(3, level, 1, 1.5f);
    c.SaveLevel(3, 11, 1, 100.0f);
    EXPECT_EQ(1500, c.ChapterAllScore(3));
    c.currentSaveDataContainer->chapterScoreData.push_back({3, 200});
    c.currentSaveDataContainer->chapterScoreData.push_back({4, 900});
    c.UpdateScoresInSaveGame(true);
    EXPECT_EQ(1500, c.GetChapterSet(3)->score);
    EXPECT_EQ(900, c.GetChapterSet(4)->score) << "a higher stored score stays";
    EXPECT_EQ(nullptr, c.GetChapterSet(5));
}

TEST_F(GameControllerTest, TheLikeUsRewardPaysOnceAndOpensThePageEachTime)
{
    GameController& c = StartController();
    GameController::FacebookLikedUs();
    GameController::FacebookLikedUs();
    EXPECT_EQ(100, c.get_PlayerCoins());
    EXPECT_NE(std::string::npos, ReadFile(SavePath()).find("<likedUs>true</likedUs>"));
    EXPECT_EQ(2, std::count(services.calls.begin(), services.calls.end(), "LogEvent LIKE_US_ON_FACEBOOK_BUTTON_PRESSED"));
}

TEST_F(GameControllerTest, SavedLevelsCountTheirCups)
{
    GameController& c = StartController();
    c.SaveLevel(1, 1, 3, 20.0f);
    c.SaveLevel(1, 2, 2, 10.0f);
    c.SaveLevel(2, 1, 1, 5.0f);
    c.SaveLevel(1, 1, 2, 18.0f);
    EXPECT_EQ(4, c.GetChapterCups(1));
    EXPECT_EQ(5, c.get_allCups());
    EXPECT_EQ(4, c.chapterCups[0]);
    EXPECT_EQ(1, c.chapterCups[1]);
    EXPECT_TRUE(c.IsLevelCompleted(1, 2));
    EXPECT_FALSE(c.IsLevelCompleted(1, 3));
    EXPECT_EQ(18.0f, c.GetTime(1, 1));
}

TEST_F(GameControllerTest, TheUnlockPassAfterASyncOpensTheNextLevelsAndChapters)
{
    GameController& c = StartController();
    for (int level = 2; level <= 10; ++level)
        c.UnlockLevel(1, level, false);
    c.UnlockLevel(3, 1, false);
    c.UnlockLevel(3, 2, false);
    c.UnlockAfterhighscoreSync(10);
    EXPECT_TRUE(c.CheckChapterUnlockStatus(2)) << "chapter 1 complete opens chapter 2";
    EXPECT_TRUE(c.CheckLevelUnlockStatus(3, 3));
    EXPECT_FALSE(c.CheckLevelUnlockStatus(4, 1));
}
} // namespace flowtest

namespace flowtest
{
TEST_F(GameControllerTest, ASceneLoadTellsWhetherTheLevelChanged)
{
    GameController& c = StartController();
    GameController::set_currentGameState(Game::GameState::INGAME);
    c.OnLevelWasLoaded(4);
    EXPECT_EQ(Game::GameState::MENU, GameController::get_currentGameState());
    EXPECT_TRUE(c.levelChanged);
    EXPECT_TRUE(Game::LevelControllerLink::shuffleOpponentTeam);
    c.OnLevelWasLoaded(4);
    EXPECT_FALSE(c.levelChanged) << "the same level again";
    EXPECT_FALSE(Game::LevelControllerLink::shuffleOpponentTeam);
    c.overrideLevelChanged = true;
    c.OnLevelWasLoaded(4);
    EXPECT_TRUE(c.levelChanged);
    EXPECT_FALSE(c.overrideLevelChanged);
}
} // namespace flowtest
