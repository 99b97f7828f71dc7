// The level's result, four seconds after the goal: the leaderboard scores, a better result
// saved, the next level and any chapter the cups now reach unlocked, the chapter
// achievements and the level-finished menu.
#include <cstdio>
#include <string>
#include "Game/Flow/Achievements/AchievementsController.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Highscores/HighscoreController.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Input/InputController.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Time.h"

namespace Game
{
namespace
{
constexpr int32_t kLevelsPerChapter = 10;

struct ChapterAchievements
{
    const char* finished;
    const char* cups;
};
constexpr ChapterAchievements kChapterAchievements[kLevelsPerChapter] = {
    {"newcomer", "neat"},           {"hobbykicker", "nice"},       {"amateurfootballer", "great"},
    {"prosoccerplayer", "awesome"}, {"soccermaster", "super"},     {"soccerchampion", "wow"},
    {"soccercelebrity", "impressive"}, {"socceridol", "sensational"}, {"soccerking", "heroic"},
    {"soccergod", "epic"},
};

bool MenuShowsFinish()
{
    return MenusLink::current != nullptr && MenusLink::current->get_currentIngameMenuState() == IngameMenuState::FINISH;
}

// One plain line of the result, for whoever watches a run's log (the headless play-through).
void LogResult(int32_t chapter, int32_t level, const std::string& what)
{
    OrvexEngine::Debug::Log(ScriptString("Level " + std::to_string(chapter) + "-" + std::to_string(level) + ": " + what));
}

void SendScore(const std::string& board, int64_t score)
{
    if (GameServicesLink::current != nullptr)
        GameServicesLink::current->SendScore(board, score, std::string());
}
} // namespace

void LevelController::UpdateResult()
{
    gameEndTimer -= OrvexEngine::Time::get_deltaTime();
    if (gameEndTimer > 0.0f || MenuShowsFinish())
        return;
    Ref<GameController> game = GameController::instance;
    Ref<LevelInformation> clock = LevelInformation::instance;
    if (!game || !clock)
        return;
    const int32_t chapter = game->get_currentChapter();
    const int32_t level = game->get_currentLevel();
    const float remaining = clock->GetCurrentGametimeAsFloat();
    char time[32];
    std::snprintf(time, sizeof(time), "%.2f", double(remaining));
    // The coins picked up, which the finish menu adds to the saved ones.
    LogResult(chapter, level, std::string("time ") + time + ", " + std::to_string(clock->GetCurrentCups()) + " cups, " +
                                  std::to_string(coinsInCurrentLevel) + " coins");

    const std::string board(HighscoreController::getLbID(chapter, level).View());
    SendScore(board, OrvexEngine::Mathf::RoundToInt(remaining * 100.0f));
    if (GameServicesLink::current != nullptr)
        GameServicesLink::current->RequestScores(board, LeaderboardContext::USER_ONLY, LeaderboardTimescope::COMPLETE, true);

    if (remaining > game->GetTime(chapter, level))
    {
        game->SaveLevel(chapter, level, clock->GetCurrentCups(), remaining);
        const int32_t allCups = game->GetAllCups();
        for (int32_t i = 0; i < kChapterBarriers; ++i)
        {
            if (unlockedChapter[i] || unlockBarrier[i] > allCups || i >= game->get_maxChapters())
                continue;
            unlockedChapter[i] = true;
            newChapterUnlocked = true;
            game->unlockingChapter = i + 1;
            game->UnlockLevel(i + 1, 1, true);
            if (IngameMenuLink::current != nullptr)
                IngameMenuLink::current->StartNewChapterIn();
        }
        if (IngameMenuLink::current != nullptr)
            IngameMenuLink::current->StartNewRecordIn();
    }
    game->UnlockNextLevel();
    // The second report of the same score; a failure of it does not stop the result.
    try
    {
        SendScore(std::string(LevelInformation::GetLeaderBoardID().View()), clock->GetLeftTimeMilliseconds());
    }
    catch (...)
    {
    }
    if (MenuShowsFinish())
        return;

    if (chapter >= 1 && chapter <= kLevelsPerChapter)
    {
        const ChapterAchievements& names = kChapterAchievements[chapter - 1];
        if (level == kLevelsPerChapter)
            GameController::UpdateLocalAchievementProgress(names.finished, 1.0f);
        int32_t sum = 0;
        for (int32_t l = 1; l <= kLevelsPerChapter; ++l)
            sum += game->GetCups(chapter, l);
        GameController::UpdateLocalAchievementProgressDirect(names.cups, float(sum));
    }
    if (AchievementsController::instance)
        AchievementsController::instance->UpdateWorldAndUniverseChampion(game->GetAllCups());
    GameController::UpdateLocalAchievementProgress("topscorer", 1.0f);

    InputController::ResetGamePadPosition();
    if (MenusLink::current != nullptr)
        MenusLink::current->SetMenuState(IngameMenuState::FINISH);
    if (MenuShowsFinish())
        LogResult(chapter, level, "FINISH");
    AchievementsController::SaveAchievementsToSaveGame();
}
} // namespace Game
